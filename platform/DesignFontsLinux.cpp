// The design's fonts on Linux.
#include "platform/DesignLook.h"

void InstallFontSubstitutes() {
    // The designs name the fonts of another window system; these are metric-compatible or
    // close stand-ins that Debian ships.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QString FamilyAtHand(const QString& designFamily) {
    return designFamily; // the substitutes above stand in for the design's names
}
