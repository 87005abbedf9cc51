// The window's typeface, "MS Sans Serif", and the narrow faces that stand in for it where the
// desktop lacks it.
#pragma once

#include <QFont>

namespace ballwise {

inline constexpr char kWindowFontFamily[] = "MS Sans Serif";

// Call once at start-up, before the first window is built: fonts resolved earlier keep the
// face they found. Calling it again changes nothing.
void InstallFontSubstitutions();

// "MS Sans Serif" (or its stand-in) at a character height given in pixels.
QFont WindowFamilyFont(int pixelSize);

}  // namespace ballwise
