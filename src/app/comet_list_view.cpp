// CometListView: the columns' widths, the keys and menu of the list, and tooltips for
// what a narrow column cuts off.
#include "app/comet_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QToolTip>
#include <algorithm>
#include <array>

#include "app/comet_table_model.h"
#include "app/name_editor.h"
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
    setItemDelegate(new NameDelegate(this));
    setSortingEnabled(false);
    setIconSize({0, 0});

    QHeaderView* heading = header();
    heading->setSectionsClickable(false);
    heading->setSectionsMovable(false);
    heading->setStretchLastSection(false);
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->viewport()->installEventFilter(this);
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

void CometListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
    // A tick command tells of every row from the first to the last it changed at once;
    // the tree view would measure each of them, off screen too, to find what to repaint,
    // which on a long list takes longer than the command. Only the lines on screen can
    // show new ticks, and the rest are read when they are scrolled to.
    if (roles == QList<int>{Qt::CheckStateRole} && topLeft.isValid() && bottomRight.isValid() &&
        topLeft.row() < bottomRight.row()) {
        const QModelIndex top = indexAt(QPoint(0, 0));
        const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
        const int first = std::max(topLeft.row(), top.isValid() ? top.row() : 0);
        const int last =
            std::min(bottomRight.row(), bottom.isValid() ? bottom.row() : bottomRight.row());
        if (first <= last) {
            QTreeView::dataChanged(topLeft.siblingAtRow(first), bottomRight.siblingAtRow(last),
                                   roles);
        }
        return;
    }
    QTreeView::dataChanged(topLeft, bottomRight, roles);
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
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plainSpace = event->key() == Qt::Key_Space && modifiers == Qt::NoModifier;
    if (plainSpace && cometModel_ != nullptr && state() != QAbstractItemView::EditingState) {
        tickSelectedRows();
        event->accept();
        return;
    }
    // Lines are selected whole, so the cell that has the focus does not show: F2 edits the
    // name of the current line wherever it was clicked.
    const bool editKey = event->key() == Qt::Key_F2 && modifiers == Qt::NoModifier;
    if (editKey && currentIndex().isValid() && state() != QAbstractItemView::EditingState) {
        const QModelIndex name = currentIndex().siblingAtColumn(0);
        selectionModel()->setCurrentIndex(name, QItemSelectionModel::NoUpdate);
        edit(name);
        event->accept();
        return;
    }
    const bool menuKey = (event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
                         (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
    if (menuKey && state() != QAbstractItemView::EditingState) {
        emit menuRequested(keyboardMenuPosition());
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void CometListView::contextMenuEvent(QContextMenuEvent* event) {
    // Some window systems follow the Menu key's press with a menu event of their own;
    // the press has opened the menu already, and the menu ignores a second request.
    emit menuRequested(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                   : keyboardMenuPosition());
    event->accept();
}

QPoint CometListView::keyboardMenuPosition() const {
    const QRect line = visualRect(currentIndex());
    const QPoint inViewport = line.isValid() && viewport()->rect().intersects(line)
                                  ? QPoint(line.left() + line.height(), line.bottom())
                                  : QPoint(0, 0);
    return viewport()->mapToGlobal(inViewport);
}

namespace {

bool fitsIn(const QFontMetrics& metrics, const QString& text, int width) {
    return metrics.horizontalAdvance(text) <= width;
}

}  // namespace

QString CometListView::cutOffCellText(const QModelIndex& index) const {
    if (!index.isValid()) {
        return {};
    }
    // The text's room as the style lays the cell out, less the margins it keeps when it
    // draws the text, as the delegate paints it.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.index = index;
    option.text = index.data(Qt::DisplayRole).toString();
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (index.flags().testFlag(Qt::ItemIsUserCheckable)) {
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    }
    const QRect room = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return fitsIn(option.fontMetrics, option.text, room.width() - 2 * margin) ? QString()
                                                                              : option.text;
}

QString CometListView::cutOffHeadingText(int column) const {
    const QHeaderView* heading = header();
    if (model() == nullptr || column < 0 || column >= model()->columnCount()) {
        return {};
    }
    QStyleOptionHeader option;
    option.initFrom(heading);
    option.section = column;
    option.text = model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    option.textAlignment = heading->defaultAlignment();
    option.rect = QRect(heading->sectionViewportPosition(column), 0, heading->sectionSize(column),
                        heading->height());
    const QRect room = style()->subElementRect(QStyle::SE_HeaderLabel, &option, heading);
    return fitsIn(option.fontMetrics, option.text, room.width()) ? QString() : option.text;
}

namespace {

// Shows `text` for the tooltip event, or hides any tooltip when there is nothing to add
// to what the column shows.
void answerToolTip(QHelpEvent* help, const QString& text, QWidget* over, const QRect& area) {
    if (text.isEmpty()) {
        QToolTip::hideText();
        help->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, over, area);
    }
}

}  // namespace

bool CometListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        answerToolTip(help, cutOffCellText(index), viewport(), visualRect(index));
        return true;
    }
    return QTreeView::viewportEvent(event);
}

bool CometListView::eventFilter(QObject* watched, QEvent* event) {
    QHeaderView* heading = header();
    if (watched == heading->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int column = heading->logicalIndexAt(help->pos());
        const QRect area(heading->sectionViewportPosition(column), 0, heading->sectionSize(column),
                         heading->height());
        answerToolTip(help, cutOffHeadingText(column), heading->viewport(), area);
        return true;
    }
    return QTreeView::eventFilter(watched, event);
}

}  // namespace varnel
