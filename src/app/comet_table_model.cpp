// CometTableModel: the cells, check boxes and headings the list shows, and the ticks and
// names set in it.
#include "app/comet_table_model.h"

#include <algorithm>

#include "cometfile/name_codec.h"
#include "parallel/fan_out.h"
#include "table/columns.h"

namespace varnel {

namespace {

// Presents a table that it refers to but does not own as cells, check boxes and headings, and
// writes ticks and names back into it. Views number rows from 0 and the table's Item from 1, so
// each lookup adds 1. Both reads and edits first pass an index through rowAt, where null means
// there is nothing to show or change. Changes are announced by dataChanged or by the begin and end
// of an insertion, which keeps the views in step with the table.
QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CometTableModel::CometTableModel(CometTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), prepared_(usableCores()) {}

// The table is flat: only the invalid root index has rows, and a valid parent, being a cell, has
// none.
int CometTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.Count();
}

int CometTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(column::count);
}

const CometRow* CometTableModel::rowAt(const QModelIndex& index) const {
    // An index made by another model, such as a proxy, may number its rows differently, so it is
    // turned away before its row is used.
    if (!index.isValid() || index.model() != this) {
        return nullptr;
    }
    return table_.Item(index.row() + 1);
}

QVariant CometTableModel::data(const QModelIndex& index, int role) const {
    const CometRow* row = rowAt(index);
    if (row == nullptr) {
        return {};
    }
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // Names read from a comet file carry NUL fill up to 21 characters; the table
        // keeps it, the list shows the name without it.
        return column == 0 ? qText(nameWithoutFill(row->Text())) : qText(row->SubItems(column));
    }
    if (role == Qt::CheckStateRole && column == 0) {
        return row->Checked() ? Qt::Checked : Qt::Unchecked;
    }
    return {};
}

QVariant CometTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(column::count)) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromUtf8(cellHeading(section));
    }
    return {};
}

Qt::ItemFlags CometTableModel::flags(const QModelIndex& index) const {
    if (rowAt(index) == nullptr) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0) {
        flags |= Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    }
    return flags;
}

bool CometTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (rowAt(index) == nullptr || index.column() != 0) {
        return false;
    }
    CometRow& row = *table_.Item(index.row() + 1);
    if (role == Qt::CheckStateRole) {
        // Only Qt::Checked ticks the row; a partially checked value counts as unticked.
        const bool checked = value.toInt() == Qt::Checked;
        if (row.Checked() != checked) {
            row.setChecked(checked);
            emit dataChanged(index, index, {Qt::CheckStateRole});
        }
        return true;
    }
    if (role == Qt::EditRole) {
        // toStdString gives UTF-8, the encoding qText reads, so an untouched name compares equal
        // to the stored one.
        const std::string text = value.toString().toStdString();
        // An edit that changes nothing keeps the name as it was, fill and all.
        if (text != nameWithoutFill(row.Text())) {
            row.setText(text);
            emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        }
        return true;
    }
    return false;
}

bool CometTableModel::appendRows(CometTable&& rows) {
    // The sum is made in 64 bits, so two large int counts cannot overflow before the limit is
    // tested.
    if (!holds(std::int64_t{table_.Count()} + rows.Count())) {
        return false;
    }
    if (rows.Count() > 0) {
        const int first = table_.Count();
        // The announcement must precede the append, and its last row is inclusive: 3 rows added to
        // 10 are announced as 10 to 12.
        beginInsertRows({}, first, first + rows.Count() - 1);
        table_.append(std::move(rows));
        endInsertRows();
    }
    return true;
}

void CometTableModel::setChecked(const std::vector<std::pair<int, int>>& rowRanges, bool checked) {
    std::vector<bool> picked(static_cast<std::size_t>(table_.Count()), false);
    for (const auto& [first, last] : rowRanges) {
        // Clamped to the table: with 5 rows, the range -2 to 9 marks rows 0 to 4. Overlapping
        // ranges just mark a row twice.
        for (int r = std::max(first, 0); r <= last && r < table_.Count(); ++r) {
            picked[static_cast<std::size_t>(r)] = true;
        }
    }
    setCheckedWhere([&picked](int r) { return picked[static_cast<std::size_t>(r)]; }, checked);
}

}  // namespace varnel
