// Typed amounts: the forms people type read in their regional marks; exponent forms, parentheses
// and stray marks are no amount; an amount above the currency range is told apart from no amount.
#include "variant/amounttext.h"

#include <gtest/gtest.h>

namespace {

TEST(AmountTextTest, readsOnlyTheTypedForms)
{
    struct Case {
        const char *locale;
        const char *typed;
        const char *amount;   // nullptr: no amount
    };
    const Case cases[] = {
        {"en_US", " 1,234.5 ", "1234.5"},
        {"en_US", "-0.00015", "-0.0002"},
        {"en_US", "+7", "7"},
        {"en_US", "922337203685477.5807", "922337203685477.5807"},
        {"en_US", "1e9", nullptr},
        {"en_US", "1E3", nullptr},
        {"en_US", "5e-1", nullptr},
        {"en_US", "(12.30)", nullptr},
        {"en_US", "1,23", nullptr},
        {"en_US", "", nullptr},
        {"en_US", "922337203685477.5808", nullptr},
        {"de_DE", "1.234,5", "1234.5"},
        {"de_DE", "1,5e3", nullptr},
        {"de_DE", "1234.5", nullptr},
        // A "." or "," that is no mark of the locale is no amount, never read as an invariant mark.
        {"fr_FR", "1,5", "1.5"},
        {"fr_FR", "1.5", nullptr},
        {"fr_FR", "1.234,5", nullptr},
        {"de_CH", "1.5", "1.5"},
        {"de_CH", "1,234", nullptr},
    };
    for (const Case &c : cases) {
        const std::optional<Currency> read =
            AmountText::read(QString::fromLatin1(c.typed), QLocale(QString::fromLatin1(c.locale)));
        if (!c.amount) {
            EXPECT_FALSE(read.has_value()) << c.locale << " '" << c.typed << "'";
            continue;
        }
        ASSERT_TRUE(read.has_value()) << c.locale << " '" << c.typed << "'";
        EXPECT_EQ(*read, Currency::parse(QString::fromLatin1(c.amount))) << c.locale << " '" << c.typed << "'";
    }
}

TEST(AmountTextTest, aboveRangeOnlyForTypedAmountsAboveTheLargest)
{
    const QLocale english(QStringLiteral("en_US"));
    EXPECT_TRUE(AmountText::aboveRange(QStringLiteral("922337203685477.5808"), english));
    EXPECT_TRUE(AmountText::aboveRange(QStringLiteral("1,000,000,000,000,000"), english));
    EXPECT_FALSE(AmountText::aboveRange(QStringLiteral("922337203685477.5807"), english));
    EXPECT_FALSE(AmountText::aboveRange(QStringLiteral("-1,000,000,000,000,000"), english));
    EXPECT_FALSE(AmountText::aboveRange(QStringLiteral("1e20"), english));
}

}  // namespace
