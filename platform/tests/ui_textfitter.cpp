// Tests of the column fitter: it answers as measuring every text whole would, while measuring
// each different text (or amount shape) at most once and sparing texts that surely fit.
#include "ui/textfitter.h"
#include "ui/textmeasurer.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Every character 100 twips wide but "W" (300) and, in the uneven font, "1" (150). Whole texts
// (more than one character) are counted.
class TextFitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextMeasurer::setForTests([this](const QString &text, const QFont &) {
            if (text.size() > 1)
                measured << text;
            double width = 0;
            for (const QChar c : text)
                width += c == QLatin1Char('W') ? 300 : c == QLatin1Char('1') && unevenDigits ? 150 : 100;
            return width;
        });
    }
    void TearDown() override { TextMeasurer::reset(); }

    TextFitter fitter(double width, bool byShape)
    {
        return TextFitter(QFont(), width, byShape, [this](const QString &text, const QFont &, double) {
            ++cuts;
            return QStringLiteral("cut:") + text;
        });
    }

    QStringList measured;
    int cuts = 0;
    bool unevenDigits = false;
};

TEST_F(TextFitterTest, keepsWhatFitsWithItsMarginAndCutsTheRest)
{
    struct Case {
        const char *text;
        const char *shown;
    };
    // 1,000 twips: eight characters and the two blanks fit exactly.
    const Case cases[] = {
        {"", ""},
        {"abcdefgh", "abcdefgh"},
        {"abcdefghi", "cut:abcdefghi"},
        {"abcdeW", "abcdeW"},
        {"abcdefW", "cut:abcdefW"},
        {"абвгдежз", "абвгдежз"},
        {"абвгдежзи", "cut:абвгдежзи"},
    };
    TextFitter f = fitter(1000, false);
    for (const Case &c : cases)
        EXPECT_EQ(f.fit(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

TEST_F(TextFitterTest, measuresWholeOnlyTextsNearTheWidthOrOfOtherScripts)
{
    TextFitter f = fitter(2000, false);
    for (const char *text : {"abc", "Wxyz", "abc", "abcdefghijklmnopq", "abcdefghijklmnopq", "абв"})
        f.fit(QString::fromUtf8(text));
    // The short Latin texts fit by their characters' widths; the near one and the Cyrillic one
    // are measured once each, with their margin.
    EXPECT_EQ(measured, QStringList({QStringLiteral("abcdefghijklmnopq  "), QStringLiteral("абв  ")}));
}

TEST_F(TextFitterTest, cutsEachDifferentTextOnce)
{
    TextFitter f = fitter(500, false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.fit(QStringLiteral("abcdefgh")), QStringLiteral("cut:abcdefgh"));
        EXPECT_EQ(f.fit(QStringLiteral("stuvwxyz")), QStringLiteral("cut:stuvwxyz"));
    }
    EXPECT_EQ(cuts, 2);
}

TEST_F(TextFitterTest, amountsOfOneShapeShareAMeasureWhereDigitsAreEquallyWide)
{
    for (const bool uneven : {false, true}) {
        unevenDigits = uneven;
        TextFitter f = fitter(1000, true);
        measured.clear();
        EXPECT_EQ(f.fit(QStringLiteral("2,345.67")), QStringLiteral("2,345.67"));
        EXPECT_EQ(f.fit(QStringLiteral("9,876.54")), QStringLiteral("9,876.54"));
        EXPECT_EQ(f.fit(QStringLiteral("-9,876.54")), QStringLiteral("cut:-9,876.54"));
        // Even digits: one measure of each shape (besides the font's check of its digits).
        // Uneven: each amount on its own.
        measured.removeAll(QStringLiteral("0123456789"));
        measured.removeAll(QStringLiteral("0000000000"));
        if (uneven)
            EXPECT_EQ(measured, QStringList({QStringLiteral("2,345.67  "), QStringLiteral("9,876.54  "),
                                             QStringLiteral("-9,876.54  ")}));
        else
            EXPECT_EQ(measured, QStringList({QStringLiteral("0,000.00  "), QStringLiteral("-0,000.00  ")}));
    }
}

}  // namespace
