// The date and text utilities of clsQdf: the shared date format, reading typed dates, SQL date
// literals, captions cut to a width and the digit test.
#include "clsqdf.h"

#include "ui/textmeasurer.h"
#include "variant/cwlerror.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Dates and texts as std::string, so that a failing comparison shows both values.
std::string iso(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate).toStdString() : std::string("(null date)");
}

std::string str(const QString &text)
{
    return text.toStdString();
}

// The number that call raises, 0 when it raises nothing.
long errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const CwlError &error) {
        return error.number();
    }
    return 0;
}

// The date format is one value for the whole process: every test leaves it empty again.
class DateFormatTest : public ::testing::Test {
protected:
    void TearDown() override { clsQdf().SetQdfDateFormat(QString()); }
};

TEST(DateBoundsTest, areFirstOfYear100AndLastOfYear9999InEveryObject)
{
    const clsQdf one;
    const clsQdf other;
    EXPECT_EQ(iso(QDate(100, 1, 1)), iso(one.qdfMinDate()));
    EXPECT_EQ(iso(QDate(9999, 12, 31)), iso(one.qdfMaxDate()));
    EXPECT_EQ(iso(one.qdfMinDate()), iso(other.qdfMinDate()));
    EXPECT_EQ(iso(one.qdfMaxDate()), iso(other.qdfMaxDate()));
}

// ---- FormatDate ----

