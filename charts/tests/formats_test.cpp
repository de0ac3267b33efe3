// Report captions, number texts, frequency wording and text lengths.
#include "clsqdcr.h"
#include "qdcrrows.h"
#include "qdfenums.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Holds one clsQdcr with US formats for each test; the tests for other locales switch the default
// locale themselves and rely on TearDown to undo it.
class FormatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        cr.objQdf().SetQdfDateFormat(QStringLiteral("M/d/yyyy"));
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process, so it is put back for the tests that
        // run afterwards.
        QLocale::setDefault(savedLocale);
        cr.objQdf().SetQdfDateFormat(QString());
    }

    // Fills the table row by row with indices from 1: cells {a, b, c, d} in a 2 by 2 table put a
    // and b in row 1. The list must hold at least rows times columns values, since the iterator is
    // not checked against its end.
    static QdcrValues table(int rows, int columns, std::initializer_list<double> cells)
    {
        QdcrValues values(rows, columns);
        auto cell = cells.begin();
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                values(r, c) = *cell++;
        return values;
    }

    // A default-constructed QLocale copies the default in force at that moment, which is before
    // SetUp changes it.
    QLocale savedLocale;
    clsQdcr cr;
};

// Lets gtest compare with plain literals and print readable text when a check fails.
std::string str(const QString &text)
{
    return text.toStdString();
}

TEST_F(FormatsTest, dateRangeCaptionNamesOnlyTheBoundedEnds)
{
    // These two dates mean an open end, so a range from one to the other has an empty caption.
    const QDate minDate = cr.objQdf().qdfMinDate();
    const QDate maxDate = cr.objQdf().qdfMaxDate();
    struct Case {
        QDate from, to;
        const char *caption;
    };
    const Case cases[] = {
        {minDate, maxDate, ""},
        {minDate, QDate(2024, 12, 31), "Up to 12/31/2024"},
        {QDate(2024, 1, 1), maxDate, "From 1/1/2024"},
        {QDate(2024, 1, 1), QDate(2024, 3, 31), "1/1/2024 through 3/31/2024"},
        // written in the order received
        {QDate(2024, 3, 31), QDate(2024, 1, 1), "3/31/2024 through 1/1/2024"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(cr.DateRangeText(c.from, c.to)), c.caption) << c.caption;
}

TEST_F(FormatsTest, numberArrayWritesEveryCellInTheLocalesSigns)
{
    QdcrTexts texts;
    // The texts start empty and take the size of the values. The last figure has no exact binary
    // form, yet it is expected to round as the decimal written here.
    cr.FormatNumberArray(table(1, 3, {-1234.567, 0, 1000000.005}), texts);
    // The sizes are asserted before the cells are read, so a wrong size ends the test instead of
    // leading to reads outside the table.
    ASSERT_EQ(texts.rows(), 1);
    ASSERT_EQ(texts.columns(), 3);
    EXPECT_EQ(str(texts(1, 1)), "-1,234.57");
    EXPECT_EQ(str(texts(1, 2)), "0.00");
    EXPECT_EQ(str(texts(1, 3)), "1,000,000.01");   // halves away from zero

    // The same object must follow the new default at its next call, and the same texts change
    // shape from 1 by 3 to 2 by 1.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    cr.FormatNumberArray(table(2, 1, {-1234.567, 12.5}), texts);
    ASSERT_EQ(texts.rows(), 2);
    ASSERT_EQ(texts.columns(), 1);
    EXPECT_EQ(str(texts(1, 1)), "-1.234,57");
    EXPECT_EQ(str(texts(2, 1)), "12,50");
}

// Empty values neither clear nor resize the target, so a caller that reuses its texts still finds
// the earlier contents in them.
TEST_F(FormatsTest, numberArrayOfNothingLeavesTheTextsAsTheyWere)
{
    QdcrTexts texts(1, 2);
    texts(1, 1) = QStringLiteral("kept");
    texts(1, 2) = QStringLiteral("too");
    cr.FormatNumberArray(QdcrValues(), texts);
    ASSERT_EQ(texts.columns(), 2);
    EXPECT_EQ(str(texts(1, 1)), "kept");
    EXPECT_EQ(str(texts(1, 2)), "too");
}

// Up to two or six decimals are written and trailing zeros dropped. When none remain the decimal
// sign must go too: 1.0000004 rounds to 1.000000 at six places and reads "1", not "1.".
TEST_F(FormatsTest, singleValuesDropTheDecimalSignOfWholeNumbers)
{
    EXPECT_EQ(str(cr.FormatNumber2(Currency::parse(QStringLiteral("1250")))), "1,250");
    EXPECT_EQ(str(cr.FormatNumber2(Currency::parse(QStringLiteral("1250.5")))), "1,250.5");
    EXPECT_EQ(str(cr.FormatNumber2(Currency::parse(QStringLiteral("0.004")))), "0");
    EXPECT_EQ(str(cr.FormatNumber2(Currency::parse(QStringLiteral("-0.125")))), "-0.13");
    EXPECT_EQ(str(cr.FormatNumber6(2.5)), "2.5");
    EXPECT_EQ(str(cr.FormatNumber6(1.0000004)), "1");
    EXPECT_EQ(str(cr.FormatNumber6(1234.1234567)), "1,234.123457");
}

// Here the sign to drop is a comma and the dot groups thousands, so code that looked for a dot
// would leave "1.250,".
TEST_F(FormatsTest, wholeNumberLosesTheDecimalCommaOfItsLocaleToo)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(str(cr.FormatNumber2(Currency::parse(QStringLiteral("1250")))), "1.250");
    EXPECT_EQ(str(cr.FormatNumber2(Currency::parse(QStringLiteral("1250.5")))), "1.250,5");
    EXPECT_EQ(str(cr.FormatNumber6(3.0)), "3");
}

