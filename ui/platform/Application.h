// The application object: the look every window shares, and the display of errors that a
// handler does not handle itself.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <utility>

namespace ballwise {

// Adds a period when the text's last character sorts after one, so "Cannot open file x.sa"
// gets its full stop while a text ending in "." or "!" or ")" is left alone.
QString WithClosingPeriod(const QString& text);

// The program file's name without its extension.
QString ApplicationTitle();

// A message box with an error icon and an OK button, titled with the application title. The
// reason, where there is one, stands below the text, as the system words it.
void ShowError(const QString& text, const QString& reason = {});
// The same box with the text as it is, no period added: for a message a window words whole.
void ShowErrorText(const QString& text, const QString& reason = {});

// Shows what a handler threw; the window then goes on with the next event.
void ReportException(std::exception_ptr error);

// Runs one handler to its end. An exception must not unwind through Qt's event delivery,
// which is built without exception support and would leak or leave a button held down, so
// every handler that can fail is run through this.
template <typename Handler>
void RunHandler(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ReportException(std::current_exception());
    }
}

// Fusion style with the desktop manners of DesktopStyle, and the substitutes for "MS Sans
// Serif", so that captions measure the same on every desktop. Call once, after the application
// object exists and before any window.
void SetUpLook();

class Application : public QApplication {
  public:
    Application(int& argc, char** argv);

    // The last line of defence for anything that escapes a handler not run by RunHandler.
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ballwise
