// Ends the process right after a window's first paint, for the start-up programs: with 0 once
// the paint has reached the screen, or with 1 if none comes within ten seconds. Tearing the window
// down again is no part of starting, so the process ends without it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <utility>

namespace ballwise {

class QuitAfterFirstPaint : public QObject {
  public:
    // With a file name, what the screen shows of the window is written there first, so that
    // two builds can be compared pixel for pixel: a change to start-up must not change it.
    explicit QuitAfterFirstPaint(QWidget& window, QString grabFile = {})
        : QObject(&window), window_(window), grabFile_(std::move(grabFile)) {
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
                [this] {
                    QGuiApplication::sync();
                    int status = 0;
                    if (!grabFile_.isEmpty()) {
                        const QPixmap shot = window_.screen()->grabWindow(window_.winId());
                        if (shot.isNull() || !shot.save(grabFile_)) status = 1;
                    }
                    std::_Exit(status);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget& window_;
    QString grabFile_;
    bool painted_ = false;
};

}  // namespace ballwise
