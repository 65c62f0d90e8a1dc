// Fuzzes TryStrToInt, the integer conversion of every edit box.
//
// Invariants:
//  - the result equals that of a second, independent reading of the documented syntax
//    ([blanks] [sign] ["$" | "x" | "0x"] digits, nothing after, signed 32-bit range) done with
//    std::from_chars on the digits;
//  - leading blanks change nothing, a trailing blank is always refused;
//  - an accepted value written back in decimal (and in "$" hexadecimal) reads as the same value.
#include "FuzzInput.h"
#include "platform/Conversion.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

bool IsDigitOfBase(char c, int base) {
    if (c >= '0' && c <= '9')
        return true;
    return base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// The documented syntax read a second way: as ASCII, prefix by prefix, digits by from_chars.
std::optional<int32_t> ReferenceStrToInt(const QString& text) {
    std::string s;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt; // blanks, signs, prefixes and digits are all ASCII
        s.push_back(static_cast<char>(c.unicode()));
    }
    size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (s.compare(i, 1, "$") == 0 || s.compare(i, 1, "x") == 0 || s.compare(i, 1, "X") == 0) {
        base = 16;
        i += 1;
    } else if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    }
    const std::string digits = s.substr(i);
    if (digits.empty())
        return std::nullopt;
    for (const char c : digits)
        if (!IsDigitOfBase(c, base))
            return std::nullopt;
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (error == std::errc::result_out_of_range || magnitude > uint64_t{1} << 31)
        return std::nullopt;
    FUZZ_REQUIRE(error == std::errc{} && end == digits.data() + digits.size(),
                 QString::fromStdString(digits));
    const int64_t value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

QString Show(const std::optional<int32_t>& v) {
    return v ? QString::number(*v) : QStringLiteral("refused");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = TextFromBytes(data, size);
    const std::optional<int32_t> result = TryStrToInt(text);

    const std::optional<int32_t> expected = ReferenceStrToInt(text);
    FUZZ_REQUIRE(result == expected,
                 QStringLiteral("\"%1\": %2, reference reading %3").arg(text, Show(result), Show(expected)));

    const std::optional<int32_t> withBlank = TryStrToInt(u' ' + text);
    FUZZ_REQUIRE(
        withBlank == result,
        QStringLiteral("\" %1\" reads %2 but \"%1\" reads %3").arg(text, Show(withBlank), Show(result)));
    FUZZ_REQUIRE(!TryStrToInt(text + u' '),
                 QStringLiteral("\"%1 \" accepted with a trailing blank").arg(text));

    if (result) {
        const int32_t v = *result;
        const QString decimal = QString::number(v);
        FUZZ_REQUIRE(TryStrToInt(decimal) == v,
                     QStringLiteral("%1 written as \"%2\" does not read back").arg(v).arg(decimal));
        const int64_t magnitude = v < 0 ? -int64_t{v} : int64_t{v};
        const QString hex =
            (v < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + QString::number(magnitude, 16);
        FUZZ_REQUIRE(TryStrToInt(hex) == v,
                     QStringLiteral("%1 written as \"%2\" does not read back").arg(v).arg(hex));
    }
    return 0;
}
