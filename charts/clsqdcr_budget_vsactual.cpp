// The table of the budget-against-actual report: for a date range, the amount booked, the amount
// budgeted and their difference per category, sub-category and unassigned part, with a total per
// section. The budget of a range with an open end counts only the months the book's data spans.
#include "clsqdcr.h"

#include "qdfenums.h"

#include "db/recordset.h"

#include <array>

namespace {

constexpr int kMonths = 12;
constexpr int kColumns = 4;   // label, actual, budget, difference

using VsActualColumns = std::array<QdcrLabels *, kColumns>;
using VsActualRow = std::array<QString, kColumns>;

void appendRow(const VsActualColumns &columns, const VsActualRow &cells)
{
    const int row = columns[0]->upperBound() + 1;
    for (int c = 0; c < kColumns; ++c) {
        columns[c]->redimPreserve(row);
        (*columns[c])(row) = cells[c];
    }
}

}  // namespace

// Actual amounts and differences always show two decimals, in the same signs as every report's
// figures (FormatNumberArray's rule). Amounts pass as doubles, exact to the cent below 10^11.
QString clsQdcr::budgetActualText(Currency curAmount)
{
    QdcrValues dblValue(1, 1);
    dblValue(1, 1) = curAmount.toDouble();
    QdcrTexts strText;
    FormatNumberArray(dblValue, strText, QStringLiteral("#,##0.00"));
    return strText(1, 1);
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
    auto budgetOfRange = [&]() {
        return blnBudgetCounts ? TotalBudgetOfDateRange(curMonthlyBudget, dtmBudgetFrom, dtmBudgetTo) : Currency();
    };
    auto appendAmounts = [&](const QString &label, Currency curActual, Currency curBudget) {
        appendRow(columns, {label, budgetActualText(curActual), FormatNumber2(curBudget),
                             budgetActualText(curActual - curBudget)});
    };

    using TotalOfCategory = Currency (clsQdcr::*)(db::Database *, const QDate &, const QDate &, qint32, bool,
                                                  QDate *, QDate *);
    struct Section {
        qint32 categoryType;
        const char *title;
        const char *totalLabel;
        TotalOfCategory totalOfCategory;
        TotalOfCategory totalOfSubCategory;
    };
    static const Section sections[] = {
        {qdfCTExpense, "Expense Category", "Total Expenses", &clsQdcr::TotalExpensesOfCategory,
         &clsQdcr::TotalExpensesOfSubCategory},
        {qdfCTIncome, "Income Category", "Total Income", &clsQdcr::TotalIncomeOfCategory,
         &clsQdcr::TotalIncomeOfSubCategory},
    };
    for (const Section &section : sections) {
        Currency curTotalActual;
        Currency curTotalBudget;
        bool blnHasTitle = false;
        auto actualOf = [&](TotalOfCategory total, qint32 lngNumber, bool blnCalcAllUnassigned) {
            return (this->*total)(dbQdf, dtmFromDate, dtmToDate, lngNumber, blnCalcAllUnassigned, nullptr, nullptr);
        };

        std::unique_ptr<db::Recordset> recCategory = dbQdf->OpenRecordset(
            QStringLiteral("SELECT CategoryNumber, CategoryName FROM Category WHERE CategoryType=? "
                           "ORDER BY CategoryName"),
            {Variant::fromLong(section.categoryType)});
        for (; !recCategory->AtEOF(); recCategory->MoveNext()) {
            if (!blnHasTitle) {
                appendRow(columns, {QString::fromLatin1(section.title)});
                blnHasTitle = true;
            }
            const qint32 lngCategoryNumber = recCategory->Fields(QStringLiteral("CategoryNumber")).toLong();
            CategoryMonthlyBudget(dbQdf, lngBudgetNumber, lngCategoryNumber, curMonthlyBudget, false);
            const Currency curBudget = budgetOfRange();
            const Currency curActual = actualOf(section.totalOfCategory, lngCategoryNumber, false);
            // Sub-category and unassigned amounts are already inside their category's amounts.
            curTotalBudget += curBudget;
            curTotalActual += curActual;
            appendAmounts(recCategory->Fields(QStringLiteral("CategoryName")).toString(), curActual, curBudget);

            std::unique_ptr<db::Recordset> recSubCategory = dbQdf->OpenRecordset(
                QStringLiteral("SELECT SubCategoryNumber, SubCategoryName FROM SubCategory WHERE CategoryNumber=? "
                               "ORDER BY SubCategoryName"),
                {Variant::fromLong(lngCategoryNumber)});
            if (recSubCategory->AtEOF())
                continue;
            for (; !recSubCategory->AtEOF(); recSubCategory->MoveNext()) {
                const qint32 lngSubCategoryNumber =
                    recSubCategory->Fields(QStringLiteral("SubCategoryNumber")).toLong();
                SubCategoryMonthlyBudget(dbQdf, lngBudgetNumber, lngSubCategoryNumber, curMonthlyBudget);
                const QString strName = recSubCategory->Fields(QStringLiteral("SubCategoryName")).toString();
                appendAmounts(QStringLiteral("    ") + strName,
                              actualOf(section.totalOfSubCategory, lngSubCategoryNumber, false), budgetOfRange());
            }
            CategoryMonthlyBudget(dbQdf, lngBudgetNumber, lngCategoryNumber, curMonthlyBudget, true);
            appendAmounts(QStringLiteral("    Unassigned Subcategory"),
                          actualOf(section.totalOfSubCategory, lngCategoryNumber, true), budgetOfRange());
        }
        appendRow(columns, {});
        appendAmounts(QString::fromLatin1(section.totalLabel), curTotalActual, curTotalBudget);
    }
}
