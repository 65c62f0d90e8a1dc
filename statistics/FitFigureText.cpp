#include "statistics/FitFigureText.h"

#include <cmath>

QString FormatChiSquareOverDegrees(double chiSquare, int32_t degrees) {
    if (!std::isfinite(chiSquare) || degrees <= 0)
        return QStringLiteral("\u2014");
    // QString::asprintf formats in the C locale: always "." as separator.
    return QString::asprintf("%.1f/%d", chiSquare, static_cast<int>(degrees));
}

QString FormatChiSquareLine(double chiSquare, int32_t degrees) {
    return QStringLiteral("\u03C7\u00B2/ndf = ") + FormatChiSquareOverDegrees(chiSquare, degrees);
}
