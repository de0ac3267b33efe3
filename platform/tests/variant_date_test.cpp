/*
 * Checks VbDate's date arithmetic, its formatting and its reading of text, mostly from tables of
 * cases. Calls that can fail run inside errorNumberOf, and an invalid QDate in a table means that
 * an error number is expected instead of a date: 5 for arithmetic, 13 for text. What depends on
 * the machine's region is compared with text built from the regional pattern. One test replaces
 * the source of the region and has to put it back, because that setting is shared by the whole
 * program.
 */
#include "variant/vbdate.h"
#include "variant_test_support.h"

#include <gtest/gtest.h>

namespace {

// ---- date serial and month arithmetic --------------------------------------------------------

struct SerialCase {
    int year, month, day;
    QDate expected;   // invalid: raises 5
};

class DateSerial : public ::testing::TestWithParam<SerialCase> {};

// Years 0 to 29 mean 2000 to 2029, years 30 to 99 mean 1930 to 1999, and from 100 on a year is
// taken as written. Months and days outside their usual range carry over into the neighbouring
// months and years.
TEST_P(DateSerial, windowsTwoDigitYearsAndRollsOver)
{
    const SerialCase c = GetParam();
    QDate result;
    // An error number of 0 stands for no error. When the call raises, the assignment never happens
    // and result keeps its invalid start value.
    const long error = errorNumberOf([&] { result = VbDate::dateSerial(c.year, c.month, c.day); });
    const std::string args = std::to_string(c.year) + "," + std::to_string(c.month) + "," + std::to_string(c.day);
    if (c.expected.isValid()) {
        EXPECT_EQ(error, 0) << args;
        EXPECT_EQ(result, c.expected) << args;
    } else {
        EXPECT_EQ(error, 5) << args;
    }
}

// The century is chosen before months carry over: 99,13,1 is month 13 of 1999 and so January 2000,
// not a date in year 100. Day 0 is the last day of the month before, so 2004,14,-30 goes to
// February 2005 and then back 31 days from the 1st, to January 1. The range applies to the final
// date, which is why 100,1,0 and 9999,12,32 raise 5. The cases with 2147483647 must raise 5 too,
// not wrap round to some date in range.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateSerial,
    ::testing::Values(SerialCase{2004, 1, 5, QDate(2004, 1, 5)}, SerialCase{4, 1, 5, QDate(2004, 1, 5)},
                      SerialCase{0, 1, 1, QDate(2000, 1, 1)}, SerialCase{29, 12, 31, QDate(2029, 12, 31)},
                      SerialCase{30, 1, 1, QDate(1930, 1, 1)}, SerialCase{99, 12, 31, QDate(1999, 12, 31)},
                      SerialCase{100, 1, 1, QDate(100, 1, 1)}, SerialCase{9999, 12, 31, QDate(9999, 12, 31)},
                      SerialCase{2004, 13, 1, QDate(2005, 1, 1)}, SerialCase{2004, 0, 1, QDate(2003, 12, 1)},
                      SerialCase{2004, -1, 1, QDate(2003, 11, 1)}, SerialCase{2004, 3, 0, QDate(2004, 2, 29)},
                      SerialCase{2003, 3, 0, QDate(2003, 2, 28)}, SerialCase{2004, 1, 32, QDate(2004, 2, 1)},
                      SerialCase{2004, 1, -1, QDate(2003, 12, 30)}, SerialCase{2004, 14, -30, QDate(2005, 1, 1)},
                      SerialCase{99, 13, 1, QDate(2000, 1, 1)}, SerialCase{2004, 1, 366, QDate(2004, 12, 31)},
                      SerialCase{100, 1, 0, QDate()}, SerialCase{9999, 12, 32, QDate()},
                      SerialCase{10000, 1, 1, QDate()}, SerialCase{-1, 1, 1, QDate()},
                      SerialCase{2004, 2147483647, 1, QDate()}, SerialCase{2004, 1, -2147483647, QDate()}));

