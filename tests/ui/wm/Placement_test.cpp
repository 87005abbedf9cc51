// Where the window's popups open under a real window manager, measured by the X server rather
// than by Qt: a toolkit that misjudges its own window's position places every popup from the
// wrong point, and asking Qt where things are would only repeat its mistake. Each run of this
// executable is one fresh start of the program, in its own frame, as a user starts it; the
// script around it starts openbox on a private screen and runs it several times.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ChartLayout.h"
#include "Startup.h"
#include "Unit_set.h"
#include "platform/ModalDialog.h"

namespace {

xcb_connection_t* Connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t Root() {
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

// Whether the X server has the input focus in the window or one of its children.
bool ServerFocusIsIn(const QWidget& window) {
    xcb_connection_t* connection = Connection();
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
        &std::free);
    if (!focus) return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    for (xcb_window_t at = focus->focus; at != XCB_NONE && at != Root();) {
        if (at == id) return true;
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, at), nullptr), &std::free);
        if (!tree) return false;
        at = tree->parent;
    }
    return false;
}

// The window's client area on the screen as the X server has it now; empty while it is not
// mapped.
QRect ServerRect(const QWidget& window) {
    xcb_connection_t* connection = Connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id),
                                        nullptr),
        &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return {};
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, Root(), 0, 0), nullptr),
        &std::free);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!origin || !geometry) return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

// A control's rectangle on the screen: its place in its window, from the window's place.
QRect ServerRect(const QWidget& control, const QRect& windowOnServer) {
    return {windowOnServer.topLeft() + control.mapTo(control.window(), QPoint(0, 0)),
            control.size()};
}

std::string Text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

// Moves the window as the window manager does when the user drags its caption: by a request
// to the manager, which then tells the program where the window went.
void MoveByWindowManager(const QWidget& window, QPoint to) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    const QByteArray name("_NET_MOVERESIZE_WINDOW");
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            Connection(), xcb_intern_atom(Connection(), 0, name.size(), name.constData()), nullptr),
        &std::free);
    ASSERT_TRUE(atom);
    message.type = atom->atom;
    // Static gravity, x and y given, from a pager: the client area goes where it is told.
    message.data.data32[0] = 10u | (1u << 8) | (1u << 9) | (2u << 12);
    message.data.data32[1] = static_cast<std::uint32_t>(to.x());
    message.data.data32[2] = static_cast<std::uint32_t>(to.y());
    xcb_send_event(Connection(), 0, Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(Connection());
}

class Placement : public ::testing::Test {
  protected:
    // Starts the program as a user does and leaves it alone for as long as a user takes to
    // reach for a list; then waits until the server shows the window settled and runs check
    // with the window's rectangle. Anything the test does in the program's first moments, a
    // wait in steps or a question to the server, shifts when the program hears of its window's
    // position, and with it the fault this test is after.
    void RunProgram(const std::function<void(QWidget& frame, const QRect& settled)>& check) {
        ASSERT_NE(Connection(), nullptr) << "this test needs the xcb platform";
        ballwise::StartArguments arguments;
        ballwise::ShowMainWindow(arguments, [&](QWidget& frame) {
            auto* poll = new QTimer(&frame);
            auto settle = std::make_shared<Settling>();
            QObject::connect(poll, &QTimer::timeout, &frame, [&frame, &check, poll, settle] {
                const bool settled = settle->Step(ServerRect(frame));
                if (!settled && settle->polls < kSettlePolls) return;
                poll->stop();
                if (settled) {
                    check(frame, settle->last);
                } else {
                    ADD_FAILURE() << "the window did not settle on the screen";
                }
                frame.close();
            });
            QTimer::singleShot(kUntouchedMs, poll, [poll] { poll->start(10); });
        });
    }

    // A window stands settled once the server shows it at the same place five polls running.
    struct Settling {
        bool Step(const QRect& now) {
            ++polls;
            same = !now.isEmpty() && now == last ? same + 1 : 0;
            last = now;
            return same >= 5;
        }
        QRect last;
        int same = 0;
        int polls = 0;
    };
    static constexpr int kSettlePolls = 500;
    static constexpr int kUntouchedMs = 600;

    // Waits until the server shows the window at a place of its own, the same for a while, so
    // that the window manager has done placing it.
    static QRect SettledRect(const QWidget& window) {
        Settling settle;
        const bool settled = QTest::qWaitFor([&] { return settle.Step(ServerRect(window)); }, 5000);
        return settled ? settle.last : QRect();
    }

