// Font substitution for "MS Sans Serif".
#include "platform/Fonts.h"

#include <QStringList>

namespace ballwise {

void InstallFontSubstitutions() {
    // The usual Linux fallback, DejaVu Sans, is too wide for the captions laid out for the
    // original face; these share Arial's narrower metrics.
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
