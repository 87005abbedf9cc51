// Where a window stands on Windows: Qt hears of every move from the system as it happens, so
// its own account is the window's place and there is nothing to ask or correct.
#include <QWidget>

#include "platform/WindowPosition.h"

namespace ballwise {

void RefreshWindowPosition(QWidget& /*control*/) {}

QPoint CurrentGlobalPos(QWidget& control, QPoint local) {
    return control.mapToGlobal(local);
}

}  // namespace ballwise
