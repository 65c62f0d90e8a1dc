#pragma once
// Number conversion with the window system's standard rules, used by every edit box.
#include <QString>
#include <cstdint>
#include <optional>

// Standard integer conversion: leading blanks skipped; an optional sign; decimal digits, or
// hexadecimal digits after "$", "x" or "0x"; nothing may follow; no digits or a value outside
// the signed 32-bit range fails. The text is not trimmed first.
std::optional<int32_t> TryStrToInt(const QString& text);

// Standard real-number conversion: "." as decimal separator whatever the locale, optional
// leading blanks, optional sign, digits with an optional fraction, an optional exponent
// (E or e, optional sign, at least one digit), nothing after. Empty, infinite and NaN fail.
std::optional<double> TryStrToFloat(const QString& text);

// General format: at most 15 significant digits, no trailing zeros, "." as separator
// (3.0 -> "3", 26.1 -> "26.1").
QString FloatToStrGeneral(double value);

// The text without blanks (character 32) at either end; other white space is kept.
QString TrimSpaces(const QString& text);
