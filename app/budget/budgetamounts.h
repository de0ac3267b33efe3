// The budget's amounts as the budget pane reads them: a category's own part, the sum of its
// sub-categories, a sub-category's amounts and the two totals, month by month, and the text a
// budget amount shows as. A fill reads the whole budget once (BudgetBook); the refresh after a
// save reads only what the save changed, with the same sums, so that the two always agree.
//
// Each stored amount fits the currency type, but a sum of them need not: sums are kept exactly
// (BudgetSum) and a sum beyond the currency range shows as an error text in its cell, so that
// such a budget still opens. The saves refuse amounts that would take a sum there (ChangeFits).
#pragma once

#include "variant/currency.h"
#include "variant/currencysum.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace db {
class Database;
}

using BudgetMonths = std::array<Currency, 12>;  // January first

// The pane's sums, exact whatever their size; the budget reports sum the same way.
using BudgetSum = CurrencySum;
using BudgetSums = std::array<BudgetSum, 12>;  // January first

// The whole budget in one read: own parts by category, sub-category sums by category, amounts
// by sub-category, and the totals of the income (0) and expense (1) categories.
struct BudgetBook {
    QHash<qint32, BudgetMonths> own;
    QHash<qint32, BudgetSums> subSum;
    QHash<qint32, BudgetMonths> sub;
    std::array<BudgetSums, 2> total{};

    BudgetMonths ownOf(qint32 category) const { return own.value(category, BudgetMonths{}); }
    BudgetSums subSumOf(qint32 category) const { return subSum.value(category, BudgetSums{}); }
    BudgetMonths subOf(qint32 subCategory) const { return sub.value(subCategory, BudgetMonths{}); }
};

// What the sums need of the categories: each category's type and each sub-category's category.
struct BudgetOwners {
    QHash<qint32, qint32> categoryType;
    QHash<qint32, qint32> subCategoryParent;
};

namespace BudgetAmounts {

// The budget's rows read once; a row counts only when its category (a sub-category's, through
// its category) is among the owners, as a join with them would find it.
BudgetBook ReadBook(db::Database &database, qint32 budget, const BudgetOwners &owners);

// One record's amounts read afresh; no row gives zeros.
BudgetMonths CategoryOwn(db::Database &database, qint32 budget, qint32 category);
BudgetSums SubCategorySum(db::Database &database, qint32 budget, qint32 category);
BudgetMonths SubCategory(db::Database &database, qint32 budget, qint32 subCategory);
// The own parts of every category of the type plus all their sub-categories.
BudgetSums TypeTotal(db::Database &database, qint32 budget, qint32 categoryType);

BudgetSums Sums(const BudgetMonths &months);
BudgetSums Added(const BudgetMonths &a, const BudgetSums &b);

// What the budget leaves for one record's twelve months (a sub-category's, or a category's own
// part) with the figures the pane shows staying within the currency range: the record's row and
// its category's by quarter and by year, and the total row of its type by month, by quarter and
// for the year. Every such figure is a part of the type's year total (amounts are never below
// 0), so that total is what is checked. A change that lowers a total already beyond the range
// fits, so that a budget stored so is mended by lowering its amounts.
class BudgetRoom {
public:
    static BudgetRoom unlimited() { return BudgetRoom(); }
    BudgetRoom(const BudgetSum &limit, const BudgetSum &others) : m_limited(true), m_limit(limit), m_others(others) {}

    bool fits(const BudgetMonths &months) const;
    // The largest amount month m (0 January) may take beside the other months as given.
    Currency largestMonth(const BudgetMonths &months, size_t m) const;

private:
    BudgetRoom() = default;
    bool m_limited = false;
    BudgetSum m_limit;    // the larger of the currency range's end and the type's total now
    BudgetSum m_others;   // the type's total without the record's row
};

BudgetRoom RoomOf(db::Database &database, qint32 budget, bool subCategory, qint32 number);
inline bool ChangeFits(db::Database &database, qint32 budget, bool subCategory, qint32 number,
                       const BudgetMonths &months)
{
    return RoomOf(database, budget, subCategory, number).fits(months);
}

// New twelve months for many records at once (AutoBudget): the type (0 income, 1 expense) whose
// total the changes would take beyond the currency range, by the rule of BudgetRoom; nothing
// when they all fit.
struct BudgetChange {
    bool subCategory;
    qint32 number;
    BudgetMonths months;
};
std::optional<qint32> TypeBeyondRange(db::Database &database, qint32 budget, const std::vector<BudgetChange> &changes);

// What a cell shows in place of a sum beyond the currency range.
QString OverflowText();

// "#,##0.##" without a trailing point, in the locale's marks; Text() reads every such text back
// to the amount it shows. Empty text is 0; more than four decimals round half to even.
QString Text(Currency amount, const QLocale &locale = QLocale());
QString Text(const BudgetSum &sum, const QLocale &locale = QLocale());
// The same texts for many amounts, with the locale's marks looked up once.
class TextFormatter {
public:
    explicit TextFormatter(const QLocale &locale = QLocale());
    QString operator()(Currency amount) const;
    QString operator()(const BudgetSum &sum) const;
    // The same text added to the end of text.
    void appendTo(QString &text, Currency amount) const;
    void appendTo(QString &text, const BudgetSum &sum) const;
    const QString &groupSeparator() const { return m_group; }
    const QString &decimalPoint() const { return m_decimal; }

private:
    QString m_group;
    QString m_decimal;
};
std::optional<Currency> Read(const QString &text, const QLocale &locale = QLocale());
// Whether the text is a number above the currency range, which Read cannot give.
bool TooLarge(const QString &text, const QLocale &locale = QLocale());
// An amount shown as the largest one accepted: its cents, the fraction of a cent left off, so that
// typing the text shown is accepted.
QString LargestText(Currency amount, const QLocale &locale = QLocale());

}  // namespace BudgetAmounts
