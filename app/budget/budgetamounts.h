// The budget's amounts as the budget pane reads them: a category's own part, the sum of its
// sub-categories, a sub-category's amounts and the two totals, month by month, and the text a
// budget amount shows as. A fill reads the whole budget once (BudgetBook); the refresh after a
// save reads only what the save changed, with the same sums, so that the two always agree.
#pragma once

#include "variant/currency.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <array>
#include <optional>

namespace db {
class Database;
}

using BudgetMonths = std::array<Currency, 12>;  // January first

// The whole budget in one read: own parts by category, sub-category sums by category, amounts
// by sub-category, and the totals of the income (0) and expense (1) categories.
struct BudgetBook {
    QHash<qint32, BudgetMonths> own;
    QHash<qint32, BudgetMonths> subSum;
    QHash<qint32, BudgetMonths> sub;
    std::array<BudgetMonths, 2> total{};

    BudgetMonths ownOf(qint32 category) const { return own.value(category, BudgetMonths{}); }
    BudgetMonths subSumOf(qint32 category) const { return subSum.value(category, BudgetMonths{}); }
    BudgetMonths subOf(qint32 subCategory) const { return sub.value(subCategory, BudgetMonths{}); }
};

namespace BudgetAmounts {

BudgetBook ReadBook(db::Database &database, qint32 budget);

// One record's amounts read afresh; no row gives zeros.
BudgetMonths CategoryOwn(db::Database &database, qint32 budget, qint32 category);
BudgetMonths SubCategorySum(db::Database &database, qint32 budget, qint32 category);
BudgetMonths SubCategory(db::Database &database, qint32 budget, qint32 subCategory);
// The own parts of every category of the type plus all their sub-categories.
BudgetMonths TypeTotal(db::Database &database, qint32 budget, qint32 categoryType);

BudgetMonths Added(const BudgetMonths &a, const BudgetMonths &b);

// "#,##0.##" without a trailing point, in the locale's marks; Text() reads every such text back
// to the amount it shows. Empty text is 0; more than four decimals round half to even.
QString Text(Currency amount, const QLocale &locale = QLocale());
// The same texts for many amounts, with the locale's marks looked up once.
class TextFormatter {
public:
    explicit TextFormatter(const QLocale &locale = QLocale());
    QString operator()(Currency amount) const;

private:
    QString m_group;
    QString m_decimal;
};
std::optional<Currency> Read(const QString &text, const QLocale &locale = QLocale());

}  // namespace BudgetAmounts
