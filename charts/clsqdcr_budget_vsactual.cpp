// The table of the budget-against-actual report: for a date range, the amount booked, the amount
// budgeted and their difference per category, sub-category and unassigned part, with a total per
// section. The budget of a range with an open end counts only the months the book's data spans.
#include "clsqdcr.h"

#include "qdcrincomeexpenserule.h"
#include "qdcrrows.h"
#include "qdfenums.h"

#include "db/recordset.h"

#include <array>
#include <optional>

namespace {

constexpr int kMonths = 12;
constexpr int kColumns = 4;   // label, actual, budget, difference

using VsActualColumns = std::array<QdcrLabels *, kColumns>;
using VsActualRow = std::array<QString, kColumns>;

}  // namespace

// Every amount of the report (actual, budget, difference) shows two decimals, in the same signs
// as every report's figures (FormatNumberArray's rule): a column of "100" beside "40.00" reads
// as two kinds of figure. Amounts are written from their exact value, to the cent at any size.
QString clsQdcr::budgetActualText(Currency curAmount)
{
    return FormatAmount(curAmount, QStringLiteral("#,##0.00"));
}

QString clsQdcr::budgetActualText(const CurrencySum &sum)
{
    const std::optional<Currency> amount = sum.value();
    return amount ? budgetActualText(*amount) : QStringLiteral("Overflow");
}

void clsQdcr::GetBudgetVsActualData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                    QdcrLabels &strCategory, QdcrLabels &strActual, QdcrLabels &strBudget,
                                    QdcrLabels &strDifference)
{
    const VsActualColumns columns = {&strCategory, &strActual, &strBudget, &strDifference};
    const qint32 lngBudgetNumber = systemBudgetNumber(dbQdf);
    for (QdcrLabels *column : columns)
        column->clear();

    QDate dtmBudgetFrom;
    QDate dtmBudgetTo;
    const bool blnBudgetCounts = budgetMonthsOfDateRange(dbQdf, dtmFromDate, dtmToDate, dtmBudgetFrom, dtmBudgetTo);

    QdcrArray1<Currency> curMonthlyBudget(kMonths);
    // A month's amount counts once for each year of the range: the budget of a long range may
    // lie beyond the currency range, and shows so in its cells alone.
    auto budgetOfRange = [&]() {
        return blnBudgetCounts ? budgetOfDateRange(curMonthlyBudget, dtmBudgetFrom, dtmBudgetTo) : CurrencySum();
    };
    auto appendAmounts = [&](const QString &label, const CurrencySum &actual, const CurrencySum &budget) {
        QdcrAppendTextRow(columns, VsActualRow{label, budgetActualText(actual), budgetActualText(budget),
                                               budgetActualText(actual - budget)});
    };

    struct Section {
        qint32 categoryType;
        const char *title;
        const char *totalLabel;
        QdcrIncomeExpense::Flow flow;
    };
    static const Section sections[] = {
        {qdfCTExpense, "Expense Category", "Total Expenses", QdcrIncomeExpense::Flow::Expenses},
        {qdfCTIncome, "Income Category", "Total Income", QdcrIncomeExpense::Flow::Income},
    };
    for (const Section &section : sections) {
        CurrencySum curTotalActual;
        CurrencySum curTotalBudget;
        bool blnHasTitle = false;
        // The section's amounts of every category and sub-category, read in one pass over the
        // range once the section has a category: what TotalExpensesOfCategory,
        // TotalExpensesOfSubCategory and their income counterparts answer for each of them.
        std::optional<QdcrIncomeExpense::CategorySums> sums;
        const auto actual = [&]() -> const QdcrIncomeExpense::CategorySums & {
            if (!sums)
                sums.emplace(objQdf(), *dbQdf, section.flow, dtmFromDate, dtmToDate);
            return *sums;
        };

        QdcrForEachCategory(*dbQdf, section.categoryType, [&](qint32 lngCategoryNumber, const QString &strName) {
            if (!blnHasTitle) {
                QdcrAppendTextRow(columns, VsActualRow{QString::fromLatin1(section.title)});
                blnHasTitle = true;
            }
            CategoryMonthlyBudget(dbQdf, lngBudgetNumber, lngCategoryNumber, curMonthlyBudget, false);
            const CurrencySum curBudget = budgetOfRange();
            const Currency curActual = actual().ofCategory(lngCategoryNumber);
            // Sub-category and unassigned amounts are already inside their category's amounts.
            curTotalBudget += curBudget;
            curTotalActual += curActual;
            appendAmounts(strName, curActual, curBudget);

            const bool blnHasSubCategories = QdcrForEachSubCategory(
                *dbQdf, lngCategoryNumber, [&](qint32 lngSubCategoryNumber, const QString &strSubName) {
                    SubCategoryMonthlyBudget(dbQdf, lngBudgetNumber, lngSubCategoryNumber, curMonthlyBudget);
                    appendAmounts(QStringLiteral("    ") + strSubName,
                                  actual().ofSubCategory(lngSubCategoryNumber), budgetOfRange());
                });
            if (!blnHasSubCategories)
                return;
            CategoryMonthlyBudget(dbQdf, lngBudgetNumber, lngCategoryNumber, curMonthlyBudget, true);
            appendAmounts(QStringLiteral("    Unassigned Subcategory"),
                          actual().ofCategoryWithoutSubCategory(lngCategoryNumber), budgetOfRange());
        });
        QdcrAppendTextRow(columns, VsActualRow{});
        appendAmounts(QString::fromLatin1(section.totalLabel), curTotalActual, curTotalBudget);
    }
}
