// Drop-down lists of the program's style.
#include "platform/DesktopStyle.h"

#include <QStyleOption>

namespace ballwise {

DesktopStyle::DesktopStyle(QStyle* base) : QProxyStyle(base) {}

int DesktopStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace ballwise
