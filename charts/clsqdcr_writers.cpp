// The charts and reports handed over whole (see qdcrwriters.h), and their dispatch.
#include "qdcrwriters.h"

#include "qdcrcases.h"
#include "qdcrchartframe.h"
#include "qdcrtable.h"

#include "clsqdcr.h"
#include "qdfchartenums.h"

#include "ui/chartcontrol.h"
#include "ui/reporttextbox.h"

namespace {

// Turns labels counted from 1 into a list counted from 0: label 1 becomes entry 0.
QStringList listOf(const QdcrLabels &labels)
{
    QStringList out;
    for (int i = 1; i <= labels.upperBound(); ++i)
        out << labels(i);
    return out;
}

// Rows of equally long text columns of a table that tells its rows apart by its texts: the budget
// tables, whose figure rows never have an empty test cell (column 2).
void appendBudgetRows(QdcrTable &table, const std::vector<const QdcrLabels *> &columns)
{
    // The first column sets the number of rows, and shorter columns are filled up with empty
    // cells.
    const int n = columns.front()->upperBound();
    for (int i = 1; i <= n; ++i) {
        QStringList cells;
        for (const QdcrLabels *column : columns)
            cells << (i <= column->upperBound() ? (*column)(i) : QString());
        // The order of the tests matters. A text in column 2 makes a figure row whatever the name
        // is, a name alone makes a heading, and a row with neither is blank, even if a later cell
        // holds text. At least two columns are needed.
        const QdcrEntryKind kind = !cells.at(1).isEmpty() ? QdcrEntryKind::Figure
                                   : !cells.at(0).isEmpty() ? QdcrEntryKind::Heading
                                                            : QdcrEntryKind::Blank;
        table.rows.push_back({kind, cells});
    }
}

// Shared body of both performance reports. The report type passed in reaches the query by account
// only; the query by type is asked for a report in any case.
void writePerformance(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport, const QString &strTitle,
                      const QDate &dtmFromDate, const QDate &dtmToDate, bool byAccount, qint32 lngChartOrReportType)
{
    QdcrValues values;
    QdcrLabels investment, gain, yield;
    QdcrKinds kinds;
    Currency totalYield;
    Currency total;
    // The total comes back as the return value, but the total yield is an output parameter, which
    // the getter may have set before it failed. Both are therefore reset below.
    const QdcrFetch fetch([&] {
        total = byAccount ? cr.GetPerformanceByAccountData(dbQdf, values, investment, gain, yield,
                                                           lngChartOrReportType, totalYield, &kinds)
                          : cr.GetPerformanceByTypeData(dbQdf, values, investment, gain, yield, qdfCORTReport,
                                                        totalYield, &kinds);
    });
    if (!fetch.succeeded()) {
        total = Currency();
        totalYield = Currency();
    }
    QdcrTable table;
    table.headings = {QStringLiteral("Investment"), QStringLiteral("Gain/Loss"), QStringLiteral("Yield")};
    table.figures = {false, true, true};
    table.headingForm = QdcrHeadingForm::UnderlinedThenEmptyLine;
    // The success test in the loop condition keeps partly filled lists off the page. The
    // investment names set the number of rows; a missing gain or yield becomes an empty cell, and
    // a missing kind means a figure row.
    for (int i = 1; fetch.succeeded() && i <= investment.upperBound(); ++i)
        table.rows.push_back({i <= kinds.upperBound() ? kinds(i) : QdcrEntryKind::Figure,
                              {investment(i), gain.upperBound() >= i ? gain(i) : QString(),
                               yield.upperBound() >= i ? yield(i) : QString()}});
    // The total yield is formatted like an amount and gets its percent sign here.
    table.totals = {QStringLiteral("Total"), qdcrAmountText(cr, total.toDouble()),
                    qdcrAmountText(cr, totalYield.toDouble()) + QStringLiteral("%")};
    table.lineEndsAfterLast = 1;
    qdcrWriteTablePage(cr, objReport, table, strTitle, dtmFromDate, dtmToDate, fetch);
}

// Gives both budget reports the same look and writes the page. The caller must have set the
// headings and rows before the call.
void writeBudgetTable(clsQdcr &cr, ReportTextBox &objReport, QdcrTable &table, const QString &strTitle,
                      const QDate &dtmFromDate, const QDate &dtmToDate, const QdcrFetch &fetch)
{
    // The flags are sized from the headings: 14 headings give 14 flags, all true except the first,
    // which belongs to the category names. An empty heading list would leave no first flag to
    // clear.
    table.figures.assign(std::size_t(table.headings.size()), true);
    table.figures[0] = false;
    table.lineEndsAfterRule = 1;
    table.lineEndsAfterLast = 0;
    table.headingForm = QdcrHeadingForm::EmptyLineThenUnderlined;
    qdcrWriteTablePage(cr, objReport, table, strTitle, dtmFromDate, dtmToDate, fetch);
}

}  // namespace

