// CometListView: the list of comets in the window, with ticking by Space, editing by F2,
// the list's menu and tooltips for cut-off cells.
#pragma once

#include <QTreeView>
#include <utility>
#include <vector>

namespace varnel {

class CometTableModel;

// The report view of the comet table. Several lines can be selected; Space ticks or
// unticks every selected line at once, and F2 edits the name in place. Clicking a
// heading, selecting or double-clicking a line changes nothing in the table. A cell or
// heading that its column cuts off shows its whole text as a tooltip.
class CometListView final : public QTreeView {
    Q_OBJECT

  public:
    explicit CometListView(QWidget* parent);

    // Connects the model and gives the columns their widths.
    void setCometModel(CometTableModel* model);

    // The selected rows (numbered from 0) as sorted, disjoint [first, last] ranges.
    std::vector<std::pair<int, int>> selectedRowRanges() const;

    // The whole text of a cell or of a column's heading when the column is too narrow to
    // show it; empty when it shows in full.
    QString cutOffCellText(const QModelIndex& index) const;
    QString cutOffHeadingText(int column) const;

  signals:
    // A right click, the Menu key or Shift+F10 asks for the list's menu at that place.
    void menuRequested(const QPoint& globalPos);

  protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void tickSelectedRows();
    // Where a menu asked for from the keyboard opens: under the current line.
    QPoint keyboardMenuPosition() const;

    CometTableModel* cometModel_ = nullptr;
};

}  // namespace varnel
