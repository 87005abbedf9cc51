// The window frame, driven on the offscreen platform around a plain client of the main form's size.
#include "platform/TxpWindow.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
// Mouse events travel the way the platform sends them, so entering and leaving widgets happen.
#define QTEST_QPA_MOUSE_HANDLING
#include <QTest>
#include <memory>
#include <vector>

#include "FormFixture.h"

namespace ballwise {
namespace {

// Around this client the frame measures 1005 + 8 by 639 + 32, that is 1013 by 671. The odd height
// gives the client a single middle row, which the gradient test relies on.
constexpr int kClientWidth = 1005;
constexpr int kClientHeight = 639;

// Uses channel distance, so a failure prints both colours instead of two opaque numbers.
::testing::AssertionResult SameColor(QRgb actual, const QColor& expected, int tolerance = 0) {
    const QColor got(actual);
    // The distance is the largest difference in any one channel, not their sum: colours that
    // differ by 5, 0 and 8 match at tolerance 8 but not at 7.
    const int diff =
        std::max({std::abs(got.red() - expected.red()), std::abs(got.green() - expected.green()),
                  std::abs(got.blue() - expected.blue())});
    if (diff <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << got.name().toStdString() << ", expected " << expected.name().toStdString();
}

// Holds a frame around a plain client. Expected colours are read from the frame's own settings, so
// these tests follow a change of colour scheme but not a change of layout, whose pixel positions
// are written out.
class TxpWindowTest : public ::testing::Test {
  protected:
    // The client gets its fixed size before the frame is built around it. The frame becomes its
    // parent and so deletes it, which is why Client is a plain pointer that must not be used once
    // Frame is gone.
    void SetUp() override {
        auto* client = new QWidget;
        client->setFixedSize(kClientWidth, kClientHeight);
        Client = client;
        Frame = std::make_unique<TxpWindow>(client);
    }

    // Colours of caption and border depend on activation, so tests that read them wait here before
    // they grab a picture.
    void ShowActive() {
        Frame->show();
        Frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
    }

    // Pixels of the picture are in frame coordinates: (0, 0) is the frame's top left, and the
    // client begins at (4, 28).
    QImage Grab() const { return Frame->grab().toImage(); }

    const TxpCaptionSettings& Caption() const { return Frame->Settings().xpCaption; }
    const TxpWinBackgroundSettings& Background() const { return Frame->Settings().WinBackground; }

    QWidget* Client = nullptr;
    std::unique_ptr<TxpWindow> Frame;
};

// The frame adds 4 pixels at the left, right and bottom and a caption of 28 at the top. Equal
// minimum and maximum sizes are what keep it from being resized.
TEST_F(TxpWindowTest, HostsTheClientInsideCaptionAndBorderAtFixedSize) {
    EXPECT_EQ(Client->parentWidget(), Frame.get());
    EXPECT_EQ(Client->mapTo(Frame.get(), QPoint(0, 0)), QPoint(4, 28));
    EXPECT_EQ(Frame->ClientRect(), QRect(4, 28, kClientWidth, kClientHeight));
    EXPECT_EQ(Frame->size(), QSize(4 + kClientWidth + 4, 28 + kClientHeight + 4));
    EXPECT_EQ(Frame->minimumSize(), Frame->maximumSize()) << "the user must not resize it";
    EXPECT_TRUE(Frame->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(Frame->isWindow());
    EXPECT_FALSE(Client->isWindow());
}

TEST_F(TxpWindowTest, RefitsWhenTheClientChangesSize) {
    ShowActive();
    // A client of 300 by 200 needs 300 + 8 by 200 + 32. The mask has to be rebuilt as well: the
    // new top right pixel (307, 0) is cut away, while the bottom right pixel (307, 231) stays.
    Client->setFixedSize(300, 200);
    EXPECT_EQ(Frame->size(), QSize(308, 232));
    EXPECT_FALSE(Frame->mask().contains(QPoint(307, 0)));
    EXPECT_TRUE(Frame->mask().contains(QPoint(307, 231)));
}

// Checks both looks of the frame in turn. The active row comes first because the other one takes
// the activation away by showing a second window.
TEST_F(TxpWindowTest, CaptionAndBorderFollowActivation) {
    ShowActive();
    struct Row {
        const char* name;
        bool active;
        QColor start;
        QColor end;
        QColor border;
    };
    const std::vector<Row> rows = {
        {"active", true, Caption().ActiveStartColor, Caption().ActiveEndColor,
         Caption().BorderColor},
        {"inactive", false, Caption().InActiveStartColor, Caption().InActiveEndColor,
         Caption().BorderInActiveColor},
    };
    // Lives outside the loop, so that the second window is still there when the picture is taken.
    QWidget other;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.active) {
            Frame->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
        } else {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            ASSERT_FALSE(Frame->isActiveWindow());
        }
        const QImage image = Grab();
        // Between the end of the title and the close button nothing covers the gradient.
        const int x = Frame->CloseButtonRect().left() - 2;
        // The caption covers rows 0 to 27, so these two rows are the ends of its gradient and must
        // show the exact colours.
        EXPECT_TRUE(SameColor(image.pixel(x, 0), row.start)) << "top of caption";
        EXPECT_TRUE(SameColor(image.pixel(x, 27), row.end)) << "bottom of caption";
        // Row 4 must differ from the start colour by more than 8 in some channel, which the
        // gradient's small change so near the top is not meant to explain.
        EXPECT_FALSE(SameColor(image.pixel(x, 4), row.start, 8))
            << "soft highlight under the top edge";

        const int w = Frame->width();
        const int h = Frame->height();
        // The points take the outermost and innermost pixels of the border: columns 0 and 3 at the
        // left, w - 4 and w - 1 at the right, rows h - 4 and h - 1 at the bottom. The top has no
        // border of its own, so the first point starts below the caption.
        for (const QPoint at : {QPoint(0, 28), QPoint(3, 400), QPoint(w - 4, 400),
                                QPoint(w - 1, h - 1), QPoint(500, h - 4)}) {
            EXPECT_TRUE(SameColor(image.pixel(at), row.border))
                << "border at " << at.x() << "," << at.y();
        }
        EXPECT_FALSE(SameColor(image.pixel(4, 400), row.border)) << "border is 4 pixels wide";
    }
}

// The gradient runs from StartColor at the top edge to EndColor on the middle row and back to
// StartColor at the bottom. With 639 rows the middle is 319 below the top, frame row 28 + 319 =
// 347, and as many rows follow it as go before.
TEST_F(TxpWindowTest, BackgroundBehindClientIsMirroredAboutItsCentreLine) {
    ShowActive();
    const QImage image = Grab();
    const QRect client = Frame->ClientRect();
    const int x = client.left() + 500;
    const int top = client.top();
    const int bottom = client.bottom();
    const int centre = top + (kClientHeight - 1) / 2;

    EXPECT_TRUE(SameColor(image.pixel(x, centre), Background().EndColor)) << "centre line";
    EXPECT_TRUE(SameColor(image.pixel(x, top), Background().StartColor)) << "top edge";
    EXPECT_TRUE(SameColor(image.pixel(x, bottom), Background().StartColor)) << "bottom edge";
    for (const int offset : {1, 100, 250}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(image.pixel(x, centre - offset), image.pixel(x, centre + offset));
    }
    // 160 rows from the middle is about half of the 319 to the edge, so the colour must be clear
    // of both ends; a hard switch between two colours would fail here.
    const QColor between(image.pixel(x, centre - 160));
    EXPECT_FALSE(SameColor(between.rgb(), Background().EndColor, 2));
    EXPECT_FALSE(SameColor(between.rgb(), Background().StartColor, 2));
    // Equal pixels at the far left and right show that the colour changes down the client but not
    // across it.
    EXPECT_EQ(image.pixel(client.left(), centre), image.pixel(client.right(), centre))
        << "rows are flat";
}

TEST_F(TxpWindowTest, TopCornersAreRoundedAwayAndBottomCornersAreSquare) {
    ShowActive();
    const int w = Frame->width();
    const int h = Frame->height();
    // Outside the radius-14 quarter circles; the last of each pair lies just inside.
    struct Row {
        const char* name;
        QPoint at;
        bool inside;
    };
    // Taking pixel centres and a circle centre at (14, 14): pixel (9, 0) is 4.5 and 13.5 away,
    // 202.5 squared against 14 * 14 = 196, so outside; (10, 0) gives 194.5, so inside. The right
    // side mirrors this, x becoming w - 1 - x, hence w - 11 for 10.
    const std::vector<Row> rows = {
        {"top left corner pixel", {0, 0}, false},
        {"top left, diagonal", {3, 3}, false},
        {"top left, first row just outside", {9, 0}, false},
        {"top left, first row just inside", {10, 0}, true},
        {"left edge below the curve", {0, 14}, true},
        {"top right corner pixel", {w - 1, 0}, false},
        {"top right, diagonal", {w - 4, 3}, false},
        {"top right, first row just inside", {w - 11, 0}, true},
        {"bottom left corner", {0, h - 1}, true},
        {"bottom right corner", {w - 1, h - 1}, true},
    };
    // render() draws only what the mask lets through; a marker colour shows what it skipped.
    const QColor marker(0x12, 0x34, 0x56);
    QImage image(Frame->size(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it must be filled before the skipped pixels can be
    // recognised.
    image.fill(marker);
    Frame->render(&image);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Frame->mask().contains(row.at), row.inside);
        // A pixel still in the marker colour was not painted, so mask and painting must agree at
        // each point: outside keeps the marker, inside replaces it.
        EXPECT_EQ(SameColor(image.pixel(row.at), marker), !row.inside);
    }
}

TEST_F(TxpWindowTest, CaptionShowsTheIconAtItsMarginAndTheClientsTitle) {
    // A single flat colour survives scaling, so the 32 by 32 picture can be recognised after it is
    // drawn at 24 by 24.
    QPixmap green(32, 32);
    green.fill(Qt::green);
    // Icon and title are set after SetUp built the frame, so the frame has to pick up later
    // changes of its client.
    Client->setWindowIcon(QIcon(green));
    Client->setWindowTitle(QStringLiteral("Ballwise 2    https://example.org"));
    ShowActive();
    EXPECT_EQ(Frame->windowTitle(), Client->windowTitle());

    const QImage image = Grab();
    // The icon covers x 3 to 26 and y 2 to 25. The pixels just left of it and just above it must
    // be far from green, which fixes its place exactly.
    EXPECT_TRUE(SameColor(image.pixel(3, 2), Qt::green)) << "icon's top left";
    EXPECT_TRUE(SameColor(image.pixel(3 + 23, 2 + 23), Qt::green)) << "icon's bottom right";
    EXPECT_FALSE(SameColor(image.pixel(2, 12), Qt::green, 60)) << "left of the icon";
    EXPECT_FALSE(SameColor(image.pixel(12, 1), Qt::green, 60)) << "above the icon";

    // Counts pure white pixels to the right of the icon, starting at x = 30. Smoothed letter edges
    // are not counted, so the limit asks for some solid strokes and not for a particular font.
    int white = 0;
    for (int y = 0; y < 28; ++y) {
        for (int x = 30; x < 300; ++x) white += SameColor(image.pixel(x, y), Qt::white) ? 1 : 0;
    }
    EXPECT_GT(white, 20) << "the title is drawn in white after the icon";
}

// Compares one pixel of the button's face through a whole sequence: untouched, hovered, pressed,
// dragged off, released outside, hovered again and left. The steps depend on each other, since the
// pressed look needs the earlier press to be still held.
TEST_F(TxpWindowTest, CloseButtonShowsHoverAndPressedStates) {
    ShowActive();
    const QRect button = Frame->CloseButtonRect();
    EXPECT_EQ(button.size(), QSize(18, 18));
    EXPECT_TRUE(Frame->CaptionRect().contains(button));

    // Just inside the white frame, clear of the cross.
    const QPoint probe(button.left() + 3, button.center().y());
    const QPoint outside(button.left() - 40, button.center().y());
    EXPECT_TRUE(SameColor(Grab().pixel(button.left(), button.center().y()), Qt::white, 40))
        << "white frame";
    // Taken before the pointer first enters the button, since the later pictures are compared with
    // it.
    const QRgb normal = Grab().pixel(probe);

    QTest::mouseMove(Frame.get(), button.center());
    const QRgb hover = Grab().pixel(probe);
    QTest::mousePress(Frame.get(), Qt::LeftButton, {}, button.center());
    const QRgb pressed = Grab().pixel(probe);
    QTest::mouseMove(Frame.get(), outside);
    const QRgb draggedOff = Grab().pixel(probe);

    EXPECT_NE(hover, normal);
    EXPECT_NE(pressed, normal);
    EXPECT_NE(pressed, hover);
    EXPECT_EQ(draggedOff, normal) << "pressed look only while the pointer is on the button";
    // A release away from the button must not close the window, although the press began on it.
    QTest::mouseRelease(Frame.get(), Qt::LeftButton, {}, outside);
    EXPECT_TRUE(Frame->isVisible());

    QTest::mouseMove(Frame.get(), button.center());
    // Hover has to work again after the cancelled press before the last step can show that it
    // ends.
    ASSERT_EQ(Grab().pixel(probe), hover);
    // The pointer jumps into the client without touching the rest of the frame, so the frame gets
    // no further move of its own and has to notice that the pointer left.
    QTest::mouseMove(Frame.get(), Frame->ClientRect().center());
    EXPECT_EQ(Grab().pixel(probe), normal) << "straight from the button into the client";
}

// A client that can refuse to be closed, as a form with unsaved work might.
class RefusingClient : public QWidget {
  public:
    bool Refuse = false;
    int CloseEvents = 0;

