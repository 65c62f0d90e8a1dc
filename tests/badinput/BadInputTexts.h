#pragma once
// Texts of the bad-input tables that cannot be spelled inline: long texts and control characters.
#include <QChar>
#include <QString>

namespace BadInput {

constexpr int LongLength = 10'000; // characters, far beyond anything a box is meant to hold

// 10,000 nines: digits only, but far outside any 32-bit or real range a box accepts.
inline QString Nines() {
    return QString(LongLength, u'9');
}

// 10,000 characters that still spell a small number: 9,999 zeros and the digit.
inline QString ZerosThen(char16_t digit) {
    return QString(LongLength - 1, u'0') + QChar(digit);
}

// 10,000 letters.
inline QString Letters() {
    return QString(LongLength, u'a');
}

// A number behind a tab: only blanks (character 32) count as leading blanks.
inline QString TabThenTen() {
    return QStringLiteral("\t10");
}

// A digit followed by NUL, start-of-heading, escape, delete, carriage return and line feed.
inline QString ControlCharacters() {
    QString text = QStringLiteral("1");
    for (const char16_t c : {u'\0', u'\x01', u'\x1b', u'\x7f', u'\r', u'\n'})
        text += QChar(c);
    return text;
}

} // namespace BadInput
