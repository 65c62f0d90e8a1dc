#include "platform/FloatChars.h"

#ifdef VELORIN_FLOAT_CHARCONV

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

std::to_chars_result WriteDoubleGeneral(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision);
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

#endif
