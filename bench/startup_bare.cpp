// An empty Qt window of the main window's size, ended right after its first paint: what the
// toolkit alone costs to start, the yardstick for ballwise's own start.
#include <QApplication>
#include <QWidget>

#include "FirstPaint.h"
#include "Unit_set.h"
#include "platform/TxpWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The frame's size around the main window, from the same constants it sizes itself by.
    const ballwise::TxpCaptionSettings frame;
    QWidget window;
    window.setFixedSize(TForm_Set::kClientWidth + 2 * frame.BorderSize,
                        TForm_Set::kClientHeight + frame.Height + frame.BorderSize);
    new ballwise::QuitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
