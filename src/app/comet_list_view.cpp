#include "app/comet_list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <array>

#include "app/comet_table_model.h"
#include "app/window_geometry.h"
#include "table/columns.h"

namespace varnel {

namespace {

// The width of each column, name first, in twips.
constexpr std::array<int, column::count> columnWidthsTwips = {2000, 600,  400,  900, 1000, 1000,
                                                              1000, 1000, 1000, 800, 500};

}  // namespace

CometListView::CometListView(QWidget* parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    // Every line has the same height, so a long list lays out without measuring rows.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setSortingEnabled(false);
    setIconSize({0, 0});

    QHeaderView* heading = header();
    heading->setSectionsClickable(false);
    heading->setSectionsMovable(false);
    heading->setStretchLastSection(false);
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CometListView::setCometModel(CometTableModel* model) {
    cometModel_ = model;
    setModel(model);
    for (std::size_t c = 0; c < columnWidthsTwips.size(); ++c) {
        setColumnWidth(static_cast<int>(c), twipsToPixels(columnWidthsTwips[c]));
    }
}

std::vector<std::pair<int, int>> CometListView::selectedRowRanges() const {
    std::vector<std::pair<int, int>> ranges;
    if (selectionModel() == nullptr) {
        return ranges;
    }
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (!range.parent().isValid()) {
            ranges.emplace_back(range.top(), range.bottom());
        }
    }
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1) {
            merged.back().second = std::max(merged.back().second, range.second);
        } else {
            merged.push_back(range);
        }
    }
    return merged;
}

void CometListView::tickSelectedRows() {
    std::vector<std::pair<int, int>> ranges = selectedRowRanges();
    if (ranges.empty() && currentIndex().isValid()) {
        ranges.emplace_back(currentIndex().row(), currentIndex().row());
    }
    if (ranges.empty()) {
        return;
    }
    // Tick them all unless they all are ticked already, so Ctrl+A, Space ticks the list.
    const CometTable& table = cometModel_->table();
    bool allTicked = true;
    for (const auto& [first, last] : ranges) {
        for (int r = first; r <= last && allTicked; ++r) {
            allTicked = table.Item(r + 1)->Checked();
        }
    }
    cometModel_->setChecked(ranges, !allTicked);
}

void CometListView::keyPressEvent(QKeyEvent* event) {
    const bool plainSpace = event->key() == Qt::Key_Space &&
                            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plainSpace && cometModel_ != nullptr && state() != QAbstractItemView::EditingState) {
        tickSelectedRows();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

}  // namespace varnel
