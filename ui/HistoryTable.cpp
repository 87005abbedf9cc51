/*
 * Shows the counts of a past-draws history as a table with one row per number. SetCounts copies
 * the counts and fixes how many rows there are; the views then read the copy through data, where
 * row 0 is number 1.
 */
#include "HistoryTable.h"

#include <algorithm>
#include <array>

namespace ballwise {

namespace {

// In the order of the Column enum, whose values index it.
constexpr std::array<const char*, HistoryTableModel::ColumnCount> kHeaders{
    "number", "times drawn", "gap", "hot", "cold", "overdue"};

}  // namespace

HistoryTableModel::HistoryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The clamp keeps every row inside the count arrays, which the row number indexes directly.
// Without draws the counts are still copied, but no row shows them.
void HistoryTableModel::SetCounts(const HistoryWeights& counts, int highest, bool drawn) {
    beginResetModel();
    counts_ = counts;
    rows_ = drawn ? std::clamp(highest, 0, kNumbers) : 0;
    endResetModel();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    const auto i = static_cast<std::size_t>(index.row());
    switch (index.column()) {
        case Number:
            return index.row() + 1;
        case TimesDrawn:
            return counts_.Drawn[i];
        case Gap:
            return counts_.Gap[i];
        case Hot:
            // Handed on as an int, so a sort compares weights as numbers whatever type the array
            // stores.
            return int{counts_.Hot[i]};
        case Cold:
            return int{counts_.Cold[i]};
        case Overdue:
            return int{counts_.Overdue[i]};
        default:
            return {};
    }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromLatin1(kHeaders[static_cast<std::size_t>(section)]);
}

}  // namespace ballwise
