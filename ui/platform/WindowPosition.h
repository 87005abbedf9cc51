// Where a window stands on the screen now, as the window system has it, for everything that
// opens at a control: the lists' drop-downs, the chart's tooltip and our dialogs.
#pragma once

#include <QPoint>

class QWidget;

namespace ballwise {

// Qt keeps a window's place on the screen from the last move it heard of, and places every
// popup from it. On X11 that place can be one the window never stood at: told of a move, Qt
// asks the server where the window stands at the moment it gets to the news, and when that
// moment falls while a window manager such as openbox has put the window into a frame of its
// own that is not yet in place, the answer is the frame's corner at (0, 0). Nothing later
// corrects it until the window moves, and every popup opens off by the window's offset. So
// this asks the server where the control's window stands now and tells Qt when they differ.
// It does nothing on platforms where Qt's own account is all there is.
void RefreshWindowPosition(QWidget& control);

// A point of the control on the screen, from where its window stands now.
QPoint CurrentGlobalPos(QWidget& control, QPoint local);

}  // namespace ballwise
