#pragma once
// Number and time texts shared by the spectrum file writers: "." as the decimal separator
// whatever the locale, and no more digits than the value has.
#include <QDateTime>
#include <QString>
#include <string>

#include "spectrumfile/SpectrumRecord.h"

// value rounded to `decimals` places, trailing zeros and a trailing "." dropped: 12.340 -> "12.34",
// 6.000 -> "6", -0.0001 -> "0".
QString TrimmedDecimal(double value, int decimals);

// Seconds as the files give them: to the millisecond, trimmed.
QString SecondsText(double seconds);

// An xsd:dateTime with the local offset from UTC: "2026-12-16T10:30:00+01:00".
QString DateTimeWithOffset(const QDateTime& time);

// The counts of channels 0 to 4095 as plain decimal integers, each followed by `separator`.
std::string CountsText(const SpectrumRecord& record, const char* separator);
