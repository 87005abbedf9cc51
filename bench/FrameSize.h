// The size of the main window in its frame, from the same constants the frame sizes itself by,
// for the start-up programs that show a window as large without building it.
#pragma once

#include <QSize>

#include "Unit_set.h"
#include "platform/TxpWindow.h"

namespace ballwise {

inline QSize MainFrameSize() {
    const TxpCaptionSettings frame;
    return {TForm_Set::kClientWidth + 2 * frame.BorderSize,
            TForm_Set::kClientHeight + frame.Height + frame.BorderSize};
}

}  // namespace ballwise
