// The table of the monthly budget report: the system budget's twelve months and year per
// category, sub-category and unassigned part, with a total per section. It depends on no date.
#include "clsqdcr.h"

#include "qdfenums.h"

#include "db/recordset.h"

#include <array>

namespace {

constexpr int kMonths = 12;
constexpr int kColumns = kMonths + 2;   // label, twelve months, year

using BudgetColumns = std::array<QdcrLabels *, kColumns>;
using BudgetRow = std::array<QString, kColumns>;

void appendRow(const BudgetColumns &columns, const BudgetRow &cells)
{
    const int row = columns[0]->upperBound() + 1;
    for (int c = 0; c < kColumns; ++c) {
        columns[c]->redimPreserve(row);
        (*columns[c])(row) = cells[c];
    }
}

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
        Currency annual;
        for (int m = 1; m <= kMonths; ++m) {
            cells[m] = FormatNumber2(amounts(m));
            annual += amounts(m);
        }
        cells[kColumns - 1] = FormatNumber2(annual);
        appendRow(columns, cells);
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
        QdcrArray1<Currency> curSectionTotal(kMonths);
        bool blnHasTitle = false;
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
            appendAmounts(recCategory->Fields(QStringLiteral("CategoryName")).toString(), curMonthlyBudget);
            // Sub-category and unassigned amounts are already inside their category's amounts.
            for (int m = 1; m <= kMonths; ++m)
                curSectionTotal(m) += curMonthlyBudget(m);

            std::unique_ptr<db::Recordset> recSubCategory = dbQdf->OpenRecordset(
                QStringLiteral("SELECT SubCategoryNumber, SubCategoryName FROM SubCategory WHERE CategoryNumber=? "
                               "ORDER BY SubCategoryName"),
                {Variant::fromLong(lngCategoryNumber)});
            if (recSubCategory->AtEOF())
                continue;
            for (; !recSubCategory->AtEOF(); recSubCategory->MoveNext()) {
                SubCategoryMonthlyBudget(dbQdf, lngBudgetNumber,
                                         recSubCategory->Fields(QStringLiteral("SubCategoryNumber")).toLong(),
                                         curMonthlyBudget);
                const QString strName = recSubCategory->Fields(QStringLiteral("SubCategoryName")).toString();
                appendAmounts(QStringLiteral("    ") + strName, curMonthlyBudget);
            }
            CategoryMonthlyBudget(dbQdf, lngBudgetNumber, lngCategoryNumber, curMonthlyBudget, true);
            appendAmounts(QStringLiteral("    Unassigned Subcategory"), curMonthlyBudget);
        }
        appendRow(columns, {});
        appendAmounts(QString::fromLatin1(section.totalLabel), curSectionTotal);
    }
}
