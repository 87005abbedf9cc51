// Asking the X server where a window stands.
#include "platform/WindowPosition.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <optional>

namespace ballwise {

namespace {

// The client area's top-left corner on the screen, as the server has it; nothing while the
// window is not on the screen or the platform is no X11 one.
std::optional<QPoint> ServerPosition(const QWindow& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr || window.handle() == nullptr) {
        return std::nullopt;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr),
        &std::free);
    if (!reply) return std::nullopt;
    const QPoint native(reply->dst_x, reply->dst_y);
    // Qt scales positions about the origin of the window's screen.
    const QScreen* screen = window.screen();
    const qreal ratio = window.devicePixelRatio();
    if (screen == nullptr || ratio == 1.0) return native;
    const QPoint origin = screen->geometry().topLeft();
    return origin + (QPointF(native - origin) / ratio).toPoint();
}

}  // namespace

void RefreshWindowPosition(QWidget& control) {
    QWidget* top = control.window();
    QWindow* window = top->windowHandle();
    if (window == nullptr || !top->isVisible()) return;
    const std::optional<QPoint> position = ServerPosition(*window);
    // The position is the client area's, which Qt asks the manager to keep where it stands.
    if (position && *position != window->position()) window->setPosition(*position);
}

QPoint CurrentGlobalPos(QWidget& control, QPoint local) {
    RefreshWindowPosition(control);
    return control.mapToGlobal(local);
}

}  // namespace ballwise
