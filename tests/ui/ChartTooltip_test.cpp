// The chance tooltip of the chart: which points show it, the figures it shows for the window's
// lists and weights of that moment, and that hovering leaves the chart and the weights alone.
#include "ChartTooltip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <memory>
#include <string>
#include <vector>

#include "FormFixture.h"

namespace {

class ChartTooltipTest : public FormFixture {
  protected:
    void SetUp() override {
        // The tip is one label for the whole application; one left by an earlier test would
        // pass for a tip shown here.
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        FormFixture::SetUp();
    }

    // What the platform sends to the control under a client point when the pointer rests
    // there; the text of the tip then on screen, empty when none is.
    std::string Hover(QPoint at) {
        QWidget* target = form->childAt(at);
        if (target == nullptr) target = form.get();
        const QPoint local = target->mapFrom(form.get(), at);
        QHelpEvent help(QEvent::ToolTip, local, target->mapToGlobal(local));
        QApplication::sendEvent(target, &help);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    }

    static void Choose(QComboBox* list, int value) {
        const int index = list->findText(QString::number(value));
        ASSERT_GE(index, 0) << value;
        list->setCurrentIndex(index);
    }

    void ChooseKN(int K, int N) {
        Choose(ui.ComboBox_BALLS, K);
        Choose(ui.ComboBox_BALLS_FROM, N);
    }
};

// With every weight 1 each number in use has share 1/D and chance K/D, so the figures can be
// worked out by hand.
TEST_F(ChartTooltipTest, ShowsTheHoveredNumberWithTheChosenKAndN) {
    struct Row {
        const char* name;
        int K;
        int N;
        int x;
        int y;
        std::string expected;
    };
    const Row rows[] = {
        {"start-up lists, middle of column 12", 6, 45, 226, 130,
         "12: weight 1 \u00B7 2.22% of the pool \u00B7 13.3% per combination of 6 from 1..45"},
        {"3 from 1..10, top-left corner of column 4, on its number", 3, 10, 67, 20,
         "4: weight 1 \u00B7 10.00% of the pool \u00B7 30.0% per combination of 3 from 1..10"},
        {"7 from 1..52, bottom-right corner of column 52", 7, 52, 993, 255,
         "52: weight 1 \u00B7 1.92% of the pool \u00B7 13.5% per combination of 7 from 1..52"},
        {"2 from 1..7, column 7 on its weight label", 2, 7, 131, 250,
         "7: weight 1 \u00B7 14.29% of the pool \u00B7 28.6% per combination of 2 from 1..7"},
        {"a column above N takes no part", 2, 7, 758, 130,
         "40: weight 1 \u00B7 not drawn: above 1..7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ChooseKN(row.K, row.N);
        EXPECT_EQ(Hover({row.x, row.y}), row.expected);
    }
}

// Nothing is kept from one showing to the next: a weight or a list changed in between shows.
TEST_F(ChartTooltipTest, ShowsTheWeightsOfTheMomentItIsShown) {
    ChooseKN(2, 7);
    QTest::mouseClick(ui.Button_zero, Qt::LeftButton);
    PressAt({17, 135});  // number 1 to 50
    PressAt({36, 135});  // number 2 to 50
    EXPECT_EQ(
        Hover({17, 100}),
        "1: weight 50 \u00B7 50.00% of the pool \u00B7 100.0% per combination of 2 from 1..7");
    EXPECT_EQ(Hover({55, 100}),
              "3: weight 0 \u00B7 0.00% of the pool \u00B7 0.0% per combination of 2 from 1..7");

    QTest::keyClick(ui.Spinners[1], Qt::Key_Up);
    ASSERT_EQ(form->Weight(1), 51);
    EXPECT_EQ(
        Hover({17, 100}),
        "1: weight 51 \u00B7 50.50% of the pool \u00B7 100.0% per combination of 2 from 1..7");

    Choose(ui.ComboBox_BALLS, 3);
    EXPECT_EQ(Hover({17, 100}),
              "1: weight 51 \u00B7 50.50% of the pool \u00B7 not enough numbers for a combination "
              "of 3 from 1..7");
}

TEST_F(ChartTooltipTest, BetweenAndAroundTheColumnsThereIsNone) {
    struct Row {
        const char* name;
        QPoint at;
    };
    const Row rows[] = {
        {"left of column 1", {9, 100}},
        {"gap after column 1", {25, 100}},
        {"last gap pixel before column 52", {978, 100}},
        {"right of column 52", {994, 100}},
        {"above the columns", {17, 19}},
        {"below the columns", {17, 256}},
        {"on the buttons under the chart", {40, 305}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Hover(row.at), "");
    }
    // A tip already shown goes once the pointer rests in a gap.
    ASSERT_NE(Hover({17, 100}), "");
    Hover({25, 100});
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

TEST_F(ChartTooltipTest, HoveringChangesNoPixelNoWeightAndNoOutput) {
    QTest::mouseClick(ui.Button_RND, Qt::LeftButton);
    MarkPicture();
    const QImage picture = ui.Chart->ChartBitmap().copy();
    const ballwise::WeightArray weights = form->Weights();
    std::vector<int> positions;
    for (int n = 1; n <= ballwise::kNumbers; ++n) {
        positions.push_back(ui.Spinners[static_cast<std::size_t>(n)]->Position());
    }
    const QString status = ui.Label_numbers->text();

    for (int x = 0; x < TForm_Set::kClientWidth; x += 3) {
        for (const int y : {19, 20, 100, 235, 255, 256}) {
            Hover({x, y});
        }
    }

    EXPECT_EQ(ui.Chart->ChartBitmap(), picture);
    EXPECT_FALSE(PictureRedrawn());
    EXPECT_EQ(form->Weights(), weights);
    for (int n = 1; n <= ballwise::kNumbers; ++n) {
        EXPECT_EQ(ui.Spinners[static_cast<std::size_t>(n)]->Position(),
                  positions[static_cast<std::size_t>(n - 1)])
            << "number " << n;
    }
    EXPECT_EQ(ui.Label_numbers->text(), status);
    EXPECT_TRUE(ui.Memo1->toPlainText().isEmpty());
}

// The text alone, for weights that would take many clicks to set in the window.
TEST(ChanceTooltipText, ShowsWeightShareAndChance) {
    struct Row {
        const char* name;
        ballwise::WeightArray weights;
        int number;
        int K;
        int N;
        std::string expected;
    };
    // Numbers 1, 2 and 3 with weights 1, 2 and 3, and number 9 with 40.
    const ballwise::WeightArray small{1, 2, 3, 0, 0, 0, 0, 0, 40};
    ballwise::WeightArray ones;
    ones.fill(1);
    const Row rows[] = {
        {"a number in use", small, 2, 2, 7,
         "2: weight 2 \u00B7 33.33% of the pool \u00B7 73.3% per combination of 2 from 1..7"},
        {"the start-up table", ones, 12, 6, 45,
         "12: weight 1 \u00B7 2.22% of the pool \u00B7 13.3% per combination of 6 from 1..45"},
        {"weight 0", small, 5, 2, 7,
         "5: weight 0 \u00B7 0.00% of the pool \u00B7 0.0% per combination of 2 from 1..7"},
        {"above N keeps its weight but never comes out", small, 9, 2, 7,
         "9: weight 40 \u00B7 not drawn: above 1..7"},
        {"the first number above the start-up N", ones, 50, 6, 45,
         "50: weight 1 \u00B7 not drawn: above 1..45"},
        {"N itself is drawn", ones, 45, 6, 45,
         "45: weight 1 \u00B7 2.22% of the pool \u00B7 13.3% per combination of 6 from 1..45"},
        {"fewer in use than K", small, 2, 4, 7,
         "2: weight 2 \u00B7 33.33% of the pool \u00B7 not enough numbers for a combination of 4 "
         "from 1..7"},
        {"an empty pool", ballwise::WeightArray{}, 1, 6, 45,
         "1: weight 0 \u00B7 0.00% of the pool \u00B7 not enough numbers for a combination of 6 "
         "from 1..45"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ballwise::ChanceTooltip(row.weights, row.number, row.K, row.N).toStdString(),
                  row.expected);
    }
}

}  // namespace
