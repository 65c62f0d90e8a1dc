// Fuzzes TryStrToFloat, the real-number conversion of every edit box, and FloatToStrGeneral,
// the general format the windows show numbers in.
//
// Invariants:
//  - the result equals a second reading of the documented syntax ([blanks] [sign] digits
//    [. digits] [(E|e) [sign] digits], nothing after, "." whatever the locale) done with
//    strtod in the C locale; a number too large for a double is refused, never infinite;
//  - leading blanks change nothing, a trailing blank is always refused;
//  - every finite value (the one read, and the first eight input bytes taken as a double)
//    formats as a plain number of at most 15 significant digits without trailing zeros that
//    reads back within 15-digit precision, and formatting that value again gives the same text
//    (the values so close to the largest double that 15 digits round past it excepted: their
//    text must be refused as too large).
#include "FuzzInput.h"
#include "platform/Conversion.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The documented syntax checked on ASCII, the value taken from strtod.
std::optional<double> ReferenceStrToFloat(const QString& text) {
    std::string s;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F || c.unicode() == 0)
            return std::nullopt;
        s.push_back(static_cast<char>(c.unicode()));
    }
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    const size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    const double value = std::strtod(s.c_str() + start, nullptr);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

QString Show(const std::optional<double>& v) {
    return v ? QString::number(*v, 'g', 17) : QStringLiteral("refused");
}

// The general format's text: [-] digits [. digits] [e (+|-) digits], at most 15 significant
// digits, no zero at the end of a fraction.
bool IsGeneralFormat(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && text[i] == u'-')
        ++i;
    int significant = 0;
    bool leading = true;
    qsizetype digits = 0;
    const auto countDigit = [&](QChar c) {
        if (c != u'0')
            leading = false;
        if (!leading)
            ++significant;
    };
    while (i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9')
        countDigit(text[i++]), ++digits;
    if (digits == 0)
        return false;
    if (i < n && text[i] == u'.') {
        ++i;
        qsizetype fraction = 0;
        while (i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9')
            countDigit(text[i++]), ++fraction;
        if (fraction == 0 || text[i - 1] == u'0')
            return false;
    }
    if (i < n && text[i] == u'e') {
        ++i;
        if (i >= n || (text[i] != u'+' && text[i] != u'-'))
            return false;
        ++i;
        qsizetype exponent = 0;
        while (i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9')
            ++i, ++exponent;
        if (exponent == 0)
            return false;
    }
    return i == n && significant <= 15;
}

void CheckGeneralFormat(double value) {
    if (!std::isfinite(value))
        return;
    const QString text = FloatToStrGeneral(value);
    const QString shown = QString::number(value, 'g', 17);
    FUZZ_REQUIRE(IsGeneralFormat(text), QStringLiteral("%1 formats as \"%2\"").arg(shown, text));
    const std::optional<double> back = TryStrToFloat(text);
    if (!back && std::fabs(value) > 1.79769313486231e308) {
        // Within half a 15th-digit unit of the largest double the text rounds up past it
        // (1.7976931348623157e308 shows as "1.79769313486232e+308"); reading that text back is
        // an overflow and must be refused like any other, never become infinite.
        FUZZ_REQUIRE(std::isinf(std::strtod(text.toLatin1().constData(), nullptr)),
                     QStringLiteral("%1 formats as \"%2\", which is refused").arg(shown, text));
        return;
    }
    FUZZ_REQUIRE(back.has_value(), QStringLiteral("%1 formats as \"%2\", which is refused").arg(shown, text));
    // 15 significant digits: the decimal is within half a unit of its 15th digit, at most 5e-15
    // relative; reading it back rounds once more, by at most one unit in the last place.
    const double magnitude = std::fabs(value);
    const double lastPlace = std::nextafter(magnitude, HUGE_VAL) - magnitude;
    FUZZ_REQUIRE(std::fabs(*back - value) <= 5.0e-15 * magnitude + lastPlace,
                 QStringLiteral("%1 -> \"%2\" -> %3").arg(shown, text, Show(back)));
    if (std::isnormal(value)) {
        // Any 15-digit decimal survives a trip through a double, so the text is stable.
        const QString again = FloatToStrGeneral(*back);
        FUZZ_REQUIRE(again == text, QStringLiteral("%1 -> \"%2\" -> \"%3\"").arg(shown, text, again));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = TextFromBytes(data, size);
    const std::optional<double> result = TryStrToFloat(text);

    const std::optional<double> expected = ReferenceStrToFloat(text);
    // == treats -0 and 0 alike; both are finite, so NaN never reaches the comparison.
    FUZZ_REQUIRE(result.has_value() == expected.has_value() && (!result || *result == *expected),
                 QStringLiteral("\"%1\": %2, reference reading %3").arg(text, Show(result), Show(expected)));
    if (result)
        FUZZ_REQUIRE(std::isfinite(*result), QStringLiteral("\"%1\" gives %2").arg(text, Show(result)));

    const std::optional<double> withBlank = TryStrToFloat(u' ' + text);
    FUZZ_REQUIRE(
        withBlank.has_value() == result.has_value() && (!result || *withBlank == *result),
        QStringLiteral("\" %1\" reads %2 but \"%1\" reads %3").arg(text, Show(withBlank), Show(result)));
    FUZZ_REQUIRE(!TryStrToFloat(text + u' '),
                 QStringLiteral("\"%1 \" accepted with a trailing blank").arg(text));

    if (result)
        CheckGeneralFormat(*result);
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        CheckGeneralFormat(raw);
    }
    return 0;
}