TEST_F(DateFormatTest, formatSetOnOneObjectServesEveryObjectAlsoThoseCreatedBefore)
{
    const clsQdf before;
    clsQdf setter;
    setter.SetQdfDateFormat(QStringLiteral("M/d/yyyy"));
    const clsQdf after;

    const Variant date(QDate(2004, 1, 5));
    EXPECT_EQ("1/5/2004", str(before.FormatDate(date)));
    EXPECT_EQ("1/5/2004", str(setter.FormatDate(date)));
    EXPECT_EQ("1/5/2004", str(after.FormatDate(date)));

    clsQdf().SetQdfDateFormat(QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ("2004-01-05", str(before.FormatDate(date)));
}

TEST_F(DateFormatTest, formatsDatesWithTheSharedFormat)
{
    struct Case {
        const char *format;
        QDate date;
        const char *expected;
    };
    const Case cases[] = {
        {"M/d/yyyy", QDate(2004, 11, 23), "11/23/2004"},
        {"MM/dd/yyyy", QDate(2004, 1, 5), "01/05/2004"},
        {"yyyy-mm-dd", QDate(2004, 1, 5), "2004-01-05"},
        {"d.m.yy", QDate(9999, 12, 31), "31.12.99"},
        // Week-based characters: Sunday is day 1 and the week of 1 January is week 1
        // (1 January 2004 was a Thursday, so Sunday 4 January starts week 2).
        {"w ww", QDate(2004, 1, 4), "1 2"},
        {"w ww", QDate(2004, 1, 3), "7 1"},
    };
    clsQdf qdf;
    for (const Case &c : cases) {
        qdf.SetQdfDateFormat(QString::fromLatin1(c.format));
        EXPECT_EQ(c.expected, str(qdf.FormatDate(Variant(c.date)))) << c.format;
    }
}

TEST_F(DateFormatTest, formatsTextThatReadsAsDateAndLeavesOtherValuesAsTheyAre)
{
    clsQdf qdf;
    qdf.SetQdfDateFormat(QStringLiteral("M/d/yyyy"));
    EXPECT_EQ("1/5/2004", str(qdf.FormatDate(Variant(QStringLiteral("2004-01-05")))));
    EXPECT_EQ("no date", str(qdf.FormatDate(Variant(QStringLiteral("no date")))));
    EXPECT_EQ("", str(qdf.FormatDate(Variant::null())));
    EXPECT_EQ("", str(qdf.FormatDate(Variant())));
}

// ---- ConvertToDate ----

struct ConvertCase {
    const char *format;
    const char *text;
    QDate expected;     // when no error
    long error;         // 0: reads as expected
};

void PrintTo(const ConvertCase &c, std::ostream *os)
{
    *os << '"' << c.format << "\" \"" << c.text << '"';
}

class ConvertToDateTest : public DateFormatTest, public ::testing::WithParamInterface<ConvertCase> {};

TEST_P(ConvertToDateTest, readsTypedDateOrRaises)
{
    const ConvertCase &c = GetParam();
    clsQdf qdf;
    qdf.SetQdfDateFormat(QString::fromLatin1(c.format));
    QDate read;
    const long error = errorOf([&] { read = qdf.ConvertToDate(QString::fromUtf8(c.text)); });
    EXPECT_EQ(c.error, error);
    if (c.error == 0) {
        EXPECT_EQ(iso(c.expected), iso(read));
    }
}

INSTANTIATE_TEST_SUITE_P(MonthDayYear, ConvertToDateTest, ::testing::Values(
    ConvertCase{"M/d/yyyy", "12/31/2004", QDate(2004, 12, 31), 0},
    ConvertCase{"M/d/yyyy", "01/05/2004", QDate(2004, 1, 5), 0},
    ConvertCase{"m/d/yyyy", "1-5-04", QDate(2004, 1, 5), 0},
    ConvertCase{"MM/DD/YYYY", "1.5.2004", QDate(2004, 1, 5), 0},
    // any one character other than a digit separates
    ConvertCase{"mm/dd/yyyy", "1x5 2004", QDate(2004, 1, 5), 0},
    // two-digit years: 0..29 are 2000..2029, 30..99 are 1930..1999
    ConvertCase{"M/d/yyyy", "1/5/0", QDate(2000, 1, 5), 0},
    ConvertCase{"M/d/yyyy", "1/5/29", QDate(2029, 1, 5), 0},
    ConvertCase{"M/d/yyyy", "1/5/30", QDate(1930, 1, 5), 0},
    ConvertCase{"M/d/yyyy", "1/5/99", QDate(1999, 1, 5), 0},
    ConvertCase{"M/d/yyyy", "1/5/100", QDate(100, 1, 5), 0},
    // months and days out of range carry into the neighbouring months and years
    ConvertCase{"M/d/yyyy", "13/1/2004", QDate(2005, 1, 1), 0},
    ConvertCase{"M/d/yyyy", "3/0/2004", QDate(2004, 2, 29), 0},
    ConvertCase{"M/d/yyyy", "0/1/2004", QDate(2003, 12, 1), 0},
    ConvertCase{"M/d/yyyy", "1/32767/2004", QDate(2004, 1, 1).addDays(32766), 0},
    // whatever follows the year is ignored
    ConvertCase{"M/d/yyyy", "1/5/2004 and more", QDate(2004, 1, 5), 0},
    ConvertCase{"M/d/yyyy", "1/5/20041", QDate(), 5},
    // the valid range
    ConvertCase{"M/d/yyyy", "12/31/9999", QDate(9999, 12, 31), 0},
    ConvertCase{"M/d/yyyy", "1/1/10000", QDate(), 5},
    ConvertCase{"M/d/yyyy", "12/32/9999", QDate(), 5},
    // a missing field is a type mismatch, a field above 32767 an overflow
    ConvertCase{"M/d/yyyy", "1//2004", QDate(), 13},
    ConvertCase{"M/d/yyyy", "/1/2004", QDate(), 13},
    ConvertCase{"M/d/yyyy", "1/5", QDate(), 13},
    ConvertCase{"M/d/yyyy", "1/5/", QDate(), 13},
    ConvertCase{"M/d/yyyy", "", QDate(), 13},
    ConvertCase{"M/d/yyyy", " 1/5/2004", QDate(), 13},
    ConvertCase{"M/d/yyyy", "40000/1/2004", QDate(), 6},
    ConvertCase{"M/d/yyyy", "1/32768/2004", QDate(), 6},
    ConvertCase{"M/d/yyyy", "1/5/99999999999999999999", QDate(), 6},
    // the first field is checked first
    ConvertCase{"M/d/yyyy", "40000//2004", QDate(), 6}));

INSTANTIATE_TEST_SUITE_P(YearMonthDay, ConvertToDateTest, ::testing::Values(
    ConvertCase{"yyyy-mm-dd", "2004-1-5", QDate(2004, 1, 5), 0},
    ConvertCase{"yyyy-mm-dd", "2004/01/05", QDate(2004, 1, 5), 0},
    ConvertCase{"YYYY-M-D", "2004-01-05", QDate(2004, 1, 5), 0},
    ConvertCase{"yyyy-m-d", "04-13-1", QDate(2005, 1, 1), 0},
    ConvertCase{"yyyy-mm-dd", "2004-01", QDate(), 13},
    ConvertCase{"yyyy-mm-dd", "2004-40000-1", QDate(), 6}));

// Every other format, the named ones and the empty one included, reads through the regional
// conversion: ISO text that the field rule would read as month 2004 of year 5 reads correctly.
INSTANTIATE_TEST_SUITE_P(Regional, ConvertToDateTest, ::testing::Values(
    ConvertCase{"", "2004-01-05", QDate(2004, 1, 5), 0},
    ConvertCase{"Short Date", "2004-01-05", QDate(2004, 1, 5), 0},
    ConvertCase{"d.m.yyyy", "2004-01-05", QDate(2004, 1, 5), 0},
    ConvertCase{"m/d/yy", "2004-01-05", QDate(2004, 1, 5), 0},
    ConvertCase{"", "no date", QDate(), 13},
    ConvertCase{"Short Date", "", QDate(), 13}));

// ---- DateStr ----

TEST(DateStrTest, writesSqlDateLiteralWithoutLeadingZeros)
{
    struct Case {
        QDate date;
        const char *expected;
    };
    const Case cases[] = {
        {QDate(2004, 1, 5), "#1/5/2004#"},
        {QDate(2004, 11, 23), "#11/23/2004#"},
        {QDate(9999, 12, 31), "#12/31/9999#"},
        {QDate(100, 1, 1), "#1/1/100#"},
    };
    const clsQdf qdf;
    for (const Case &c : cases) {
        const Variant literal = qdf.DateStr(c.date);
        EXPECT_EQ(VarType::String, literal.type()) << iso(c.date);
        EXPECT_EQ(c.expected, str(literal.toString())) << iso(c.date);
    }
}

TEST(DateStrTest, refusesNullDateAndDatesOutsideValidRange)
{
    // A literal of year 99 would be read back through the two-digit window as 1999.
    const clsQdf qdf;
    EXPECT_EQ(VbErr::InvalidUseOfNull, errorOf([&] { qdf.DateStr(QDate()); }));
    EXPECT_EQ(VbErr::Overflow, errorOf([&] { qdf.DateStr(QDate(99, 12, 31)); }));
    EXPECT_EQ(VbErr::Overflow, errorOf([&] { qdf.DateStr(QDate(10000, 1, 1)); }));
}

// ---- LimitedStr ----

// Every character (code point) is ten twips per point of the font's size wide: 100 twips at
// 10 points, so a width of 1000 twips holds ten characters.
class LimitedStrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextMeasurer::setForTests([](const QString &text, const QFont &font) {
            return double(text.toUcs4().size()) * font.pointSizeF() * 10.0;
        });
        font.setPointSize(10);
    }
    void TearDown() override { TextMeasurer::reset(); }

    QFont font;
    clsQdf qdf;
};

