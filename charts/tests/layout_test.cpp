// Report layout by text width: column widths, right alignment by spaces and rules, measured in
// the report font (here the fixed widths of FakeMeasurer: letters 90, digits 100, space 50,
// underscore 100).
#include "fakemeasurer.h"
#include "qdcrtestsupport.h"

#include "clsqdcr.h"
#include "qdcrwidthmemo.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class LayoutTest : public ::testing::Test {
protected:
    FakeMeasurer measurer;
    clsQdcr cr;
};

QdcrLabels labels(std::initializer_list<const char *> texts)
{
    QdcrLabels out(int(texts.size()));
    int i = 1;
    for (const char *text : texts)
        out(i++) = QString::fromLatin1(text);
    return out;
}

TEST_F(LayoutTest, columnWidthIsTheWidestOfCellsHeadingAndNonEmptyTotal)
{
    const QdcrLabels cells = labels({"ab", "12345", "x"});   // 180, 500, 90
    EXPECT_EQ(cr.MaxTextWidth(cells, QStringLiteral("Amount"), QString()), 540.0f);   // the heading
    EXPECT_EQ(cr.MaxTextWidth(cells, QStringLiteral("Sum"), QString()), 500.0f);      // a cell
    EXPECT_EQ(cr.MaxTextWidth(cells, QStringLiteral("Sum"), QStringLiteral("1234567")), 700.0f);   // the total
    EXPECT_EQ(cr.MaxTextWidth(QdcrLabels(), QStringLiteral("Sum"), QStringLiteral("12")), 270.0f);
    EXPECT_EQ(cr.MaxTextWidth(QdcrLabels(), QString(), QString()), 0.0f);

    QdcrTexts table(2, 2);
    table(1, 1) = QStringLiteral("1");
    table(2, 2) = QStringLiteral("1,000.00");   // 6 digits and two signs: 780
    EXPECT_EQ(cr.MaxTextWidth(table, QStringLiteral("Total"), QString()), 780.0f);
}

TEST_F(LayoutTest, padsFiguresToEndAtTheColumnWidth)
{
    struct Case {
        float width;
        const char *text;
        int spaces;
    };
    const Case cases[] = {
        {780, "1,000.00", 1},    // exactly as wide as its column: one space
        {780, "Total", 8},       // (780 - 450 + 49) / 50 = 7.58
        {780, "0.00", 9},        // (780 - 390 + 49) / 50 = 8.78
        {500, "12345", 1},
        {524, "12345", 1},       // (524 - 500 + 49) / 50 = 1.46
        {525, "12345", 1},       // 1.48
        {551, "12345", 2},       // 2.00
        {475, "12345", 0},       // 0.48: wider by half a space, unchanged
        {100, "", 3},            // (100 + 49) / 50 = 2.98
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        const QString padded = cr.PadLeftToWidth(c.width, QString::fromLatin1(c.text));
        EXPECT_EQ(padded.size() - qsizetype(strlen(c.text)), c.spaces);
        EXPECT_TRUE(padded.endsWith(QString::fromLatin1(c.text)));
    }
}

TEST_F(LayoutTest, countsRoundHalvesToEven)
{
    // (w - 500 + 49) / 50 = 2.5 at w = 576 gives 2; 3.5 at w = 626 gives 4.
    EXPECT_EQ(cr.PadLeftToWidth(576, QStringLiteral("12345")), QStringLiteral("  12345"));
    EXPECT_EQ(cr.PadLeftToWidth(626, QStringLiteral("12345")), QStringLiteral("    12345"));
    // (100 + w - 1) / 100 = 10.5 at w = 951 gives 10; 11.5 at w = 1051 gives 12.
    EXPECT_EQ(cr.MakeRuleLine(951).size(), 10);
    EXPECT_EQ(cr.MakeRuleLine(1051).size(), 12);
}

TEST_F(LayoutTest, ruleOfKUnderscoreWidthsHasKPlusOne)
{
    EXPECT_EQ(cr.MakeRuleLine(1000), QString(11, QLatin1Char('_')));
    EXPECT_EQ(cr.MakeRuleLine(0), QStringLiteral("_"));
    EXPECT_EQ(cr.MakeRuleLine(-48), QStringLiteral("_"));   // 0.51
    EXPECT_EQ(cr.MakeRuleLine(-49), QString());             // 0.5, to the even 0
    EXPECT_EQ(cr.MakeRuleLine(-51), QString());
}

// A display measures each text once; the next display measures afresh, in the font it has then.
TEST(LayoutWidthMemoTest, widthsHoldWhileTheMemoIsOpenAndAreMeasuredAfreshAfter)
{
    clsQdcr cr;
    const auto spaces = [&cr] { return cr.PadLeftToWidth(551, QStringLiteral("12345")).size() - 5; };
    std::optional<FakeMeasurer> measurer(std::in_place);   // a space 50 wide
    {
        const QdcrWidthMemo display;
        EXPECT_EQ(spaces(), 2);   // (551 - 500 + 49) / 50
        measurer.reset();
        measurer.emplace(25, 100);
        EXPECT_EQ(spaces(), 2);
        {
            const QdcrWidthMemo inner;   // serves the open memo, does not close it
        }
        EXPECT_EQ(spaces(), 2);
    }
    EXPECT_EQ(spaces(), 3);   // (551 - 500 + 24) / 25
}

TEST(LayoutZeroWidthTest, aSpaceOrUnderscoreOfNoWidthRaisesDivisionByZero)
{
    clsQdcr cr;
    {
        FakeMeasurer noSpace(0, 100);
        EXPECT_EQ(errorOf([&] { cr.PadLeftToWidth(780, QStringLiteral("12")); }), 11);
        EXPECT_EQ(cr.MakeRuleLine(100).size(), 2);
    }
    {
        FakeMeasurer noUnderscore(50, 0);
        EXPECT_EQ(errorOf([&] { cr.MakeRuleLine(100); }), 11);
    }
    {
        FakeMeasurer tinySpace(0.4, 100);   // a whole twip of nothing
        EXPECT_EQ(errorOf([&] { cr.PadLeftToWidth(780, QStringLiteral("12")); }), 11);
    }
}

}  // namespace
