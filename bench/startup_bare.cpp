// An empty Qt window of the main window's size, ended right after its first paint: what the
// toolkit alone costs to start, with no text and so no font system.
#include <QApplication>
#include <QWidget>

#include "FirstPaint.h"
#include "FrameSize.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(ballwise::MainFrameSize());
    new ballwise::QuitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
