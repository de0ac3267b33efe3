// The date range of a definition from its type, count, own dates and today: the one rule the
// display and the Customize dialog share.
#include "qdcrtestsupport.h"

#include "qdcrdaterange.h"
#include "qdfchartenums.h"

#include <gtest/gtest.h>

namespace {

// Runs qdcrResolveDateRange over two tables of cases. The first gives a type, a count, own dates
// and a fixed today, and compares both ends of the range that comes back. The second holds ranges
// with an end outside the years 100 to 9999 and expects error 5 instead of a range. Today is
// passed in with each row, so no result depends on the day the tests run.
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// These two dates stand for an open side. A range without a lower limit starts at kMin and one
// without an upper limit ends at kMax, so callers get two real dates in either case.
const QDate kMin(100, 1, 1);
const QDate kMax(9999, 12, 31);

TEST(DateRangeTest, resolvesEachTypeFromToday)
{
    // The own dates matter to the custom and "all to one date" rows. The latter uses the to date
    // alone: its from date of 1 Jan 2020 is ignored and the range still starts at kMin.
    struct Case {
        const char *what;
        qint32 type;
        qint32 n;
        Variant from, to;
        QDate today;
        QdcrDateRange expected;
    };
    const Variant none = Variant::null();
    // Counted ranges include the current day or month, so a count of n goes back n - 1. Three
    // months on 15 Jan 2025 go back two, to 1 Nov 2024; 30 days on 1 Mar 2023 go back 29, to 31
    // Jan.
    const Case cases[] = {
        {"all dates", qdfDRTAllDates, 0, none, none, d(2024, 5, 15), {kMin, kMax}},
        {"all to date", qdfDRTAllToDate, 0, none, none, d(2024, 5, 15), {kMin, d(2024, 5, 15)}},
        {"current month on 31 Dec", qdfDRTCurrentMonth, 0, none, none, d(2024, 12, 31), {d(2024, 12, 1), d(2024, 12, 31)}},
        {"current month of a leap February", qdfDRTCurrentMonth, 0, none, none, d(2024, 2, 10), {d(2024, 2, 1), d(2024, 2, 29)}},
        {"current year", qdfDRTCurrentYear, 0, none, none, d(2024, 7, 4), {d(2024, 1, 1), d(2024, 12, 31)}},
        {"month to date", qdfDRTMonthToDate, 0, none, none, d(2024, 7, 4), {d(2024, 7, 1), d(2024, 7, 4)}},
        {"year to date", qdfDRTYearToDate, 0, none, none, d(2024, 7, 4), {d(2024, 1, 1), d(2024, 7, 4)}},
        {"previous month on 15 Jan", qdfDRTPreviousMonth, 0, none, none, d(2025, 1, 15), {d(2024, 12, 1), d(2024, 12, 31)}},
        {"previous month on 31 Mar", qdfDRTPreviousMonth, 0, none, none, d(2024, 3, 31), {d(2024, 2, 1), d(2024, 2, 29)}},
        {"previous year", qdfDRTPreviousYear, 0, none, none, d(2025, 1, 1), {d(2024, 1, 1), d(2024, 12, 31)}},
        {"last 30 days on 1 Mar, common year", qdfDRTLast30Days, 0, none, none, d(2023, 3, 1), {d(2023, 1, 31), d(2023, 3, 1)}},
        {"last 30 days on 1 Mar, leap year", qdfDRTLast30Days, 0, none, none, d(2024, 3, 1), {d(2024, 2, 1), d(2024, 3, 1)}},
        {"last 3 months on 15 Jan", qdfDRTLast3Months, 0, none, none, d(2025, 1, 15), {d(2024, 11, 1), d(2025, 1, 15)}},
        {"last 6 months", qdfDRTLast6Months, 0, none, none, d(2025, 3, 31), {d(2024, 10, 1), d(2025, 3, 31)}},
        {"last 12 months", qdfDRTLast12Months, 0, none, none, d(2025, 1, 2), {d(2024, 2, 1), d(2025, 1, 2)}},
        {"all to one date", qdfDRTAllToOneDate, 0, Variant(d(2020, 1, 1)), Variant(d(2024, 2, 29)), d(2025, 1, 2), {kMin, d(2024, 2, 29)}},
        {"all to one date without a date", qdfDRTAllToOneDate, 0, none, none, d(2025, 1, 2), {kMin, kMax}},
        {"last 1 day", qdfDRTLastSeveralDays, 1, none, none, d(2024, 3, 1), {d(2024, 3, 1), d(2024, 3, 1)}},
        {"last 2 days over 29 Feb", qdfDRTLastSeveralDays, 2, none, none, d(2024, 3, 1), {d(2024, 2, 29), d(2024, 3, 1)}},
        {"last 1 month", qdfDRTLastSeveralMonths, 1, none, none, d(2024, 3, 9), {d(2024, 3, 1), d(2024, 3, 9)}},
        {"last 14 months over two year ends", qdfDRTLastSeveralMonths, 14, none, none, d(2025, 1, 9), {d(2023, 12, 1), d(2025, 1, 9)}},
        {"custom", qdfDRTCustomDate, 0, Variant(d(2024, 2, 29)), Variant(d(2024, 3, 3)), d(2025, 1, 2), {d(2024, 2, 29), d(2024, 3, 3)}},
        {"custom without dates", qdfDRTCustomDate, 0, none, none, d(2025, 1, 2), {kMin, kMax}},
        {"custom without a to date", qdfDRTCustomDate, 0, Variant(d(2024, 2, 29)), none, d(2025, 1, 2), {d(2024, 2, 29), kMax}},
        {"unknown type", 16, 5, none, none, d(2025, 1, 2), {kMin, kMax}},
        {"no type", qdfDRTNone, 5, none, none, d(2025, 1, 2), {kMin, kMax}},
        {"last month reaching 1 Jan 100", qdfDRTLastSeveralMonths, 3, none, none, d(100, 3, 31), {d(100, 1, 1), d(100, 3, 31)}},
    };
    for (const Case &c : cases) {
        // Names the row in a failure message, since the rows share the same two checks.
        SCOPED_TRACE(c.what);
        const QdcrDateRange range = qdcrResolveDateRange(c.type, c.n, c.from, c.to, c.today);
        EXPECT_EQ(range.from, c.expected.from);
        EXPECT_EQ(range.to, c.expected.to);
    }
}

TEST(DateRangeTest, aCountReachingBeforeTheYear100CannotBeFormed)
{
    struct Case {
        const char *what;
        qint32 type;
        qint32 n;
        QDate today;
    };
    // Four months counted from March 100 begin in December 99, one month before the earliest date,
    // while three months in the table above just fit. A count of -3 goes forward instead: -3 - 1
    // is -4, so November 9999 moves on to March 10000.
    const Case cases[] = {
        {"last 4 months from March of the year 100", qdfDRTLastSeveralMonths, 4, d(100, 3, 31)},
        {"last several days", qdfDRTLastSeveralDays, 32767, d(150, 1, 1)},
        {"last 30 days early in the year 100", qdfDRTLast30Days, 0, d(100, 1, 10)},
        {"previous month in January of the year 100", qdfDRTPreviousMonth, 0, d(100, 1, 10)},
        {"previous year in the year 100", qdfDRTPreviousYear, 0, d(100, 6, 1)},
        {"a negative count past 9999", qdfDRTLastSeveralMonths, -3, d(9999, 11, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Own dates are null because none of these types reads them; the error has to come from
        // today and the count.
        EXPECT_EQ(errorOf([&] { qdcrResolveDateRange(c.type, c.n, Variant::null(), Variant::null(), c.today); }), 5);
    }
}

}  // namespace
