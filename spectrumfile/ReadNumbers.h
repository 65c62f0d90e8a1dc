#pragma once
// What the layout readers of spectrum files share: the numbers, read strictly (whole counts within
// 64 bits and plain decimal seconds, with no sign, "nan", "inf" or hexadecimal a general parser
// would take), the words of a text, the limits on what a file can make them keep, and refusals.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>

// What a hostile file could otherwise make the reader keep: each is far beyond what any
// spectrometer writes, and keeps the memory a file can claim within a small multiple of its size.
inline constexpr int SpectrumFileMaxRemarks = 1000;
inline constexpr int SpectrumFileMaxMeasurements = 100000; // an hour's one-second series is 3600
inline constexpr int SpectrumFileMaxDetectors = 1000;

// Refusals are a `false` with the reason set; this keeps each reader's control flow flat.
inline bool Refuse(QString* reason, const QString& why) {
    if (reason != nullptr)
        *reason = why;
    return false;
}

// A count: decimal digits, optionally followed by a point and zeros only ("12", "12.000"), as
// some programs write counts. Nothing for anything else or a value beyond 64 bits.
std::optional<uint64_t> ParseCount(std::string_view text);
std::optional<uint64_t> ParseCount(QStringView text);

// A decimal number of seconds: digits with an optional fraction and exponent, no sign.
// Nothing for anything else; the value may still be infinite when the digits overflow.
std::optional<double> ParseDecimal(std::string_view text);
std::optional<double> ParseDecimal(QStringView text);

// Why a time cannot be a measurement's time (NaN, infinite, negative), or nothing when it can.
std::optional<QString> BadSeconds(double seconds);

// The words of a text separated by blanks, tabs and line ends, handed to `word` in order until
// it returns false. Nothing is copied.
template <class Char, class Visit> void ForEachWord(const Char* begin, const Char* end, Visit&& word) {
    const auto blank = [](Char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const Char* p = begin;
    while (p != end) {
        while (p != end && blank(*p))
            ++p;
        const Char* start = p;
        while (p != end && !blank(*p))
            ++p;
        if (start != p && !word(start, p))
            return;
    }
}

// The text without the blanks, tabs and line ends around it.
std::string_view TrimmedText(std::string_view text);
// UTF-8 bytes as text.
QString Utf8Text(std::string_view text);

// A word for a message: at most 20 characters, so that a hostile file cannot fill it.
QString ShownWord(QStringView word);
QString ShownWord(std::string_view word);
