// The design's fonts on Windows.
#include "platform/DesignLook.h"

// Windows has Arial. "MS Sans Serif" is there too, but as a raster font of the Western code page
// alone (sserife.fon) in fixed sizes: its glyphs lack ő and ű, which Qt then takes from another
// font, and a Hungarian caption such as "Átmérő" came out mixed and cut ("Atmérő"). Its TrueType
// successor, Microsoft Sans Serif, has the same design and every Central European letter.
void InstallFontSubstitutes() {}

QString FamilyAtHand(const QString& designFamily) {
    if (designFamily == QStringLiteral("MS Sans Serif"))
        return QStringLiteral("Microsoft Sans Serif");
    return designFamily;
}
