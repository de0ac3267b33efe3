/*
 * Turns a range type into a from and a to date by a single switch. Ranges relative to today are
 * formed through month or day arithmetic that tests the limits before a date is built, and raises
 * error 5 outside them. The row's own dates go through dateOr, which puts the open end in place of
 * a blank one.
 */
#include "qdcrdaterange.h"

#include "qdfchartenums.h"

#include "variant/cwlerror.h"
#include "variant/vbdate.h"

namespace {

[[noreturn]] void cannotForm()
{
    throw CwlError(VbErr::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
}

QDate checked(const QDate &date)
{
    if (!date.isValid() || !VbDate::inRange(date))
        cannotForm();
    return date;
}

// The first day of the month k months from today's month (k may be negative).
QDate firstOfMonth(const QDate &today, qint64 k)
{
    // Counting months from year 0 lets k cross years without special cases. For February 2024 and
    // k = -2 the index is 24289 - 2 = 24287, which divides into year 2023, remainder 11, so 1
    // December 2023.
    const qint64 index = qint64(today.year()) * 12 + (today.month() - 1) + k;
    // The + 11 admits December of the last year. The test comes before the narrowing to int below.
    if (index < qint64(VbDate::minDate().year()) * 12 || index > qint64(VbDate::maxDate().year()) * 12 + 11)
        cannotForm();
    return QDate(int(index / 12), int(index % 12) + 1, 1);
}

QDate daysFrom(const QDate &today, qint64 days)
{
    const qint64 julian = today.toJulianDay() + days;
    if (julian < VbDate::minDate().toJulianDay() || julian > VbDate::maxDate().toJulianDay())
        cannotForm();
    return QDate::fromJulianDay(julian);
}

QDate dateOr(const Variant &value, const QDate &open)
{
    if (value.isNull() || value.isEmpty() || value.isMissing())
        return open;
    return value.toDate();
}

}  // namespace

QdcrDateRange qdcrResolveDateRange(qint32 lngDateRangeType, qint32 lngDateRangeExtInfo, const Variant &varFromDate,
                                   const Variant &varToDate, const QDate &today)
{
    const QDate min = VbDate::minDate();
    const QDate max = VbDate::maxDate();
    // Widened to 64 bits so that -n + 1 cannot overflow, even for the lowest 32-bit count.
    const qint64 n = lngDateRangeExtInfo;
    // Checked for every type, so an invalid today raises error 5 even where the range does not
    // depend on it.
    const QDate day = checked(today);
    switch (lngDateRangeType) {
    case qdfDRTAllDates:
        return {min, max};
    case qdfDRTAllToDate:
        return {min, day};
    case qdfDRTCurrentMonth:
        return {firstOfMonth(day, 0), QDate(day.year(), day.month(), day.daysInMonth())};
    case qdfDRTCurrentYear:
        return {checked(QDate(day.year(), 1, 1)), checked(QDate(day.year(), 12, 31))};
    case qdfDRTMonthToDate:
        return {firstOfMonth(day, 0), day};
    case qdfDRTYearToDate:
        return {checked(QDate(day.year(), 1, 1)), day};
    case qdfDRTPreviousMonth:
        // The day before this month's first is the last of the previous month, whatever its
        // length.
        return {firstOfMonth(day, -1), firstOfMonth(day, 0).addDays(-1)};
    case qdfDRTPreviousYear:
        // For a today in the year 100 the previous year lies before the earliest date, and checked
        // raises error 5.
        return {checked(QDate(day.year() - 1, 1, 1)), checked(QDate(day.year() - 1, 12, 31))};
    case qdfDRTLast30Days:
        // Today counts as one of the 30 days, hence 29 back.
        return {daysFrom(day, -29), day};
    case qdfDRTLast3Months:
        // The current month counts as the first of the three: in March the range starts on 1
        // January.
        return {firstOfMonth(day, -2), day};
    case qdfDRTLast6Months:
        return {firstOfMonth(day, -5), day};
    case qdfDRTLast12Months:
        return {firstOfMonth(day, -11), day};
    case qdfDRTAllToOneDate:
        return {min, dateOr(varToDate, max)};
    case qdfDRTLastSeveralDays:
        // Today is included here too: n = 7 on 10 March starts on 4 March.
        return {daysFrom(day, -n + 1), day};
    case qdfDRTLastSeveralMonths:
        return {firstOfMonth(day, -n + 1), day};
    case qdfDRTCustomDate:
        return {dateOr(varFromDate, min), dateOr(varToDate, max)};
    default:
        return {min, max};
    }
}