// Fetches the cash flow in its chart form and draws it as a single row of values, with the chart
// type left to the caller.
void DrawCashFlowChart(clsQdcr &cr, db::Database *dbQdf, ChartControl &objChart, const QString &strTitle,
                       const QDate &dtmFromDate, const QDate &dtmToDate, qint32 lngChartType)
{
    QdcrValues values;
    QdcrLabels labels;
    const QdcrFetch fetch([&] { cr.GetCashFlowData(dbQdf, dtmFromDate, dtmToDate, values, labels, qdfCORTChart); });
    // The side names are set before the chart is filled, and also when the fetch failed.
    objChart.setSideNames(QStringLiteral("money in"), QStringLiteral("money out"));
    if (fetch.succeeded())
        qdcrSingleRowChart(cr, objChart, lngChartType, values, labels);
    // A failed fetch still leaves a titled chart, because the error is passed on after the titles.
    qdcrChartTitles(cr, objChart, strTitle, dtmFromDate, dtmToDate);
    fetch.passOnError();
}

// Same source as the cash flow chart, but asked for in report form, which also yields the kind of
// each row and the overall total.
void WriteCashFlowReport(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport, const QString &strTitle,
                         const QDate &dtmFromDate, const QDate &dtmToDate)
{
    QdcrValues values;
    QdcrLabels labels;
    QdcrKinds kinds;
    Currency total;
    const QdcrFetch fetch(
        [&] { total = cr.GetCashFlowData(dbQdf, dtmFromDate, dtmToDate, values, labels, qdfCORTReport, &kinds); });
    // The total is assigned only when the getter returns. The reset states plainly that a failed
    // fetch has no total.
    if (!fetch.succeeded())
        total = Currency();
    QdcrTable table;
    table.headings = {QStringLiteral("Category"), QStringLiteral("Total")};
    table.figures = {false, true};
    // The row's kind decides: a sub-category below zero prints its amount with its sign.
    qdcrListRows(cr, table, values, labels, &kinds);
    table.totals = {QStringLiteral("Expenses Less Income"), qdcrAmountText(cr, total.toDouble())};
    // Two line ends leave an empty line between the last row and the totals.
    table.lineEndsAfterLast = 2;
    qdcrWriteTablePage(cr, objReport, table, strTitle, dtmFromDate, dtmToDate, fetch);
}

// Plots the values under the investment names. The gain and yield texts and the total yield are
// fetched because the getter takes them as parameters, and the chart does not use them.
void DrawPerformanceByTypeChart(clsQdcr &cr, db::Database *dbQdf, ChartControl &objChart, const QString &strTitle,
                                const QDate &dtmFromDate, const QDate &dtmToDate, qint32 lngChartType)
{
    QdcrValues values;
    QdcrLabels investment, gain, yield;
    Currency totalYield;
    const QdcrFetch fetch(
        [&] { cr.GetPerformanceByTypeData(dbQdf, values, investment, gain, yield, qdfCORTChart, totalYield); });
    objChart.setSideNames(QStringLiteral("gain"), QStringLiteral("loss"));
    // The values are drawn only after a complete fetch, so that partly filled arrays never reach
    // the chart.
    if (fetch.succeeded())
        qdcrSingleRowChart(cr, objChart, lngChartType, values, investment, true);
    qdcrChartTitles(cr, objChart, strTitle, dtmFromDate, dtmToDate);
    fetch.passOnError();
}

// Hands the caller's report type on to the query, unlike the report by type, which has it fixed.
void WritePerformanceByAccountReport(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport,
                                     const QString &strTitle, const QDate &dtmFromDate, const QDate &dtmToDate,
                                     qint32 lngChartOrReportType)
{
    writePerformance(cr, dbQdf, objReport, strTitle, dtmFromDate, dtmToDate, true, lngChartOrReportType);
}

