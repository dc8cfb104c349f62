// CometTableModel: the Qt model over the window's one comet table, through which every
// change to the table passes so that the views hear of it.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <utility>
#include <vector>

#include "selection/prepared_comets.h"
#include "table/comet_table.h"

namespace varnel {

// The list's view of the one comet table: column 0 the name with the row's check box,
// columns 1 to 10 the cells. The table belongs to the window; every change to it goes
// through here so the views hear of it, and so the rows' prepared comets are read
// anew whenever the rows are replaced.
class CometTableModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    CometTableModel(CometTable& table, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The window keeps every row in memory, so the list holds at most maxTableRows. An
    // append or a replace that would take it past them is refused: it returns false, and
    // the list and its views stay as they were. This is the one place that says so.
    static bool holds(std::int64_t rows) { return rows <= maxTableRows; }

    // Appends the rows of `rows` after the last row, in one insertion.
    [[nodiscard]] bool appendRows(CometTable&& rows);

    // Appends, in one insertion, the rows that `fill` adds to an empty table; `count` is
    // how many the caller counted, so that a list too long is refused before any row of
    // it is made.
    template <typename Fill>
    [[nodiscard]] bool appendRows(std::int64_t count, Fill&& fill) {
        if (!holds(table_.Count() + count)) {
            return false;
        }
        CometTable rows;
        std::forward<Fill>(fill)(rows);
        return appendRows(std::move(rows));
    }

    // Lets `fill` replace the whole table (an open command's work) with the `count` rows
    // the caller counted, and resets the views. `fill` is not called when they are too
    // many.
    template <typename Fill>
    [[nodiscard]] bool replaceRows(std::int64_t count, Fill&& fill) {
        if (!holds(count)) {
            return false;
        }
        beginResetModel();
        std::forward<Fill>(fill)(table_);
        prepared_.forgetAll();
        endResetModel();
        return true;
    }

    // Ticks or unticks the rows numbered from 0 in each [first, last] range.
    void setChecked(const std::vector<std::pair<int, int>>& rowRanges, bool checked);

    // Ticks (or unticks) every row, numbered from 0, that `picked` chooses. The views hear
    // of it once, over the rows from the first to the last that changed, however many
    // there are; no row moves. Returns how many rows changed.
    template <typename Picked>
    int setCheckedWhere(Picked&& picked, bool checked) {
        int first = -1;
        int last = -1;
        int changed = 0;
        const int count = table_.Count();
        for (int r = 0; r < count; ++r) {
            CometRow& row = *table_.Item(r + 1);
            if (row.Checked() != checked && picked(r)) {
                row.setChecked(checked);
                first = first < 0 ? r : first;
                last = r;
                ++changed;
            }
        }
        if (changed > 0) {
            emit dataChanged(index(first, 0), index(last, 0), {Qt::CheckStateRole});
        }
        return changed;
    }

    // "Tick all" and "Untick all".
    int setAllChecked(bool checked) {
        return setCheckedWhere([](int) { return true; }, checked);
    }

    const CometTable& table() const { return table_; }

    // The rows' cells as numbers and orbits, for judging them at each edit of the criteria
    // without reading every cell again; rows appended or replaced are read at the next call.
    const std::vector<PreparedComet>& preparedComets() { return prepared_.comets(table_); }

  private:
    const CometRow* rowAt(const QModelIndex& index) const;

    CometTable& table_;
    PreparedTable prepared_;
};

}  // namespace varnel
