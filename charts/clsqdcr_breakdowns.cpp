// Where the money goes and where it comes from: a range's expenses, or income, by category.
#include "clsqdcr.h"

#include "qdcrrows.h"
#include "qdfchartenums.h"
#include "qdfenums.h"
#include "qdferrors.h"

namespace {

// What tells the expense breakdown from the income breakdown.
struct Breakdown {
    Currency (clsQdcr::*rangeTotal)(db::Database *, const QDate &, const QDate &);
    Currency (clsQdcr::*categoryTotal)(db::Database *, const QDate &, const QDate &, qint32, bool, QDate *, QDate *);
    Currency (clsQdcr::*subCategoryTotal)(db::Database *, const QDate &, const QDate &, qint32, bool, QDate *,
                                          QDate *);
    qint32 ownType;
    qint32 otherType;
    const char *unassignedLabel;
    const char *remainderLabel;
};

const Breakdown kExpenses = {&clsQdcr::TotalExpenses,
                             &clsQdcr::TotalExpensesOfCategory,
                             &clsQdcr::TotalExpensesOfSubCategory,
                             qdfCTExpense,
                             qdfCTIncome,
                             "Expenses - Unassigned",
                             "All Other Expenses"};
const Breakdown kIncome = {&clsQdcr::TotalIncome,
                           &clsQdcr::TotalIncomeOfCategory,
                           &clsQdcr::TotalIncomeOfSubCategory,
                           qdfCTIncome,
                           qdfCTExpense,
                           "Income - Unassigned",
                           "All Other Income"};

QString sectionTitle(qint32 categoryType)
{
    return categoryType == qdfCTIncome ? QStringLiteral("Income Category") : QStringLiteral("Expense Category");
}

Currency buildBreakdown(clsQdcr &cr, const Breakdown &kind, db::Database *dbQdf, const QDate &dtmFromDate,
                        const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels,
                        qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    const bool report = lngChartOrReportType == qdfCORTReport;
    const double threshold = lngChartOrReportType == qdfCORTChart ? 0.05 : 0.0;
    const Currency total = (cr.*kind.rangeTotal)(dbQdf, dtmFromDate, dtmToDate);
    Currency listed;
    QdcrRows rows;

    const auto subTotal = [&](qint32 number, bool unassigned) {
        return (cr.*kind.subCategoryTotal)(dbQdf, dtmFromDate, dtmToDate, number, unassigned, nullptr, nullptr);
    };
    // The own kind's categories first, then what was booked to categories of the other kind.
    for (const qint32 categoryType : {kind.ownType, kind.otherType}) {
        bool headed = false;
        QdcrForEachCategory(*dbQdf, categoryType, [&](qint32 category, const QString &name) {
            const Currency amount =
                (cr.*kind.categoryTotal)(dbQdf, dtmFromDate, dtmToDate, category, false, nullptr, nullptr);
            if (!QdcrPassesShare(amount, total, threshold))
                return;
            if (!headed && report)
                rows.heading(sectionTitle(categoryType));
            headed = true;
            rows.figure(amount, name);
            listed += amount;
            if (report)
                QdcrAppendSubCategories(*dbQdf, category, subTotal, rows);
        });
    }

    bool blankWritten = false;
    const Currency unassigned =
        (cr.*kind.categoryTotal)(dbQdf, dtmFromDate, dtmToDate, 0, true, nullptr, nullptr);
    if (QdcrPassesShare(unassigned, total, threshold)) {
        if (report) {
            rows.blank();
            blankWritten = true;
        }
        rows.figure(unassigned, QString::fromLatin1(kind.unassignedLabel));
        listed += unassigned;
    }
    // What the listed entries leave of the total, when they leave anything.
    if (listed < total) {
        if (report && !blankWritten)
            rows.blank();
        rows.figure(total - listed, QString::fromLatin1(kind.remainderLabel));
    }
    rows.deliver(dblValues, strLabels, kinds);
    return total;
}

}  // namespace

Currency clsQdcr::GetExpenseCategoriesData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                           QdcrValues &dblValues, QdcrLabels &strLabels,
                                           qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    return buildBreakdown(*this, kExpenses, dbQdf, dtmFromDate, dtmToDate, dblValues, strLabels,
                          lngChartOrReportType, kinds);
}

Currency clsQdcr::GetIncomeCategoriesData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                          QdcrValues &dblValues, QdcrLabels &strLabels,
                                          qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    return buildBreakdown(*this, kIncome, dbQdf, dtmFromDate, dtmToDate, dblValues, strLabels,
                          lngChartOrReportType, kinds);
}
