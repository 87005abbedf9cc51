// Shows the program as a user starts it, opens "Wheel..." through the dialog hooks, wheels
// twelve typed numbers in lines of 6 and writes a screenshot of the screen once the lines
// and their odds are shown. A tool for scripts/screenshot-wheel.sh; no test runs it.
//
//   wheel-screen OUT.png
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "Startup.h"
#include "Unit_set.h"
#include "WheelDialog.h"
#include "platform/ModalDialog.h"

namespace {

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename Control>
Control* Find(const QObject& dialog, const char* name) {
    return dialog.findChild<Control*>(QLatin1String(name));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    int status = 0;
    int programArgc = 1;
    char* programArgv[] = {argv[0], nullptr};
    return ballwise::RunBallwise(programArgc, programArgv, [&](QWidget&) {
        QTimer::singleShot(500, [&] {
            ballwise::TModalDialog::DriveNextWith([&](QDialog& dialog) {
                auto& wheel = static_cast<ballwise::WheelDialog&>(dialog);
                QTest::keyClicks(Find<QLineEdit>(dialog, "Edit_Numbers"),
                                 QStringLiteral("3,7,9-15,40-42"));
                Find<QPushButton>(dialog, "Button_Search")->click();
                while (wheel.Searching())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                Wait(700);
                const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
                if (screen.isNull() || !screen.save(out, "PNG")) status = 1;
                Find<QPushButton>(dialog, "Button_Cancel")->click();
            });
            Form_Set->findChild<QPushButton*>(QStringLiteral("Button_Wheel"))->click();
            QCoreApplication::exit(status);
        });
    });
}
