// The main window driven as a user would: controls found by name, clicked and typed at, with the
// file dialogs and message boxes answered by their hooks.
#include "Unit_set.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FileAccess.h"
#include "FormFixture.h"
#include "RandomCombinations.h"
#include "SingleDraw.h"
#include "WeightFile.h"
#include "platform/Application.h"

namespace {

// The tests hand one of these readings both to the window and to a reference draw, so the two must
// come out the same. The second reading below lets a test make an earlier draw that it can tell
// apart from the one it is checking.
constexpr ballwise::ClockReading kClock{12, 34, 56, 789};
constexpr ballwise::ClockReading kOtherClock{7, 0, 1, 2};

// The log's text split at line breaks, with the break that ends the last line not counted as a
// further line. "a\nb\n" gives two lines, while "a\n\n" gives "a" and an empty line, because just
// one break is dropped.
std::vector<std::string> LogLines(const QPlainTextEdit* log) {
    QString text = log->toPlainText();
    // Splitting an empty string would give one empty line, so an empty log is answered here with
    // no lines at all.
    if (text.isEmpty()) {
        return {};
    }
    if (text.endsWith(QLatin1Char('\n'))) {
        text.chop(1);
    }
    std::vector<std::string> lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        lines.push_back(line.toStdString());
    }
    return lines;
}

// Adds reference results to the fixture. The Expected methods run the drawing code directly on the
// window's present weights, and the tests compare what they return with what the window wrote.
// They must therefore be called while the weights are still those of the click under test.
class FormTest : public FormFixture {
  protected:
    // What a draw with the window's current weights gives at this clock reading.
    ballwise::SingleDrawResult ExpectedStart(int K, int N, bool asLine,
                                             ballwise::ClockReading clock) const {
        // A new pool and a new random source for each call, so nothing is carried over from an
        // earlier reference draw. The source reads the same clock value however often it asks,
        // which makes the result depend on the arguments and the weights alone.
        auto pool = std::make_unique<ballwise::WeightedPool>();
        ballwise::RandomSource random([clock] { return clock; });
        return ballwise::SingleDraw(*pool, form->Weights(), K, N, asLine, random);
    }

    // The counterpart of ExpectedStart for "Start 2": C combinations of K numbers out of N,
    // reduced to their lines because that button leaves the status label as it was.
    ballwise::OutputLines ExpectedStart2(int K, int N, int C, bool asLine, bool sort,
                                         ballwise::ClockReading clock) const {
        auto pool = std::make_unique<ballwise::WeightedPool>();
        ballwise::RandomSource random([clock] { return clock; });
        return ballwise::RandomCombinations(*pool, form->Weights(), K, N, C, asLine, sort, random)
            .OutputLines;
    }

    void UseClock(ballwise::ClockReading clock) {
        // The reading is captured by value, since the window goes on calling this function after
        // UseClock has returned.
        form->SetClock([clock] { return clock; });
    }
};

