// The result files people really download, one row per shape: each reads its true draws in
// their true order, with the balls a draw its game has, or is refused naming its largest ball.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "DrawHistory.h"

namespace ballwise {
namespace {

std::string ReadData(const std::string& name) {
    std::ifstream in(std::string(BALLWISE_TEST_DATA) + "/history/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The draws as the samples' .draws files write them: sorted balls, one draw a line.
std::vector<std::string> DrawLines(const DrawHistory& history) {
    std::vector<std::string> lines;
    for (const Draw& draw : history.Draws) {
        std::string line;
        for (int n = 1; n <= kNumbers; ++n) {
            if (!draw.Holds(n)) continue;
            if (!line.empty()) line += ' ';
            line += std::to_string(n);
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> TrueDraws(const std::string& name) {
    std::istringstream in(ReadData(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// ASCII text, its UTF-8 byte order mark dropped, as UTF-16 LE with its mark.
std::string Utf16(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST(HistorySamples, EachShapeReadsItsTrueDraws) {
    struct Row {
        const char* name;
        const char* file;
        int k;
        bool newestFirst = false;
        bool dated = true;
        int fieldFrom = 0, fieldTo = 0;  // of the newest draw's balls
        const char* dateSample = "";
        bool dayFirst = true;
        bool utf16 = false;  // the file saved again as UTF-16 LE, as a spreadsheet may
    };
    const Row rows[] = {
        {"all balls and an extra ball in one quoted field", "us_opendata.csv", 5, false, true, 2, 2,
         "12/14/2024", false},
        {"bonus, ball set, machine and draw number after the balls", "uk_style.csv", 6, false, true,
         2, 7, "03-Oct-2015"},
        {"semicolons, a weekday word and a super number", "de_lotto.csv", 6, false, true, 3, 8,
         "14.12.2024"},
        {"two pools, the balls again joined with +", "fr_twopool.csv", 5, false, true, 5, 9,
         "13/12/2024"},
        {"a web page's table: dates in words, balls joined by dashes", "web_table.txt", 6, false,
         true, 2, 2, "Saturday, December 14, 2024"},
        {"typed by hand, newest on top", "typed_list.txt", 6, true, false, 1, 6, ""},
        {"byte order mark, CR LF, supplementary numbers", "sheet_bom_crlf.csv", 6, false, true, 3,
         8, "14/12/2024"},
        {"the spreadsheet export as UTF-16 with its mark", "sheet_bom_crlf.csv", 6, false, true, 3,
         8, "14/12/2024", true, true},
        {"dates as YYYYMMDD", "au_yyyymmdd.csv", 6, false, true, 3, 8, "20241214"},
        {"product code, draw and sequence numbers before the date", "ca_649.csv", 6, false, true, 5,
         10, "1996-10-23"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string base = std::string(row.file).substr(0, std::string(row.file).find('.'));
        std::string bytes = ReadData(row.file);
        if (row.utf16) bytes = Utf16(bytes);
        const DrawHistory history =
            ReadDrawHistory(bytes, {.K = row.k, .NewestFirst = row.newestFirst});
        EXPECT_EQ(history.Refusal, HistoryRefusal::None);
        EXPECT_EQ(DrawLines(history), TrueDraws(base + ".draws"));
        EXPECT_EQ(history.Order == HistoryOrder::Dates, row.dated);
        EXPECT_EQ(history.FirstField, row.fieldFrom);
        EXPECT_EQ(history.LastField, row.fieldTo);
        EXPECT_EQ(history.DateSample, row.dateSample);
        if (row.dated) {
            EXPECT_EQ(history.DayFirst, row.dayFirst);
        }
    }
}

TEST(HistorySamples, AGameBeyondTheNumbersIsRefused) {
    const DrawHistory history = ReadDrawHistory(ReadData("us_biggame.csv"), {.K = 5});
    EXPECT_EQ(history.Refusal, HistoryRefusal::BallsBeyondGame);
    EXPECT_EQ(history.Beyond, 69);
    EXPECT_TRUE(history.Draws.empty());
}

}  // namespace
}  // namespace ballwise