struct LimitCase {
    const char *text;
    double width;
    bool safety;
    int depth;
    bool colon;
    bool points;
    const char *expected;
};

TEST_F(LimitedStrTest, cutsToWidthWithReserveSuspensionPointsAndColon)
{
    const LimitCase cases[] = {
        // empty text stays empty, whatever the width
        {"", 0, true, 1, true, true, ""},
        {"", 1000, true, 1, true, true, ""},
        // the text fits with its reserve of blanks: unchanged, a colon appended when asked
        {"abcdefg", 1000, true, 2, false, true, "abcdefg"},
        {"abcdefghi", 1000, true, 1, false, true, "abcdefghi"},
        {"abcdefghij", 1000, false, 1, false, true, "abcdefghij"},
        {"abcdefghij", 1000, true, 0, false, true, "abcdefghij"},
        {"Name", 1000, true, 1, true, true, "Name:"},
        {"abcdefgh", 1000, true, 1, true, true, "abcdefgh:"},
        // cut: room for the points and the reserve
        {"abcdefghijklmnopqrst", 1000, true, 2, false, true, "abcde..."},
        {"abcdefghij", 1000, true, 1, false, true, "abcdef..."},
        {"abcdefghijklmnopqrst", 1000, false, 1, false, true, "abcdefg..."},
        {"abcdefghijklmnopqrst", 1000, true, 1, true, true, "abcde...:"},
        {"abcdefghi", 1000, true, 1, true, true, "abcde...:"},
        // cut without points
        {"abcdefghijklmnopqrst", 1000, false, 1, false, false, "abcdefghij"},
        {"abcdefghijklmnopqrst", 1000, false, 1, true, false, "abcdefghi:"},
        {"abcdefghijklmnopqrst", 1000, true, 3, false, false, "abcdefg"},
        // the safety depth counts only with blnSafety
        {"abcdefghijklmnopqrst", 1000, false, -1, false, false, "abcdefghij"},
        // fallback: one character does not fit with the reserve and the points, so as much
        // as fits on its own, without points or colon
        {"abcdefghijklmnopqrst", 300, true, 2, false, true, "abc"},
        {"abcdefghijklmnopqrst", 200, true, 2, false, true, "ab"},
        {"abcdefghijklmnopqrst", 200, false, 1, true, true, "ab"},
        {"abcdefghijklmnopqrst", 400, true, 1, true, true, "abcd"},
        {"abc", 300, true, 1, true, true, "abc"},
        // not even one character fits
        {"abc", 99, false, 1, false, false, ""},
        {"abc", 0, true, 1, true, true, ""},
    };
    for (const LimitCase &c : cases) {
        EXPECT_EQ(c.expected, str(qdf.LimitedStr(QString::fromLatin1(c.text), font, c.width, c.safety, c.depth,
                                                 c.colon, c.points)))
            << '"' << c.text << "\" width " << c.width << " safety " << c.safety << " depth " << c.depth
            << " colon " << c.colon << " points " << c.points;
    }
}

