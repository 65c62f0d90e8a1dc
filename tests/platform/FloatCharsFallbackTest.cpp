// The stand-in for the C++ library's floating-point from_chars and to_chars (platform/
// FloatChars.cpp built without VELORIN_FLOAT_CHARCONV, as the WebAssembly build has it) reads and
// writes what the library's own functions do, which this build's library has.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/FloatChars.h"

namespace {

struct Read {
    double Value = -7.0; // the value is left alone where nothing is read
    std::ptrdiff_t Used = 0;
    std::errc Error{};
};

Read Standard(const std::string& text) {
    Read r;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), r.Value, std::chars_format::general);
    r.Used = result.ptr - text.data();
    r.Error = result.ec;
    return r;
}

Read StandIn(const std::string& text) {
    Read r;
    const auto result = ReadDouble(text.data(), text.data() + text.size(), r.Value);
    r.Used = result.ptr - text.data();
    r.Error = result.ec;
    return r;
}

class ReadsAsTheLibrary : public testing::TestWithParam<const char*> {};

TEST_P(ReadsAsTheLibrary, SameValueSameEndSameError) {
    const std::string text = GetParam();
    const Read expected = Standard(text);
    const Read got = StandIn(text);
    EXPECT_EQ(got.Error, expected.Error);
    EXPECT_EQ(got.Used, expected.Used);
    if (expected.Error == std::errc{}) {
        EXPECT_EQ(got.Value, expected.Value); // the same double, to the last bit of rounding
        EXPECT_EQ(std::signbit(got.Value), std::signbit(expected.Value));
    } else {
        EXPECT_EQ(got.Value, -7.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadsAsTheLibrary,
                         testing::Values("0", "-0", "1.5", "-2.25", ".5", "5.", "0.1",
                                         "3.14159265358979323846", "123456789012345678901234567890",
                                         "2.2250738585072014e-308", "1.7976931348623157e308", "1e308", "1E-5",
                                         "1e+3", "6.02214076e23", "0.000000000000000000000000000001",
                                         // where the number ends before the text does
                                         "1e", "1e+", "2.5x", "0x10", "7 ", "1-2", "1..2",
                                         // nothing to read
                                         "", "-", ".", "-.", "e5", " 1", "+1", "abc",
                                         // beyond a double's range
                                         "1e309", "-1e400", "1e-400"));

struct Written {
    double Value;
    int Precision;
    int Room; // characters the buffer holds
};

class WritesAsTheLibrary : public testing::TestWithParam<Written> {};

TEST_P(WritesAsTheLibrary, SameTextOrSameRefusal) {
    const Written w = GetParam();
    char expected[64] = {};
    char got[64] = {};
    const auto e =
        std::to_chars(expected, expected + w.Room, w.Value, std::chars_format::general, w.Precision);
    const auto g = WriteDoubleGeneral(got, got + w.Room, w.Value, w.Precision);
    EXPECT_EQ(g.ec, e.ec);
    if (e.ec == std::errc{}) {
        EXPECT_EQ(std::string(got, g.ptr), std::string(expected, e.ptr));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, WritesAsTheLibrary,
    testing::Values(Written{2.5, 15, 64}, Written{0.1, 15, 64}, Written{1.0 / 3.0, 15, 64},
                    Written{-1234.5678, 15, 64}, Written{1e21, 15, 64}, Written{1e-7, 15, 64},
                    Written{123456789012345.0, 15, 64}, Written{1234567890123456.0, 15, 64},
                    Written{5e-324, 15, 64}, Written{1.7976931348623157e308, 15, 64}, Written{100.0, 3, 64},
                    Written{0.5, 1, 64}, Written{-0.0, 15, 64},
                    // too little room: refused
                    Written{1.0 / 3.0, 15, 8}, Written{2.5, 15, 3}, Written{2.5, 15, 2}));

// The shortest form: the fewest digits that read back, fixed or scientific by length.
struct Shortest {
    double Value;
    int Room;
};

class WritesShortestAsTheLibrary : public testing::TestWithParam<Shortest> {};

TEST_P(WritesShortestAsTheLibrary, SameTextOrSameRefusal) {
    const Shortest w = GetParam();
    char expected[64] = {};
    char got[64] = {};
    const auto e = std::to_chars(expected, expected + w.Room, w.Value);
    const auto g = WriteDoubleShortest(got, got + w.Room, w.Value);
    EXPECT_EQ(g.ec, e.ec);
    if (e.ec == std::errc{}) {
        EXPECT_EQ(std::string(got, g.ptr), std::string(expected, e.ptr));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, WritesShortestAsTheLibrary,
    testing::Values(Shortest{0.0, 64}, Shortest{-0.0, 64}, Shortest{1.0, 64}, Shortest{2.5, 64},
                    Shortest{-2.5, 64}, Shortest{0.1, 64}, Shortest{1.0 / 3.0, 64}, Shortest{100.0, 64},
                    Shortest{1200.0, 64}, Shortest{123456.0, 64}, Shortest{1e15, 64}, Shortest{1e16, 64},
                    Shortest{1e20, 64}, Shortest{1.5e22, 64}, Shortest{0.001, 64}, Shortest{0.0001, 64},
                    Shortest{0.00012, 64}, Shortest{1.25e-7, 64}, Shortest{-86400.5, 64},
                    Shortest{5e-324, 64}, Shortest{1.7976931348623157e308, 64},
                    Shortest{9007199254740993.0, 64}, Shortest{3600.0000000001, 64},
                    // infinities and not-a-number, as the library writes them
                    Shortest{HUGE_VAL, 64}, Shortest{-HUGE_VAL, 64}, Shortest{std::nan(""), 64},
                    // too little room: refused
                    Shortest{1.0 / 3.0, 8}, Shortest{2.5, 2}, Shortest{100.0, 2}));

} // namespace
