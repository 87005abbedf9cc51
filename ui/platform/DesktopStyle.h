// The program's look: Fusion, with two manners that the window's layout expects and Fusion
// lacks. A button under the pointer shows it plainly, and a drop-down list opens below
// its control (above it when the screen ends), as a scrolling list of limited height instead
// of a menu laid over the control.
#pragma once

#include <QProxyStyle>

namespace ballwise {

class DesktopStyle : public QProxyStyle {
  public:
    // Takes ownership of the style it refines.
    explicit DesktopStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace ballwise
