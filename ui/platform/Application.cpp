// The application object, the shared look and the error display.
#include "Application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QStyleFactory>
#include <stdexcept>

#include "MessageBox.h"

namespace ballwise {

QString WithClosingPeriod(const QString& text) {
    if (!text.isEmpty() && text.back() > QLatin1Char('.')) {
        return text + QLatin1Char('.');
    }
    return text;
}

QString ApplicationTitle() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void ShowError(const QString& text) {
    MessageBoxRequest request;
    request.title = ApplicationTitle();
    request.text = WithClosingPeriod(text);
    request.icon = QMessageBox::Critical;
    request.buttons = QMessageBox::Ok;
    request.defaultButton = QMessageBox::Ok;
    ShowMessageBox(QApplication::activeWindow(), request);
}

void ReportException(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
}

void SetUpLook() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Faces with Arial's metrics: the usual Linux fallback is wide enough to overflow the
    // 73-pixel "from Memory" button.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                                QStringLiteral("Nimbus Sans")});
}

QFont WindowFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    return font;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportException(std::current_exception());
        return false;
    }
}

}  // namespace ballwise
