#pragma once
// What the layout readers of spectrum files share: the numbers, read strictly (whole counts within
// 64 bits and plain decimal seconds, with no sign, "nan", "inf" or hexadecimal a general parser
// would take), the lines and words of a text, the limits on what a file can make them keep, and
// refusals with their reason.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "spectrumfile/SpectrumFileMessage.h"

// What a hostile file could otherwise make the reader keep: each is far beyond what any
// spectrometer writes, and keeps the memory a file can claim within a small multiple of its size.
inline constexpr int SpectrumFileMaxRemarks = 1000;
inline constexpr int SpectrumFileMaxMeasurements = 100000; // an hour's one-second series is 3600
inline constexpr int SpectrumFileMaxDetectors = 1000;

// Refusals are a `false` with the reason set; this keeps each reader's control flow flat.
inline bool Refuse(SpectrumFileMessage* why, SpectrumFileMessage message) {
    if (why != nullptr)
        *why = std::move(message);
    return false;
}
template <class... Args>
bool Refuse(SpectrumFileMessage* why, SpectrumFileReason reason, const Args&... args) {
    return Refuse(why, Message(reason, args...));
}

// A count: decimal digits, optionally followed by a point and zeros only ("12", "12.000"), as
// some programs write counts. Nothing for anything else or a value beyond 64 bits.
std::optional<uint64_t> ParseCount(std::string_view text);
std::optional<uint64_t> ParseCount(QStringView text);

// A count as other programs write one: digits with an optional fraction and exponent, no sign
// ("12", "12.000", "1.2E+03", "7.5"). Whole when its exact decimal value is a whole number within
// 64 bits (1.2E+03 is 1200); otherwise a fraction, kept as a double. Nothing for anything else, a
// whole value beyond 64 bits or a value too large for a double.
struct CountValue {
    bool Whole = true;
    uint64_t WholeValue = 0;
    double Value = 0.0;
};
std::optional<CountValue> ParseCountValue(std::string_view text);

// A decimal number of seconds: digits with an optional fraction and exponent, no sign.
// Nothing for anything else; the value may still be infinite when the digits overflow.
std::optional<double> ParseDecimal(std::string_view text);
std::optional<double> ParseDecimal(QStringView text);

// Why a time cannot be a measurement's live (or real) time, NaN, infinite or negative, or nothing
// when it can. `shown` is how the file wrote it.
std::optional<SpectrumFileMessage> TimeProblem(bool live, double seconds, const QString& shown);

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

// The lines of a text, whatever their ends (CR LF, LF, or CR alone as old Macintosh programs
// write them), handed to `line` without their ends until it returns false.
template <class Visit> void ForEachLine(std::string_view text, Visit&& line) {
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            line(text);
            return;
        }
        if (!line(text.substr(0, end)))
            return;
        const std::size_t next =
            text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
}

// The text without the blanks, tabs and line ends around it.
std::string_view TrimmedText(std::string_view text);
// UTF-8 bytes as text.
QString Utf8Text(std::string_view text);

// A word for a message: at most 20 characters, so that a hostile file cannot fill it.
QString ShownWord(QStringView word);
QString ShownWord(std::string_view word);

// Seconds for a message: the shortest text that reads back as the same number ("612", "0.02").
QString SecondsShown(double seconds);
