/*
 * Checks Currency, an amount kept as a 64-bit count of ten-thousandths, and MoneyProductAsShown,
 * which multiplies two doubles into such an amount. Expected values are mostly given as that raw
 * count, so a comparison is exact and does not depend on how amounts are printed. Two rounding
 * rules are kept apart: conversion, parsing, multiplied, divided and rounded take a half to the
 * even neighbour, while format, roundedAsShown and MoneyProductAsShown take it away from zero. Bad
 * input is checked by error number: 5 for a bad count of decimals, 6 for out of range, 11 for
 * division by zero and 13 for text that is no number.
 */
#include "variant/currency.h"
#include "variant/moneyproduct.h"
#include "variant_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// raw(1) is 0.0001 and raw(10000) is 1.
Currency raw(qint64 r)
{
    return Currency::fromRaw(r);
}

// ---- rounding from double ----------------------------------------------------------------------

struct FromDoubleCase {
    double value;
    qint64 expectedRaw;
};

class CurrencyFromDouble : public ::testing::TestWithParam<FromDoubleCase> {};

// The double is first taken as the shortest decimal that reads back to it and only then rounded.
// 1.00015 thus counts as exactly 10001.5 units and goes to the even 10002, although the stored
// double is slightly smaller.
TEST_P(CurrencyFromDouble, roundsShortestDecimalHalfToEven)
{
    const FromDoubleCase c = GetParam();
    EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.expectedRaw) << "value " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyFromDouble,
    ::testing::Values(FromDoubleCase{0.00005, 0},             // tie, 0 is even
                      FromDoubleCase{0.00015, 2},             // tie, up to even
                      FromDoubleCase{0.00025, 2},             // tie, down to even
                      FromDoubleCase{1.00015, 10002},         // the double lies just below the tie
                      FromDoubleCase{-1.00015, -10002},
                      FromDoubleCase{-0.00005, 0},
                      FromDoubleCase{0.1 + 0.2, 3000},        // 0.30000000000000004
                      FromDoubleCase{123.456789, 1234568},
                      FromDoubleCase{1234.5, 12345000},
                      FromDoubleCase{-0.0, 0},
                      FromDoubleCase{922337203685477.0, 9223372036854770000}));

TEST(CurrencyOverflow, raisesSixForValuesItCannotHold)
{
    // The range is lopsided: the smallest amount is one unit further from zero than the largest,
    // so negating it, or multiplying it by -1, has no result. Rounding can leave the range too:
    // the largest amount, 922337203685477.5807, would become 922337203685478 at 0 decimals.
    const struct {
        const char *what;
        // Each lambda has a type of its own; std::function lets them share one table.
        std::function<void()> op;
    } cases[] = {
        {"fromDouble 1e15", [] { Currency::fromDouble(1e15); }},
        {"fromDouble -1e15", [] { Currency::fromDouble(-1e15); }},
        {"fromDouble NaN", [] { Currency::fromDouble(std::nan("")); }},
        {"fromDouble inf", [] { Currency::fromDouble(std::numeric_limits<double>::infinity()); }},
        {"fromLong above", [] { Currency::fromLong(922337203685478); }},
        {"max + 1", [] { (void)(Currency::max() + raw(1)); }},
        {"min - 1", [] { (void)(Currency::min() - raw(1)); }},
        {"max += 1", [] { Currency c = Currency::max(); c += raw(1); }},
        {"min -= 1", [] { Currency c = Currency::min(); c -= raw(1); }},
        {"-min", [] { (void)(-Currency::min()); }},
        {"max * 2", [] { (void)(Currency::max() * 2); }},
        {"min * -1", [] { (void)(Currency::min() * -1); }},
        {"max multiplied 1.5", [] { (void)Currency::max().multiplied(1.5); }},
        {"max divided 0.5", [] { (void)Currency::max().divided(0.5); }},
        {"1 divided 1e-20", [] { (void)Currency::fromLong(1).divided(1e-20); }},
        {"max rounded 0", [] { (void)Currency::max().rounded(0); }},
    };
    for (const auto &c : cases)
        EXPECT_EQ(errorNumberOf(c.op), 6) << c.what;
}

TEST(CurrencyArithmetic, isExactAtTheLimits)
{
    EXPECT_EQ(Currency::fromLong(922337203685477).raw(), 9223372036854770000);
    // Evaluated from left to right, so the largest amount is left by one unit and reached again
    // without an error.
    EXPECT_EQ((Currency::max() - raw(1) + raw(1)).raw(), std::numeric_limits<qint64>::max());
    // The sum is one unit below zero, since the negative side has one value more.
    EXPECT_EQ((Currency::min() + Currency::max()).raw(), -1);
    EXPECT_EQ((raw(1) * -3).raw(), -3);
    // 0.1 added ten times is exactly 1, unlike the double sum.
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromLong(1));
}

