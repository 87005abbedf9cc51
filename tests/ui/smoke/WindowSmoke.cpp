// The real window once, on the system's own platform: shown in its frame, "Set All 100%" and
// "Start" clicked, the chart as the screen shows it written to a PNG file and the log to a
// text file, then closed. Run on Linux, it makes the picture that the Windows build's must
// match; `--compare` then tells how far two such pictures differ.
//   window-smoke CHART.png LOG.txt
//   window-smoke --compare EXPECTED.png GOT.png
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "Startup.h"
#include "platform/Application.h"
#include "platform/WindowPosition.h"

namespace {

// A pixel counts as different when one of its channels is off by more than this: the
// rasterisers of the two systems may round an edge differently, and no more.
constexpr int kChannelSlack = 48;
// Text is drawn by each system's own font engine: the number labels may differ in a few
// pixels of their edges; a chart that is not the same differs in far more.
constexpr double kMostDifferentShare = 0.02;

int Compare(const char* expectedName, const char* gotName) {
    const QImage expected =
        QImage(QString::fromLocal8Bit(expectedName)).convertToFormat(QImage::Format_RGB32);
    const QImage got =
        QImage(QString::fromLocal8Bit(gotName)).convertToFormat(QImage::Format_RGB32);
    if (expected.isNull() || got.isNull() || expected.size() != got.size()) {
        std::fprintf(stderr, "the charts differ in size: %dx%d expected, %dx%d shown\n",
                     expected.width(), expected.height(), got.width(), got.height());
        return 1;
    }
    qint64 different = 0;
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            const QRgb a = expected.pixel(x, y);
            const QRgb b = got.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > kChannelSlack ||
                std::abs(qGreen(a) - qGreen(b)) > kChannelSlack ||
                std::abs(qBlue(a) - qBlue(b)) > kChannelSlack) {
                ++different;
            }
        }
    }
    const double share = static_cast<double>(different) / (got.width() * got.height());
    std::printf("%lld of %d pixels differ (%.2f%%)\n", static_cast<long long>(different),
                got.width() * got.height(), share * 100);
    return share <= kMostDifferentShare ? 0 : 1;
}

// Clicks the way a user does, through the platform's events of the button.
void Click(QWidget& frame, const char* name) {
    auto* button = frame.findChild<QPushButton*>(QString::fromLatin1(name));
    if (button == nullptr) {
        std::fprintf(stderr, "no button %s\n", name);
        std::exit(1);
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

// Everything once the window is on the screen; the frame closes at the end, and with it
// the program.
void Drive(QWidget& frame, const QString& chartFile, const QString& logFile) {
    if (!QTest::qWaitForWindowExposed(&frame, 5000)) {
        std::fprintf(stderr, "the window was never shown\n");
        std::exit(1);
    }
    Click(frame, "Button_100");
    Click(frame, "Button_start");
    auto* chart = frame.findChild<QWidget*>(QStringLiteral("Chart"));
    auto* log = frame.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    if (chart == nullptr || log == nullptr) {
        std::fprintf(stderr, "no chart or log in the window\n");
        std::exit(1);
    }
    // Until the paint has reached the screen, which is what is grabbed.
    QTest::qWait(300);
    // Where the window system has the chart now, which Qt's own account may not be on X11.
    const QPoint corner = ballwise::CurrentGlobalPos(*chart, QPoint(0, 0));
    const QPixmap shot =
        frame.screen()->grabWindow(0, corner.x(), corner.y(), chart->width(), chart->height());
    QFile text(logFile);
    if (!shot.save(chartFile, "PNG") || !text.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write the chart or the log\n");
        std::exit(1);
    }
    text.write(log->toPlainText().toUtf8() + "\n");
    text.close();
    frame.close();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && QByteArray(argv[1]) == "--compare") {
        QGuiApplication app(argc, argv);
        return Compare(argv[2], argv[3]);
    }
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: window-smoke CHART.png LOG.txt\n"
                     "       window-smoke --compare EXPECTED.png GOT.png\n");
        return 2;
    }
    const QString chartFile = QString::fromLocal8Bit(argv[1]);
    const QString logFile = QString::fromLocal8Bit(argv[2]);
    int qtArgc = 1;
    ballwise::Application app(qtArgc, argv);
    ballwise::SetUpLook();
    return ballwise::ShowMainWindow({}, [&](QWidget& frame) {
        QTimer::singleShot(0, &frame,
                           [&frame, chartFile, logFile] { Drive(frame, chartFile, logFile); });
    });
}
