// A user's wheel turns and drags, sent to real widgets as the platform would send them.
#pragma once

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

// A turn of the wheel as the platform delivers it: to the control under the pointer and
// marked as coming from the user, so that Qt's focus on wheel and its passing of an ignored
// turn to the parent take part.
inline void Wheel(QWidget* control, int angle) {
    const QPointF at = QRectF(control->rect()).center();
    QWheelEvent wheel(at, QPointF(control->mapToGlobal(at.toPoint())), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(control, &wheel);
}

// What became of each event of one drag.
struct DragOutcome {
    bool enterAccepted = false;
    bool moveAccepted = false;
    bool dropAccepted = false;
    Qt::DropAction dropAction = Qt::IgnoreAction;
};

// A whole drag at one point of the control under the pointer: the entry, a move and the drop,
// each sent whatever became of the one before. Qt passes on to the parent what it ignores.
inline DragOutcome DragAndDrop(QWidget* target, QPoint at, const QMimeData& data,
                               Qt::DropActions actions) {
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return {enter.isAccepted(), move.isAccepted(), drop.isAccepted(), drop.dropAction()};
}