// ---- multiplying, dividing, rounding ------------------------------------------------------------

struct ScaleCase {
    qint64 raw;
    // The multiplier in the CurrencyMultiplied cases and the divisor in the CurrencyDivided ones.
    double factor;
    qint64 expectedRaw;
};

class CurrencyMultiplied : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CurrencyMultiplied, roundsTheDecimalProductHalfToEven)
{
    const ScaleCase c = GetParam();
    EXPECT_EQ(raw(c.raw).multiplied(c.factor).raw(), c.expectedRaw) << c.raw << " * " << c.factor;
}

// Ties are judged on the exact decimal product: 10001 x 0.5 is 5000.5 units and gives 5000, while
// 10003 x 0.5 is 5001.5 and gives 5002. A product too small for one unit becomes 0 without an
// error. The last case shows that the amount does not pass through a double, which could not hold
// all 19 digits of the largest one.
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyMultiplied,
                         ::testing::Values(ScaleCase{10000, 1.00015, 10002},   // 1.00015 is a tie
                                           ScaleCase{10001, 0.5, 5000},        // 0.50005 -> even
                                           ScaleCase{10003, 0.5, 5002},
                                           ScaleCase{1000000, 1.15, 1150000},
                                           ScaleCase{-30000, 0.1, -3000},
                                           ScaleCase{30000, -0.1, -3000},
                                           ScaleCase{3, 1e-40, 0},
                                           ScaleCase{12345, 0.0, 0},
                                           ScaleCase{12345, 1e5, 1234500000},
                                           ScaleCase{std::numeric_limits<qint64>::max(), 1.0,
                                                     std::numeric_limits<qint64>::max()}));

// The product of a quantity and a price, decided on their decimal figures: the double products of
// 1.5 x 32.37 and 3 x 10.005 lie below the half cent, and a quantity that doubles added up as
// 32.499999999999993 reads 32.5 to six decimals; the rule rounds a half away from zero, also below
// zero.
TEST(CurrencyProductAsShown, roundsTheDecimalProductHalfAwayFromZero)
{
    const struct {
        double a;
        double b;
        // The factor a is rounded to this many decimals before multiplying, and the product is
        // then rounded to the number in decimals.
        int factorDecimals;
        int decimals;
        qint64 expectedRaw;
    } cases[] = {
        {1.5, 32.37, 6, 2, 485600},                  // 48.555
        {48.2, 62.38, 6, 2, 30067200},               // 3006.716
        {1.0, 10.005, 6, 2, 100100},                 // 10.005
        {3.0, 10.005, 6, 2, 300200},                 // 30.015
        {32.499999999999993, 90.39, 6, 2, 29376800}, // 32.5 x 90.39 = 2937.675
        {0.2 + 0.7 + 0.1, 0.005, 6, 2, 100},         // 0.9999999999999999 reads 1
        {32.499999999999993, 90.39, 9, 2, 29376800}, // 32.500000000 still
        {1.0000004, 1.0, 6, 4, 10000},               // the factor to six decimals first
        {1.0000005, 10000.0, 6, 2, 100000100},       // 1.000001 x 10000 = 10000.01
        {-1.5, 32.37, 6, 2, -485600},
        {1.5, -32.37, 6, 2, -485600},
        {0.125, 1.0, 6, 2, 1300},                    // halves away from zero, not to even
        {0.125, 1.0, 6, 4, 1250},
        {0.00005, 1.0, 6, 4, 1},
        {0.004, 1.0, 6, 2, 0},
        {0.0, 12.5, 6, 2, 0},
        {2.5, 0.5, 6, 0, 10000},                     // 1.25 -> 1
        {1e10, 1e4, 6, 2, 1000000000000000000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MoneyProductAsShown(c.a, c.b, c.factorDecimals, c.decimals).raw(), c.expectedRaw)
            << c.a << " x " << c.b << " to " << c.decimals;
}

TEST(CurrencyProductAsShown, raisesSixBeyondTheRangeAndForNoNumber)
{
    // The product is 1e16, above the largest amount of about 9.2e14.
    EXPECT_EQ(errorNumberOf([] { (void)MoneyProductAsShown(1e10, 1e6, 6, 2); }), 6);
    // The product, 1e14, would fit. It is the factor scaled by its six decimals, 1e20, that does
    // not.
    EXPECT_EQ(errorNumberOf([] { (void)MoneyProductAsShown(1e14, 1.0, 6, 2); }), 6);   // a factor past 2^63 units
    EXPECT_EQ(errorNumberOf([] { (void)MoneyProductAsShown(std::nan(""), 1.0, 6, 2); }), 6);
    EXPECT_EQ(errorNumberOf([] { (void)MoneyProductAsShown(1.0, INFINITY, 6, 2); }), 6);
    // Ten decimals for the factor are refused with 5, while the table above uses nine.
    EXPECT_EQ(errorNumberOf([] { (void)MoneyProductAsShown(1.0, 1.0, 10, 2); }), 5);
}

class CurrencyDivided : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CurrencyDivided, roundsTheQuotientHalfToEven)
{
    const ScaleCase c = GetParam();
    EXPECT_EQ(raw(c.raw).divided(c.factor).raw(), c.expectedRaw) << c.raw << " / " << c.factor;
}

