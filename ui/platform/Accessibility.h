// How assistive tools come to read a control of ours through an interface of its own.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

namespace ballwise {

// From the first call on, assistive tools read every Control through Interface, which is made
// from a Control*. Qt asks a factory for each class of an object from its own up, so a control
// that declares no class of its own to Qt is found as well.
template <typename Control, typename Interface>
void ReadAccessiblyAs() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* control = dynamic_cast<Control*>(object)) return new Interface(control);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

}  // namespace ballwise
