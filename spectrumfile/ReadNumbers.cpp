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

std::optional<double> ParseDecimal(std::string_view text) {
    return DecimalOf(text.data(), text.data() + text.size());
}

std::optional<double> ParseDecimal(QStringView text) {
    return DecimalOf(text.utf16(), text.utf16() + text.size());
}

std::optional<QString> BadSeconds(double seconds) {
    if (std::isnan(seconds))
        return QStringLiteral("is not a number");
    if (std::isinf(seconds))
        return QStringLiteral("is infinite");
    if (seconds < 0.0)
        return QStringLiteral("is negative");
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
