#pragma once

#include <QTreeView>
#include <utility>
#include <vector>

namespace varnel {

class CometTableModel;

// The report view of the comet table. Several lines can be selected; Space ticks or
// unticks every selected line at once, and F2 edits the name in place. Clicking a
// heading, selecting or double-clicking a line changes nothing in the table.
class CometListView final : public QTreeView {
    Q_OBJECT

  public:
    explicit CometListView(QWidget* parent);

    // Connects the model and gives the columns their widths.
    void setCometModel(CometTableModel* model);

    // The selected rows (numbered from 0) as sorted, disjoint [first, last] ranges.
    std::vector<std::pair<int, int>> selectedRowRanges() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void tickSelectedRows();

    CometTableModel* cometModel_ = nullptr;
};

}  // namespace varnel
