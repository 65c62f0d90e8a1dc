#include "platform/Conversion.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/FloatChars.h"

namespace {

constexpr char16_t Blank = u' ';

int DecimalDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') ? c - u'0' : -1;
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::optional<int32_t> TryStrToInt(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i].unicode() == Blank)
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < n && (text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }

    // The magnitude is gathered in 64 bits and stops growing once it is past the 32-bit range,
    // so any number of digits is read without overflow.
    constexpr int64_t Limit = int64_t{std::numeric_limits<int32_t>::max()} + 1; // |INT32_MIN|
    int64_t magnitude = 0;
    qsizetype digits = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        const int d = base == 16 ? HexDigit(c) : DecimalDigit(c);
        if (d < 0)
            return std::nullopt; // nothing may follow the digits
        magnitude = magnitude * base + d;
        if (magnitude > Limit)
            magnitude = Limit + 1;
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;

    // The range applies to the signed value: "$80000000" is refused, "-$80000000" is INT32_MIN.
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<double> TryStrToFloat(const QString& text) {
    // Syntax check first, on the text itself, so that only plain ASCII numbers reach the
    // locale-independent parser: [blanks] [sign] digits [. digits] [(E|e) [sign] digits].
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i].unicode() == Blank)
        ++i;

    std::string ascii;
    ascii.reserve(static_cast<size_t>(n - i));
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    qsizetype mantissaDigits = 0;
    // Decimal position of the first significant digit relative to the point: 1 for "5", 0 for
    // ".5", -2 for ".005"; used to tell an overflowing number from an underflowing one.
    int64_t leadingPosition = 0;
    bool seenSignificant = false;
    int64_t integerDigits = 0;
    while (i < n && DecimalDigit(text[i].unicode()) >= 0) {
        ascii.push_back(static_cast<char>(text[i].unicode()));
        if (text[i] != u'0')
            seenSignificant = true;
        if (seenSignificant)
            ++integerDigits;
        ++mantissaDigits;
        ++i;
    }
    if (seenSignificant)
        leadingPosition = integerDigits;
    if (i < n && text[i] == u'.') {
        ascii.push_back('.');
        ++i;
        int64_t fractionIndex = 0;
        while (i < n && DecimalDigit(text[i].unicode()) >= 0) {
            ascii.push_back(static_cast<char>(text[i].unicode()));
            ++fractionIndex;
            if (!seenSignificant && text[i] != u'0') {
                seenSignificant = true;
                leadingPosition = 1 - fractionIndex;
            }
            ++mantissaDigits;
            ++i;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;

    int64_t exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ascii.push_back('e');
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ascii.push_back(static_cast<char>(text[i].unicode()));
            ++i;
        }
        qsizetype exponentDigits = 0;
        while (i < n && DecimalDigit(text[i].unicode()) >= 0) {
            ascii.push_back(static_cast<char>(text[i].unicode()));
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + DecimalDigit(text[i].unicode());
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt; // nothing may follow, trailing blanks included

    if (!seenSignificant)
        return negative ? -0.0 : 0.0;

    double value = 0.0;
    const auto result = ReadDouble(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large for a double fails; too small to be told from zero is zero.
        if (leadingPosition + exponent > 0)
            return std::nullopt;
        value = 0.0;
    } else if (result.ec != std::errc{} || result.ptr != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

QString FloatToStrGeneral(double value) {
    if (value == 0.0)
        return QStringLiteral("0"); // also for -0.0
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // to_chars never consults the locale; the general format drops trailing zeros itself.
    char buffer[64];
    const auto result = WriteDoubleGeneral(buffer, buffer + sizeof buffer, value, 15);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString TrimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() == Blank)
        ++first;
    while (last > first && text[last - 1].unicode() == Blank)
        --last;
    return text.mid(first, last - first);
}
