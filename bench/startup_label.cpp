// The yardstick for ballwise's start: a window of the main window's size showing one label and
// one push button, in the look ballwise sets up before its window (style, window font and its
// stand-ins), so both pay for the same font lookups. Ended right after its first paint.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "FirstPaint.h"
#include "FrameSize.h"
#include "platform/Application.h"
#include "platform/Fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ballwise::SetUpLook();
    QWidget window;
    window.setFixedSize(ballwise::MainFrameSize());
    window.setFont(ballwise::WindowFamilyFont(11));
    auto* label = new QLabel(QStringLiteral("Numbers in use:"), &window);
    label->move(600, 304);
    auto* button = new QPushButton(QStringLiteral("Start"), &window);
    button->setGeometry(8, 296, 75, 25);
    new ballwise::QuitAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
