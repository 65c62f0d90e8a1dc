#include "platform/FloatChars.h"

#ifdef VELORIN_FLOAT_CHARCONV

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

std::to_chars_result WriteDoubleGeneral(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision);
}

std::to_chars_result WriteDoubleShortest(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

#else

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the longest start of [first, last) in from_chars's general form; first if none.
const char* EndOfNumber(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-')
        ++p;
    int digits = 0;
    while (p != last && IsDigit(*p)) {
        ++p;
        ++digits;
    }
    if (p != last && *p == '.') {
        ++p;
        while (p != last && IsDigit(*p)) {
            ++p;
            ++digits;
        }
    }
    if (digits == 0)
        return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* exponent = p + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        if (exponent != last && IsDigit(*exponent)) {
            p = exponent;
            while (p != last && IsDigit(*p))
                ++p;
        }
    }
    return p;
}

} // namespace

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
    const char* end = EndOfNumber(first, last);
    if (end == first)
        return {first, std::errc::invalid_argument};
    const std::string number(first, end); // strtod wants its text ended by a zero
    errno = 0;
    const double read = std::strtod(number.c_str(), nullptr);
    // Underflow to a subnormal still is a value; to zero, or overflow, is out of range.
    if (errno == ERANGE && (read == 0.0 || std::isinf(read)))
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc{}};
}

std::to_chars_result WriteDoubleGeneral(char* first, char* last, double value, int precision) {
    // snprintf ends its text with a zero, which to_chars does not write: written apart first. %g
    // writes at most its precision's significant digits, a sign, a point and an exponent, so any
    // precision up to 500 fits; a longer text is refused as to_chars refuses too little room.
    char text[512];
    const int length = std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (length < 0 || length >= static_cast<int>(sizeof text) || length > last - first)
        return {last, std::errc::value_too_large};
    std::copy_n(text, length, first);
    return {first + length, std::errc{}};
}

namespace {

// The text of the fewest significant digits that read back as value (not zero, finite): its
// digits without a point, and the power of ten of the first.
struct ShortestDigits {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

ShortestDigits ShortestOf(double value) {
    // %e rounds correctly to its precision: the first precision whose text reads back is the
    // shortest. 17 digits always do.
    char text[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        if (std::strtod(text, nullptr) == value || digits == 17)
            break;
    }
    ShortestDigits shortest;
    const char* p = text;
    if (*p == '-') {
        shortest.Negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p)
        if (IsDigit(*p))
            shortest.Digits += *p;
    shortest.Exponent = std::atoi(p + 1);
    while (shortest.Digits.size() > 1 && shortest.Digits.back() == '0')
        shortest.Digits.pop_back();
    return shortest;
}

std::string FixedForm(const ShortestDigits& s) {
    const int count = static_cast<int>(s.Digits.size());
    std::string text = s.Negative ? "-" : "";
    if (s.Exponent < 0)
        text += "0." + std::string(static_cast<std::size_t>(-s.Exponent - 1), '0') + s.Digits;
    else if (s.Exponent >= count - 1)
        text += s.Digits + std::string(static_cast<std::size_t>(s.Exponent - count + 1), '0');
    else
        text += s.Digits.substr(0, static_cast<std::size_t>(s.Exponent) + 1) + '.' +
                s.Digits.substr(static_cast<std::size_t>(s.Exponent) + 1);
    return text;
}

std::string ScientificForm(const ShortestDigits& s) {
    std::string text = s.Negative ? "-" : "";
    text += s.Digits.substr(0, 1);
    if (s.Digits.size() > 1)
        text += '.' + s.Digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", s.Exponent < 0 ? '-' : '+', std::abs(s.Exponent));
    return text + exponent;
}

} // namespace

std::to_chars_result WriteDoubleShortest(char* first, char* last, double value) {
    std::string text;
    if (value == 0.0)
        text = std::signbit(value) ? "-0" : "0";
    else if (!std::isfinite(value))
        text = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
    else {
        const ShortestDigits shortest = ShortestOf(value);
        const std::string fixed = FixedForm(shortest);
        const std::string scientific = ScientificForm(shortest);
        text = fixed.size() <= scientific.size() ? fixed : scientific;
    }
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first)
        return {last, std::errc::value_too_large};
    std::copy(text.begin(), text.end(), first);
    return {first + text.size(), std::errc{}};
}

#endif