void WritePerformanceByTypeReport(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport, const QString &strTitle,
                                  const QDate &dtmFromDate, const QDate &dtmToDate)
{
    writePerformance(cr, dbQdf, objReport, strTitle, dtmFromDate, dtmToDate, false, qdfCORTReport);
}

// The values form a grid with one row for each date and one column for each investment. The labels
// go to the chart in that same order, dates first, so swapping the lists would mislabel both.
void DrawPriceHistoryChart(clsQdcr &cr, db::Database *dbQdf, ChartControl &objChart, const QString &strTitle,
                           const QDate &dtmFromDate, const QDate &dtmToDate)
{
    QdcrValues values;
    QdcrLabels dates, investments;
    const QdcrFetch fetch(
        [&] { cr.GetPriceHistoryData(dbQdf, dtmFromDate, dtmToDate, values, dates, investments, qdfCORTChart); });
    if (fetch.succeeded())
        qdcrRowsChart(cr, objChart, values, listOf(dates), listOf(investments), true);
    qdcrChartTitles(cr, objChart, strTitle, dtmFromDate, dtmToDate);
    fetch.passOnError();
}

// Writes its page step by step instead of through qdcrWriteTablePage: title, fetch, column layout,
// then either the note that nothing was found or the table body. Rows are grouped by day, with the
// date on a line of its own and the priced investments below it.
void WritePriceHistoryReport(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport, const QString &strTitle,
                             const QDate &dtmFromDate, const QDate &dtmToDate)
{
    QdcrReportPage page(cr, objReport);
    page.writeTitleBlock(strTitle, dtmFromDate, dtmToDate);
    QdcrValues values;
    QdcrLabels dates, investments;
    const QdcrFetch fetch(
        [&] { cr.GetPriceHistoryData(dbQdf, dtmFromDate, dtmToDate, values, dates, investments, qdfCORTReport); });
    QdcrTexts prices;
    // This runs before the outcome is known, so after a failure it formats whatever the array
    // holds. The texts are read only on success.
    cr.FormatNumberArray(values, prices);
    QdcrTable table;
    table.headings = {QStringLiteral("Date"), QStringLiteral("Investment"), QStringLiteral("Price")};
    table.figures = {false, false, true};
    // Each date needs at most one blank row, one date row and one row for each investment. With 10
    // dates and 3 investments, 50 places are reserved and at most 49 used, as the first date has
    // no blank row before it.
    if (fetch.succeeded())
        table.rows.reserve(std::size_t(dates.upperBound()) * std::size_t(investments.upperBound() + 2));
    // An investment is listed from the day of its first price on.
    const std::vector<int> firstPriced = qdcrFirstPricedRows(values);
    for (int r = 1; fetch.succeeded() && r <= dates.upperBound(); ++r) {
        // The blank row separates two days, so there is none before the first.
        if (r > 1)
            table.blank();
        table.figure({dates(r)});
        // The first-priced list counts investments from 0 but holds date rows counted from 1. An
        // investment whose entry is 3 is left out on dates 1 and 2 and listed from date 3 on, even
        // on a day when its price did not change.
        for (int c = 1; c <= investments.upperBound(); ++c)
            if (r >= firstPriced[std::size_t(c - 1)])
                table.figure({QString(), investments(c), prices(r, c)});
    }
    // The columns are laid out on failure too, when the table has headings but no rows.
    qdcrLayOutTable(cr, page, table);
    // The note for an empty range does not end the report. The test below still passes the error
    // on when the fetch did not succeed.
    if (fetch.foundNothing())
        page.writeNothingToReport(dtmFromDate, dtmToDate);
    if (!fetch.succeeded()) {
        fetch.passOnError();
        return;
    }
    qdcrWriteTableBody(page, objReport, table);
}

