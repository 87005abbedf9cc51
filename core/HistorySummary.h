// The words for what a draw history read gave, shared by the CLI's summary and the past-draws
// dialog so that both say the same: the draws and their dates, the date form, where the
// balls stood, the game, what was skipped, and the warnings about the reading: a likely wrong
// K, dates missing, wrong or out of order, and repeats.
#pragma once

#include <string>
#include <vector>

#include "DrawHistory.h"

namespace ballwise {

// YYYY-MM-DD.
std::string DateText(const DrawDate& date);

// "dates as DD/MM/YYYY" (the numbers' order as the file writes them), "dates as
// 16-Dec-2023" (a date in words as the newest draw writes it) or "no dates".
std::string DateFormText(const DrawHistory& history);

// "the 6th ball never exceeds 12: a second pool? Try 5 balls a draw" when the K-th ball of
// every draw stays at or below 60% of the largest ball read; empty otherwise.
std::string SecondPoolWarning(const DrawHistory& history);

// "lines hold 7 balls a draw (fields 2 to 8); read 6 of them: try 7 balls a draw" when the
// lines write more balls in ascending order than K; empty otherwise.
std::string LineBallsWarning(const DrawHistory& history);

// A warning about K stands: the draws may be misread, and no verdict is given on them.
bool KMayBeWrong(const DrawHistory& history);

// What the dialog and backtest say in place of a verdict while KMayBeWrong.
inline constexpr const char* kNoVerdictText = "no verdict while the draws may be misread";

// The warnings about the reading, those about K first: the second pool, more balls than K,
// "1 draw without a date (line 5), kept between its neighbours", "1 date out of line with
// its neighbours (line 2606), kept in place", "1 date that is no day of the calendar (line 4:
// 2023-02-29)", "sorted by date: 3 lines out of order (lines 120, 121, 900)", "left out 1
// repeated draw (line 27)".
std::vector<std::string> HistoryWarnings(const DrawHistory& history);

// How each side names the setting of the game's highest number.
inline constexpr const char* kCliNumbersSetting = "-n";
inline constexpr const char* kDialogNumbersSetting = "\"Numbers 1 to\"";
// The main window's, whose game a check of lines takes.
inline constexpr const char* kWindowNumbersSetting = "\"From\"";

// For a refused history: "NAME holds balls up to 59; Ballwise weighs the numbers 1 to 52", or
// with the game named, "NAME holds balls up to 49, above -n 45" (setting "-n").
std::string BeyondGameText(const DrawHistory& history, const std::string& name,
                           const char* setting = kCliNumbersSetting);

// "No draws of 6 balls in NAME".
std::string NoDrawsText(int k, const std::string& name);

// The summary's phrases in order: "812 draws from 2009-01-03 to 2024-12-14" (the oldest and
// newest dated draws' dates, when any has one), the date form, "5 balls a draw from fields 2
// to 6" (or "from field 2"), "numbers 1..49, last 100 used" (or "all used"), and when lines
// were skipped "skipped 3 lines without 5 balls (lines 1, 7, 9)", at most kSkippedLinesNamed
// of them named. The warnings are not among them.
std::vector<std::string> HistorySummaryParts(const DrawHistory& history,
                                             const HistoryWeights& weights);

// The phrases joined by ", ", then each warning after "; ".
std::string HistorySummaryLine(const DrawHistory& history, const HistoryWeights& weights);

}  // namespace ballwise