// The counts and indices checked here are what the other tests build on when they pick list
// entries by index: 6 stands at index 4 of the first list (2 to 7), 45 at index 38 of the second
// (7 to 52), and 10 at index 9 of the third (1 to 200).
TEST_F(FormTest, FreshWindowStartsInItsInitialState) {
    EXPECT_EQ(ui.ComboBox_BALLS->currentText(), "6");
    EXPECT_EQ(ui.ComboBox_BALLS->count(), 6);
    EXPECT_EQ(ui.ComboBox_BALLS->itemText(0), "2");
    EXPECT_EQ(ui.ComboBox_BALLS_FROM->currentText(), "45");
    EXPECT_EQ(ui.ComboBox_BALLS_FROM->count(), 46);
    EXPECT_EQ(ui.ComboBox_BALLS_FROM->itemText(45), "52");
    EXPECT_EQ(ui.ComboBox_combinations_count->currentText(), "10");
    EXPECT_EQ(ui.ComboBox_combinations_count->count(), 200);
    EXPECT_EQ(ui.ComboBox_combinations_count->itemText(199), "200");
    for (const QComboBox* list :
         {ui.ComboBox_BALLS, ui.ComboBox_BALLS_FROM, ui.ComboBox_combinations_count}) {
        // With lists that can't be edited, the current text is one of the entries, so the tests
        // may turn it into a number without checking it.
        EXPECT_FALSE(list->isEditable()) << list->objectName().toStdString();
    }

    EXPECT_TRUE(ui.CheckBox_Append->isChecked());
    EXPECT_TRUE(ui.CheckBox_sort->isChecked());
    EXPECT_FALSE(ui.CheckBox_As_Line->isChecked());
    EXPECT_TRUE(ui.Memo1->toPlainText().isEmpty());
    EXPECT_FALSE(ui.Memo1->isReadOnly());
    EXPECT_EQ(ui.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(ui.Label_numbers->text(), "Numbers in use:");
    EXPECT_FALSE(ui.Button_get_from_memory->isEnabled());
    EXPECT_EQ(AllWeights(*form), std::vector<int>(52, 1));
    EXPECT_EQ(ui.Chart->ChartBitmap().size(), QSize(1000, 640));

    EXPECT_EQ(Form_Set, form.get());
    EXPECT_EQ(form->windowTitle(), ballwise::WindowCaption(QStringLiteral(BALLWISE_HOMEPAGE)));
    // The icon's one picture is the resource's, pixel for pixel, however it was read.
    const QIcon icon = form->windowIcon();
    // The one size must be settled first: with a 32 by 32 picture present, the pixmap asked for
    // below is that picture and not a scaled one. Both images are then brought to one pixel
    // format, so that the comparison is about their pixels.
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    EXPECT_EQ(
        icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32),
        QImage(QStringLiteral(":/icons/ballwise.png")).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(form->size(), QSize(1005, 639));
    // Equal smallest and largest sizes are what keeps the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST(WindowCaption, TheHomePageFollowsAfterFourSpacesOnlyWhenTheBuildHasOne) {
    // Without a home page the caption must end at the name, with no spaces trailing after it.
    EXPECT_EQ(ballwise::WindowCaption(QString()), "Ballwise 2");
    EXPECT_EQ(ballwise::WindowCaption("https://ballwise.example.net"),
              "Ballwise 2    https://ballwise.example.net");
}

TEST_F(FormTest, ColoursOfTheGroupBoxPanelAndStatusLabel) {
    const QColor start(0xD2, 0xDF, 0xF4);
    const QColor end(0xE9, 0xEF, 0xF9);
    EXPECT_EQ(ui.GroupBox1->palette().color(QPalette::Window), start);
    EXPECT_TRUE(ui.GroupBox1->autoFillBackground());
    EXPECT_EQ(ui.Panel2->palette().color(QPalette::Window), start);
    EXPECT_TRUE(ui.Panel2->autoFillBackground());
    EXPECT_EQ(ui.Label_numbers->palette().color(QPalette::Window), end);
    EXPECT_TRUE(ui.Label_numbers->autoFillBackground());
    // The inner group box shows its parent's colour through, as every child of it does.
    EXPECT_FALSE(ui.GroupBox2->autoFillBackground());
    // The palette checks above show what was set; these two show what is really painted. Both
    // points lie clear of the controls in the layout table: at (140, 60) the "As Line" box has
    // ended at x 88, and at (100, 260) the inner group box has ended at y 240.
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(ui.GroupBox1->mapTo(form.get(), QPoint(140, 60)))), start);
    EXPECT_EQ(QColor(shot.pixel(ui.GroupBox1->mapTo(form.get(), QPoint(100, 260)))), start);
}

TEST_F(FormTest, OpensCentredOnTheScreen) {
    // Lets move events that are still waiting be handled before the position is read.
    QCoreApplication::processEvents();
    const QRect screen = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    // Platforms differ by up to the frame's width in where a moved frame lands.
    const int slackX = frame.width() - form->width() + 1;
    const int slackY = frame.height() - form->height() + 1;
    // The left margin less the right one, which is about 0 for a centred window. For example, a
    // frameless window 1005 wide on a screen 1920 wide stands at x 457: the margins are 457 and
    // 1919 - 1461 = 458, so they differ by 1. The slack without a frame is exactly that 1, which
    // leaves room for the odd pixel.
    EXPECT_LE(std::abs(frame.left() - screen.left() - (screen.right() - frame.right())), slackX);
    EXPECT_LE(std::abs(frame.top() - screen.top() - (screen.bottom() - frame.bottom())), slackY);
}

// One expected control. The geometry is relative to the named parent, not to the window, and the
// caption is compared for buttons, check boxes and group boxes; for other controls it stays empty
// and is not looked at.
struct ControlRow {
    const char* name;
    const char* parent;
    QRect geometry;
    const char* caption;
};

