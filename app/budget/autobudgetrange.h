// The arithmetic of AutoBudget: for each date range type the range of transactions counted and
// the period their total is averaged over, the monthly amount and its rounding. The period's
// length D counts the days from its start to its end without both ends ("Last 30 Days" divides
// by 29), as the budget has always been made.
#pragma once

#include "variant/currency.h"

#include <QDate>
#include <optional>

struct AutoBudgetRange {
    QDate from;  // qdfMinDate when unbounded
    QDate to;    // qdfMaxDate when unbounded
};

namespace AutoBudget {

// The first day of the month k months before T's month; nothing when it falls before 1 January
// 100 (a "Last Several Months" count too large).
std::optional<QDate> MonthBack(const QDate &T, qint32 k);

// The query range of a range type on day T, with count N (types 13 and 14) and the typed bounds
// (types 12 and 15; an invalid date is an unbounded end). Nothing for an unknown type or a
// count whose first date is out of range.
std::optional<AutoBudgetRange> QueryRange(qint32 rangeType, const QDate &T, qint32 N, const QDate &typedFrom,
                                          const QDate &typedTo);

// The averaging period for the first and last counted transactions F and L.
AutoBudgetRange AdjustAutoBudgetDateRange(qint32 rangeType, const AutoBudgetRange &query, const QDate &T,
                                          const QDate &F, const QDate &L);

enum Rounding { RoundOne = 0, RoundTen = 1, RoundHundred = 2, DoNotRound = 3 };

// Half to even: 112.5 -> 112, 113.5 -> 114; by tens 25 -> 20, 35 -> 40; unrounded to cents.
Currency RoundBudgetAmount(Currency amount, Rounding rounding);

// total / D x 30 as currency, then rounded. A period of no days, or one running backwards,
// averages nothing: 0. A negative result (refunds over purchases) is 0 too: a budget amount is
// never below 0.
Currency MonthlyAmount(Currency total, qint64 D, Rounding rounding);

}  // namespace AutoBudget
