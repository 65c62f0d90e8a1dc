#pragma once
// The numbers that would hand the students their exercises if a shipped text stated them: the
// analyzer's channel scale, the photopeak channels of the known sources, and the unknown
// mixture's lines. They are read from the engine, so a changed scale is guarded at once.
#include <QString>
#include <vector>

// One reading of a number found in a text.
struct NumberToken {
    qsizetype Position = 0; // in the text
    QString Text;           // as written
    double Value = 0.0;
    int SignificantDigits = 0;
};

// Every number written in `text`, read in every way it may be meant: "1,200" and "1 200" are
// also read as 1200, "914,1" as 914.1. A number glued to a letter ("fs120", "S0212") is part of
// a word and not taken; a mantissa with its exponent is one number ("1.3e+120").
std::vector<NumberToken> FindNumbers(const QString& text);

// One kind of forbidden number and the rule that recognises it.
struct ForbiddenNumber {
    QString What;   // for the failure message
    double Low = 0; // a reading in [Low, High] with at least MinimumDigits significant digits
    double High = 0;
    int MinimumDigits = 1;
};

// The list, computed from the engine's constants and sources.
std::vector<ForbiddenNumber> CalibrationNumbers();

// A number of `text` that gives a calibration number away, described for a failure message.
struct Leak {
    qsizetype Position = 0;
    QString Number;
    QString What;
};
std::vector<Leak> FindLeaks(const QString& text, const std::vector<ForbiddenNumber>& forbidden);