  protected:
    // A close event arrives accepted, so doing nothing lets the window close and ignore() refuses.
    // It is counted before that choice, so refused closes count too.
    void closeEvent(QCloseEvent* event) override {
        ++CloseEvents;
        if (Refuse) event->ignore();
    }
};

// Runs each way of ending or not ending the window on a frame of its own. A close needs a left
// press and release both on the button, or a close call on the client's window, and the client's
// consent.
TEST(TxpWindowClose, EndsByCloseButtonOrClientButNotByOtherClicks) {
    struct Row {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing and get the frame
        // as their argument.
        void (*act)(TxpWindow&);
        bool refuse;
        bool closed;
    };
    const std::vector<Row> rows = {
        {"click on the close button",
         [](TxpWindow& f) {
             QTest::mouseClick(&f, Qt::LeftButton, {}, f.CloseButtonRect().center());
         },
         false, true},
        {"client closes its window", [](TxpWindow& f) { f.Client()->window()->close(); }, false,
         true},
        {"press on the button, release off it",
         [](TxpWindow& f) {
             QTest::mousePress(&f, Qt::LeftButton, {}, f.CloseButtonRect().center());
             // The point (400, 10) is on the caption, far left of the button at the right end.
             QTest::mouseRelease(&f, Qt::LeftButton, {}, QPoint(400, 10));
         },
         false, false},
        {"click on the caption away from the button",
         [](TxpWindow& f) { QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(400, 10)); }, false,
         false},
        {"right click on the close button",
         [](TxpWindow& f) {
             QTest::mouseClick(&f, Qt::RightButton, {}, f.CloseButtonRect().center());
         },
         false, false},
        {"client refuses the close",
         [](TxpWindow& f) {
             QTest::mouseClick(&f, Qt::LeftButton, {}, f.CloseButtonRect().center());
         },
         true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Created without a parent and handed to the frame, which deletes it at the end of the
        // row.
        auto* client = new RefusingClient;
        client->setFixedSize(kClientWidth, kClientHeight);
        client->Refuse = row.refuse;
        TxpWindow frame(client);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        row.act(frame);
        EXPECT_EQ(frame.isVisible(), !row.closed);
        // Reads as (closed or refuse) ? 1 : 0. A refused click counts one event though the window
        // stays, while a right click counts none because no close is even tried.
        EXPECT_EQ(client->CloseEvents, row.closed || row.refuse ? 1 : 0)
            << "the client hears of every close";
    }
}

TEST_F(TxpWindowTest, DraggingTheCaptionMovesTheWindow) {
    // Placed before the first show, so that the window starts from a known spot instead of being
    // centred.
    Frame->move(100, 80);
    ShowActive();
    const QPoint start = Frame->pos();
    // Grabs the caption at (300, 12) and moves to (360, 52), a drag of 60 to the right and 40
    // down, which the window must repeat exactly.
    QTest::mousePress(Frame.get(), Qt::LeftButton, {}, QPoint(300, 12));
    QTest::mouseMove(Frame.get(), QPoint(360, 52));
    // The window has followed the pointer, which is back over the point it grabbed.
    QTest::mouseRelease(Frame.get(), Qt::LeftButton, {}, QPoint(300, 12));
    EXPECT_EQ(Frame->pos(), start + QPoint(60, 40));
    EXPECT_EQ(Frame->size(), QSize(kClientWidth + 8, kClientHeight + 32));

    // Below the caption the frame is not a handle.
    const QPoint moved = Frame->pos();
    // The point (1, 300) is on the left border, so the same gesture must leave the window where it
    // is.
    QTest::mousePress(Frame.get(), Qt::LeftButton, {}, QPoint(1, 300));
    QTest::mouseMove(Frame.get(), QPoint(50, 350));
    QTest::mouseRelease(Frame.get(), Qt::LeftButton, {}, QPoint(50, 350));
    EXPECT_EQ(Frame->pos(), moved);
}

TEST_F(TxpWindowTest, FirstShowCentresOnTheScreenUnlessPlaced) {
    ShowActive();
    const QRect screen = Frame->screen()->availableGeometry();
    const QPoint offset = Frame->frameGeometry().center() - screen.center();
    // Halving odd widths or heights can shift a centre by one pixel, so a difference of 1 is
    // accepted.
    EXPECT_LE(std::abs(offset.x()), 1);
    EXPECT_LE(std::abs(offset.y()), 1);

    auto* client = new QWidget;
    client->setFixedSize(kClientWidth, kClientHeight);
    TxpWindow placed(client);
    // A move before the first show counts as a chosen place, and showing must then not centre the
    // window.
    placed.move(20, 30);
    placed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&placed));
    EXPECT_EQ(placed.pos(), QPoint(20, 30));
}

