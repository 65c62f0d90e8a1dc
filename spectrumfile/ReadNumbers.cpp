#include "spectrumfile/ReadNumbers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/FloatChars.h"

namespace {

template <class Char> std::optional<uint64_t> CountOf(const Char* p, const Char* end) {
    if (p == end || *p < '0' || *p > '9')
        return std::nullopt;
    uint64_t value = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
        if (__builtin_mul_overflow(value, 10u, &value) ||
            __builtin_add_overflow(value, static_cast<uint64_t>(*p - '0'), &value))
            return std::nullopt;
    }
    if (p != end) {
        if (*p != '.')
            return std::nullopt;
        for (++p; p != end; ++p) {
            if (*p != '0')
                return std::nullopt;
        }
    }
    return value;
}

template <class Char> std::optional<double> DecimalOf(const Char* p, const Char* end) {
    // digits [. digits] [e [sign] digits], at least one digit before the exponent
    std::string plain;
    const Char* start = p;
    int digits = 0;
    while (p != end && *p >= '0' && *p <= '9')
        ++p, ++digits;
    if (p != end && *p == '.') {
        ++p;
        while (p != end && *p >= '0' && *p <= '9')
            ++p, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        const Char* exponent = p;
        while (p != end && *p >= '0' && *p <= '9')
            ++p;
        if (p == exponent)
            return std::nullopt;
    }
    if (p != end)
        return std::nullopt;
    plain.reserve(static_cast<std::size_t>(end - start));
    for (const Char* c = start; c != end; ++c)
        plain.push_back(static_cast<char>(*c));
    double value = 0.0;
    const auto [ptr, ec] = ReadDouble(plain.data(), plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range)
        return HUGE_VAL; // too many digits for a double: reported as infinite by its caller
    if (ec != std::errc() || ptr != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<uint64_t> ParseCount(std::string_view text) {
    return CountOf(text.data(), text.data() + text.size());
}

std::optional<uint64_t> ParseCount(QStringView text) {
    return CountOf(text.utf16(), text.utf16() + text.size());
}

std::optional<CountValue> ParseCountValue(std::string_view text) {
    const std::optional<double> value = ParseDecimal(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    // The exact decimal value is digits × 10^exponent: whole when the digits after the point,
    // less the exponent, are zeros only.
    std::string digits;
    int64_t exponent = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        digits += text[i];
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            digits += text[i];
            --exponent;
        }
    }
    if (i < text.size()) { // the exponent, which ParseDecimal has checked
        ++i;
        const bool negative = text[i] == '-';
        if (text[i] == '+' || text[i] == '-')
            ++i;
        int64_t magnitude = 0;
        for (; i < text.size(); ++i)
            magnitude = std::min<int64_t>(magnitude * 10 + (text[i] - '0'), 100000);
        exponent += negative ? -magnitude : magnitude;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return CountValue{true, 0, 0.0};
    digits.erase(0, first);
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    if (exponent < 0)
        return CountValue{false, 0, *value};
    uint64_t whole = 0;
    for (const char digit : digits) {
        if (__builtin_mul_overflow(whole, uint64_t{10}, &whole) ||
            __builtin_add_overflow(whole, static_cast<uint64_t>(digit - '0'), &whole))
            return std::nullopt;
    }
    for (int64_t e = 0; e < exponent; ++e) {
        if (__builtin_mul_overflow(whole, uint64_t{10}, &whole))
            return std::nullopt;
    }
    return CountValue{true, whole, static_cast<double>(whole)};
}

std::optional<double> ParseDecimal(std::string_view text) {
    return DecimalOf(text.data(), text.data() + text.size());
}

std::optional<double> ParseDecimal(QStringView text) {
    return DecimalOf(text.utf16(), text.utf16() + text.size());
}

std::optional<SpectrumFileMessage> TimeProblem(bool live, double seconds, const QString& shown) {
    if (!std::isfinite(seconds))
        return Message(live ? SpectrumFileReason::LiveTimeNotFinite : SpectrumFileReason::RealTimeNotFinite,
                       shown);
    if (seconds < 0.0)
        return Message(live ? SpectrumFileReason::LiveTimeNegative : SpectrumFileReason::RealTimeNegative,
                       shown);
    return std::nullopt;
}

std::string_view TrimmedText(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

QString Utf8Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ShownWord(QStringView word) {
    return word.size() <= 20 ? word.toString() : word.left(20).toString() + QStringLiteral("…");
}

QString ShownWord(std::string_view word) {
    return ShownWord(
        QString::fromUtf8(word.data(), static_cast<qsizetype>(std::min<std::size_t>(word.size(), 80))));
}

QString SecondsShown(double seconds) {
    if (!std::isfinite(seconds))
        return std::isnan(seconds) ? QStringLiteral("NaN") : QStringLiteral("infinity");
    char text[32];
    const std::to_chars_result written = WriteDoubleShortest(text, text + sizeof text, seconds);
    return QString::fromLatin1(text, written.ptr - text);
}
