#pragma once
// The peak fit's check of the model as text. Pure, no window.
#include <QString>
#include <cstdint>

// "14.2/13": chi^2 with one decimal, "." as separator, over the degrees of freedom; "—" for a
// chi^2 that is not a finite number or no degree of freedom.
QString FormatChiSquareOverDegrees(double chiSquare, int32_t degrees);
// "χ²/ndf = 14.2/13", the same with its name, for a line that carries no caption of its own.
QString FormatChiSquareLine(double chiSquare, int32_t degrees);
