#include "bench/DetectorSizeCheck.h"

#include <gtest/gtest.h>

#include "tests/support/GTestQString.h"

namespace {

struct SizeCase {
    const char* Name;
    const char16_t* Text;
    bool IsNumber;                  // the syntax alone
    std::optional<double> Accepted; // the size in cm when within 1 to 4
};

class DetectorSizeCheckTest : public testing::TestWithParam<SizeCase> {};

TEST_P(DetectorSizeCheckTest, SyntaxThenRange) {
    const SizeCase& c = GetParam();
    const QString text = QString::fromUtf16(c.Text);
    EXPECT_EQ(IsDecimalNumberText(text), c.IsNumber) << text.toStdString();
    const std::optional<double> size = CheckDetectorSize(text);
    ASSERT_EQ(size.has_value(), c.Accepted.has_value()) << text.toStdString();
    if (size) {
        EXPECT_DOUBLE_EQ(*size, *c.Accepted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DetectorSizeCheckTest,
    testing::Values(
        SizeCase{"lower_bound", u"1", true, 1.0}, SizeCase{"upper_bound", u"4", true, 4.0},
        SizeCase{"just_below", u"0.99", true, std::nullopt},
        SizeCase{"just_above", u"4.01", true, std::nullopt}, SizeCase{"empty", u"", false, std::nullopt},
        SizeCase{"blanks_only", u"   ", false, std::nullopt},
        SizeCase{"letters", u"abc", false, std::nullopt}, SizeCase{"leading_blanks", u"  2.5", true, 2.5},
        SizeCase{"trailing_blank", u"2.5 ", false, std::nullopt}, SizeCase{"plus_sign", u"+3", true, 3.0},
        SizeCase{"negative", u"-3", true, std::nullopt}, SizeCase{"exponent", u"0.3e1", true, 3.0},
        SizeCase{"capital_exponent_signed", u"300E-2", true, 3.0},
        SizeCase{"exponent_out_of_range", u"1e1", true, std::nullopt},
        SizeCase{"exponent_without_digits", u"3e", false, std::nullopt},
        SizeCase{"exponent_sign_only", u"3e+", false, std::nullopt},
        SizeCase{"point_after_digits", u"3.", true, 3.0},
        SizeCase{"point_before_digits", u".25e1", true, 2.5},
        SizeCase{"point_alone", u".", false, std::nullopt},
        SizeCase{"comma_separator", u"2,5", false, std::nullopt},
        SizeCase{"two_points", u"2.5.1", false, std::nullopt},
        SizeCase{"double_sign", u"--3", false, std::nullopt},
        SizeCase{"hexadecimal", u"0x3", false, std::nullopt},
        SizeCase{"tab_before", u"\t3", false, std::nullopt},
        SizeCase{"unit_after", u"3cm", false, std::nullopt},
        SizeCase{"huge_exponent", u"1e999", true, std::nullopt}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.Name); });

} // namespace
