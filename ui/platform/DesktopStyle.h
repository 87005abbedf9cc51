// The program's look: Fusion, with a manner of the desktop the layout comes from that Fusion
// lacks. A drop-down list opens below its control (above it when the screen ends), as a
// scrolling list of limited height instead of a menu laid over the control.
#pragma once

#include <QProxyStyle>

namespace ballwise {

class DesktopStyle : public QProxyStyle {
  public:
    // Takes ownership of the style it refines.
    explicit DesktopStyle(QStyle* base);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace ballwise
