// The table of the monthly budget report: the system budget's twelve months and year per
// category, sub-category and unassigned part, with a total per section. It depends on no date.
#include "clsqdcr.h"

#include "qdcrrows.h"
#include "qdfenums.h"

#include "db/recordset.h"

#include <array>
#include <optional>

namespace {

constexpr int kMonths = 12;
constexpr int kColumns = kMonths + 2;   // label, twelve months, year

using BudgetColumns = std::array<QdcrLabels *, kColumns>;
using BudgetRow = std::array<QString, kColumns>;

}  // namespace

void clsQdcr::GetBudgetData(db::Database *dbQdf, QdcrLabels &strCategory, QdcrLabels &strJan, QdcrLabels &strFeb,
                            QdcrLabels &strMar, QdcrLabels &strApr, QdcrLabels &strMay, QdcrLabels &strJun,
                            QdcrLabels &strJul, QdcrLabels &strAug, QdcrLabels &strSep, QdcrLabels &strOct,
                            QdcrLabels &strNov, QdcrLabels &strDec, QdcrLabels &strAnnual)
{
    const BudgetColumns columns = {&strCategory, &strJan, &strFeb, &strMar, &strApr, &strMay, &strJun,
                                   &strJul,      &strAug, &strSep, &strOct, &strNov, &strDec, &strAnnual};
    const qint32 lngBudgetNumber = systemBudgetNumber(dbQdf);
    for (QdcrLabels *column : columns)
        column->clear();

    QdcrArray1<Currency> curMonthlyBudget(kMonths);
    // A data row: the label and the texts of the twelve amounts and of their exact sum.
    auto appendAmounts = [&](const QString &label, const QdcrArray1<Currency> &amounts) {
        BudgetRow cells;
        cells[0] = label;
        CurrencySum annual;
        for (int m = 1; m <= kMonths; ++m) {
            cells[m] = FormatNumber2(amounts(m));
            annual += amounts(m);
        }
        cells[kColumns - 1] = budgetSumText(annual);
        QdcrAppendTextRow(columns, cells);
    };

    struct Section {
        qint32 categoryType;
        const char *title;
        const char *totalLabel;
    };
    static const Section sections[] = {
        {qdfCTExpense, "Expense Category", "Total Expense Budget"},
        {qdfCTIncome, "Income Category", "Total Income Budget"},
    };
    for (const Section &section : sections) {
        // The sums of every category of a section may leave the currency range where each
        // category's amounts fit it: such a cell shows "Overflow" and the others their figures.
        std::array<CurrencySum, kMonths> curSectionTotal{};
        bool blnHasTitle = false;
        QdcrForEachCategory(*dbQdf, section.categoryType, [&](qint32 lngCategoryNumber, const QString &strName) {
            if (!blnHasTitle) {
                QdcrAppendTextRow(columns, BudgetRow{QString::fromLatin1(section.title)});
                blnHasTitle = true;
            }
            CategoryMonthlyBudget(dbQdf, lngBudgetNumber, lngCategoryNumber, curMonthlyBudget, false);
            appendAmounts(strName, curMonthlyBudget);
            // Sub-category and unassigned amounts are already inside their category's amounts.
            for (int m = 1; m <= kMonths; ++m)
                curSectionTotal[std::size_t(m - 1)] += curMonthlyBudget(m);

            const bool blnHasSubCategories = QdcrForEachSubCategory(
                *dbQdf, lngCategoryNumber, [&](qint32 lngSubCategoryNumber, const QString &strSubName) {
                    SubCategoryMonthlyBudget(dbQdf, lngBudgetNumber, lngSubCategoryNumber, curMonthlyBudget);
                    appendAmounts(QStringLiteral("    ") + strSubName, curMonthlyBudget);
                });
            if (!blnHasSubCategories)
                return;
            CategoryMonthlyBudget(dbQdf, lngBudgetNumber, lngCategoryNumber, curMonthlyBudget, true);
            appendAmounts(QStringLiteral("    Unassigned Subcategory"), curMonthlyBudget);
        });
        QdcrAppendTextRow(columns, BudgetRow{});
        BudgetRow total;
        total[0] = QString::fromLatin1(section.totalLabel);
        CurrencySum annual;
        for (int m = 1; m <= kMonths; ++m) {
            total[std::size_t(m)] = budgetSumText(curSectionTotal[std::size_t(m - 1)]);
            annual += curSectionTotal[std::size_t(m - 1)];
        }
        total[kColumns - 1] = budgetSumText(annual);
        QdcrAppendTextRow(columns, total);
    }
}

QString clsQdcr::budgetSumText(const CurrencySum &sum)
{
    const std::optional<Currency> amount = sum.value();
    return amount ? FormatNumber2(*amount) : QStringLiteral("Overflow");
}
