// The table behind the past-draws chart: for each number of the game its times drawn, its
// gap (draws since it was last drawn) and its hot, cold and overdue weights, taken from the
// same counts the chart shows. It counts nothing itself.
#pragma once

#include <QAbstractTableModel>

#include "DrawHistory.h"

namespace ballwise {

class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Number, TimesDrawn, Gap, Hot, Cold, Overdue, ColumnCount };

    explicit HistoryTableModel(QObject* parent = nullptr);

    // The counts of a history of numbers 1..highest; no rows without draws.
    void SetCounts(const HistoryWeights& counts, int highest, bool drawn);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Numbers, not text, so that a column sorts by value.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    HistoryWeights counts_;
    int rows_ = 0;
};

}  // namespace ballwise
