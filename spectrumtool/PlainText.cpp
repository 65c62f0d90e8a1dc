#include "spectrumtool/PlainText.h"

#include <charconv>

std::optional<uint64_t> ParsePlainUnsigned(std::string_view text) {
    // from_chars takes neither a sign nor blanks, but a text must also begin with its digits.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}
