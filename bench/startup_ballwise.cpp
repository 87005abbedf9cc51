// The real start of ballwise, ended right after the window's first paint.
#include <QWidget>

#include "FirstPaint.h"
#include "Startup.h"

int main(int argc, char** argv) {
    return ballwise::RunBallwise(argc, argv, [](QWidget& frame) {
        // Owned by the frame from here on.
        new ballwise::QuitAfterFirstPaint(frame);
    });
}
