/*
 * Does the date and money arithmetic behind a proposed monthly budget amount. QueryRange gives the
 * dates whose transactions are counted, and AdjustAutoBudgetDateRange turns that range and the
 * first and last transactions found into the averaging period. The length of that period in days
 * goes to MonthlyAmount, which scales the total to 30 days and rounds it. The functions keep no
 * state, and today's date is passed in as T.
 */
#include "budget/autobudgetrange.h"

#include "qdfenums.h"
#include "qdfchartenums.h"

#include <cfenv>
#include <cmath>

namespace {

const QDate kMinDate(100, 1, 1);
const QDate kMaxDate(9999, 12, 31);

QDate firstOfMonth(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

QDate lastOfMonth(const QDate &d)
{
    return firstOfMonth(d).addMonths(1).addDays(-1);
}

double roundHalfEven(double value)
{
    // nearbyint follows the current floating-point rounding mode, so the mode is set for this one
    // call and then put back for the code around it.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    return rounded;
}

QDate orMin(const QDate &d)
{
    return d.isValid() ? d : kMinDate;
}

QDate orMax(const QDate &d)
{
    return d.isValid() ? d : kMaxDate;
}

}  // namespace

namespace AutoBudget {

std::optional<QDate> MonthBack(const QDate &T, qint32 k)
{
    // Counts months from year 0 so that a step can cross years. March 2024 back 5: 2024 * 12 + 2 -
    // 5 = 24285, which is year 2023, remainder 9, so 1 October 2023.
    const qint64 months = qint64(T.year()) * 12 + (T.month() - 1) - k;
    if (months < qint64(100) * 12)
        return std::nullopt;
    return QDate(int(months / 12), int(months % 12) + 1, 1);
}

std::optional<AutoBudgetRange> QueryRange(qint32 rangeType, const QDate &T, qint32 N, const QDate &typedFrom,
                                          const QDate &typedTo)
{
    const QDate first = firstOfMonth(T);
    const auto back = [&T](qint32 k) { return MonthBack(T, k); };
    switch (rangeType) {
    case qdfDRTAllDates: return AutoBudgetRange{kMinDate, kMaxDate};
    case qdfDRTAllToDate: return AutoBudgetRange{kMinDate, T};
    case qdfDRTCurrentMonth: return AutoBudgetRange{first, lastOfMonth(T)};
    case qdfDRTCurrentYear: return AutoBudgetRange{QDate(T.year(), 1, 1), QDate(T.year(), 12, 31)};
    case qdfDRTMonthToDate: return AutoBudgetRange{first, T};
    case qdfDRTYearToDate: return AutoBudgetRange{QDate(T.year(), 1, 1), T};
    case qdfDRTPreviousMonth: return AutoBudgetRange{*back(1), first.addDays(-1)};
    case qdfDRTPreviousYear: return AutoBudgetRange{QDate(T.year() - 1, 1, 1), QDate(T.year() - 1, 12, 31)};
    // Thirty dates, counting both ends.
    case qdfDRTLast30Days: return AutoBudgetRange{T.addDays(-29), T};
    // The current month counts as one of the three: 15 March goes back to 1 January.
    case qdfDRTLast3Months: return AutoBudgetRange{*back(2), T};
    case qdfDRTLast6Months: return AutoBudgetRange{*back(5), T};
    case qdfDRTLast12Months: return AutoBudgetRange{*back(11), T};
    case qdfDRTAllToOneDate: return AutoBudgetRange{kMinDate, orMax(typedTo)};
    case qdfDRTLastSeveralDays: {
        if (N < 1 || N > 32767)
            return std::nullopt;
        // Today is one of the N days, so N = 7 goes back six days and N = 1 covers today alone.
        const QDate from = T.addDays(-(N - 1));
        if (from < kMinDate)
            return std::nullopt;
        return AutoBudgetRange{from, T};
    }
    case qdfDRTLastSeveralMonths: {
        if (N < 1 || N > 32767)
            return std::nullopt;
        const std::optional<QDate> from = back(N - 1);
        if (!from)
            return std::nullopt;
        return AutoBudgetRange{*from, T};
    }
    case qdfDRTCustomDate: return AutoBudgetRange{orMin(typedFrom), orMax(typedTo)};
    default: return std::nullopt;
    }
}

AutoBudgetRange AdjustAutoBudgetDateRange(qint32 rangeType, const AutoBudgetRange &query, const QDate &T,
                                          const QDate &F, const QDate &L)
{
    // With no first transaction the period starts at the latest date and so runs backwards, which
    // MonthlyAmount turns into 0.
    const QDate firstOfF = F.isValid() ? firstOfMonth(F) : kMaxDate;
    switch (rangeType) {
    // These ranges can reach past today; the period stops at T so that days still to come do not
    // thin out the average.
    case qdfDRTAllDates: case qdfDRTCurrentYear: return {firstOfF, T};
    case qdfDRTCurrentMonth: return {query.from, T};
    case qdfDRTMonthToDate: case qdfDRTPreviousMonth: case qdfDRTLast30Days: case qdfDRTLastSeveralDays:
        return {query.from, query.to};
    // Ends with the month of the last transaction, not with the year; without one it ends at the
    // earliest date and runs backwards.
    case qdfDRTPreviousYear: return {firstOfF, L.isValid() ? lastOfMonth(L) : kMinDate};
    case qdfDRTCustomDate: return {F, L};
    default: return {firstOfF, query.to};  // 1, 5, 9 to 12, 14
    }
}

Currency RoundBudgetAmount(Currency amount, Rounding rounding)
{
    const double value = amount.toDouble();
    switch (rounding) {
    case RoundOne: return Currency::fromDouble(roundHalfEven(value));
    case RoundTen: return Currency::fromDouble(roundHalfEven(value / 10.0) * 10.0);
    case RoundHundred: return Currency::fromDouble(roundHalfEven(value / 100.0) * 100.0);
    case DoNotRound: return Currency::fromDouble(roundHalfEven(value * 100.0) / 100.0);
    }
    return amount;
}

Currency MonthlyAmount(Currency total, qint64 D, Rounding rounding)
{
    if (D <= 0)
        return Currency();
    // 290 over 29 days gives 290 / 29 * 30 = 300. The sign is tested before rounding, on the
    // amount already cut to currency precision.
    const Currency monthly = Currency::fromDouble(total.toDouble() / double(D) * 30.0);
    if (monthly < Currency())
        return Currency();
    return RoundBudgetAmount(monthly, rounding);
}

}  // namespace AutoBudget
