// How long "Tick by criteria…" takes to count the comets visible from a place, from the
// edit to the line's answer, and how long at most the window's own thread is kept busy
// meanwhile (the count runs on other threads; the window must go on answering).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSpinBox>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/comet_table_model.h"
#include "app/criteria_dialog.h"
#include "app/form1.h"
#include "app/place_group.h"
#include "loop_gaps.h"
#include "synthetic_comets.h"

namespace {

using namespace varnel;

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs the window's event loop, as it runs for a person, until the count started is done;
// returns the longest the loop went without a turn, as a timer firing every 2 ms sees it.
double runUntilCounted(CriteriaDialog* dialog) {
    if (!dialog->counting()) {
        return 0;
    }
    QEventLoop loop;
    QObject::connect(dialog, &CriteriaDialog::counted, &loop, &QEventLoop::quit);
    const bench::LoopGaps gaps;
    loop.exec();
    return gaps.longestMs();
}

// The criteria dialog over a window of `count` comets, Munich set as the place and the
// nights from 2026-12-19.
struct CriteriaFromMunich {
    Form1 form;
    CriteriaDialog* dialog = nullptr;
    QCheckBox* visible = nullptr;
    QSpinBox* nightsField = nullptr;

    CriteriaFromMunich(int count, int nights) {
        if (!form.listModel().appendRows(bench::syntheticComets(count, {2026, 'X', 2024, 6}))) {
            std::abort();
        }
        form.show();
        form.tickByCriteria();
        dialog = form.findChild<CriteriaDialog*>();
        dialog->placeGroup()->setChecked(true);
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("latitude"))->setValue(48.14);
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("longitude"))->setValue(11.58);
        dialog->findChild<QDoubleSpinBox*>(QStringLiteral("height"))->setValue(520);
        dialog->findChild<QDateEdit*>(QStringLiteral("firstNight"))->setDate(QDate(2026, 12, 19));
        nightsField = dialog->findChild<QSpinBox*>(QStringLiteral("nights"));
        nightsField->setValue(nights);
        visible = dialog->findChild<QCheckBox*>(QStringLiteral("visibleOn"));
        // A first count reads every row's cells as numbers, which later ones find done.
        visible->setChecked(true);
        runUntilCounted(dialog);
    }
    ~CriteriaFromMunich() { dialog->close(); }
};

// One iteration: "Up in darkness from the place" ticked, then the window's event loop runs until
// the line has the answer. With `range(2)` 1 the number of nights changes between counts
// (N and N + 1 by turns), so each count computes the nights' skies afresh, as after a new
// place; with 0 it finds them from the count before, as after an edit of other criteria. Its time
// is the whole count; `blocked_ms` is the longest the window's thread went without handling its
// events: the edit itself, and any stretch while the count ran or its answer was taken.
void countVisible(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto nights = static_cast<int>(state.range(1));
    CriteriaFromMunich window(count, nights);
    const bool freshSkies = state.range(2) != 0;
    double blocked = 0;
    double cpu = 0;
    int round = 0;
    for (auto _ : state) {
        window.visible->setChecked(false);
        if (freshSkies) {
            window.nightsField->setValue(nights + (++round % 2));
        }
        const double cpuBefore = processCpuSeconds();
        QElapsedTimer whole;
        whole.start();
        window.visible->setChecked(true);
        blocked = std::max(blocked, static_cast<double>(whole.nsecsElapsed()) / 1e6);
        blocked = std::max(blocked, runUntilCounted(window.dialog));
        state.SetIterationTime(static_cast<double>(whole.nsecsElapsed()) / 1e9);
        cpu += processCpuSeconds() - cpuBefore;
    }
    // The processor time of the whole count on every thread: what it takes when the
    // machine's cores are free, divided among them, since the wall time depends on the
    // machine's load.
    state.counters["cpu_ms"] = cpu * 1000 / static_cast<double>(state.iterations());
    state.counters["blocked_ms"] = blocked;
    const std::vector<bool>& matches = window.dialog->matches();
    state.counters["visible"] =
        static_cast<double>(std::count(matches.begin(), matches.end(), true));
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(countVisible)
    ->Args({1000, 30, 0})
    ->Args({1000, 30, 1})
    ->Args({100000, 1, 0})
    ->Args({100000, 1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