TEST_F(LimitedStrTest, defaultsAreOneBlankOfReserveWithPointsAndNoColon)
{
    EXPECT_EQ("abcdef...", str(qdf.LimitedStr(QStringLiteral("abcdefghijklmnopqrst"), font, 1000)));
    EXPECT_EQ("abcdefghi", str(qdf.LimitedStr(QStringLiteral("abcdefghi"), font, 1000)));
}

TEST_F(LimitedStrTest, measuresInTheGivenFont)
{
    QFont large = font;
    large.setPointSize(20);
    EXPECT_EQ("abcde", str(qdf.LimitedStr(QStringLiteral("abcdefghij"), large, 1000, false, 1, false, false)));
    EXPECT_EQ("abcdefghij", str(qdf.LimitedStr(QStringLiteral("abcdefghij"), font, 1000, false, 1, false, false)));
}

TEST_F(LimitedStrTest, neverSplitsSurrogatePair)
{
    // Twelve characters outside the basic plane, two UTF-16 units each.
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QString::fromUcs4(U"\U0001F600");
    const QString cut = qdf.LimitedStr(text, font, 1000, false, 1, false, false);
    EXPECT_EQ(str(text.left(20)), str(cut));
    const QString pointed = qdf.LimitedStr(text, font, 1000, false, 1, false, true);
    EXPECT_EQ(str(text.left(14) + QStringLiteral("...")), str(pointed));
}

TEST_F(LimitedStrTest, refusesNegativeSafetyDepth)
{
    EXPECT_EQ(VbErr::InvalidProcedureCall, errorOf([&] { qdf.LimitedStr(QStringLiteral("abc"), font, 1000, true, -1); }));
}

// The real measurer, on the offscreen screen.
class RealTextMeasurerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "cwlf_tests";
            static char *argv[] = {name, nullptr};
            static QApplication app(argc, argv);
        }
    }
    void SetUp() override { TextMeasurer::reset(); }
};

TEST_F(RealTextMeasurerTest, givesFifteenTwipsPerPixelAt96Dpi)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(nullptr, screen);
    if (screen->logicalDotsPerInchX() != 96)
        GTEST_SKIP() << "screen is not at 96 dpi";
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    const QString text = QStringLiteral("Coinwell");
    EXPECT_DOUBLE_EQ(QFontMetricsF(font).horizontalAdvance(text) * 15.0, TextMeasurer::widthTwips(text, font));
    EXPECT_EQ(0.0, TextMeasurer::widthTwips(QString(), font));
}

TEST_F(RealTextMeasurerTest, resetRestoresRealMeasurementAndCutTextFits)
{
    TextMeasurer::setForTests([](const QString &, const QFont &) { return 1.0; });
    TextMeasurer::reset();

    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    const QString text = QStringLiteral("The household's savings account at the bank");
    const double width = TextMeasurer::widthTwips(text, font) / 2;
    ASSERT_GT(width, 300.0);

    const clsQdf qdf;
    const QString cut = qdf.LimitedStr(text, font, width);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("..."))) << str(cut);
    EXPECT_LE(TextMeasurer::widthTwips(cut + QLatin1Char(' '), font), width) << str(cut);
    EXPECT_EQ(str(text.left(cut.size() - 3)), str(cut.left(cut.size() - 3)));
}

// ---- IsDigit ----

TEST(IsDigitTest, isTrueForExactlyOneAsciiDigit)
{
    const clsQdf qdf;
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_TRUE(qdf.IsDigit(QString(QLatin1Char(c)))) << c;

    const QString notDigits[] = {
        QString(), QStringLiteral("77"), QStringLiteral("a"), QStringLiteral(" 7"), QStringLiteral("7 "),
        QStringLiteral("/"), QStringLiteral(":"), QString(QChar(0x0663)) /* Arabic-Indic three */,
        QString(QChar(0xFF17)) /* fullwidth seven */,
    };
    for (const QString &text : notDigits)
        EXPECT_FALSE(qdf.IsDigit(text)) << str(text);
}

}  // namespace
