// Ends the process right after a window's first paint, for the start-up programs: with 0 once
// the paint has reached the screen, or with 1 if none comes within ten seconds. Tearing the window
// down again is no part of starting, so the process ends without it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace ballwise {

class QuitAfterFirstPaint : public QObject {
  public:
    explicit QuitAfterFirstPaint(QWidget& window) : QObject(&window) {
        window.installEventFilter(this);
        QTimer::singleShot(10000, this, [] { QCoreApplication::exit(1); });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Queued, so that the rest of this paint, the children and the copy to the screen,
            // is done first; the sync waits until a display server has taken the copy.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    QGuiApplication::sync();
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool painted_ = false;
};

}  // namespace ballwise
