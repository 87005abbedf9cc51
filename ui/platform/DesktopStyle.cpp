// Hover faces and drop-down lists of the program's style.
#include "platform/DesktopStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace ballwise {

namespace {

// Fusion's own hover face is a few levels lighter than the normal one, and at the top of its
// gradient none at all: too little to see at a glance. A quarter of the selection colour laid
// over the face, inside its frame, shows it everywhere on the face.
QColor HoverTint(const QPalette& palette) {
    QColor tint = palette.color(QPalette::Highlight);
    tint.setAlpha(64);
    return tint;
}

}  // namespace

DesktopStyle::DesktopStyle(QStyle* base) : QProxyStyle(base) {}

void DesktopStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const QStyle::State hovered = State_MouseOver | State_Enabled;
    if (element == PE_PanelButtonCommand && (option->state & hovered) == hovered &&
        !(option->state & (State_Sunken | State_On))) {
        painter->fillRect(option->rect.adjusted(2, 2, -2, -2), HoverTint(option->palette));
    }
}

int DesktopStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace ballwise