// The month is moved first and the day is then cut to that month's length: May 31, 2004 plus 13
// months lands in June 2005 and becomes the 30th. Going back 25 months from January 2004 is two
// years and one month, so December 2001. A result outside the years 100 to 9999 raises 5.
TEST(AddMonths, keepsTheDayOrTakesTheLastDayOfAShorterMonth)
{
    const struct {
        QDate from;
        int months;
        QDate expected;   // invalid: raises 5
    } cases[] = {
        {QDate(2004, 1, 31), 1, QDate(2004, 2, 29)},
        {QDate(2003, 1, 31), 1, QDate(2003, 2, 28)},
        {QDate(2004, 3, 31), -1, QDate(2004, 2, 29)},
        {QDate(2004, 12, 15), 1, QDate(2005, 1, 15)},
        {QDate(2004, 5, 31), 13, QDate(2005, 6, 30)},
        {QDate(2004, 1, 15), -25, QDate(2001, 12, 15)},
        {QDate(9999, 12, 1), 1, QDate()},
        {QDate(100, 1, 1), -1, QDate()},
        {QDate(2004, 1, 1), 2147483647, QDate()},
    };
    for (const auto &c : cases) {
        QDate result;
        const long error = errorNumberOf([&] { result = VbDate::addMonths(c.from, c.months); });
        if (c.expected.isValid()) {
            EXPECT_EQ(error, 0);
            EXPECT_EQ(result, c.expected) << c.months << " months";
        } else {
            EXPECT_EQ(error, 5) << c.months << " months";
        }
    }
}

TEST(DateRange, runsFromYear100ToYear9999)
{
    EXPECT_EQ(VbDate::minDate(), QDate(100, 1, 1));
    EXPECT_EQ(VbDate::maxDate(), QDate(9999, 12, 31));
    // Both ends belong to the range. An invalid QDate counts as outside it, so inRange also serves
    // as a test for validity.
    EXPECT_TRUE(VbDate::inRange(QDate(100, 1, 1)));
    EXPECT_FALSE(VbDate::inRange(QDate(99, 12, 31)));
    EXPECT_FALSE(VbDate::inRange(QDate(10000, 1, 1)));
    EXPECT_FALSE(VbDate::inRange(QDate()));
}

// ---- format -------------------------------------------------------------------------------------