TEST_F(FormTest, EveryControlStandsWhereTheLayoutPutsIt) {
    const std::vector<ControlRow> rows{
        {"Button_zero", "Form_Set", {8, 296, 75, 25}, "Set All 0"},
        {"Button_one", "Form_Set", {96, 296, 75, 25}, "Set All 1%"},
        {"Button_100", "Form_Set", {192, 296, 75, 25}, "Set All 100%"},
        {"Button_Exit", "Form_Set", {8, 600, 75, 25}, "Exit"},
        {"Button_Inversion", "Form_Set", {288, 296, 75, 25}, "Inversion"},
        {"Panel2", "Form_Set", {8, 336, 361, 33}, ""},
        {"Button_to_memory", "Panel2", {8, 8, 73, 17}, "to Memory"},
        {"Button_get_from_memory", "Panel2", {96, 8, 73, 17}, "from Memory"},
        {"Button_save", "Panel2", {184, 8, 75, 17}, "Save"},
        {"Button_Load", "Panel2", {272, 8, 75, 17}, "Load"},
        {"Button_Step_Up", "Form_Set", {384, 296, 75, 25}, "Step Up"},
        {"Button_Step_Down", "Form_Set", {464, 296, 75, 25}, "Step Down"},
        {"Memo1", "Form_Set", {600, 328, 393, 305}, ""},
        {"GroupBox1", "Form_Set", {424, 328, 161, 297}, "Calculate"},
        {"ComboBox_BALLS", "GroupBox1", {8, 99, 49, 22}, ""},
        {"CheckBox_Append", "GroupBox1", {8, 72, 89, 17}, "Append"},
        {"CheckBox_As_Line", "GroupBox1", {8, 48, 81, 17}, "As Line"},
        {"Button_start", "GroupBox1", {6, 16, 75, 25}, "Start"},
        {"ComboBox_BALLS_FROM", "GroupBox1", {96, 99, 49, 22}, ""},
        {"GroupBox2", "GroupBox1", {8, 144, 145, 97}, "Random Combinations"},
        {"Button_Start_2", "GroupBox2", {6, 24, 75, 25}, "Start 2"},
        {"ComboBox_combinations_count", "GroupBox2", {88, 27, 49, 22}, ""},
        {"CheckBox_sort", "GroupBox2", {88, 64, 49, 17}, "Sort"},
        {"Button_RND", "Form_Set", {544, 296, 41, 25}, "RND"},
        {"Button_PastDraws", "Form_Set", {8, 384, 75, 25}, "Past draws..."},
        {"Button_Wheel", "Form_Set", {8, 512, 75, 25}, "Wheel..."},
    };
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The search goes down through all levels, so finding the control says nothing about where
        // it hangs. The parent check below settles that, and gives the coordinates their meaning.
        auto* control = form->findChild<QWidget*>(QLatin1String(row.name));
        // A missing control ends the whole test here, because the next lines dereference the
        // pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), QLatin1String(row.parent));
        EXPECT_EQ(control->geometry(), row.geometry);
        // Check boxes are abstract buttons too, so this branch covers their captions as well.
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            EXPECT_EQ(button->text(), QLatin1String(row.caption));
        } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
            EXPECT_EQ(box->title(), QLatin1String(row.caption));
        }
    }
}

// The buttons of the round stand in a column below "Past draws...", where the design places
// nothing: each just as wide as its caption needs.
TEST_F(FormTest, TheRoundsButtonsStandInAColumnBelowPastDraws) {
    // The column goes on in steps of 32 pixels from "Past draws..." at y 384 (416, 448, 480) and
    // meets "Wheel..." at 512. Buttons 25 high leave a gap of 7 between them.
    const std::vector<std::pair<const char*, QPoint>> rows{
        {"Button_CheckLines", {8, 416}},
        {"Button_SaveLines", {8, 448}},
        {"Button_PrintLines", {8, 480}},
    };
    for (const auto& [name, place] : rows) {
        SCOPED_TRACE(name);
        auto* button = form->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), form.get());
        EXPECT_EQ(button->pos(), place);
        EXPECT_EQ(button->height(), 25);
        QStyleOptionButton option;
        // initFrom takes over the widget's state, rectangle and font metrics but knows nothing of
        // a button's caption, so the text is set separately.
        option.initFrom(button);
        option.text = button->text();
        // The style's own answer for the room left to the caption once borders and margins are
        // taken off. Asking the style keeps the test free of pixel widths that would change with
        // the font or the theme.
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_EQ(room.width(), button->fontMetrics().horizontalAdvance(button->text()))
            << "no narrower and no wider than the caption needs";
        // Nothing else of the window stands in its place.
        for (QWidget* other : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Hidden widgets may share the place, and the button would of course intersect itself.
            // Looking at direct children is enough, since a nested control is clipped to its
            // parent's area.
            if (other != button && other->isVisible()) {
                EXPECT_FALSE(other->geometry().intersects(button->geometry()))
                    << other->objectName().toStdString();
            }
        }
    }
}

TEST_F(FormTest, EveryCaptionFitsItsControl) {
    // The search is recursive, so the buttons and check boxes inside the panel and the group boxes
    // are measured too.
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString());
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // A check box gives part of its width to the box itself, so its caption has a different
        // rectangle from a push button's. Measuring it as a push button would count room that the
        // caption does not have.
        const bool isCheckBox = qobject_cast<QCheckBox*>(button) != nullptr;
        const QRect room = button->style()->subElementRect(
            isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option,
            button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), room.width());
        // The height is held against the whole button and not against the contents rectangle, so
        // the buttons on the panel pass with a font up to their full 17 pixels high.
        EXPECT_LE(button->fontMetrics().height(), button->height());
    }
    // Labels take the size of their text and keep their place.
    const std::vector<std::pair<QLabel*, QPoint>> labels{{ui.Label_numbers, {600, 304}},
                                                         {ui.Label4, {66, 100}}};
    for (const auto& [label, place] : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->pos(), place);
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
    // "From" stands between the two lists without covering either.
    EXPECT_LE(ui.Label4->geometry().right(), ui.ComboBox_BALLS_FROM->x());
    EXPECT_GE(ui.Label4->x(), ui.ComboBox_BALLS->geometry().right());
}

