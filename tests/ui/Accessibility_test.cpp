// What assistive tools read of the window, asked through Qt's accessibility interfaces as a
// screen reader's bridge asks them: the controls' names and roles, and the values of the
// spinners and the chart as they change.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "ChartView.h"
#include "FormFixture.h"

namespace {

class AccessibilityTest : public FormFixture {
  protected:
    AccessibilityTest() { activeForm = true; }

    static QAccessibleInterface* Accessible(QWidget* control) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        EXPECT_NE(accessible, nullptr) << control->objectName().toStdString();
        return accessible;
    }

    static std::string Name(QWidget* control) {
        QAccessibleInterface* accessible = Accessible(control);
        return accessible ? accessible->text(QAccessible::Name).toStdString() : "";
    }

    static std::string Value(QWidget* control) {
        QAccessibleInterface* accessible = Accessible(control);
        return accessible ? accessible->text(QAccessible::Value).toStdString() : "";
    }
};

TEST_F(AccessibilityTest, EveryControlHasItsName) {
    for (int n = 1; n <= ballwise::kNumbers; ++n) {
        SCOPED_TRACE(n);
        QAccessibleInterface* spinner = Accessible(Spinner(n));
        ASSERT_NE(spinner, nullptr);
        EXPECT_EQ(spinner->text(QAccessible::Name).toStdString(), "Weight of " + std::to_string(n));
        EXPECT_EQ(spinner->role(), QAccessible::SpinBox);
        ASSERT_NE(spinner->valueInterface(), nullptr);
        EXPECT_EQ(spinner->valueInterface()->currentValue().toInt(), 1);
        EXPECT_EQ(spinner->valueInterface()->minimumValue().toInt(), 0);
        EXPECT_EQ(spinner->valueInterface()->maximumValue().toInt(), 100);
    }
    const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 19);
    for (QPushButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_EQ(Name(button), button->text().remove(QLatin1Char('&')).toStdString());
        EXPECT_EQ(Accessible(button)->role(), QAccessible::Button);
    }
    EXPECT_EQ(Name(ui.Button_PastDraws), "Past draws...");
    EXPECT_EQ(Name(ui.Button_Wheel), "Wheel...");
    EXPECT_EQ(Name(ui.ComboBox_BALLS), "Balls per combination");
    EXPECT_EQ(Name(ui.ComboBox_BALLS_FROM), "From");
    EXPECT_EQ(Name(ui.ComboBox_combinations_count), "Combinations");
    EXPECT_EQ(Name(ui.Memo1), "Draw results");
    EXPECT_EQ(Name(ui.Chart), "Weights chart");
    QAccessibleInterface* chart = Accessible(ui.Chart);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->role(), QAccessible::Chart);
    EXPECT_EQ(chart->text(QAccessible::Value), QStringLiteral("Number 1, weight 1"));
}

// What a tool reads after each change, as it does when the change is announced.
TEST_F(AccessibilityTest, SpinnersReportTheirValuesAsTheyChange) {
    // The upper arrow of spinner 5, as a user presses it.
    QTest::mouseClick(Spinner(5), Qt::LeftButton, {}, QPoint(8, 4));
    EXPECT_EQ(Value(Spinner(5)), "2");
    EXPECT_EQ(Accessible(Spinner(5))->valueInterface()->currentValue().toInt(), 2);
    // A preset writes every spinner.
    Click(ui.Button_100);
    EXPECT_EQ(Value(Spinner(5)), "100");
    EXPECT_EQ(Value(Spinner(52)), "100");
    // A value set through the interface is a user's step: written, and undone by Ctrl+Z.
    Accessible(Spinner(9))->valueInterface()->setCurrentValue(7);
    EXPECT_EQ(form->Weight(9), 7);
    EXPECT_EQ(Value(Spinner(9)), "7");
    PressUndo();
    EXPECT_EQ(form->Weight(9), 100);
    EXPECT_EQ(Value(Spinner(9)), "100");
}

TEST_F(AccessibilityTest, TheChartReportsTheSelectedNumberAndItsWeightAsTheyChange) {
    Focus(ui.Chart);
    std::vector<std::string> read;
    QTest::keyClick(ui.Chart, Qt::Key_Right);
    read.push_back(Value(ui.Chart));
    QTest::keyClick(ui.Chart, Qt::Key_PageUp);
    read.push_back(Value(ui.Chart));
    QTest::keyClick(ui.Chart, Qt::Key_Right);
    read.push_back(Value(ui.Chart));
    // A change from elsewhere shows too.
    Click(ui.Button_zero);
    read.push_back(Value(ui.Chart));
    EXPECT_EQ(read, (std::vector<std::string>{
                        "Number 2, weight 1",
                        "Number 2, weight 11",
                        "Number 3, weight 1",
                        "Number 3, weight 0",
                    }));
    QAccessibleInterface* chart = Accessible(ui.Chart);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->valueInterface()->currentValue().toInt(), 0);
    // A value set through the interface goes to the selected number, as a typed one does.
    chart->valueInterface()->setCurrentValue(42);
    EXPECT_EQ(form->Weight(3), 42);
    EXPECT_EQ(Spinner(3)->Position(), 42);
    EXPECT_EQ(Value(ui.Chart), "Number 3, weight 42");
}

// The lists read their chosen item as their value, and open from the tool.
TEST_F(AccessibilityTest, ListsReadTheirChoiceAndOpen) {
    EXPECT_EQ(Value(ui.ComboBox_BALLS), "6");
    EXPECT_EQ(Value(ui.ComboBox_BALLS_FROM), "45");
    QAccessibleInterface* list = Accessible(ui.ComboBox_combinations_count);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::ComboBox);
    EXPECT_EQ(list->text(QAccessible::Value), QStringLiteral("10"));
    ASSERT_NE(list->actionInterface(), nullptr);
    list->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(ui.ComboBox_combinations_count->view()->isVisible());
    EXPECT_TRUE(list->state().expanded);
    ui.ComboBox_combinations_count->hidePopup();
}

}  // namespace