TEST(DateFormat, patternCharacters)
{
    const QDate monday(2004, 1, 5);
    const QTime afternoon(13, 5, 9);
    // The letters mm mean minutes after an hour and the month otherwise, even when quoted text
    // stands between the hour and mm; nn means minutes in either place. An AM/PM mark anywhere in
    // the pattern turns the hour to the twelve-hour clock, including an h written before it, so
    // the whole pattern must be known before the hour is written. Weeks start on Sunday and week 1
    // holds January 1: in 2004 that was a Thursday, so Sunday the 4th opens week 2 and Monday the
    // 5th gives w 2 and ww 2.
    const struct {
        QDate date;
        QTime time;
        const char *fmt;
        const char *expected;
    } cases[] = {
        {monday, {}, "m/d/yyyy", "1/5/2004"},
        {monday, {}, "M/d/yyyy", "1/5/2004"},
        {monday, {}, "MM/DD/YYYY", "01/05/2004"},
        {monday, {}, "mm/dd/yy", "01/05/04"},
        {monday, {}, "yyyy-mm-dd", "2004-01-05"},
        {monday, {}, "dddd, mmmm d, yyyy", "Monday, January 5, 2004"},
        {monday, {}, "ddd mmm", "Mon Jan"},
        {monday, {}, "w ww q y", "2 2 1 5"},
        {QDate(2004, 12, 31), {}, "ww y", "53 366"},
        {QDate(2005, 1, 1), {}, "ww w", "1 7"},    // a Saturday
        {QDate(2005, 1, 2), {}, "ww w", "2 1"},    // the next Sunday starts week 2
        {QDate(100, 1, 1), {}, "m/d/yyyy", "1/1/100"},
        {QDate(2009, 3, 4), {}, "yy", "09"},
        {monday, afternoon, "hh:mm:ss", "13:05:09"},
        {monday, afternoon, "h:nn", "13:05"},
        {monday, afternoon, "h:mm AM/PM", "1:05 PM"},
        {monday, afternoon, "h:nn am/pm", "1:05 pm"},
        {monday, afternoon, "h a/p", "1 p"},
        {monday, afternoon, "hh AMPM", "01 PM"},
        {monday, QTime(0, 30), "h:mm AM/PM", "12:30 AM"},
        {monday, QTime(12, 0), "h:mm AM/PM", "12:00 PM"},
        {monday, afternoon, "mm", "01"},           // month: no hour before it
        {monday, afternoon, "h \"h\" mm", "13 h 05"},
        {monday, afternoon, "s ss", "9 09"},
        {monday, {}, "\"Day\" d", "Day 5"},
        {monday, {}, "\\d d", "d 5"},
        {monday, {}, "d-mmm", "5-Jan"},
        {monday, afternoon, "ttttt", "1:05:09 PM"},
        {monday, {}, "Long Date", "Monday, January 5, 2004"},
        {monday, {}, "Medium Date", "05-Jan-04"},
        {monday, afternoon, "Long Time", "1:05:09 PM"},
        {monday, afternoon, "Medium Time", "01:05 PM"},
        {monday, afternoon, "Short Time", "13:05"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VbDate::format(c.date, c.time, QString::fromUtf8(c.fmt)), QString::fromUtf8(c.expected))
            << '"' << c.fmt << '"';
}

TEST(DateFormat, generalAndShortDateFollowTheRegionalPattern)
{
    const QDate date(2004, 1, 5);
    // The expected text comes from the regional pattern itself, because a fixed text would hold
    // only on machines set to one region.
    const QString shortDate = VbDate::format(date, VbDate::regionalShortDatePattern());
    EXPECT_EQ(VbDate::format(date, QStringLiteral("Short Date")), shortDate);
    EXPECT_EQ(VbDate::format(date, QStringLiteral("short date")), shortDate);
    EXPECT_EQ(VbDate::format(date, QStringLiteral("ddddd")), shortDate);
    EXPECT_EQ(VbDate::format(date, QStringLiteral("General Date")), shortDate);
    EXPECT_EQ(VbDate::format(date, QString()), shortDate);
    EXPECT_EQ(VbDate::format(date, QTime(0, 0), QString()), shortDate) << "midnight is no time";
    // With no pattern, or with c, the time follows the date only when it is not midnight.
    EXPECT_EQ(VbDate::format(date, QTime(13, 5, 9), QString()), shortDate + QStringLiteral(" 1:05:09 PM"));
    EXPECT_EQ(VbDate::format(date, QTime(13, 5, 9), QStringLiteral("c")), shortDate + QStringLiteral(" 1:05:09 PM"));
    EXPECT_EQ(VbDate::format(QDate(), QStringLiteral("m/d/yyyy")), QString());
}

// The regions in turn that the system's settings are switched to while the program runs.
QLocale g_region = QLocale::c();

// Handed to VbDate as the source of the region. It reads g_region at each call, so the test
// changes region by assigning that variable, without setting the source again.
QLocale currentRegion()
{
    return g_region;
}

// A change of the regional settings while the program runs shows at the next date: the short date
// is read again, not kept from the first region seen; where no region is chosen, the fallback.
TEST(DateFormat, shortDateFollowsAChangeOfTheRegionalSettings)
{
    VbDate::setRegionalLocaleSource(currentRegion);
    const QDate date(2004, 1, 5);
    const struct {
        QLocale region;
        const char *pattern;
        const char *shown;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "dd.MM.yyyy", "05.01.2004"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "dd/MM/yyyy", "05/01/2004"},
        {QLocale(QLocale::German, QLocale::Germany), "dd.MM.yyyy", "05.01.2004"},
        {QLocale(QLocale::Japanese, QLocale::Japan), "yyyy/MM/dd", "2004/01/05"},
        {QLocale::c(), "M/d/yyyy", "1/5/2004"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "dd/MM/yyyy", "05/01/2004"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.region.name().toStdString());
        // Germany and the United Kingdom both come up a second time after other regions, so a
        // pattern remembered from an earlier visit or from the region just before would show as a
        // wrong text.
        g_region = c.region;
        EXPECT_EQ(VbDate::regionalShortDatePattern(), QString::fromUtf8(c.pattern));
        EXPECT_EQ(VbDate::format(date, QStringLiteral("Short Date")), QString::fromUtf8(c.shown));
    }
    // Takes currentRegion out again; otherwise later tests in the same process would go on reading
    // g_region, left at the last case's region. The checks in the loop are EXPECT ones, which do
    // not leave the function, so this line is reached even when a case fails. An ASSERT there
    // would skip it.
    VbDate::setRegionalLocaleSource(nullptr);
}