TEST_F(FormTest, TabMovesThroughEachParentInItsOrder) {
    // The children of a container come together at the container's own place: the four buttons of
    // Panel2 follow "Inversion", and only then comes "Step Up". In the same way the controls of
    // GroupBox2 stand among those of GroupBox1. A control added to the window needs its name put
    // here to be checked.
    const std::vector<std::string> expected{
        "Button_zero",
        "Button_one",
        "Button_100",
        "Button_Exit",
        "Button_Inversion",
        "Button_to_memory",
        "Button_get_from_memory",
        "Button_save",
        "Button_Load",
        "Button_Step_Up",
        "Button_Step_Down",
        "Memo1",
        "ComboBox_BALLS",
        "CheckBox_Append",
        "CheckBox_As_Line",
        "Button_start",
        "ComboBox_BALLS_FROM",
        "Button_Start_2",
        "ComboBox_combinations_count",
        "CheckBox_sort",
        "Button_RND",
        "Button_PastDraws",
        "Chart",
        "Button_CheckLines",
        "Button_SaveLines",
        "Button_PrintLines",
        "Button_Wheel",
    };
    std::vector<std::string> chain;
    QWidget* widget = ui.Button_zero;
    // The focus chain is a ring, so the walk ends when it is back at its first button. The test
    // comes after the step because the start and the end are the same widget. Widgets that Tab
    // does not stop at, or that are not named above, are passed over.
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) != 0 &&
            std::find(expected.begin(), expected.end(), widget->objectName().toStdString()) !=
                expected.end()) {
            chain.push_back(widget->objectName().toStdString());
        }
        widget = widget->nextInFocusChain();
    } while (widget != ui.Button_zero);
    EXPECT_EQ(chain, expected);
    // The chart is the keyboard's way to the weights; Tab passes the spinners by.
    for (int n = 1; n <= ballwise::kNumbers; ++n) {
        // The focus policy is a set of bits, so the Tab bit is tested alone; a spinner may still
        // take the focus by a click.
        EXPECT_EQ(Spinner(n)->focusPolicy() & Qt::TabFocus, 0) << "spinner " << n;
    }
    // The log gives Tab back to the window rather than typing it.
    EXPECT_TRUE(ui.Memo1->tabChangesFocus());
}

