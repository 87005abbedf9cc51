// The size of the main window in its frame, by the formula the frame sizes itself with, for
// the start-up programs that show a window as large without building it.
#pragma once

#include <QSize>

#include "Unit_set.h"
#include "platform/TxpWindow.h"

namespace ballwise {

inline QSize MainFrameSize() {
    return FrameSize({TForm_Set::kClientWidth, TForm_Set::kClientHeight}, TxpCaptionSettings{});
}

}  // namespace ballwise