// 2000000 / 3 is 666666.67 units and rounds to 666667 on either side of zero, so the sign does not
// change the distance. A divisor below 1 makes the amount larger: 100000 / 1e-5 is 10000000000. A
// very large one gives 0, not an error.
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyDivided,
                         ::testing::Values(ScaleCase{1000000, 3.0, 333333},
                                           ScaleCase{-2000000, 3.0, -666667},
                                           ScaleCase{10000, 8.0, 1250},
                                           ScaleCase{1, 2.0, 0},          // 0.00005 -> even
                                           ScaleCase{3, 2.0, 2},          // 0.00015 -> even
                                           ScaleCase{100000, 1e-5, 10000000000},
                                           ScaleCase{10000, 0.3, 33333},  // by the decimal 0.3
                                           ScaleCase{10000, 1e30, 0},
                                           ScaleCase{10000, -4.0, -2500}));

// A plain test under the name of the parameterized fixture. GoogleTest lists the parameterized
// cases as Cases/CurrencyDivided, so the two suites stay separate.
TEST(CurrencyDivided, raisesElevenForZeroDivisor)
{
    EXPECT_EQ(errorNumberOf([] { (void)Currency::fromLong(1).divided(0.0); }), 11);
}

TEST(CurrencyRounded, roundsHalfToEvenAtTheGivenDecimals)
{
    // At 2 decimals the rounding step is 100 units: 12350 is 123.5 steps and goes up to 124, while
    // 12450 is 124.5 steps and goes down to the same 124. The smallest amount can be rounded here
    // because its last two digits, 08, round towards zero.
    const struct {
        qint64 raw;
        int decimals;
        qint64 expectedRaw;
    } cases[] = {
        {12345, 2, 12300}, {12350, 2, 12400}, {12450, 2, 12400}, {-12350, 2, -12400},
        {25000, 0, 20000}, {35000, 0, 40000}, {-25000, 0, -20000}, {12345, 4, 12345},
        {12345, 3, 12340}, {12355, 3, 12360}, {std::numeric_limits<qint64>::min(), 2, -9223372036854775800},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(raw(c.raw).rounded(c.decimals).raw(), c.expectedRaw) << c.raw << " to " << c.decimals;
        Currency inPlace = raw(c.raw);
        // Rounding in place has to agree with the copy that rounded returns.
        inPlace.roundInPlace(c.decimals);
        EXPECT_EQ(inPlace.raw(), c.expectedRaw);
    }
    EXPECT_EQ(errorNumberOf([] { (void)raw(1).rounded(-1); }), 5);
}

// ---- text ---------------------------------------------------------------------------------------

struct ParseCase {
    const char *text;
    // Not looked at when an error is expected.
    qint64 expectedRaw;
    long error;
};

class CurrencyParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CurrencyParse, readsNumberTextExactly)
{
    const ParseCase c = GetParam();
    qint64 result = 0;
    // The assignment is inside the guarded call, so refused text leaves result at 0, which the
    // check below then skips.
    EXPECT_EQ(errorNumberOf([&] { result = Currency::parse(QString::fromUtf8(c.text)).raw(); }), c.error)
        << '"' << c.text << '"';
    if (c.error == 0) {
        EXPECT_EQ(result, c.expectedRaw) << '"' << c.text << '"';
    }
}

