// The standard integer and real-number conversions, general format and TrimSpaces, fed with the
// inputs users actually type into edit boxes (and the hostile ones).
#include "platform/Conversion.h"
#include "tests/support/GTestQString.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <optional>

namespace {

struct IntCase {
    const char* Name;
    QString Text;
    std::optional<int32_t> Expected;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.Name;
}

class TryStrToIntTable : public ::testing::TestWithParam<IntCase> {};

TEST_P(TryStrToIntTable, AcceptsOrRefuses) {
    const IntCase& c = GetParam();
    EXPECT_EQ(TryStrToInt(c.Text), c.Expected) << "text: \"" << c.Text.toStdString() << "\"";
}

const QString LongDigits = QString(10000, u'1');
const QString ManyZerosThenSeven = QString(10000, u'0') + u'7';

INSTANTIATE_TEST_SUITE_P(
    Inputs, TryStrToIntTable,
    ::testing::Values(IntCase{"empty", "", std::nullopt}, IntCase{"blanks_only", "   ", std::nullopt},
                      IntCase{"plain", "10", 10}, IntCase{"leading_blanks", " 10", 10},
                      IntCase{"trailing_blank", "10 ", std::nullopt},
                      IntCase{"leading_tab", "\t10", std::nullopt},
                      IntCase{"decimal_point", "1.5", std::nullopt}, IntCase{"dollar_hex", "$A", 10},
                      IntCase{"dollar_hex_lower", "$ff", 255}, IntCase{"x_hex", "x1F", 31},
                      IntCase{"zero_x_hex", "0x10", 16}, IntCase{"zero_X_hex", "0X10", 16},
                      IntCase{"negative_hex", "-$A", -10},
                      IntCase{"blank_sign_hex", "  +0x7FFFFFFF", std::numeric_limits<int32_t>::max()},
                      IntCase{"prefix_0x_without_digits", "0x", std::nullopt},
                      IntCase{"prefix_x_without_digits", "x", std::nullopt},
                      IntCase{"prefix_dollar_without_digits", "$", std::nullopt},
                      IntCase{"hex_digit_without_prefix", "A", std::nullopt},
                      IntCase{"blank_after_sign", "- 5", std::nullopt},
                      IntCase{"sign_only", "-", std::nullopt}, IntCase{"double_sign", "--5", std::nullopt},
                      IntCase{"minus_zero", "-0", 0}, IntCase{"plus_five", "+5", 5},
                      IntCase{"int32_max", "2147483647", std::numeric_limits<int32_t>::max()},
                      IntCase{"int32_max_plus_one", "2147483648", std::nullopt},
                      IntCase{"int32_min", "-2147483648", std::numeric_limits<int32_t>::min()},
                      IntCase{"int32_min_minus_one", "-2147483649", std::nullopt},
                      // Hexadecimal is held to the same signed range: no wrap-around to negative values.
                      IntCase{"hex_past_int32_max", "$80000000", std::nullopt},
                      IntCase{"hex_all_ones", "$FFFFFFFF", std::nullopt},
                      IntCase{"negative_hex_int32_min", "-$80000000", std::numeric_limits<int32_t>::min()},
                      IntCase{"exponent", "1e3", std::nullopt},
                      IntCase{"overflow_1e309_text", "1e309", std::nullopt},
                      IntCase{"nan", "nan", std::nullopt}, IntCase{"inf", "inf", std::nullopt},
                      IntCase{"fullwidth_digits", u"\uFF11\uFF12"_qs, std::nullopt},
                      IntCase{"arabic_indic_digits", u"\u0661\u0662"_qs, std::nullopt},
                      IntCase{"ten_thousand_digits", LongDigits, std::nullopt},
                      IntCase{"leading_zeros", ManyZerosThenSeven, 7},
                      IntCase{"control_character_inside", QString::fromUtf16(u"1\u00072"), std::nullopt},
                      IntCase{"nul_after_digits", QString::fromUtf16(u"12\u0000", 3), std::nullopt},
                      IntCase{"hungarian_letters", u"\u0151\u0171"_qs, std::nullopt},
                      IntCase{"no_break_space_before", u"\u00A010"_qs, std::nullopt}));

struct FloatCase {
    const char* Name;
    QString Text;
    std::optional<double> Expected;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.Name;
}

class TryStrToFloatTable : public ::testing::TestWithParam<FloatCase> {};

TEST_P(TryStrToFloatTable, AcceptsOrRefuses) {
    const FloatCase& c = GetParam();
    const std::optional<double> result = TryStrToFloat(c.Text);
    ASSERT_EQ(result.has_value(), c.Expected.has_value()) << "text: \"" << c.Text.toStdString() << "\"";
    if (c.Expected) {
        EXPECT_DOUBLE_EQ(*result, *c.Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, TryStrToFloatTable,
    ::testing::Values(
        FloatCase{"empty", "", std::nullopt}, FloatCase{"blanks_only", "   ", std::nullopt},
        FloatCase{"fraction", "1.5", 1.5}, FloatCase{"leading_blanks", " 10", 10.0},
        FloatCase{"trailing_blank", "10 ", std::nullopt}, FloatCase{"sign_and_exponent", "-2.5E-3", -0.0025},
        FloatCase{"plus_exponent", "+4e+2", 400.0}, FloatCase{"point_without_fraction", "3.", 3.0},
        FloatCase{"fraction_without_integer", ".25", 0.25}, FloatCase{"point_only", ".", std::nullopt},
        FloatCase{"exponent_without_digits", "1e", std::nullopt},
        FloatCase{"exponent_sign_without_digits", "1e+", std::nullopt},
        FloatCase{"comma_separator", "1,5", std::nullopt}, FloatCase{"hex_dollar", "$A", std::nullopt},
        FloatCase{"hex_0x", "0x", std::nullopt}, FloatCase{"x", "x", std::nullopt},
        FloatCase{"minus_zero", "-0", 0.0}, FloatCase{"plus_five", "+5", 5.0},
        FloatCase{"int32_past_max", "2147483648", 2147483648.0}, FloatCase{"overflow", "1e309", std::nullopt},
        FloatCase{"overflow_long_mantissa", "0.00001e314", std::nullopt},
        FloatCase{"largest_finite", "1.7976931348623157e308", std::numeric_limits<double>::max()},
        FloatCase{"underflow_is_zero", "1e-400", 0.0}, FloatCase{"nan", "nan", std::nullopt},
        FloatCase{"inf", "inf", std::nullopt}, FloatCase{"infinity_word", "-Infinity", std::nullopt},
        FloatCase{"fullwidth_digits", u"\uFF11\uFF12"_qs, std::nullopt},
        FloatCase{"ten_thousand_digits", QString(10000, u'1'), std::nullopt},
        FloatCase{"ten_thousand_digit_fraction", "0." + QString(10000, u'5'), 0.5555555555555556},
        FloatCase{"control_character", QString::fromUtf16(u"1\u0001"), std::nullopt},
        FloatCase{"hungarian_letters", u"\u0150\u0170"_qs, std::nullopt}));

TEST(TryStrToFloat, IgnoresACommaLocale) {
    // Qt's default locale (and the C library's, where such a locale is installed) are set to
    // Hungarian, whose decimal separator is a comma.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "hu_HU.UTF-8");
    const QLocale savedQt;
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));

    EXPECT_EQ(TryStrToFloat("2.5"), std::optional<double>(2.5));
    EXPECT_EQ(TryStrToFloat("2,5"), std::nullopt);
    EXPECT_EQ(FloatToStrGeneral(2.5), "2.5");

    QLocale::setDefault(savedQt);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

struct FormatCase {
    const char* Name;
    double Value;
    const char* Expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.Name;
}

class FloatToStrGeneralTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FloatToStrGeneralTable, Formats) {
    EXPECT_EQ(FloatToStrGeneral(GetParam().Value).toStdString(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FloatToStrGeneralTable,
    ::testing::Values(FormatCase{"whole_number", 3.0, "3"}, FormatCase{"tenths", 26.1, "26.1"},
                      FormatCase{"negative", -1.25, "-1.25"}, FormatCase{"zero", 0.0, "0"},
                      FormatCase{"negative_zero", -0.0, "0"}, FormatCase{"fifteen_digits", 0.1 + 0.2, "0.3"},
                      FormatCase{"one_third", 1.0 / 3.0, "0.333333333333333"},
                      FormatCase{"large", 123456789012345.0, "123456789012345"},
                      FormatCase{"past_fifteen_digits", 1e20, "1e+20"},
                      FormatCase{"small", 0.0001, "0.0001"}));

TEST(FloatToStrGeneral, ReadsBackThroughTheConversion) {
    for (const double value : {3.0, 26.1, 1.0 / 7.0, 4e-7, 2.5e200}) {
        const auto back = TryStrToFloat(FloatToStrGeneral(value));
        ASSERT_TRUE(back.has_value()) << value;
        EXPECT_NEAR(*back, value, std::abs(value) * 1e-14);
    }
}

struct TrimCase {
    const char* Name;
    QString Text;
    QString Expected;
};

void PrintTo(const TrimCase& c, std::ostream* os) {
    *os << c.Name;
}

class TrimSpacesTable : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimSpacesTable, RemovesOnlyBlanks) {
    EXPECT_EQ(TrimSpaces(GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, TrimSpacesTable,
                         ::testing::Values(TrimCase{"empty", "", ""}, TrimCase{"blanks_only", "    ", ""},
                                           TrimCase{"both_ends", "  300 ", "300"},
                                           TrimCase{"inner_blank_kept", " 1 2 ", "1 2"},
                                           TrimCase{"tab_kept", "\t5\t", "\t5\t"},
                                           TrimCase{"tab_inside_blanks", " \t5 ", "\t5"},
                                           TrimCase{"no_break_space_kept", u"\u00A05"_qs, u"\u00A05"_qs},
                                           TrimCase{"newline_kept", "5\n", "5\n"}));

} // namespace
