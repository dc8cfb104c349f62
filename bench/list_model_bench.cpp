// How long the window's list takes to take in and show many comets.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/comet_list_view.h"
#include "app/comet_table_model.h"
#include "elements/element_lines.h"
#include "elements/import_elements.h"
#include "files/read_file.h"
#include "parallel/fan_out.h"

namespace {

using namespace varnel;

// An element list of `count` comets in the published layout (every field in its
// columns, 126 of them), each name different.
std::string elementList(int count) {
    const std::string tail =
        "2028 09 13.9762  1.277543       0.934878 335.5629 172.3201  37.8727  13.5   4.0\n";
    std::string text;
    text.reserve(static_cast<std::size_t>(count) * 127);
    for (int i = 0; i < count; ++i) {
        std::string name = "C/" + std::to_string(1900 + i % 120) + " X" + std::to_string(i);
        name.resize(47, ' ');
        text += name + tail;
    }
    return text;
}

// Bytes the program has taken from the heap.
double heapBytes() {
    return static_cast<double>(mallinfo2().uordblks);
}

// The list as the window shows it.
struct ShownList {
    CometTable table;
    CometTableModel model{table, nullptr};
    CometListView view{nullptr};

    ShownList() {
        view.setCometModel(&model);
        view.resize(681, 281);
        view.show();
        QApplication::processEvents();
    }

    // Lays the rows out and paints one screenful, as the first frame after a change.
    void paint(QImage& frame) {
        view.doItemsLayout();
        view.viewport()->render(&frame);
    }
};

// What "Open Soft01Cmt file" does once the file is chosen, as the window does it.
bool openElementListFile(const char* path, CometTableModel& model) {
    const Result<std::string> bytes = readFileBytes(path);
    std::string converted;
    const std::string_view text = elementTextOf(bytes.value(), converted);
    ElementRows cut = cutElementRows(text, /*trimName=*/false, maxTableRows, usableCores());
    return model.replaceRows(cut.count, [&](CometTable& table) { table = std::move(cut.rows); });
}

QImage frameFor(const ShownList& list) {
    return QImage(list.view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
}

// The download's path: rows already cut from the list are appended in one insertion.
void appendRows(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    CometTable rows;
    appendElementRows(elementList(count), rows, true);
    for (auto _ : state) {
        state.PauseTiming();
        ShownList list;
        QImage frame = frameFor(list);
        CometTable copy = rows;
        state.ResumeTiming();
        if (!list.model.appendRows(std::move(copy))) {
            state.SkipWithError("the list refused the rows");
        }
        list.paint(frame);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// "Open Soft01Cmt file" once the file is read: the rows are cut and replace the table.
void openElementList(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const std::string text = elementList(count);
    double rowBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ShownList list;
        QImage frame = frameFor(list);
        const double before = heapBytes();
        state.ResumeTiming();
        const bool replaced = list.model.replaceRows(
            count, [&](CometTable& table) { importElementText(text, table); });
        if (!replaced) {
            state.SkipWithError("the list refused the rows");
        }
        list.paint(frame);
        state.PauseTiming();
        rowBytes = (heapBytes() - before) / count;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // What a row of the table costs in memory, the list's bytes (the file's) apart.
    state.counters["heap_bytes_per_row"] = rowBytes;
}

// "Open Soft01Cmt file" as a person waits for it, once the file is chosen: the file
// read, its encoding decided, its rows cut and counted, and the list shown.
void openElementFile(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    char path[] = "/tmp/varnel-bench-list-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    ::close(fd);
    std::ofstream(path, std::ios::binary) << elementList(count);
    double rowBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Made and done away with out of the timing: the window exists before the command,
        // and the list stays after it.
        auto list = std::make_unique<ShownList>();
        QImage frame = frameFor(*list);
        const double before = heapBytes();
        state.ResumeTiming();
        const bool shown = openElementListFile(path, list->model);
        list->paint(frame);
        state.PauseTiming();
        rowBytes = (heapBytes() - before) / count;
        if (!shown) {
            state.SkipWithError("the list was refused");
        }
        list.reset();
        state.ResumeTiming();
    }
    std::remove(path);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["heap_bytes_per_row"] = rowBytes;
}

// One page down and the new screenful painted, in a list of `count` rows.
void scrollOnePage(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    ShownList list;
    CometTable rows;
    appendElementRows(elementList(count), rows, true);
    if (!list.model.appendRows(std::move(rows))) {
        state.SkipWithError("the list refused the rows");
    }
    QImage frame = frameFor(list);
    list.paint(frame);
    QScrollBar* bar = list.view.verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        list.view.viewport()->render(&frame);
    }
}

}  // namespace

BENCHMARK(appendRows)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(openElementList)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(openElementFile)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollOnePage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
