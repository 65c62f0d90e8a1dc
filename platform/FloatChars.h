#pragma once
// Doubles to and from text as std::from_chars and std::to_chars have them: locale-free, "."
// always. Where the C++ library lacks their floating-point forms (the WebAssembly build's), the
// C library's strtod and snprintf stand in, which read and write the same text there: that C
// library knows no locale but "C".
#include <charconv>

// std::from_chars(first, last, value, std::chars_format::general): an optional "-", digits with
// an optional point, an optional exponent; nothing skipped before. A value beyond a double's
// range gives std::errc::result_out_of_range and leaves value as it was.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value);

// std::to_chars(first, last, value, std::chars_format::general, precision): printf's "%.*g".
std::to_chars_result WriteDoubleGeneral(char* first, char* last, double value, int precision);

// std::to_chars(first, last, value): the fewest significant digits that read back as value, in
// printf's "%f" or "%e" form, whichever is shorter ("%f" on a tie).
std::to_chars_result WriteDoubleShortest(char* first, char* last, double value);
