// Shows the program as a user starts it and opens one of its dialogs on a history file through
// the dialog hooks, as a player would after a round: "Past draws..." with the file read,
// "Check lines..." with the lines of "Start 2" checked against it, or the preview of "Print
// lines...". Then either writes a screenshot of the window's frame with the dialog over it, or
// keeps the dialog open until the tool is stopped, for a reader of the accessibility tree. A
// tool for scripts/screenshot-dialogs.sh and tests/ui/atspi/read-names.py; no test runs it alone.
//
//   dialog-screen shot window|past-draws|check|print HISTORY OUT.png
//   dialog-screen show window|past-draws|check HISTORY
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>

#include "CheckLinesDialog.h"
#include "PastDrawsDialog.h"
#include "Startup.h"
#include "Unit_set.h"
#include "platform/FileDialogs.h"
#include "platform/ModalDialog.h"

namespace {

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void Press(const QObject& parent, const char* name) {
    parent.findChild<QPushButton*>(QLatin1String(name))->click();
}

struct Run {
    bool shot = false;
    std::string dialog;
    QString history;
    QString out;
    QWidget* frame = nullptr;
    int status = 0;

    // Grabs the window's frame and what stands over it, then ends the program; or, to be read
    // by another program, keeps what is shown until the tool is stopped.
    void Finish() {
        if (!shot) {
            for (;;) Wait(1000);
        }
        Wait(700);
        const QRect area = frame->frameGeometry();
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(
            0, area.x(), area.y(), area.width(), area.height());
        if (screen.isNull() || !screen.save(out, "PNG")) status = 1;
        QCoreApplication::exit(status);
    }

    // The past draws read from the file, taken with OK, as the round starts.
    void ReadPastDraws(bool keepOpen) {
        ballwise::TModalDialog::DriveNextWith([this, keepOpen](QDialog& dialog) {
            ballwise::TFileDialog::AnswerNextWith(history);
            Press(dialog, "Button_File");
            while (static_cast<ballwise::PastDrawsDialog&>(dialog).Reading()) Wait(50);
            if (keepOpen) Finish();
            Press(dialog, "Button_OK");
        });
        Press(*Form_Set, "Button_PastDraws");
    }

    void Start() {
        if (dialog == "window") return Finish();
        ReadPastDraws(dialog == "past-draws");
        Press(*Form_Set, "Button_Start_2");
        if (dialog == "check") {
            ballwise::TModalDialog::DriveNextWith([this](QDialog& dialog) {
                auto& check = static_cast<ballwise::CheckLinesDialog&>(dialog);
                while (check.Reading()) Wait(50);
                Finish();
            });
            Press(*Form_Set, "Button_CheckLines");
        } else if (dialog == "print") {
            // The preview runs its own loop; the picture is taken from inside it.
            QTimer::singleShot(1500, [this] { Finish(); });
            Press(*Form_Set, "Button_PrintLines");
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    Run run;
    run.shot = command == "shot" && argc == 5;
    if (!run.shot && !(command == "show" && argc == 4)) {
        std::fprintf(stderr,
                     "usage: %s shot window|past-draws|check|print HISTORY OUT.png\n"
                     "       %s show window|past-draws|check HISTORY\n",
                     argv[0], argv[0]);
        return 2;
    }
    run.dialog = argv[2];
    // The file dialog's hook takes a relative name within the folder it opens in.
    run.history = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath();
    if (run.shot) run.out = QString::fromLocal8Bit(argv[4]);

    int programArgc = 1;
    char* programArgv[] = {argv[0], nullptr};
    const int status = ballwise::RunBallwise(programArgc, programArgv, [&](QWidget& frame) {
        run.frame = &frame;
        QTimer::singleShot(500, [&] { run.Start(); });
    });
    return status != 0 ? status : run.status;
}
