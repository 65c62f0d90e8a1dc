#pragma once
// The detector dialog's check of a crystal size typed into one of its edits.
#include <QString>
#include <optional>

// Whether the whole text is a decimal number: optional leading blanks, an optional sign, digits
// with an optional fractional part ("3", "3.", ".5", "2.75"), an optional exponent (E or e, an
// optional sign, at least one digit), and nothing after it. An empty text is not a number.
bool IsDecimalNumberText(const QString& text);

// Crystal sizes the dialog accepts, cm (inclusive).
inline constexpr double MinDetectorSizeCm = 1.0;
inline constexpr double MaxDetectorSizeCm = 4.0;

// The size in cm when the text is a decimal number within 1 to 4 cm; nothing otherwise.
std::optional<double> CheckDetectorSize(const QString& text);
