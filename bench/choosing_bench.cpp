// How long the list's choosing commands take on a long list, the repaint included:
// "Tick all" from the list's menu, and "Tick matching" in the criteria dialog with an
// estimated-magnitude criterion, which judges every comet at the dialog's moment.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QPushButton>
#include <charconv>
#include <cstdlib>
#include <string>

#include "app/comet_list_view.h"
#include "app/comet_table_model.h"
#include "app/criteria_dialog.h"
#include "app/form1.h"
#include "app/list_menu.h"

namespace {

using namespace varnel;

std::string number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// `count` comets on orbits of every kind (eccentricities 0.2 to 1.19, q 0.3 to 5.2 AU),
// perihelia from 1990 to 2059, absolute magnitudes 4 to 17.
CometTable syntheticComets(int count) {
    CometTable table;
    for (int i = 0; i < count; ++i) {
        CometRow& row = table.Add();
        row.setText("C/" + std::to_string(1990 + i % 70) + " X" + std::to_string(i));
        const std::string cells[CometRow::cellCount] = {
            std::to_string(1990 + i % 70),
            std::to_string(1 + i % 12),
            number(1 + (i % 277) / 10.0),
            number(0.2 + (i % 100) / 100.0),
            number(0.3 + (i % 50) / 10.0),
            number((i * 7) % 180),
            number((i * 13) % 360),
            number((i * 29) % 360),
            number(4 + i % 14),
            "4",
        };
        for (int k = 1; k <= CometRow::cellCount; ++k) {
            row.setSubItems(k, cells[k - 1]);
        }
    }
    return table;
}

// The window with `count` comets in its list, shown.
struct ShownWindow {
    Form1 form;
    CometListView* list = nullptr;
    QImage frame;

    explicit ShownWindow(int count) {
        if (!form.listModel().appendRows(syntheticComets(count))) {
            std::abort();
        }
        form.show();
        QApplication::processEvents();
        list = form.findChild<CometListView*>(QStringLiteral("ListView1"));
        frame = QImage(list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    // The screenful the change shows, painted as the next frame paints it.
    void paint() { list->viewport()->render(&frame); }
};

void tickAll(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    ShownWindow window(count);
    QAction* tick = window.form.listMenu().tickAll();
    for (auto _ : state) {
        state.PauseTiming();
        window.form.listModel().setAllChecked(false);
        window.paint();
        state.ResumeTiming();
        tick->trigger();
        window.paint();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The criteria dialog over the window, its estimated-magnitude criterion ticked.
struct CriteriaOverWindow : ShownWindow {
    CriteriaDialog* dialog = nullptr;
    QDoubleSpinBox* limit = nullptr;
    QPushButton* tick = nullptr;

    explicit CriteriaOverWindow(int count) : ShownWindow(count) {
        form.tickByCriteria();
        dialog = form.findChild<CriteriaDialog*>();
        dialog->findChild<QCheckBox*>(QStringLiteral("brighterThanOn"))->setChecked(true);
        limit = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("brighterThan"));
        tick = dialog->findChild<QPushButton*>(QStringLiteral("tickMatching"));
    }
    ~CriteriaOverWindow() { dialog->close(); }
};

// The whole of it: the limit set to 12 (the dialog judges every comet at its moment and
// updates its line), then "Tick matching" and the list repainted.
void tickByCriteria(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    CriteriaOverWindow window(count);
    for (auto _ : state) {
        state.PauseTiming();
        window.limit->setValue(11.0);
        window.form.listModel().setAllChecked(false);
        window.paint();
        state.ResumeTiming();
        window.limit->setValue(12.0);
        window.tick->click();
        window.paint();
    }
    state.counters["ticked"] = static_cast<double>(window.form.table().checkedCount());
    state.SetItemsProcessed(state.iterations() * count);
}

// "Tick matching" alone, once the edit has judged the comets.
void tickMatchingPress(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    CriteriaOverWindow window(count);
    window.limit->setValue(12.0);
    for (auto _ : state) {
        state.PauseTiming();
        window.form.listModel().setAllChecked(false);
        window.paint();
        state.ResumeTiming();
        window.tick->click();
        window.paint();
    }
    state.counters["ticked"] = static_cast<double>(window.form.table().checkedCount());
    state.SetItemsProcessed(state.iterations() * count);
}

// Ctrl+F right after the list was filled, the estimated-magnitude criterion ticked since
// an earlier opening: the dialog reads every row's cells as numbers, judges every comet
// and shows its line. Later openings and edits find the rows read.
void openCriteriaAfterFilling(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    ShownWindow window(count);
    window.form.tickByCriteria();
    auto* first = window.form.findChild<CriteriaDialog*>();
    first->findChild<QCheckBox*>(QStringLiteral("brighterThanOn"))->setChecked(true);
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto _ : state) {
        state.PauseTiming();
        // The same rows again, as "Open Soft01Cmt file" of the same list would put them.
        const std::int64_t rows = window.form.table().Count();
        if (!window.form.listModel().replaceRows(rows, [](CometTable&) {})) {
            state.SkipWithError("the list refused its own rows");
        }
        window.paint();
        state.ResumeTiming();
        window.form.tickByCriteria();
        auto* dialog = window.form.findChild<CriteriaDialog*>();
        dialog->repaint();
        state.PauseTiming();
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(tickAll)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(tickByCriteria)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(tickMatchingPress)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(openCriteriaAfterFilling)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
