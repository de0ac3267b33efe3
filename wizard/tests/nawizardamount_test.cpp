// The opening amount's text under several regional settings: every text the wizard shows reads
// back as the amount shown, typed forms read as a person means them, and the rest is refused.
#include "nawizardamount.h"

#include <gtest/gtest.h>

namespace {

// These settings differ in their separators: 1234.5 is shown as 1,234.50 under en_US and as
// 1.234,50 under de_DE.
const char *const kLocales[] = {"en_US", "de_DE", "fr_FR", "de_CH", "C"};

// Goes through Currency's own parser, so the expected amounts do not depend on the code under
// test; the text has a decimal point whatever the locale.
Currency money(const char *text)
{
    return Currency::parse(QString::fromLatin1(text));
}

TEST(NAWizardAmountTest, everyShownAmountReadsBackAsItself)
{
    // All have at most two decimals because format shows two: 0.125 would be shown as 0.13 and
    // read back as another amount.
    const Currency amounts[] = {money("0"), money("0.01"), money("-0.01"), money("999.99"), money("1000"),
                                money("-1234567.89"), money("922337203685477.57"), money("-922337203685477.58")};
    for (const char *name : kLocales) {
        const QLocale locale(QString::fromLatin1(name));
        for (const Currency amount : amounts) {
            const QString shown = NAWizardAmount::format(amount, locale);
            const std::optional<Currency> read = NAWizardAmount::parse(shown, locale);
            // Must come before *read, which is undefined on an empty optional.
            ASSERT_TRUE(read.has_value()) << name << " " << shown.toStdString();
            EXPECT_EQ(*read, amount) << name << " " << shown.toStdString();
        }
    }
}

TEST(NAWizardAmountTest, showsTwoDecimalsWithTheRegionalSeparators)
{
    struct Case {
        const char *locale;
        const char *amount;
        const char *shown;
    };
    // Halves go away from zero: 0.125 gives 0.13, where rounding half to even would give 0.12.
    // What rounds to zero loses its sign, so -0.004 is 0.00.
    const Case cases[] = {
        {"en_US", "1234.5", "1,234.50"}, {"en_US", "-0.004", "0.00"},   {"en_US", "0.125", "0.13"},
        {"en_US", "0.135", "0.14"},      {"de_DE", "1234.5", "1.234,50"}, {"de_DE", "-7", "-7,00"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NAWizardAmount::format(money(c.amount), QLocale(QString::fromLatin1(c.locale))).toStdString(),
                  c.shown)
            << c.locale << " " << c.amount;
    }
}

TEST(NAWizardAmountTest, readsTypedAmountsByTheRegionalSettings)
{
    struct Case {
        const char *locale;
        const char *typed;
        const char *amount;   // nullptr: refused
    };
    // Group separators may be left out, but where they stand they must split off threes: 1,000,000
    // passes and 1000,000 does not. Four decimals are kept, so -1,000.123456 becomes -1000.1235.
    const Case cases[] = {
        {"en_US", "12", "12"},
        {"en_US", " +12.5 ", "12.5"},
        {"en_US", ".5", "0.5"},
        {"en_US", "5.", "5"},
        {"en_US", "1,000,000", "1000000"},
        {"en_US", "-1,000.123456", "-1000.1235"},
        {"en_US", "1000,000", nullptr},
        {"en_US", ",100", nullptr},
        {"en_US", "100,", nullptr},
        {"en_US", "1 000", nullptr},
        {"en_US", "12abc", nullptr},
        {"en_US", "", nullptr},
        {"en_US", "-", nullptr},
        {"en_US", ".", nullptr},
        {"en_US", "1e3", nullptr},
        {"en_US", "\xef\xbc\x91", nullptr},   // a full-width digit
        {"en_US", "922337203685478", nullptr},
        {"de_DE", "1.234,5", "1234.5"},
        {"de_DE", "1234,5", "1234.5"},
        {"de_DE", "1234.5", nullptr},
        {"fr_FR", "1 234,5", "1234.5"},   // a plain blank for the no-break space
    };
    for (const Case &c : cases) {
        // Read as UTF-8 so that the three bytes of the full-width digit become one character.
        const std::optional<Currency> read =
            NAWizardAmount::parse(QString::fromUtf8(c.typed), QLocale(QString::fromLatin1(c.locale)));
        if (!c.amount) {
            EXPECT_FALSE(read.has_value()) << c.locale << " '" << c.typed << "'";
            continue;
        }
        ASSERT_TRUE(read.has_value()) << c.locale << " '" << c.typed << "'";
        EXPECT_EQ(*read, money(c.amount)) << c.locale << " '" << c.typed << "'";
    }
}

}  // namespace
