/*
 * Checks that a CurrencySum stays exact when its total passes the qint64 range of a single
 * Currency. Cases build their sums from raw ten-thousandths, mostly through sumOf, and then ask
 * value() for a Currency, which is there only while the total fits. The cases that matter sit at
 * the two ends of the range and one ten-thousandth past them.
 */
#include "variant/currencysum.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <optional>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// The sum of amounts given as ten-thousandths, added in order.
CurrencySum sumOf(std::initializer_list<qint64> amounts)
{
    CurrencySum sum;
    for (const qint64 amount : amounts)
        sum += Currency::fromRaw(amount);
    return sum;
}

struct RangeCase {
    const char *what;
    CurrencySum sum;
    std::optional<qint64> expected;   // the sum's ten-thousandths, nothing beyond the range
};

TEST(CurrencySum, fitsTheCurrencyRangeUpToBothEndsExactly)
{
    // The running total may leave the range as long as it ends inside it: kMax + kMax - kMax gives
    // kMax. For the products, kMax / 12 is 768614336404564650 with 7 left over, so twelve parts
    // plus 7 make kMax exactly.
    const RangeCase cases[] = {
        {"the largest amount", sumOf({kMax}), kMax},
        {"the largest amount in two parts", sumOf({kMax - 5, 5}), kMax},
        {"a ten-thousandth past it", sumOf({kMax, 1}), std::nullopt},
        {"the smallest amount", sumOf({kMin}), kMin},
        {"the smallest amount in two parts", sumOf({kMin + 5, -5}), kMin},
        {"a ten-thousandth below it", sumOf({kMin, -1}), std::nullopt},
        {"back within the range", sumOf({kMax, kMax, -kMax}), kMax},
        {"twelve largest amounts", CurrencySum(Currency::fromRaw(kMax / 12)).times(12) + Currency::fromRaw(kMax % 12),
         kMax},
        {"thirteen of them", CurrencySum(Currency::fromRaw(kMax / 12)).times(13), std::nullopt},
        {"nothing", CurrencySum(), 0},
    };
    for (const RangeCase &c : cases) {
        const std::optional<Currency> value = c.sum.value();
        // A mismatch ends the test here, so *c.expected below is read only when it holds a number.
        ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.what;
        if (value) {
            EXPECT_EQ(value->raw(), *c.expected) << c.what;
        }
    }
}

TEST(CurrencySum, magnitudeIsTheSizeWhateverTheSign)
{
    // The size of kMin is kMax + 1, which no Currency can hold, so it is compared as a sum.
    EXPECT_EQ(sumOf({kMin}).magnitude(), sumOf({kMax, 1}));
    EXPECT_EQ(sumOf({-25}).magnitude(), sumOf({25}));
    EXPECT_FALSE(sumOf({kMin}).magnitude().value().has_value());
    EXPECT_TRUE(sumOf({-1}).isNegative());
    EXPECT_FALSE(sumOf({-1}).magnitude().isNegative());
}

}  // namespace
