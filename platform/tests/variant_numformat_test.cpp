/*
 * Checks that NumFormat writes numbers by pattern, covering digit places, grouping, rounding,
 * sections and named formats. The tables of doubles all go through one parameterized test, while
 * Currency values have their own test because their digits must not pass through a double. Both
 * compare the complete text, so a stray sign, point or separator fails a case.
 */
#include "variant/numformat.h"
#include "variant_test_support.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct NumberCase {
    const char *fmt;
    double value;
    const char *expected;
};

class NumberFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormat, writesThePattern)
{
    const NumberCase c = GetParam();
    EXPECT_EQ(NumFormat::format(c.value, QString::fromUtf8(c.fmt)), QString::fromUtf8(c.expected))
        << '"' << c.fmt << "\" of " << c.value;
}

// Rounding works on the shortest decimal digits, not on the stored binary value: the double
// nearest 1.005 lies slightly below it, yet the result is 1.01. Rounding comes before grouping and
// before the sign, so 999.995 gains a thousands separator and -0.004 loses its minus.
INSTANTIATE_TEST_SUITE_P(
    Amounts, NumberFormat,
    ::testing::Values(NumberCase{"#,##0.00", 1234.5, "1,234.50"}, NumberCase{"#,##0.00", -1234.5, "-1,234.50"},
                      NumberCase{"#,##0.00", 0.0, "0.00"}, NumberCase{"#,##0.00", 1234567.891, "1,234,567.89"},
                      NumberCase{"#,##0.00", 0.125, "0.13"},      // half away from zero
                      NumberCase{"#,##0.00", -0.125, "-0.13"},
                      NumberCase{"#,##0.00", 1.005, "1.01"},      // on the decimal digits, not the double's
                      NumberCase{"#,##0.00", 999.995, "1,000.00"}, NumberCase{"#,##0.00", -0.004, "0.00"},
                      NumberCase{"#,##0.00", 99999999.99, "99,999,999.99"},
                      NumberCase{"#,##0.00", 1e20, "100,000,000,000,000,000,000.00"},
                      NumberCase{"#,##0.00", 1e-20, "0.00"}));

// After the point, a 0 place is always written and a # place only when a digit is needed there:
// with 0.00####, 12.5 gives 12.50 and 0.1234567 rounds at the sixth place to 0.123457.
INSTANTIATE_TEST_SUITE_P(
    PricesAndQuantities, NumberFormat,
    ::testing::Values(NumberCase{"#,##0.00####", 12.5, "12.50"}, NumberCase{"#,##0.00####", 12.3456, "12.3456"},
                      NumberCase{"#,##0.00####", 0.1234567, "0.123457"},
                      NumberCase{"#,##0.00####", 1234.123456789, "1,234.123457"},
                      NumberCase{"#,##0.00####", 99999999.999999, "99,999,999.999999"},
                      NumberCase{"#,##0.######", 1234.0, "1,234."},   // the point stays
                      NumberCase{"#,##0.######", 2.5, "2.5"}, NumberCase{"#,##0.######", 0.000001, "0.000001"},
                      NumberCase{"#,##0.######", 0.0000004, "0."}, NumberCase{"#,##0.##", 1234.0, "1,234."}));

// Percent multiplies by 100 before rounding, so 0.0125 becomes 1.25 and then 1.3%. Sections stand
// for positive, negative and zero values. A negative section writes no minus of its own, giving
// (5.00), but when it is empty the first section is used with the minus, giving -1.00. Without
// sections the minus goes ahead of literal text, as in -$5.00.
INSTANTIATE_TEST_SUITE_P(
    Patterns, NumberFormat,
    ::testing::Values(NumberCase{"0", 2.5, "3"}, NumberCase{"0", -2.5, "-3"}, NumberCase{"000", 7.0, "007"},
                      NumberCase{"#.##", 0.5, ".5"}, NumberCase{"#,###", 0.0, ""}, NumberCase{"0%", 0.256, "26%"},
                      NumberCase{"0.0%", 0.0125, "1.3%"}, NumberCase{"$#,##0.00", -5.0, "-$5.00"},
                      NumberCase{"#,##0.00 \"units\"", 3.0, "3.00 units"}, NumberCase{"\\#0", 4.0, "#4"},
                      NumberCase{"#,##0.00;(#,##0.00)", -5.0, "(5.00)"}, NumberCase{"#,##0.00;(#,##0.00)", 5.0, "5.00"},
                      NumberCase{"0.00;(0.00);\"zero\"", 0.0, "zero"}, NumberCase{"0.00;;\"zero\"", -1.0, "-1.00"},
                      NumberCase{"", 1.5, "1.5"}, NumberCase{"General Number", 1e20, "1E+20"},
                      NumberCase{"Standard", 1234.5, "1,234.50"}, NumberCase{"Fixed", 1234.5, "1234.50"},
                      NumberCase{"Percent", 0.5, "50.00%"}));

TEST(NumberFormat, currencyFormatsItsExactDigits)
{
    // The largest amount has 19 significant digits, more than a double can hold, so its final 5807
    // comes out right only if the digits are taken from the Currency itself. Values are parsed
    // from text for the same reason.
    const struct {
        Currency value;
        const char *fmt;
        const char *expected;
    } cases[] = {
        {Currency::parse("1234.5678"), "#,##0.00", "1,234.57"},
        {Currency::parse("0.125"), "#,##0.00", "0.13"},
        {Currency::parse("-0.0049"), "#,##0.00", "0.00"},
        {Currency(), "#,##0.00", "0.00"},
        {Currency::min(), "#,##0.00", "-922,337,203,685,477.58"},
        {Currency::max(), "#,##0.00####", "922,337,203,685,477.5807"},
        {Currency::parse("-99999999.99"), "#,##0.00", "-99,999,999.99"},
        {Currency::parse("12.5"), "", "12.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumFormat::format(c.value, QString::fromUtf8(c.fmt)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString();
}

}  // namespace
