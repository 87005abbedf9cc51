// Font substitution for "MS Sans Serif".
#include "platform/Fonts.h"

#include <QStringList>

namespace ballwise {

void InstallFontSubstitutions() {
    // The usual Linux fallback, DejaVu Sans, is too wide for captions laid out to the font
    // metrics of "MS Sans Serif"; these share Arial's narrower metrics, close to those.
    const QStringList narrowFaces = {"Liberation Sans", "Arimo", "Arial", "Helvetica",
                                     "Nimbus Sans"};
    QFont::removeSubstitutions(kWindowFontFamily);
    QFont::insertSubstitutions(kWindowFontFamily, narrowFaces);
}

QFont WindowFamilyFont(int pixelSize) {
    QFont font(kWindowFontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace ballwise
