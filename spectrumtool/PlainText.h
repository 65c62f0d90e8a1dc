#pragma once
// The plain texts of the batch tool: whole numbers as its files and options write them, and the
// quoting of a user's text in its messages.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A whole number of decimal digits only (no sign, blanks, point or exponent) within 64 bits.
std::optional<uint64_t> ParsePlainUnsigned(std::string_view text);

// text in single quotes, as the messages name an argument or a file: 'co60.csv'.
std::string Quoted(std::string_view text);
