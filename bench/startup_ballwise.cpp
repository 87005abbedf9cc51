// The real start of ballwise, ended right after the window's first paint.
//
//   startup_ballwise [--grab FILE]   FILE: an image of what the screen then shows of the window
#include <QString>
#include <QWidget>
#include <cstring>

#include "FirstPaint.h"
#include "Startup.h"

int main(int argc, char** argv) {
    QString grabFile;
    if (argc == 3 && std::strcmp(argv[1], "--grab") == 0) {
        grabFile = QString::fromLocal8Bit(argv[2]);
        argc = 1;
    }
    return ballwise::RunBallwise(argc, argv, [&grabFile](QWidget& frame) {
        // Owned by the frame from here on.
        new ballwise::QuitAfterFirstPaint(frame, grabFile);
    });
}
