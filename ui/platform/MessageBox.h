// Modal message boxes, with a hook that answers them instead of the user, so headless tests
// can see what would have been shown without blocking on a modal loop.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace ballwise {

struct MessageBoxRequest {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString informativeText = {};  // below the text, in the box's smaller print
};

using MessageBoxHook = std::function<QMessageBox::StandardButton(const MessageBoxRequest&)>;

// While a hook is set, every box goes to it and its answer is returned; an empty hook brings
// the real boxes back. Without a hook, strict mode (platform/DialogHooks.h) answers NoButton.
void SetMessageBoxHook(MessageBoxHook hook);

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, const MessageBoxRequest& request);

}  // namespace ballwise
