// Shows the program as a user starts it, opens "Past draws..." on a history file through the
// dialog hooks, and either writes a screenshot of the screen or prints how long the reading
// took from the file dialog's answer to the chart's first paint, what the reading left on
// the heap, and how long a change of mode and of Last take to the next paint. A tool for
// scripts/screenshot-past-draws.sh and for measuring by hand; no test runs it.
//
//   past-draws-screen shot HISTORY OUT.png
//   past-draws-screen time HISTORY
//   past-draws-screen write BYTES OUT      a dated history of exactly BYTES bytes
#include <malloc.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "DrawnChart.h"
#include "PastDrawsDialog.h"
#include "Startup.h"
#include "Unit_set.h"
#include "platform/FileDialogs.h"
#include "platform/ModalDialog.h"

namespace {

using Clock = std::chrono::steady_clock;

// Bytes in use on the heap, small blocks and large ones.
double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Notes the first paint of the chart after it is armed.
class PaintWatch : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            at = Clock::now();
        }
        return QObject::eventFilter(watched, event);
    }
    bool painted = false;
    Clock::time_point at;
};

// The civil date of a day counted from 1970-01-01.
void CivilDate(long long days, int& year, int& month, int& day) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Lines as lotteries publish them: a date, six balls of 1..49 and a bonus, all different as
// a lottery's are, one draw a day, newest first from 2024-06-29.
int WriteHistory(long long bytes, const char* out) {
    std::string text = "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus\n";
    unsigned state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % 49) + 1;
    };
    for (long long day = 19903; static_cast<long long>(text.size()) < bytes - 40; --day) {
        int y = 0, m = 0, d = 0;
        CivilDate(day, y, m, d);
        int balls[7] = {};
        for (int taken = 0; taken < 7;) {
            const int ball = next();
            if (std::find(balls, balls + taken, ball) == balls + taken) balls[taken++] = ball;
        }
        char line[64];
        std::snprintf(line, sizeof line, "%04d-%02d-%02d,%d,%d,%d,%d,%d,%d,%d\n", y, m, d, balls[0],
                      balls[1], balls[2], balls[3], balls[4], balls[5], balls[6]);
        text += line;
    }
    // A comment fills the file to the byte.
    const long long rest = bytes - static_cast<long long>(text.size());
    if (rest >= 2) {
        text.push_back('#');
        text.append(static_cast<std::size_t>(rest - 2), '-');
        text.push_back('\n');
    }
    std::ofstream(out, std::ios::binary) << text;
    return 0;
}

// A control of the dialog by the object name of its design.
template <typename Control>
Control* Find(const QObject& dialog, const char* name) {
    return dialog.findChild<Control*>(QLatin1String(name));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "write" && argc == 4) return WriteHistory(std::atoll(argv[2]), argv[3]);
    const bool shot = command == "shot" && argc == 4;
    if (!shot && !(command == "time" && argc == 3)) {
        std::fprintf(stderr, "usage: %s shot HISTORY OUT.png | time HISTORY | write BYTES OUT\n",
                     argv[0]);
        return 2;
    }
    const QString history = QString::fromLocal8Bit(argv[2]);
    const QString out = shot ? QString::fromLocal8Bit(argv[3]) : QString();

    int status = 0;
    // The program gets no arguments of its own from here.
    int programArgc = 1;
    char* programArgv[] = {argv[0], nullptr};
    return ballwise::RunBallwise(programArgc, programArgv, [&](QWidget&) {
        QTimer::singleShot(500, [&] {
            ballwise::TModalDialog::DriveNextWith([&](QDialog& dialog) {
                if (shot) {
                    Find<QRadioButton>(dialog, "RadioButton_Hot")->setChecked(true);
                    auto* last = Find<QComboBox>(dialog, "ComboBox_Last");
                    last->setCurrentIndex(last->findText(QStringLiteral("100")));
                    Find<QCheckBox>(dialog, "CheckBox_Columns")->setChecked(true);
                }
                PaintWatch watch;
                Find<QWidget>(dialog, "Chart")->installEventFilter(&watch);
                Wait(200);
                watch.painted = false;
                const double heapBefore = HeapBytes();
                ballwise::TFileDialog::AnswerNextWith(history);
                const Clock::time_point answered = Clock::now();
                Find<QPushButton>(dialog, "Button_File")->click();
                while (!watch.painted)
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                if (!shot) {
                    std::printf(
                        "%.1f ms from the file dialog's answer to the chart's paint\n",
                        std::chrono::duration<double, std::milli>(watch.at - answered).count());
                    const double held = HeapBytes() - heapBefore;
                    const double allowed =
                        static_cast<double>(QFile(history).size()) +
                        16.0 * static_cast<double>(static_cast<ballwise::PastDrawsDialog&>(dialog)
                                                       .History()
                                                       .Draws.size());
                    std::printf(
                        "%.1f MB held after the reading, %.1f MB allowed (the file and 16 "
                        "bytes a draw)\n",
                        held / 1e6, allowed / 1e6);
                    // A change of mode, then of Last, timed to the chart's next paint.
                    const auto change = [&](const char* what, const std::function<void()>& act) {
                        Wait(100);
                        watch.painted = false;
                        const Clock::time_point start = Clock::now();
                        act();
                        while (!watch.painted)
                            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                        std::printf(
                            "%.1f ms to the chart's paint after a change of %s\n",
                            std::chrono::duration<double, std::milli>(watch.at - start).count(),
                            what);
                    };
                    change("mode",
                           [&] { Find<QRadioButton>(dialog, "RadioButton_Cold")->click(); });
                    // Ten draws: fewer than any history this is for, so the chart changes.
                    change("Last", [&] {
                        auto* last = Find<QComboBox>(dialog, "ComboBox_Last");
                        last->setCurrentIndex(last->findText(QStringLiteral("10")));
                    });
                } else {
                    Wait(700);
                    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
                    if (screen.isNull() || !screen.save(out, "PNG")) status = 1;
                }
                Find<QPushButton>(dialog, "Button_Cancel")->click();
            });
            Form_Set->findChild<QPushButton*>(QStringLiteral("Button_PastDraws"))->click();
            QCoreApplication::exit(status);
        });
    });
}