// An amount to the cent as the reports write it, halves away from zero like the figures'
// texts, so that a total of such amounts adds what the rows show.
TEST_F(FormatsTest, shownAmountIsTheAmountAsItsTextReadsIt)
{
    // Rounding each row matters for totals: two rows of 0.005 each read 0.01, so their total must
    // be 0.02, not the 0.01 of the raw sum.
    for (const char *text : {"1805.0061", "0.005", "-0.005", "0.0049", "2.025", "-2.035", "380.0013", "12"}) {
        SCOPED_TRACE(text);
        const Currency amount = Currency::parse(QString::fromLatin1(text));
        QdcrValues value(1, 1);
        // The figure goes through a double, as the cells of a report do, while the shown amount is
        // worked out from the Currency itself; both must end in the same text.
        value(1, 1) = amount.toDouble();
        QdcrTexts written;
        cr.FormatNumberArray(value, written);
        const Currency shown = QdcrShownAmount(amount);
        // Rounding again must change nothing, which shows that no hidden fraction is left to build
        // up in a sum.
        EXPECT_EQ(shown, shown.rounded(2));
        EXPECT_EQ(cr.FormatAmount(shown, QStringLiteral("#,##0.00")), written(1, 1));
    }
}

// The count matters only for the daily, weekly, monthly and yearly types, and only above one: 0
// and -4 read like 1. The other types have fixed wording whatever the count, and a type outside
// the known ones gives an empty text.
TEST_F(FormatsTest, frequencyWordingFollowsTypeAndCount)
{
    struct Case {
        qint32 type, count;
        const char *text;
    };
    const Case cases[] = {
        {qdfFTOnlyOnce, 5, "Only Once"},          {qdfFTDaily, 1, "Daily"},
        {qdfFTDaily, 2, "Every 2 days"},          {qdfFTWeekly, 0, "Weekly"},
        {qdfFTWeekly, 3, "Every 3 weeks"},        {qdfFTBiweekly, 4, "Every other week"},
        {qdfFTSemimonthly, 1, "Twice a month"},   {qdfFTMonthly, 1, "Monthly"},
        {qdfFTMonthly, 3, "Every 3 months"},      {qdfFTMonthly, -4, "Monthly"},
        {qdfFTBimonthly, 2, "Every other month"}, {qdfFTQuarterly, 5, "Every three months"},
        {qdfFTSemiannually, 1, "Twice a year"},   {qdfFTAnnually, 1, "Yearly"},
        {qdfFTAnnually, 10, "Every 10 years"},    {qdfFTBiannually, 1, "Every other year"},
        {qdfFTEveryFourWeeks, 9, "Every four weeks"}, {qdfFTEveryFourMonths, 0, "Every four months"},
        {13, 2, ""},                              {-1, 2, ""},
        {qdfFTNone, 2, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(cr.FrequencyText(c.type, c.count)), c.text) << c.type << "/" << c.count;
}

// With several columns the second row is left out even when it is wider: 99,999,999,999.00 would
// take 17 characters, but the answer stays at 12.
TEST_F(FormatsTest, formattedLengthMeasuresTheFirstRowOrTheOnlyColumn)
{
    // Two columns: only row 1 counts ("1,234,567.00" is 12 characters, row 2 is ignored).
    EXPECT_EQ(cr.MaxFormattedLength(table(2, 2, {1, 1234567, 99999999999.0, 1}), QStringLiteral("ab")), 12);
    // One column: every row counts ("-99,999.00" is 10 characters).
    EXPECT_EQ(cr.MaxFormattedLength(table(3, 1, {1, -99999, 5}), QString()), 10);
    // The text wins when it is longer; an empty table leaves only the text.
    EXPECT_EQ(cr.MaxFormattedLength(table(1, 2, {1, 2}), QStringLiteral("a long heading")), 14);
    EXPECT_EQ(cr.MaxFormattedLength(QdcrValues(), QStringLiteral("abc")), 3);
    // Another pattern: "#,##0.##" writes 12.5 as "12.5".
    EXPECT_EQ(cr.MaxFormattedLength(table(1, 2, {12.5, 1}), QString(), QStringLiteral("#,##0.##")), 4);
}

// Leading spaces count, so an indented label measures its indent as well: 4 spaces and the 10
// characters of "Dining Out" make 14. Without labels only the text is measured.
TEST_F(FormatsTest, labelLengthIsTheLongestOfLabelsAndText)
{
    QdcrLabels labels(3);
    labels(1) = QStringLiteral("Food");
    labels(2) = QStringLiteral("    Dining Out");
    labels(3) = QStringLiteral("");
    EXPECT_EQ(cr.MaxLabelLength(labels, QStringLiteral("Car")), 14);
    EXPECT_EQ(cr.MaxLabelLength(labels, QStringLiteral("Expenses - Unassigned")), 21);
    EXPECT_EQ(cr.MaxLabelLength(QdcrLabels(), QStringLiteral("abc")), 3);
}

TEST_F(FormatsTest, lenByteCountsHanCharactersTwice)
{
    // The first Han literal is split before its "a" because a hex escape takes in every hex digit
    // that follows, and "a" is one.
    const struct {
        const char *text;
        qint32 length;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xE5\xB7\xA5\xE8\xB5\x84" "a", 5},        // two Han characters and a letter
        {"\xE5\xB7\xA5\xE8\xB5\x84\xE6\x94\xB6\xE5\x85\xA5", 8},
        {"a\xF0\x9F\x92\xB0", 2},                        // a and one coin sign, outside the basic plane
        {"\xF0\xA0\x80\x80", 2},                         // a Han character outside the basic plane
        {"\xE3\x81\x82\xEF\xBC\x8C", 2},               // kana and full-width comma count one each
    };
    // A character outside the basic plane is two units in a QString, so counting units would give
    // 3 for the letter with the coin sign; the expected 2 needs the pair read as one character.
    for (const auto &c : cases)
        EXPECT_EQ(clsQdcr::LenByte(QString::fromUtf8(c.text)), c.length) << c.text;
}

}  // namespace