// Commas are accepted only between full groups of three digits, so "1,23", "1234,567" and
// "1,234,56" raise 13. Parentheses already mean a negative amount, and a sign inside them is
// refused. A well-formed number that is too large raises 6 instead: 922337203685477.5808 is one
// unit too many, but with a minus sign it is the smallest amount and reads exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyParse,
    ::testing::Values(ParseCase{"1234", 12340000, 0}, ParseCase{"-1,234.5678", -12345678, 0},
                      ParseCase{"(12.30)", -123000, 0}, ParseCase{" 12.5 ", 125000, 0},
                      ParseCase{"+.5", 5000, 0}, ParseCase{"1e3", 10000000, 0},
                      ParseCase{"0.00005", 0, 0}, ParseCase{"0.00015", 2, 0}, ParseCase{"1.00015", 10002, 0},
                      ParseCase{"922337203685477.5807", std::numeric_limits<qint64>::max(), 0},
                      ParseCase{"-922337203685477.5808", std::numeric_limits<qint64>::min(), 0},
                      ParseCase{"922337203685477.5808", 0, 6}, ParseCase{"1e20", 0, 6},
                      ParseCase{"$1.00", 0, 13}, ParseCase{"", 0, 13}, ParseCase{"abc", 0, 13},
                      ParseCase{"1.2.3", 0, 13}, ParseCase{",5", 0, 13}, ParseCase{"1,,2", 0, 13},
                      ParseCase{"1,23", 0, 13}, ParseCase{"1234,567", 0, 13}, ParseCase{"1,234,56", 0, 13},
                      ParseCase{"1,234,", 0, 13}, ParseCase{"12,345,678.5", 123456785000, 0},
                      ParseCase{"12-", 0, 13}, ParseCase{"1e", 0, 13}, ParseCase{"- 1", 0, 13},
                      ParseCase{"(-1)", 0, 13}, ParseCase{"1 000", 0, 13}));

TEST(CurrencyText, toStringIsShortestWithoutGrouping)
{
    const struct {
        qint64 raw;
        const char *expected;
    } cases[] = {
        {0, "0"}, {-1, "-0.0001"}, {12345000, "1234.5"}, {10000, "1"}, {-10000000, "-1000"},
        {std::numeric_limits<qint64>::min(), "-922337203685477.5808"},
        {std::numeric_limits<qint64>::max(), "922337203685477.5807"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(raw(c.raw).toString(), QString::fromLatin1(c.expected));
        // The text carries all four decimals when they are needed, so reading it back gives the
        // same count, even at both ends of the range.
        EXPECT_EQ(Currency::parse(raw(c.raw).toString()).raw(), c.raw) << "reads back";
    }
}

// The shown text rounds a half away from zero, as the reports write their figures; the amount
// rounded so (roundedAsShown) is the one the text shows.
TEST(CurrencyText, formatRoundsHalfAwayFromZeroAndGroups)
{
    // 250 units are 0.025 and show as 0.03, where rounding to even would give 0.02. A carry can
    // add a digit and a comma: 999.995 becomes 1,000.00. Decimals beyond the four that are kept
    // are filled with zeros. The text may even show a number that no Currency can hold, as the
    // last row does with 922337203685478.
    const struct {
        qint64 raw;
        int decimals;
        bool grouping;
        const char *expected;
    } cases[] = {
        {12345678, 2, true, "1,234.57"},
        {-12345678, 2, true, "-1,234.57"},
        {12345678, 2, false, "1234.57"},
        {150, 2, true, "0.02"},      // 0.015 -> away from zero
        {250, 2, true, "0.03"},      // 0.025 -> away from zero
        {-250, 2, true, "-0.03"},
        {-49, 2, true, "0.00"},      // rounds to zero: no minus sign
        {-50, 2, true, "-0.01"},
        {9999950, 2, true, "1,000.00"},
        {12345, 0, true, "1"},
        {15000, 0, true, "2"},
        {15000, 6, true, "1.500000"},
        {10000000000, 2, true, "1,000,000.00"},
        {std::numeric_limits<qint64>::min(), 2, true, "-922,337,203,685,477.58"},
        {std::numeric_limits<qint64>::max(), 0, false, "922337203685478"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(raw(c.raw).format(c.decimals, c.grouping), QString::fromLatin1(c.expected))
            << c.raw << " with " << c.decimals;
        // The amount itself is rounded here and must stay in range, which the largest one at 0
        // decimals would not.
        if (c.decimals <= 4 && c.raw != std::numeric_limits<qint64>::min() &&
            c.raw != std::numeric_limits<qint64>::max()) {
            // Formatting the rounded amount must give the same text again, so a figure that is
            // stored rounded and one that is only shown rounded agree.
            EXPECT_EQ(raw(c.raw).roundedAsShown(c.decimals).format(c.decimals, c.grouping),
                      QString::fromLatin1(c.expected))
                << c.raw << " rounded to " << c.decimals;
        }
    }
}

TEST(CurrencyText, toDoubleIsTheNearestDouble)
{
    // The comparison is exact and allows no tolerance. Near the limits neighbouring doubles are
    // 0.125 apart, so the result cannot equal the amount and has to be the same nearest double
    // that the compiler picks for the literal.
    EXPECT_EQ(raw(12345).toDouble(), 1.2345);
    EXPECT_EQ(raw(-1).toDouble(), -0.0001);
    EXPECT_EQ(Currency::max().toDouble(), 922337203685477.5807);
    EXPECT_EQ(Currency::min().toDouble(), -922337203685477.5808);
}

}  // namespace