// The budget getter takes no dates, so the range given here affects only how the page is written,
// not which figures are fetched.
void WriteBudgetReport(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport, const QString &strTitle,
                       const QDate &dtmFromDate, const QDate &dtmToDate)
{
    // Column 0 holds the categories, 1 to 12 the months from January to December, and 13 the
    // annual figure. The headings below follow the same order.
    std::vector<QdcrLabels> columns(14);
    const QdcrFetch fetch([&] {
        cr.GetBudgetData(dbQdf, columns[0], columns[1], columns[2], columns[3], columns[4], columns[5], columns[6],
                         columns[7], columns[8], columns[9], columns[10], columns[11], columns[12], columns[13]);
    });
    QdcrTable table;
    table.headings = {QStringLiteral("Category"), QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                      QStringLiteral("Apr"),      QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"),
                      QStringLiteral("Aug"),      QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"),
                      QStringLiteral("Dec"),      QStringLiteral("Annual")};
    std::vector<const QdcrLabels *> pointers;
    // The pointers refer to the elements of columns themselves, hence the loop by reference. The
    // vector must not grow or shrink while they are in use.
    for (const QdcrLabels &column : columns)
        pointers.push_back(&column);
    appendBudgetRows(table, pointers);
    writeBudgetTable(cr, objReport, table, strTitle, dtmFromDate, dtmToDate, fetch);
}

// Here, unlike in the yearly budget, the range also selects the figures. The Actual column is the
// one that appendBudgetRows tests, so a category with an empty Actual text is printed as a
// heading.
void WriteBudgetVsActualReport(clsQdcr &cr, db::Database *dbQdf, ReportTextBox &objReport, const QString &strTitle,
                               const QDate &dtmFromDate, const QDate &dtmToDate)
{
    QdcrLabels category, actual, budget, difference;
    const QdcrFetch fetch([&] {
        cr.GetBudgetVsActualData(dbQdf, dtmFromDate, dtmToDate, category, actual, budget, difference);
    });
    QdcrTable table;
    table.headings = {QStringLiteral("Category"), QStringLiteral("Actual"), QStringLiteral("Budget"),
                      QStringLiteral("Difference")};
    appendBudgetRows(table, {&category, &actual, &budget, &difference});
    writeBudgetTable(cr, objReport, table, strTitle, dtmFromDate, dtmToDate, fetch);
}

// Draws the chart if the attr is handled here and otherwise returns false without touching it.
// Performance by account has a case among the reports below but none here, so a request for its
// chart gets false.
bool qdcrWriterChart(clsQdcr &cr, const QdcrDisplay &display, ChartControl &chart)
{
    const QdcrDefinition &d = display.definition;
    switch (d.attr) {
    case qdfCRSTASHCashFlow:
        DrawCashFlowChart(cr, display.dbQdf, chart, d.title, display.fromDate, display.toDate, d.chartType);
        return true;
    case qdfCRSTAINVPerformanceByInvestmentType:
        DrawPerformanceByTypeChart(cr, display.dbQdf, chart, d.title, display.fromDate, display.toDate, d.chartType);
        return true;
    case qdfCRSTAINVPriceHistory:
        DrawPriceHistoryChart(cr, display.dbQdf, chart, d.title, display.fromDate, display.toDate);
        return true;
    default:
        return false;
    }
}

// Counterpart of qdcrWriterChart for the report form, with the same meaning of the result. A new
// report needs its case here, or its attr falls through to false.
bool qdcrWriterReport(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page)
{
    const QdcrDefinition &d = display.definition;
    switch (d.attr) {
    case qdfCRSTASHCashFlow:
        WriteCashFlowReport(cr, display.dbQdf, page, d.title, display.fromDate, display.toDate);
        return true;
    case qdfCRSTAINVPerformanceByInvestmentAccount:
        // This is the one report whose definition also supplies the report type. The others here
        // settle it themselves or do without it.
        WritePerformanceByAccountReport(cr, display.dbQdf, page, d.title, display.fromDate, display.toDate,
                                        d.chartOrReportType);
        return true;
    case qdfCRSTAINVPerformanceByInvestmentType:
        WritePerformanceByTypeReport(cr, display.dbQdf, page, d.title, display.fromDate, display.toDate);
        return true;
    case qdfCRSTAINVPriceHistory:
        WritePriceHistoryReport(cr, display.dbQdf, page, d.title, display.fromDate, display.toDate);
        return true;
    case qdfCRSTABUDMyBudget:
        WriteBudgetReport(cr, display.dbQdf, page, d.title, display.fromDate, display.toDate);
        return true;
    case qdfCRSTABUDHowIamDoingOnMyBudget:
        WriteBudgetVsActualReport(cr, display.dbQdf, page, d.title, display.fromDate, display.toDate);
        return true;
    default:
        return false;
    }
}
