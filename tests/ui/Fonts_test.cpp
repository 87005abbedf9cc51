/*
 * Checks that installing the font substitutions twice leaves one list of fallback faces, and that
 * a window font keeps its pixel size and lands on one of those faces when the system lacks the
 * real family.
 */
#include "platform/Fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace ballwise {
namespace {

TEST(Fonts, MissingWindowFaceFallsBackToANarrowFace) {
    InstallFontSubstitutions();
    InstallFontSubstitutions();
    const QStringList narrowFaces = {"Liberation Sans", "Arimo", "Arial", "Helvetica",
                                     "Nimbus Sans"};
    QStringList lowered;
    for (const QString& face : narrowFaces) lowered << face.toLower();
    // Qt keeps substitutes in lower case.
    EXPECT_EQ(QFont::substitutes(kWindowFontFamily).join(','), lowered.join(','))
        << "a second call adds nothing";
    for (int pixels : {8, 11}) {
        SCOPED_TRACE(pixels);
        // QFontInfo reports the face actually matched, where QFont would repeat the requested one.
        const QFontInfo info(WindowFamilyFont(pixels));
        EXPECT_EQ(info.pixelSize(), pixels);
        if (!QFontDatabase::hasFamily(kWindowFontFamily)) {
            EXPECT_TRUE(narrowFaces.contains(info.family())) << info.family().toStdString();
        }
    }
}

}  // namespace
}  // namespace ballwise
