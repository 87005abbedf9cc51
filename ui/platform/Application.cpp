// The application object, the shared look and the error display.
#include "Application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStyleFactory>
#include <stdexcept>

#include "Error.h"
#include "FileNames.h"
#include "MessageBox.h"
#include "platform/DesktopStyle.h"
#include "platform/Fonts.h"

namespace ballwise {

// Comparison is by character code: "x.sa" ends in "a", which sorts after ".", and gains a period,
// as does a text ending in "?" or "/". The empty test comes first because back() needs a
// character.
QString WithClosingPeriod(const QString& text) {
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) {
        return text + QLatin1Char('.');
    }
    return text;
}

QString ApplicationTitle() {
    // Only the last extension is cut, so a program file "a.b.exe" gives "a.b".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void ShowError(const QString& text, const QString& reason) {
    ShowErrorText(WithClosingPeriod(text), reason);
}

void ShowErrorText(const QString& text, const QString& reason) {
    MessageBoxRequest request;
    request.title = ApplicationTitle();
    request.text = text;
    request.informativeText = reason;
    request.icon = QMessageBox::Critical;
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::Ok;
    ShowMessageBox(QApplication::activeWindow(), request);
}

// Rethrowing brings back the thrown type so the catch clauses can sort it; `error` must therefore
// not be null. Only a BallwiseError supplies a reason.
void ReportException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const BallwiseError& e) {
        // The text may hold a file name that is no UTF-8.
        ShowError(ShownFileName(e.what()), QString::fromLocal8Bit(e.Reason()));
    } catch (const std::exception& e) {
        ShowError(ShownFileName(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
}

void SetUpLook() {
    // The application takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new DesktopStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    InstallFontSubstitutions();
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportException(std::current_exception());
        // The event counts as unhandled, and the event loop carries on.
        return false;
    }
}

}  // namespace ballwise