TEST(DateFormat, patternsInTurnKeepTheirOwnTokens)
{
    // More patterns in turn than are kept read, each twice, some of the same length, one naming
    // the short date inside it: each gives its own text every time.
    const QDate date(2004, 1, 5);
    // The last pattern contains ddddd, whose text depends on the region, so its expected value is
    // built from this.
    const QString shortDate = VbDate::format(date, VbDate::regionalShortDatePattern());
    const struct {
        const char *fmt;
        QString expected;
    } cases[] = {
        {"yyyy-mm-dd", QStringLiteral("2004-01-05")}, {"dd-mm-yyyy", QStringLiteral("05-01-2004")},
        {"d/m/yy", QStringLiteral("5/1/04")},         {"m/d/yy", QStringLiteral("1/5/04")},
        {"mmmm d", QStringLiteral("January 5")},     {"dddd", QStringLiteral("Monday")},
        {"q", QStringLiteral("1")},                  {"y", QStringLiteral("5")},
        {"mmm-yy", QStringLiteral("Jan-04")},         {"\"Day\" d", QStringLiteral("Day 5")},
        {"ddddd \"(\"ddd\")\"", shortDate + QStringLiteral(" (Mon)")},
    };
    // The rounds are the outer loop so that every other pattern is used before one comes up again.
    // Patterns of equal length, such as d/m/yy and m/d/yy, would be mixed up if they were told
    // apart by length alone.
    for (int round = 0; round < 2; ++round)
        for (const auto &c : cases)
            EXPECT_EQ(VbDate::format(date, QString::fromUtf8(c.fmt)), c.expected) << c.fmt << " round " << round;
}

// A two-digit year is widened to yyyy and a longer one is left alone. Text in Qt's single quotes
// moves into double quotes, and Qt's doubled quote, which stands for one apostrophe, becomes a
// quoted apostrophe: d''M turns into d"'"M.
TEST(DatePattern, qtPatternsTranslateWithFourDigitYears)
{
    const struct {
        const char *qt;
        const char *expected;
    } cases[] = {
        {"M/d/yy", "M/d/yyyy"},
        {"dd.MM.yy", "dd.MM.yyyy"},
        {"dd/MM/yyyy", "dd/MM/yyyy"},
        {"yyyy-MM-dd", "yyyy-MM-dd"},
        {"d MMM yyyy", "d MMM yyyy"},
        {"yyyy'年'M'月'd'日'", "yyyy\"年\"M\"月\"d\"日\""},
        {"dd 'de' MMMM", "dd \"de\" MMMM"},
        {"d''M", "d\"'\"M"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VbDate::patternFromQt(QString::fromUtf8(c.qt)), QString::fromUtf8(c.expected)) << c.qt;

    const QString regional = VbDate::regionalShortDatePattern();
    EXPECT_TRUE(regional.contains(QLatin1String("yyyy"))) << regional.toStdString();
}

// ---- reading dates ------------------------------------------------------------------------------

struct TextCase {
    const char *text;
    const char *pattern;
    QDate expected;   // invalid: raises 13
    // Midnight is what a text without a time must give, so date-only cases leave this out.
    QTime time = QTime(0, 0);
};

class DateFromText : public ::testing::TestWithParam<TextCase> {};

TEST_P(DateFromText, readsTheRegionalOrderIsoAndMonthNames)
{
    const TextCase c = GetParam();
    QDate result;
    // Starts invalid, which is not equal to midnight, so a date-only text passes only if the call
    // itself sets the time to 0:00.
    QTime time;
    const long error = errorNumberOf([&] {
        result = VbDate::fromTextInOrder(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern), &time);
    });
    if (c.expected.isValid()) {
        EXPECT_EQ(error, 0) << '"' << c.text << '"';
        EXPECT_EQ(result, c.expected) << '"' << c.text << '"';
        EXPECT_EQ(time, c.time) << '"' << c.text << '"';
    } else {
        EXPECT_EQ(error, 13) << '"' << c.text << '"' << " read as " << result.toString(Qt::ISODate).toStdString();
    }
}

const char *const mdy = "M/d/yyyy";
const char *const dmy = "dd.MM.yyyy";
const char *const ymd = "yyyy/M/d";