    // Opens each list from the keyboard and checks that its drop-down stands at the list,
    // just below it, as the server shows the two.
    static void CheckLists(QWidget& frame, const QRect& frameOnServer, const char* when) {
        for (const char* name :
             {"ComboBox_BALLS", "ComboBox_BALLS_FROM", "ComboBox_combinations_count"}) {
            SCOPED_TRACE(std::string(name) + ", " + when);
            auto* list = frame.findChild<QComboBox*>(QLatin1String(name));
            ASSERT_NE(list, nullptr);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F4);
            QWidget* popup = list->view()->window();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !ServerRect(*popup).isEmpty(); }, 3000))
                << "the drop-down did not open";
            ASSERT_EQ(ServerRect(frame), frameOnServer) << "opening the list moved the window";
            const QRect control = ServerRect(*list, frameOnServer);
            const QRect dropDown = ServerRect(*popup);
            EXPECT_EQ(dropDown.left(), control.left())
                << "list at " << Text(control) << ", drop-down at " << Text(dropDown);
            EXPECT_GE(dropDown.top(), control.top())
                << "list at " << Text(control) << ", drop-down at " << Text(dropDown);
            EXPECT_LE(dropDown.top(), control.bottom() + 1)
                << "list at " << Text(control) << ", drop-down at " << Text(dropDown);
            QTest::keyClick(list->view(), Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ServerRect(*popup).isEmpty(); }, 3000));
        }
    }

    // Moves the chart's selection on to number n by key and checks that the number's tip
    // stands by the middle of its column, on whichever side has room, the column placed as the
    // server shows the window.
    static void CheckTip(QWidget& frame, const QRect& frameOnServer, int n, const char* when) {
        SCOPED_TRACE(when);
        auto* chart = frame.findChild<QWidget*>(QStringLiteral("Chart"));
        ASSERT_NE(chart, nullptr);
        // A tip hides at any change of the focus, so the keys wait until the focus has come.
        frame.activateWindow();
        chart->setFocus();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return chart->hasFocus() && frame.isActiveWindow(); }, 3000))
            << "the chart did not get the focus";
        // The server's word of the activation comes after Qt's own, and would hide the tip: the
        // wait is for the server to give the window the focus, and for one more round of
        // events, which brings its word to Qt.
        int confirmed = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (confirmed = ServerFocusIsIn(frame) ? confirmed + 1 : 0) >= 2; }, 3000))
            << "the server did not give the window the focus";
        QTest::keyClick(chart, Qt::Key_Right);
        // A tip is a window the manager leaves alone: it stands where Qt put it.
        const auto shownTip = [] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->inherits("QTipLabel") && top->isVisible()) return top->geometry();
            }
            return QRect();
        };
        QRect shown;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !(shown = shownTip()).isEmpty(); }, 3000))
            << "no tip came up";
        const QWidget* form = chart->parentWidget();
        const QPoint middle(
            (ballwise::kChartLayout.ZoneLeft(n) + ballwise::kChartLayout.ZoneRight(n)) / 2,
            (ballwise::kChartLayout.ZoneTop() + ballwise::kChartLayout.ZoneBottom()) / 2);
        const QPoint onServer = frameOnServer.topLeft() + form->mapTo(&frame, middle);
        const int dx = std::max({shown.left() - onServer.x(), 0, onServer.x() - shown.right()});
        const int dy = std::max({shown.top() - onServer.y(), 0, onServer.y() - shown.bottom()});
        EXPECT_LE(std::max(dx, dy), 24) << "column " << n << "'s middle at " << onServer.x() << ","
                                        << onServer.y() << ", tip at " << Text(shown);
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownTip().isEmpty(); }, 3000));
    }

    // Opens "Past draws..." and checks that the dialog's client area stands centred over the
    // window.
    static void CheckPastDraws(QWidget& frame, const QRect& frameOnServer, const char* when) {
        SCOPED_TRACE(when);
        auto* button = frame.findChild<QPushButton*>(QStringLiteral("Button_PastDraws"));
        ASSERT_NE(button, nullptr);
        bool opened = false;
        ballwise::TModalDialog::DriveNextWith([&](QDialog& dialog) {
            opened = true;
            QRect shown;
            (void)QTest::qWaitFor([&] { return !(shown = ServerRect(dialog)).isEmpty(); }, 3000);
            ASSERT_FALSE(shown.isEmpty()) << "the dialog did not open";
            const QPoint off = shown.center() - frameOnServer.center();
            EXPECT_LE(std::abs(off.x()), 1)
                << "window at " << Text(frameOnServer) << ", dialog at " << Text(shown);
            EXPECT_LE(std::abs(off.y()), 1)
                << "window at " << Text(frameOnServer) << ", dialog at " << Text(shown);
            dialog.reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(opened);
        ballwise::TModalDialog::ClearDrivers();
    }
};

TEST_F(Placement, PopupsOpenAtTheirControlsOnAFreshStartAndAfterAMove) {
    RunProgram([](QWidget& frame, const QRect& fresh) {
        // The program centres its window, frame included.
        const QRect screen = frame.screen()->availableGeometry();
        EXPECT_LE(std::abs(fresh.center().x() - screen.center().x()), 1) << Text(fresh);
        EXPECT_LE(std::abs(fresh.center().y() - screen.center().y()), 1) << Text(fresh);
        // Each first, before another has told Qt where its window stands.
        CheckTip(frame, fresh, 2, "fresh start");
        CheckLists(frame, fresh, "fresh start");
        CheckPastDraws(frame, fresh, "fresh start");

        const QPoint to = fresh.topLeft() + QPoint(-97, 61);
        MoveByWindowManager(frame, to);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ServerRect(frame).topLeft() == to; }, 3000))
            << "the window manager did not move the window";
        const QRect moved = SettledRect(frame);
        ASSERT_FALSE(moved.isEmpty()) << "the window did not settle after the move";
        CheckLists(frame, moved, "after a move");
        CheckTip(frame, moved, 3, "after a move");
        CheckPastDraws(frame, moved, "after a move");
    });
}

}  // namespace
