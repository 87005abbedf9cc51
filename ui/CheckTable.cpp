/*
 * Puts the outcome of checking lines against past draws into words and table cells. The free
 * functions make the sentences above the table and the best-match text, and all of them take the
 * last draw of the span as the newest. SetChecks uses two of them to turn each check into a row of
 * finished strings, so data only picks a cell and decides how it looks.
 */
#include "CheckTable.h"

#include <QApplication>
#include <QPalette>
#include <bit>

#include "HistorySummary.h"
#include "NumberText.h"

namespace ballwise {

namespace {

// The plural is a bare "s": 1 gives "1 line", 0 gives "0 lines". A noun with any other plural does
// not fit here.
QString Counted(std::size_t count, const char* thing) {
    return QStringLiteral("%1 %2%3")
        .arg(count)
        .arg(QLatin1String(thing))
        .arg(count == 1 ? QString() : QStringLiteral("s"));
}

// The newest draw as a player names it: its date, or its place among the draws.
QString DrawName(const Draw& draw, std::size_t index) {
    if (draw.Dated()) return QString::fromStdString(DateText(draw.Date));
    return QStringLiteral("draw %1").arg(index + 1);
}

}  // namespace

// Line and draw hold one bit per number, so the AND leaves the numbers they share and the bit
// count is the number of matches.
int MatchedNumbers(std::uint64_t line, const Draw& draw) {
    return std::popcount(line & draw.Balls);
}

QString CheckTotalsText(std::span<const std::uint64_t> lines, std::span<const Draw> draws) {
    QString text =
        Counted(lines.size(), "line") + QStringLiteral(" against ") + Counted(draws.size(), "draw");
    // Without draws there is no newest one to take from the back, so the text ends at "against 0
    // draws".
    if (draws.empty()) return text;
    const Draw& newest = draws.back();
    // Indexed by the count of matches, 0 to kNumbers inclusive, hence the extra slot.
    std::vector<int> matched(kNumbers + 1, 0);
    for (const std::uint64_t line : lines) ++matched[MatchedNumbers(line, newest)];
    QStringList parts;
    // Downwards, so the best result comes first; lines with 0 or 1 match are left out.
    for (int m = kNumbers; m >= 2; --m) {
        if (matched[m] == 0) continue;
        // Only the first part carries the noun: two lines with 4 matches and five with 3 read "2
        // lines matched 4, 5 matched 3".
        const QString who =
            parts.isEmpty() ? Counted(matched[m], "line") : QString::number(matched[m]);
        parts.append(QStringLiteral("%1 matched %2").arg(who).arg(m));
    }
    text += QStringLiteral("; in the newest draw (%1): ").arg(DrawName(newest, draws.size() - 1));
    text += parts.isEmpty() ? QStringLiteral("no line matched 2 or more")
                            : parts.join(QStringLiteral(", "));
    return text;
}

// The total and the list of line numbers are separate fields, so the total can stand without the
// bracket when no line is named.
QString PassedOverText(const PlayedLines& played, int K, int N) {
    if (played.PassedOver == 0) return {};
    QStringList numbers;
    for (const std::size_t line : played.PassedOverLines) numbers.append(QString::number(line));
    QString text = QStringLiteral("Passed over %1 without %2 different numbers of 1..%3")
                       .arg(Counted(static_cast<std::size_t>(played.PassedOver), "line"))
                       .arg(K)
                       .arg(N);
    if (!numbers.isEmpty()) {
        text += QStringLiteral(" (%1 %2)")
                    .arg(numbers.size() == 1 ? QStringLiteral("line") : QStringLiteral("lines"))
                    .arg(numbers.join(QStringLiteral(", ")));
    }
    return text;
}

QString BestMatchText(const LineCheck& check, std::span<const Draw> draws) {
    QString text = QString::number(check.Best);
    // A negative BestDraw means there is no draw to name. It must be caught before the cast, which
    // would make a huge index of it.
    if (check.BestDraw < 0) return text;
    const auto index = static_cast<std::size_t>(check.BestDraw);
    const Draw& draw = draws[index];
    return text + (draw.Dated() ? QStringLiteral(" on ") : QStringLiteral(" in ")) +
           DrawName(draw, index);
}

CheckTableModel::CheckTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// The headers give each row K + 4 columns: two of text, K + 1 counts and the newest draw.
// check.Matches therefore has to hold K + 1 counts, or the cells no longer stand under their
// headers.
void CheckTableModel::SetChecks(const std::vector<LineCheck>& checks, std::span<const Draw> draws,
                                int K) {
    beginResetModel();
    headers_ = {QStringLiteral("line"), QStringLiteral("best match")};
    for (int m = 0; m <= K; ++m) headers_.append(QStringLiteral("times matched %1").arg(m));
    headers_.append(QStringLiteral("newest draw"));
    rows_.clear();
    if (!draws.empty()) {
        for (const LineCheck& check : checks) {
            Row row;
            row.newest = MatchedNumbers(check.Numbers, draws.back());
            row.cells = {QString::fromStdString(BallsText(check.Numbers)),
                         BestMatchText(check, draws)};
            for (const int count : check.Matches) row.cells.append(QString::number(count));
            row.cells.append(QString::number(row.newest));
            rows_.push_back(std::move(row));
        }
    }
    endResetModel();
}

int CheckTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CheckTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant CheckTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    // Judged by the row, not the cell, so the highlight runs across all its columns. Background
    // and text colour change together to keep the text readable.
    const bool notable = row.newest >= kNotableMatch;
    switch (role) {
        case Qt::DisplayRole:
            return row.cells[index.column()];
        case Qt::TextAlignmentRole:
            // The first two columns are text, the rest are counts that line up on the right.
            return int((index.column() < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (notable) return QApplication::palette().brush(QPalette::Highlight);
            return {};
        case Qt::ForegroundRole:
            if (notable) return QApplication::palette().brush(QPalette::HighlightedText);
            return {};
        default:
            return {};
    }
}

QVariant CheckTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < headers_.size()) {
        return headers_[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace ballwise