// The pattern supplies only the order of day, month and year: 1-5-04 is read with M/d/yyyy
// although the separators differ. A text that starts with a four-digit year is read as year,
// month, day under any of these patterns, and a month name settles the month by itself. Two-digit
// years follow the same split as dateSerial, 29 giving 2029 and 30 giving 1930. A time alone falls
// on December 30, 1899, and right-to-left marks are passed over.
INSTANTIATE_TEST_SUITE_P(
    Valid, DateFromText,
    ::testing::Values(TextCase{"1/5/2004", mdy, QDate(2004, 1, 5)}, TextCase{"1-5-04", mdy, QDate(2004, 1, 5)},
                      TextCase{" 01.05.2004 ", mdy, QDate(2004, 1, 5)}, TextCase{"1 5 2004", mdy, QDate(2004, 1, 5)},
                      TextCase{"12/31/29", mdy, QDate(2029, 12, 31)}, TextCase{"1/5/30", mdy, QDate(1930, 1, 5)},
                      TextCase{"2/29/2004", mdy, QDate(2004, 2, 29)}, TextCase{"1/1/100", mdy, QDate(100, 1, 1)},
                      TextCase{"2004-01-05", mdy, QDate(2004, 1, 5)}, TextCase{"2004/1/5", dmy, QDate(2004, 1, 5)},
                      TextCase{"5.1.2004", dmy, QDate(2004, 1, 5)}, TextCase{"05/01/04", dmy, QDate(2004, 1, 5)},
                      TextCase{"04/1/5", ymd, QDate(2004, 1, 5)},
                      TextCase{"5\u200F/1\u200F/2004", "d\u200F/M\u200F/yyyy", QDate(2004, 1, 5)},
                      TextCase{"Jan 5, 2004", mdy, QDate(2004, 1, 5)}, TextCase{"january 5 2004", dmy, QDate(2004, 1, 5)},
                      TextCase{"5 Sept 2004", mdy, QDate(2004, 9, 5)}, TextCase{"05-Jan-04", mdy, QDate(2004, 1, 5)},
                      TextCase{"2004 Jan 5", mdy, QDate(2004, 1, 5)},
                      TextCase{"Monday, January 5, 2004", mdy, QDate(2004, 1, 5)},
                      TextCase{"1/5/2004 1:05:09 PM", mdy, QDate(2004, 1, 5), QTime(13, 5, 9)},
                      TextCase{"1/5/2004 12:30 am", mdy, QDate(2004, 1, 5), QTime(0, 30)},
                      TextCase{"2004-01-05 23:59", mdy, QDate(2004, 1, 5), QTime(23, 59)},
                      TextCase{"13:05", mdy, QDate(1899, 12, 30), QTime(13, 5)}));

// Nothing is repaired by guessing. 13/1/2004 is not swapped to January 13, and 2/30/2004 does not
// roll into March as it would in dateSerial. A year written as 0099 is not moved to 1999 and lies
// before year 100, so it raises 13. An hour above 12 with PM is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Refused, DateFromText,
    ::testing::Values(TextCase{"", mdy, {}}, TextCase{"   ", mdy, {}}, TextCase{"abc", mdy, {}},
                      TextCase{"13/1/2004", mdy, {}}, TextCase{"1/13/2004", dmy, {}}, TextCase{"2/30/2004", mdy, {}},
                      TextCase{"2/29/2003", mdy, {}}, TextCase{"1/5", mdy, {}}, TextCase{"1//2004", mdy, {}},
                      TextCase{"1/5/2004/7", mdy, {}}, TextCase{"Jan 2004", mdy, {}}, TextCase{"Jan Feb 5 2004", mdy, {}},
                      TextCase{"1/5/2004 extra", mdy, {}}, TextCase{"Foo 5, 2004", mdy, {}},
                      TextCase{"1/5/10000", mdy, {}}, TextCase{"1/1/0099", mdy, {}}, TextCase{"$1/5/2004", mdy, {}},
                      TextCase{"1/5/2004 25:00", mdy, {}}, TextCase{"1/5/2004 13:00 PM", mdy, {}},
                      TextCase{"1/5/2004 1:60", mdy, {}}, TextCase{"0/5/2004", mdy, {}}, TextCase{"1/0/2004", mdy, {}}));

TEST(DateFromText, readsBackWhatFormatWrote)
{
    const QDate dates[] = {QDate(2004, 1, 5), QDate(1999, 12, 31), QDate(2001, 10, 13), QDate(100, 1, 1),
                           QDate(9999, 12, 31), QDate(1930, 2, 28)};
    // These all write the year in full. With yy, the year 9999 would be written as 99 and come
    // back as 1999.
    const char *const patterns[] = {"M/d/yyyy", "dd.MM.yyyy", "yyyy-MM-dd", "d MMMM yyyy", "Long Date"};
    for (const QDate &date : dates) {
        for (const char *p : patterns) {
            const QString pattern = QString::fromUtf8(p);
            const QString text = VbDate::format(date, pattern);
            EXPECT_EQ(VbDate::fromTextInOrder(text, pattern), date) << text.toStdString();
        }
        // Here fromText gets no pattern, so writing and reading must agree on the region of the
        // machine the test runs on.
        EXPECT_EQ(VbDate::fromText(VbDate::format(date, QStringLiteral("Short Date"))), date);
    }
}

}  // namespace
