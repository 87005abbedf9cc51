// The checked lines as the "Check lines..." dialog shows them: one row per line with its best
// match and the draw of it, how many draws matched each count of its numbers, and its matches
// in the newest draw, which stand out in the highlight colour from kNotableMatch on; and the
// sentences above the rows.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <span>
#include <vector>

#include "Backtest.h"
#include "DrawHistory.h"

namespace ballwise {

// Matches of this many numbers in the newest draw are worth a player's look.
inline constexpr int kNotableMatch = 3;

// The numbers of a line that the draw holds.
int MatchedNumbers(std::uint64_t line, const Draw& draw);

// "12 lines against 737 draws; in the newest draw (2024-06-29): 1 line matched 3, 4 matched
// 2", naming the newest draw by its place when it has no date, and every count of 2 or more
// matched that some line reached ("no line matched 2 or more" when none did).
QString CheckTotalsText(std::span<const std::uint64_t> lines, std::span<const Draw> draws);

// "Passed over 2 lines without 6 different numbers of 1..49 (lines 3, 7)", naming the lines
// the reading named; empty when none was passed over.
QString PassedOverText(const PlayedLines& played, int K, int N);

// "4 on 2024-03-02", "4 in draw 12", or the bare count without draws.
QString BestMatchText(const LineCheck& check, std::span<const Draw> draws);

class CheckTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit CheckTableModel(QObject* parent = nullptr);

    // The checks of the lines against draws, for K numbers a line; no draws, no rows.
    void SetChecks(const std::vector<LineCheck>& checks, std::span<const Draw> draws, int K);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    struct Row {
        QStringList cells;
        int newest = 0;
    };
    std::vector<Row> rows_;
    QStringList headers_;
};

}  // namespace ballwise
