// Income versus spending: what came in by category set against what went out by category.
#include "clsqdcr.h"

#include "qdcrcategorysection.h"
#include "qdfchartenums.h"
#include "qdfenums.h"
#include "qdferrors.h"

namespace {

// Adds one section (income, or expenses) and, in a report, its total; returns the total.
Currency appendSection(db::Database &dbQdf, const QdcrIncomeExpense::RangeFlows &flows, qint32 lngChartOrReportType,
                       bool expenses, QdcrRows &rows)
{
    const QdcrCategoryFlow &flow = expenses ? QdcrExpenseFlow() : QdcrIncomeFlow();
    QdcrSectionLayout layout;
    layout.report = lngChartOrReportType == qdfCORTReport;
    layout.threshold = lngChartOrReportType == qdfCORTChart ? 0.05 : 0.0;
    // A chart shows spending below the axis.
    layout.negated = expenses && !layout.report;
    layout.firstOfType = [&](qint32 categoryType) {
        if (categoryType == flow.ownType) {
            if (expenses) {
                rows.blank();
                rows.heading(QStringLiteral("Expenses"));
            } else {
                rows.heading(QStringLiteral("Income"));
            }
        }
        rows.blank();
    };
    const Currency total =
        QdcrAppendCategorySection(dbQdf, flow, expenses ? flows.expenses() : flows.income(), layout, rows);
    if (layout.report && !total.isZero()) {
        rows.blank();
        rows.figure(total, expenses ? QStringLiteral("Total Expenses") : QStringLiteral("Total Income"));
    }
    return total;
}

}  // namespace

Currency clsQdcr::GetIncomeVsExpensesData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                          QdcrValues &dblValues, QdcrLabels &strLabels,
                                          qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    QdcrRows rows;
    // Both sections from one pass over the range.
    const QdcrIncomeExpense::RangeFlows flows(objQdf(), *dbQdf, dtmFromDate, dtmToDate,
                                              QdcrIncomeExpense::InvestmentRows::Counted, {});
    const Currency income = appendSection(*dbQdf, flows, lngChartOrReportType, false, rows);
    const Currency expenses = appendSection(*dbQdf, flows, lngChartOrReportType, true, rows);
    rows.deliver(dblValues, strLabels, kinds);
    return expenses - income;
}
