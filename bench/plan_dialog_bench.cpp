// How long "Plan of the coming nights…" takes to show the plan of 1 000 comets over 90
// nights, from the menu's entry to the grid, and how long at most the window's own thread
// is kept busy meanwhile (the comets are judged on other threads).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSpinBox>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/comet_table_model.h"
#include "app/criteria_dialog.h"
#include "app/form1.h"
#include "app/place_group.h"
#include "app/plan_dialog.h"
#include "app/plan_of_nights.h"
#include "loop_gaps.h"
#include "synthetic_comets.h"

namespace {

using namespace varnel;

// Runs the event loop until the plan is shown; the longest the loop went without a turn,
// as a timer firing every 2 ms sees it.
double runUntilShown(PlanDialog* dialog) {
    if (!dialog->judging()) {
        return 0;
    }
    QEventLoop loop;
    QObject::connect(dialog, &PlanDialog::planShown, &loop, &QEventLoop::quit);
    const bench::LoopGaps gaps;
    loop.exec();
    // The plan's grid painted once, as the screen shows it.
    QElapsedTimer paint;
    paint.start();
    dialog->repaint();
    return std::max(gaps.longestMs(), static_cast<double>(paint.nsecsElapsed()) / 1e6);
}

// One iteration: the menu's entry, then the event loop until the grid is shown and painted.
void showPlan(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto nights = static_cast<int>(state.range(1));
    Form1 form;
    if (!form.listModel().appendRows(bench::syntheticComets(count, {2027, 'P', 2025, 3}))) {
        std::abort();
    }
    form.show();
    form.tickByCriteria();
    auto* criteria = form.findChild<CriteriaDialog*>();
    criteria->placeGroup()->setChecked(true);
    criteria->findChild<QDoubleSpinBox*>(QStringLiteral("latitude"))->setValue(48.14);
    criteria->findChild<QDoubleSpinBox*>(QStringLiteral("longitude"))->setValue(11.58);
    criteria->findChild<QDoubleSpinBox*>(QStringLiteral("height"))->setValue(520);
    criteria->findChild<QDateEdit*>(QStringLiteral("firstNight"))->setDate(QDate(2026, 12, 19));
    criteria->findChild<QSpinBox*>(QStringLiteral("nights"))->setValue(nights);
    criteria->findChild<QComboBox*>(QStringLiteral("instrument"))->setCurrentIndex(1);
    criteria->close();
    double blocked = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        QElapsedTimer whole;
        whole.start();
        form.showPlan();
        blocked = std::max(blocked, static_cast<double>(whole.nsecsElapsed()) / 1e6);
        PlanDialog* dialog = form.planOfNights().dialog();
        blocked = std::max(blocked, runUntilShown(dialog));
        state.SetIterationTime(static_cast<double>(whole.nsecsElapsed()) / 1e9);
        rows = dialog->plan()->plans.size();
    }
    state.counters["blocked_ms"] = blocked;
    state.counters["rows"] = static_cast<double>(rows);
}

}  // namespace

BENCHMARK(showPlan)->Args({1000, 90})->UseManualTime()->Unit(benchmark::kMillisecond);