TEST_F(FormTest, PresetButtonsChangeTheWeights) {
    UseClock(kClock);
    // A second table filled from the same clock reading as the window's. The RND row compares
    // against it, so the test needs no random values written down.
    ballwise::WeightTable randomTable;
    ballwise::RandomSource random([] { return kClock; });
    randomTable.RandomWeights(random);

    using Check = std::function<bool(const TForm_Set&)>;
    // Buttons are named by pointers to members of FormControls and looked up in ui at the moment
    // of the click.
    struct Row {
        const char* name;
        QPushButton* FormControls::*before;  // puts the table in a state the button must change
        QPushButton* FormControls::*button;
        Check holds;
    };
    const auto all = [](int w) -> Check {
        // The round brackets matter: they make a vector of 52 equal weights, where braces would
        // make one of two elements, 52 and w. The weight is captured by value because the returned
        // check outlives this call.
        return [w](const TForm_Set& t) { return AllWeights(t) == std::vector(52, w); };
    };
    const std::vector<Row> rows{
        {"zero after 100", &FormControls::Button_100, &FormControls::Button_zero, all(0)},
        {"one after 100", &FormControls::Button_100, &FormControls::Button_one, all(1)},
        {"hundred after 0", &FormControls::Button_zero, &FormControls::Button_100, all(100)},
        {"inversion of 1", &FormControls::Button_one, &FormControls::Button_Inversion, all(99)},
        {"step up from 0", &FormControls::Button_zero, &FormControls::Button_Step_Up,
         [](const TForm_Set& t) {
             // The checked weights agree with n * 100 / 52 with the fraction dropped: 100 / 52
             // gives 1 for number 1, 1300 / 52 gives 25 for number 13, and 5200 / 52 gives 100 for
             // number 52.
             return t.Weight(1) == 1 && t.Weight(13) == 25 && t.Weight(52) == 100;
         }},
        {"step down from 0", &FormControls::Button_zero, &FormControls::Button_Step_Down,
         [](const TForm_Set& t) {
             // The same slope mirrored, with 53 - n in place of n: number 40 gets what number 13
             // has in the step up, since 53 - 40 = 13.
             return t.Weight(1) == 100 && t.Weight(40) == 25 && t.Weight(52) == 1;
         }},
        {"RND draws from the clock", &FormControls::Button_zero, &FormControls::Button_RND,
         [&](const TForm_Set& t) { return t.Weights() == randomTable.Weights(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row sets its own starting state, so the rows do not depend on their order, and a
        // button that did nothing would be caught.
        Click(ui.*row.before);
        Click(ui.*row.button);
        EXPECT_TRUE(row.holds(*form));
    }
}

TEST_F(FormTest, FromMemoryOnlyAfterToMemory) {
    // A step gives the numbers different weights, so a recall that mixed them up or filled in one
    // value would show.
    Click(ui.Button_Step_Up);
    const std::vector<int> stepped = AllWeights(*form);
    // Disabled, it ignores a click: the weights would all become 0 otherwise.
    Click(ui.Button_get_from_memory);
    EXPECT_EQ(AllWeights(*form), stepped);

    Click(ui.Button_to_memory);
    EXPECT_TRUE(ui.Button_get_from_memory->isEnabled());
    EXPECT_EQ(AllWeights(*form), stepped);
    Click(ui.Button_zero);
    Click(ui.Button_get_from_memory);
    EXPECT_EQ(AllWeights(*form), stepped);
    // A second recall brings back the same weights: reading the memory does not empty it.
    Click(ui.Button_zero);
    Click(ui.Button_get_from_memory);
    EXPECT_EQ(AllWeights(*form), stepped);
    EXPECT_TRUE(ui.Button_get_from_memory->isEnabled());
}

// Entries of the two lists by index. The first list starts at 2 and the second at 7, so indices 4
// and 38 mean 6 numbers of 45.
struct StartRow {
    const char* name;
    bool append;
    bool asLine;
    int ballsIndex;
    int fromIndex;
};

TEST_F(FormTest, StartWritesThisDrawsLinesAndStatus) {
    const std::vector<StartRow> rows{
        {"appended below the old lines", true, false, 4, 38},
        {"replacing the old lines", false, false, 4, 38},
        {"with the order line, K 2 of 7", false, true, 0, 0},
        {"K 7 of 52 appended", true, false, 5, 45},
    };
    for (const StartRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh window for each row: the log must be empty for the first check below, and the
        // boxes must be back in their initial state.
        NewForm();
        Click(ui.Button_Step_Down);
        ui.ComboBox_BALLS->setCurrentIndex(row.ballsIndex);
        ui.ComboBox_BALLS_FROM->setCurrentIndex(row.fromIndex);
        ui.CheckBox_As_Line->setChecked(row.asLine);
        const int K = ui.ComboBox_BALLS->currentText().toInt();
        const int N = ui.ComboBox_BALLS_FROM->currentText().toInt();

        // The first draw uses another clock reading than the second, so that its lines are not
        // mistaken for those of the draw being tested.
        UseClock(kOtherClock);
        Click(ui.Button_start);
        const std::vector<std::string> before = LogLines(ui.Memo1);
        // Settles what the log holds before the second draw; the expected text for the appending
        // rows is built on these lines.
        ASSERT_EQ(before, ExpectedStart(K, N, row.asLine, kOtherClock).OutputLines);

        // Set between the two draws, so that it decides what becomes of the first one's lines.
        ui.CheckBox_Append->setChecked(row.append);
        UseClock(kClock);
        Click(ui.Button_start);
        const ballwise::SingleDrawResult expected = ExpectedStart(K, N, row.asLine, kClock);
        std::vector<std::string> lines = row.append ? before : std::vector<std::string>{};
        lines.insert(lines.end(), expected.OutputLines.begin(), expected.OutputLines.end());
        EXPECT_EQ(LogLines(ui.Memo1), lines);
        EXPECT_EQ(ui.Label_numbers->text().toStdString(), expected.StatusText);
        EXPECT_GE(ui.Label_numbers->width(),
                  ui.Label_numbers->fontMetrics().horizontalAdvance(ui.Label_numbers->text()));
    }
}

TEST_F(FormTest, StartWithNoNumberInUseShowsTheErrorStatus) {
    Click(ui.Button_zero);
    Click(ui.Button_start);
    const std::string status = ui.Label_numbers->text().toStdString();
    // The arguments are the window's initial choices, 6 of 45 without the order line, which this
    // test leaves alone.
    EXPECT_EQ(status, ExpectedStart(6, 45, false, kClock).StatusText);
    EXPECT_NE(status.find("Error"), std::string::npos);
    // The status label has grown to show the whole of its longer text.
    EXPECT_GE(ui.Label_numbers->width(),
              ui.Label_numbers->fontMetrics().horizontalAdvance(ui.Label_numbers->text()));
    EXPECT_GT(ui.Label_numbers->width(), 76);
}

// The list of counts starts at 1, so index 9 means 10 combinations, 199 means 200 and 0 means a
// single one.
struct Start2Row {
    const char* name;
    bool append;
    bool asLine;
    bool sort;
    int countIndex;
};

TEST_F(FormTest, Start2WritesItsCombinationsAndLeavesTheStatus) {
    const std::vector<Start2Row> rows{
        {"sorted, appended", true, false, true, 9},
        {"unsorted, replacing", false, false, false, 9},
        {"with the order line, 200 of them", false, true, true, 199},
        {"one combination appended", true, true, false, 0},
    };
    for (const Start2Row& row : rows) {
        SCOPED_TRACE(row.name);
        NewForm();
        Click(ui.Button_Step_Up);
        // Text that no draw would write, to show whether the log was kept or cleared. Appending
        // must leave it in place even though it doesn't end in a line break.
        ui.Memo1->setPlainText(QStringLiteral("typed by the user"));
        ui.CheckBox_Append->setChecked(row.append);
        ui.CheckBox_As_Line->setChecked(row.asLine);
        ui.CheckBox_sort->setChecked(row.sort);
        ui.ComboBox_combinations_count->setCurrentIndex(row.countIndex);
        const int C = ui.ComboBox_combinations_count->currentText().toInt();
        UseClock(kClock);
        Click(ui.Button_Start_2);

        std::vector<std::string> lines;
        if (row.append) {
            lines.push_back("typed by the user");
        }
        // K and N are the lists' initial values; the rows vary just the number of combinations and
        // the three boxes.
        const ballwise::OutputLines expected =
            ExpectedStart2(6, 45, C, row.asLine, row.sort, kClock);
        lines.insert(lines.end(), expected.begin(), expected.end());
        EXPECT_EQ(LogLines(ui.Memo1), lines);
        EXPECT_EQ(ui.Label_numbers->text(), "Numbers in use:");
    }
}

TEST_F(FormTest, Start2ClearsFirstAndWritesTheErrorLineAlone) {
    // Fills the log and changes the status label first, so that there is something to clear and a
    // status that must survive.
    Click(ui.Button_start);
    ASSERT_FALSE(LogLines(ui.Memo1).empty());
    const QString status = ui.Label_numbers->text();
    Click(ui.Button_zero);
    ui.CheckBox_Append->setChecked(false);
    Click(ui.Button_Start_2);
    // The old lines are gone although the draw failed: the log is cleared before the error is
    // written, not only after a successful draw.
    EXPECT_EQ(LogLines(ui.Memo1), std::vector<std::string>{"Error - not enough numbers"});
    EXPECT_EQ(ui.Label_numbers->text(), status);

    ui.CheckBox_Append->setChecked(true);
    Click(ui.Button_Start_2);
    EXPECT_EQ(LogLines(ui.Memo1), (std::vector<std::string>{"Error - not enough numbers",
                                                            "Error - not enough numbers"}));
}

TEST_F(FormTest, SaveThenLoadBringsTheWeightsBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Click(ui.Button_Step_Up);
    const std::vector<int> saved = AllWeights(*form);

    // A name typed without an extension gets ".sa".
    ballwise::TFileDialog::AnswerNextWith(dir.filePath("mine"));
    Click(ui.Button_save);
    const QString path = dir.filePath("mine.sa");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The weights have not changed since the save, so the text made from them now must be the
    // file's contents byte for byte.
    EXPECT_EQ(file.readAll().toStdString(), ballwise::WeightFileText(form->Weights()));
    EXPECT_EQ(form->SaveDialog().FileName, path);

    // Moves the weights away from the saved ones; otherwise a load that did nothing would pass.
    Click(ui.Button_zero);
    ballwise::TFileDialog::AnswerNextWith(path);
    Click(ui.Button_Load);
    EXPECT_EQ(AllWeights(*form), saved);
    EXPECT_EQ(form->OpenDialog().FileName, path);
}

TEST_F(FormTest, CancelledDialogsTouchNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Points the dialogs at the empty folder, so a save that went ahead in spite of the cancel
    // would leave a file where the next check looks. The file named here does not exist; the name
    // just carries the folder.
    ballwise::RememberFolderOf(QFile::encodeName(dir.filePath("w.sa")));
    ballwise::TFileDialog::CancelNext();
    Click(ui.Button_save);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    Click(ui.Button_Step_Up);
    const std::vector<int> before = AllWeights(*form);
    // The first cancel was used up by the save dialog, so the load dialog needs its own.
    ballwise::TFileDialog::CancelNext();
    Click(ui.Button_Load);
    EXPECT_EQ(AllWeights(*form), before);
}

TEST_F(FormTest, LoadErrorReachesTheMessageBoxAndTheWindowGoesOn) {
    RecordMessageBoxes();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder "none" was never made, so opening the file is bound to fail.
    const QString missing = dir.filePath("none/y.sa");
    Click(ui.Button_Step_Up);
    const std::vector<int> before = AllWeights(*form);
    ballwise::TFileDialog::AnswerNextWith(missing);
    Click(ui.Button_Load);

    // Exactly one box, and a fatal check, since the lines below read the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Cannot open file ") + missing + QLatin1Char('.'));
    EXPECT_EQ(shown[0].title, ballwise::ApplicationTitle());
    EXPECT_EQ(shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(AllWeights(*form), before);
    // Nothing was rolled back or left half done: the button is released, the next click works.
    EXPECT_FALSE(ui.Button_Load->isDown());
    Click(ui.Button_zero);
    EXPECT_EQ(AllWeights(*form), std::vector<int>(52, 0));
}

// Takes its own copy of the error, marks it as having left the file as it was, and returns it, so
// that a row of the table below can be written as one expression.
ballwise::FileError Unchanged(ballwise::FileError error) {
    error.unchanged = true;
    return error;
}

// The box keeps its text and title and says why below it, as the system words it.
TEST_F(FormTest, FileErrorsShowTheirReasonBelowTheText) {
    RecordMessageBoxes();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("w.sa");
    struct Row {
        const char* name;
        QPushButton* FormControls::*button;
        ballwise::FileError fault;
        QString text;
        QString reason;
    };
    // Where a row carries a system error number, the reason is the system's wording for it: EACCES
    // gives "Permission denied". A 0 means there is none, and the reason comes from the kind of
    // fault. The full disk row is marked unchanged, which adds "; " and the path with "is as it
    // was" to the reason.
    const Row rows[] = {
        {"no right to read",
         &FormControls::Button_Load,
         {ballwise::FileFault::CannotOpen, EACCES},
         "Cannot open file " + path + ".",
         "Permission denied"},
        {"a pipe that stays silent",
         &FormControls::Button_Load,
         {ballwise::FileFault::TimedOut, 0},
         "Stream read error: " + path + ".",
         "No data arrived for 2 s"},
        {"a full disk", &FormControls::Button_save,
         Unchanged({ballwise::FileFault::WriteFailed, ENOSPC}), "Stream write error.",
         "No space left on device; " + path + " is as it was"},
        {"a read-only file",
         &FormControls::Button_save,
         {ballwise::FileFault::ReadOnly, 0},
         "Cannot create file " + path + ".",
         "The file is read-only"},
        {"no regular file",
         &FormControls::Button_save,
         {ballwise::FileFault::NotRegular, 0},
         "Cannot create file " + path + ".",
         "Not a regular file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The boxes of earlier rows would otherwise still be counted in the check for exactly one.
        shown.clear();
        ballwise::InjectFileFault(row.fault);
        ballwise::TFileDialog::AnswerNextWith(path);
        Click(ui.*row.button);
        // The fault is taken away before the first fatal check. If that check ended the test with
        // the fault still set, it would go on to strike file access in the tests that follow.
        ballwise::InjectFileFault(std::nullopt);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, row.text);
        EXPECT_EQ(shown[0].informativeText, row.reason);
        EXPECT_EQ(shown[0].title, ballwise::ApplicationTitle());
    }
}

TEST_F(FormTest, SaveErrorReachesTheMessageBox) {
    RecordMessageBoxes();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder itself is missing, so the file can't be created, and the save must not leave
    // anything at that path.
    const QString path = dir.filePath("missing-folder/w.sa");
    ballwise::TFileDialog::AnswerNextWith(path);
    Click(ui.Button_save);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Cannot create file ") + path + QLatin1Char('.'));
    EXPECT_FALSE(QFile::exists(path));
}

// Every dialog opens where the last file was saved or loaded, and only a file that really
// was saved or loaded counts.
TEST_F(FormTest, DialogsOpenInTheFolderOfTheLastFileUsed) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    ballwise::TFileDialog::AnswerNextWith(first.filePath("kept"));
    Click(ui.Button_save);
    ASSERT_TRUE(QFile::exists(first.filePath("kept.sa")));
    // A relative answer lies in the folder the dialog opened in.
    ballwise::TFileDialog::AnswerNextWith("kept.sa");
    Click(ui.Button_Load);
    EXPECT_EQ(form->OpenDialog().FileName, first.filePath("kept.sa"));

    // From here on a box is expected, and recording it keeps it from waiting for an answer.
    RecordMessageBoxes();
    ballwise::TFileDialog::AnswerNextWith(second.filePath("missing.sa"));
    Click(ui.Button_Load);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(ballwise::DialogFolder(), first.path() + "/") << "a failed load does not count";

    ballwise::TFileDialog::AnswerNextWith(second.filePath("other"));
    Click(ui.Button_save);
    // Drops the folder held by the running program, so the check below must get it from where it
    // was stored.
    ballwise::ForgetDialogFolder();
    EXPECT_EQ(ballwise::DialogFolder(), second.path() + "/") << "kept for the next run";
}

TEST_F(FormTest, BothDialogsShareTheFilter) {
    EXPECT_EQ(form->OpenDialog().Filter, form->SaveDialog().Filter);
    // The pattern "*.*" is turned into "*", which also matches names without a dot.
    EXPECT_EQ(ballwise::NameFilters(form->SaveDialog().Filter),
              (QStringList{"*.sa (*.sa)", "*.* (*)"}));
    // The extension is given without its dot. Loading has none, so a name typed there is looked
    // for as it stands.
    EXPECT_EQ(form->SaveDialog().DefaultExt, "sa");
    EXPECT_TRUE(form->OpenDialog().DefaultExt.isEmpty());
    EXPECT_TRUE(form->SaveDialog().OverwritePrompt);
}

TEST_F(FormTest, EscapeAloneClosesFromAnyControl) {
    // Functions rather than widget pointers: the loop makes a new window for each combination, and
    // a pointer taken from an earlier window would no longer be valid.
    std::vector<std::pair<const char*, std::function<QWidget*(const FormControls&)>>> controls{
        {"log", [](const FormControls& f) { return f.Memo1; }},
        {"list", [](const FormControls& f) { return f.ComboBox_BALLS_FROM; }},
        {"check box", [](const FormControls& f) { return f.CheckBox_Append; }},
        {"button on the panel", [](const FormControls& f) { return f.Button_save; }},
        {"button in the inner group", [](const FormControls& f) { return f.Button_Start_2; }},
        {"spinner", [](const FormControls& f) { return f.Spinners[7]; }},
    };
    const std::vector<std::pair<const char*, Qt::KeyboardModifiers>> modifiers{
        {"no modifier", Qt::NoModifier},
        {"Shift", Qt::ShiftModifier},
        {"Ctrl", Qt::ControlModifier},
        {"Alt", Qt::AltModifier},
    };
    for (const auto& [controlName, control] : controls) {
        for (const auto& [modifierName, modifier] : modifiers) {
            SCOPED_TRACE(std::string(controlName) + " with " + modifierName);
            NewForm();
            // A fatal failure inside a helper returns from the helper alone. The wrapper carries
            // it on and ends the test here, before keys are sent to a window that is not active.
            ASSERT_NO_FATAL_FAILURE(ActivateForm());
            QWidget* target = control(ui);
            target->setFocus();
            // Makes sure that the key goes to the control in question; without the focus a pass
            // would say nothing about it.
            ASSERT_EQ(QApplication::focusWidget(), target);
            QTest::keyClick(target, Qt::Key_Escape, modifier);
            // Visible exactly when a modifier was held: plain Escape closes the window, and Shift,
            // Ctrl or Alt with it does not.
            EXPECT_EQ(form->isVisible(), modifier != Qt::NoModifier);
        }
    }
}

TEST_F(FormTest, OtherKeysLeaveTheWindowOpen) {
    ASSERT_NO_FATAL_FAILURE(ActivateForm());
    ui.Memo1->setFocus();
    QTest::keyClicks(ui.Memo1, QStringLiteral("x"));
    QTest::keyClick(ui.Memo1, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ui.Memo1->toPlainText(), "x\n");
}

TEST_F(FormTest, EnterAndSpaceClickTheFocusedButton) {
    ASSERT_NO_FATAL_FAILURE(ActivateForm());
    // The order of the rows matters. A fresh window has all weights at 1, and each row asks for a
    // value that differs from the one before (1, then 100, 0 and 1), so a key that did nothing is
    // noticed.
    const struct {
        const char* name;
        Qt::Key key;
        QPushButton* FormControls::*button;
        int weight;
    } rows[] = {
        {"Return", Qt::Key_Return, &FormControls::Button_100, 100},
        {"Enter on the keypad", Qt::Key_Enter, &FormControls::Button_zero, 0},
        {"Space", Qt::Key_Space, &FormControls::Button_one, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QPushButton* button = ui.*row.button;
        ASSERT_NO_FATAL_FAILURE(Focus(button));
        QTest::keyClick(button, row.key);
        EXPECT_EQ(AllWeights(*form), std::vector(52, row.weight));
    }
}

TEST_F(FormTest, ExitClosesTheWindowAndEndsTheProgram) {
    // The program ends when its event loop returns; a second timer stops a loop that does not.
    QTimer::singleShot(0, form.get(), [this] { Click(ui.Button_Exit); });
    bool hung = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&hung] {
        hung = true;
        // The exit code 1 makes a loop that had to be stopped fail the check for 0 as well, and
        // the flag tells this case from another nonzero exit.
        QCoreApplication::exit(1);
    });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(hung);
    EXPECT_FALSE(form->isVisible());
}

// The global pointer must not outlive the window it points to; the destructor is what sets it back
// to null.
TEST_F(FormTest, DestroyingTheWindowClearsTheGlobal) {
    form.reset();
    EXPECT_EQ(Form_Set, nullptr);
}

}  // namespace
