// Modal message boxes and their test hook.
#include "MessageBox.h"

#include <QLabel>
#include <utility>

#include "platform/DialogHooks.h"

namespace ballwise {

namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) {
    Hook() = std::move(hook);
}

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, const MessageBoxRequest& request) {
    if (Hook()) {
        return Hook()(request);
    }
    if (!MayOpenRealDialog(request.title + QStringLiteral(": ") + request.text)) {
        return QMessageBox::NoButton;
    }
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    // The texts carry file names, which are the user's and no markup: "<b>.sa" is a name.
    box.setTextFormat(Qt::PlainText);
    if (!request.informativeText.isEmpty()) {
        box.setInformativeText(request.informativeText);
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            label->setTextFormat(Qt::PlainText);
        }
    }
    if (request.defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(request.defaultButton);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace ballwise
