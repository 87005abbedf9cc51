// The small control behaviours: the append-only log, the fixed item height and the panel bevels.
#include "platform/Controls.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

namespace {

TEST(AppendLines, EveryTextBecomesOneLineOfTheLog) {
    struct Row {
        const char* name;
        QString before;
        // One inner list per call of AppendLines, so a row can also check how a second call
        // continues the first.
        std::vector<std::vector<std::string>> appends;
        QString after;
    };
    // A line break follows each text, and one comes first only if the log ends in an unfinished
    // line: "typed" plus "a" gives "typed\na\n", while "a\n" plus "b" gains no blank line.
    const std::vector<Row> rows{
        {"lines and a closing empty line", "", {{"01 02", "03 04", ""}}, "01 02\n03 04\n\n"},
        {"an empty line alone stays a line", "", {{""}, {"x"}}, "\nx\n"},
        {"below earlier output", "a\n", {{"b"}}, "a\nb\n"},
        {"a line the user typed is ended first", "typed", {{"a"}}, "typed\na\n"},
        {"nothing to append", "a\n", {{}}, "a\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QPlainTextEdit log;
        log.setPlainText(row.before);
        for (const auto& lines : row.appends) {
            ballwise::AppendLines(&log, lines);
        }
        EXPECT_EQ(log.toPlainText(), row.after);
    }
}

TEST(AppendLines, TheNewestLinesComeIntoView) {
    QPlainTextEdit log;
    log.resize(200, 100);
    log.show();
    // The scroll range depends on the laid-out viewport, so the window has to be up before the
    // lines arrive.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&log));
    // 200 equal lines are far more than a log 100 pixels high can show, so it has to scroll.
    ballwise::AppendLines(&log, std::vector<std::string>(200, "05 10 15"));
    QScrollBar* bar = log.verticalScrollBar();
    EXPECT_GT(bar->value(), 0);
    // The line after the last one appended, and so that line too, is on screen.
    EXPECT_TRUE(log.viewport()->rect().contains(log.cursorRect()));
    // The bar of a QPlainTextEdit counts lines, so this allows a stop one line short of the end.
    EXPECT_GE(bar->value(), bar->maximum() - 1);
}

TEST(TComboBox, EveryItemOfTheDropDownHasTheItemHeight) {
    // Set before and after the drop-down first opens.
    for (const bool openedBefore : {false, true}) {
        SCOPED_TRACE(openedBefore ? "opened before" : "set first");
        ballwise::TComboBox list;
        list.addItems({"2", "3", "4"});
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        if (openedBefore) {
            // Opening and closing once puts SetItemHeight after the list's first layout, where a
            // height applied only at first opening would be missed.
            list.showPopup();
            list.hidePopup();
        }
        list.SetItemHeight(16);
        list.showPopup();
        for (int row = 0; row < list.count(); ++row) {
            EXPECT_EQ(list.view()->sizeHintForRow(row), 16) << row;
        }
        list.hidePopup();
    }
}

// A lowered edge is dark at top and left and light at bottom and right; a raised one is the
// reverse. In a 40 by 20 panel the outer ring runs from (0, 0) to (39, 19) and the inner one from
// (1, 1) to (38, 18).
TEST(TPanel, OuterBevelLoweredInnerBevelRaised) {
    ballwise::TPanel panel;
    panel.resize(40, 20);
    const QImage shot = panel.grab().toImage();
    const QRgb light = panel.palette().color(QPalette::Light).rgb();
    const QRgb dark = panel.palette().color(QPalette::Dark).rgb();
    // With equal colours the pixel checks could not tell a raised bevel from a lowered one.
    ASSERT_NE(light, dark);
    EXPECT_EQ(shot.pixel(0, 0), dark);
    EXPECT_EQ(shot.pixel(20, 0), dark);
    EXPECT_EQ(shot.pixel(39, 19), light);
    EXPECT_EQ(shot.pixel(20, 19), light);
    EXPECT_EQ(shot.pixel(1, 1), light);
    EXPECT_EQ(shot.pixel(1, 10), light);
    EXPECT_EQ(shot.pixel(38, 18), dark);
    EXPECT_EQ(shot.pixel(38, 10), dark);
}

}  // namespace