using FramedFormTest = FramedFormFixture;

// Hosting must not shift the form's controls: Button_zero keeps (8, 296) within the form and
// therefore lies at (8 + 4, 296 + 28) = (12, 324) within the frame.
TEST_F(FramedFormTest, ControlsKeepTheirClientPositionsAndTheCaptionTakesTheFormsTitle) {
    EXPECT_EQ(frame->ClientRect(), QRect(4, 28, TForm_Set::kClientWidth, TForm_Set::kClientHeight));
    EXPECT_EQ(ui.Button_zero->geometry(), QRect(8, 296, 75, 25));
    EXPECT_EQ(ui.Button_zero->mapTo(frame.get(), QPoint(0, 0)), QPoint(12, 324));
    EXPECT_EQ(frame->windowTitle(), ballwise::WindowCaption(QStringLiteral(BALLWISE_HOMEPAGE)));
    // Equal cache keys mean that the frame uses the form's own icon and not merely one that looks
    // alike.
    EXPECT_EQ(frame->windowIcon().cacheKey(), form->windowIcon().cacheKey());
}

TEST_F(FramedFormTest, FormLetsTheBackgroundGradientThrough) {
    // Beside the status label, above and below the log: the form has no control there.
    const QImage image = frame->grab().toImage();
    const QRect client = frame->ClientRect();
    const int x = client.left() + 800;
    // Row 319 is the middle of the client, where the gradient shows EndColor; its last row shows
    // StartColor again. Opaque painting by the form would hide both.
    EXPECT_TRUE(
        SameColor(image.pixel(x, client.top() + 319), frame->Settings().WinBackground.EndColor));
    EXPECT_TRUE(
        SameColor(image.pixel(x, client.bottom()), frame->Settings().WinBackground.StartColor));
}

// Plain Escape in the log and a click on Exit must close the frame around the form, while
// Shift+Escape must not.
TEST_F(FramedFormTest, EscapeAndExitEndTheFramedProgram) {
    struct Row {
        const char* name;
        void (*act)(const FormControls&);
        bool closed;
    };
    const std::vector<Row> rows = {
        {"Shift+Escape",
         [](const FormControls& f) { QTest::keyClick(f.Memo1, Qt::Key_Escape, Qt::ShiftModifier); },
         false},
        {"Escape in the log",
         [](const FormControls& f) { QTest::keyClick(f.Memo1, Qt::Key_Escape); }, true},
        {"Exit", [](const FormControls& f) { QTest::mouseClick(f.Button_Exit, Qt::LeftButton); },
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same frame serves all rows, so it is shown again in case the row before has closed
        // it.
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        row.act(ui);
        EXPECT_EQ(frame->isVisible(), !row.closed);
    }
}

}  // namespace
}  // namespace ballwise
