// Where the money goes and where it comes from: a range's expenses, or income, by category.
#include "clsqdcr.h"

#include "qdcrcategorysection.h"
#include "qdfchartenums.h"
#include "qdfenums.h"
#include "qdferrors.h"

namespace {

// Shared by the expense and income breakdowns, which differ only in the flow they pass. The rows
// are collected locally and delivered last, so an error while summing leaves the caller's arrays
// as they were.
Currency buildBreakdown(clsQdcr &cr, const QdcrCategoryFlow &flow, db::Database *dbQdf, const QDate &dtmFromDate,
                        const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels,
                        qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    QdcrRows rows;
    QdcrSectionLayout layout;
    layout.report = lngChartOrReportType == qdfCORTReport;
    // Only a chart gets the 0.05 threshold. The two settings are tested separately, so a type that
    // is neither chart nor report gets no report layout and a threshold of 0.
    layout.threshold = lngChartOrReportType == qdfCORTChart ? 0.05 : 0.0;
    // The callback writes into rows by reference, so rows has to be declared before the layout and
    // outlive its use. Any category type other than income gets the expense heading.
    layout.firstOfType = [&](qint32 categoryType) {
        rows.heading(categoryType == qdfCTIncome ? QStringLiteral("Income Category")
                                                 : QStringLiteral("Expense Category"));
    };
    // The sums are built once for the whole range and flow, and the section is then laid out from
    // them.
    const QdcrIncomeExpense::CategorySums sums(cr.objQdf(), *dbQdf, flow.flow, dtmFromDate, dtmToDate);
    const Currency total = QdcrAppendCategorySection(*dbQdf, flow, sums, layout, rows);
    rows.deliver(dblValues, strLabels, kinds);
    // The section's total goes back to the caller separately from the delivered rows.
    return total;
}

}  // namespace

Currency clsQdcr::GetExpenseCategoriesData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                           QdcrValues &dblValues, QdcrLabels &strLabels,
                                           qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    return buildBreakdown(*this, QdcrExpenseFlow(), dbQdf, dtmFromDate, dtmToDate, dblValues, strLabels,
                          lngChartOrReportType, kinds);
}

Currency clsQdcr::GetIncomeCategoriesData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                          QdcrValues &dblValues, QdcrLabels &strLabels,
                                          qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    return buildBreakdown(*this, QdcrIncomeFlow(), dbQdf, dtmFromDate, dtmToDate, dblValues, strLabels,
                          lngChartOrReportType, kinds);
}
