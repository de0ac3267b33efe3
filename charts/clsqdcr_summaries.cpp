// The balance and income summaries: assets against liabilities as of the range's end, or income
// against expenses over the range, as a bar or pie chart of two columns or as a report of two
// rows and their difference.
#include "qdcrchartframe.h"
#include "qdcrfetch.h"
#include "qdcrreportpage.h"
#include "qdcrsummaries.h"

#include "qdfchartenums.h"

#include "ui/chartcontrol.h"
#include "ui/reporttextbox.h"


namespace {

// Captions for one kind of summary. The first two name columns 1 and 2 of totals(), and the third
// names column 1 minus column 2, so their order must match the order in which totals() fills its
// columns.
struct Member {
    const char *first;
    const char *second;
    const char *net;
};

const Member kAssets{"Assets", "Liabilities", "Net Worth"};
const Member kIncome{"Income", "Expenses", "Net Income"};

// Decides whether a summary shows balances. Every other attr counts as income against expenses, so
// callers must have asked qdcrIsSummary first.
bool isAssetsMember(qint32 attr)
{
    return attr == qdfCRSTARESAssetsAndLiabilities || attr == qdfCRSTARESCurrentAssetsAndLiabilities ||
           attr == qdfCRSTABCRCurrentAssetsAndLiabilities;
}

const Member &memberOf(qint32 attr)
{
    return isAssetsMember(attr) ? kAssets : kIncome;
}

// The two totals, one row and two columns.
QdcrValues totals(clsQdcr &cr, const QdcrDisplay &display)
{
    QdcrValues values(1, 2);
    if (isAssetsMember(display.definition.attr)) {
        // The balance branch dereferences the cursors, so display must carry an account cursor
        // here. The income branch does not touch them.
        db::TableCursor &accounts = *display.cursors->recAccount;
        values(1, 1) = cr.TotalAssets(display.dbQdf, accounts, display.toDate).toDouble();
        values(1, 2) = cr.TotalLiabilities(display.dbQdf, accounts, display.toDate).toDouble();
    } else {
        values(1, 1) = cr.TotalIncome(display.dbQdf, display.fromDate, display.toDate).toDouble();
        values(1, 2) = cr.TotalExpenses(display.dbQdf, display.fromDate, display.toDate).toDouble();
    }
    return values;
}

QString amountText(clsQdcr &cr, double value)
{
    // A single amount is wrapped in a 1 by 1 array so that it takes the same formatting path as
    // the amounts of the report's rows.
    QdcrValues one(1, 1);
    one(1, 1) = value;
    QdcrTexts text;
    cr.FormatNumberArray(one, text);
    return text(1, 1);
}

}  // namespace

// A new balance attr must be added both here and in isAssetsMember. Added here alone, it would be
// drawn as income against expenses.
bool qdcrIsSummary(qint32 attr)
{
    switch (attr) {
    case qdfCRSTARESAssetsAndLiabilities:
    case qdfCRSTARESCurrentAssetsAndLiabilities:
    case qdfCRSTABCRCurrentAssetsAndLiabilities:
    case qdfCRSTARESIncomeAndExpenses:
    case qdfCRSTARESIncomeAndExpensesForLastMonth:
    case qdfCRSTARESIncomeAndExpensesForLast30Days:
    case qdfCRSTARESIncomeAndExpensesForCurrentMonth:
    case qdfCRSTABCRIncomeAndExpensesForLastMonth:
    case qdfCRSTABCRIncomeAndExpensesForLast30Days:
    case qdfCRSTABCRIncomeAndExpensesForCurrentMonth:
        return true;
    default:
        return false;
    }
}

void qdcrSummaryChart(clsQdcr &cr, const QdcrDisplay &display, ChartControl &chart)
{
    const Member &member = memberOf(display.definition.attr);
    QdcrValues values;
    // The values are assigned when totals() returns, so a failure halfway leaves the array as it
    // was constructed and not half filled.
    const QdcrFetch fetch([&] { values = totals(cr, display); });
    // Two totals of 0 (a new file, a range without a transaction) make no bar or slice: the
    // chart stays empty and says that there is nothing to report.
    if (fetch.succeeded() && (values(1, 1) != 0.0 || values(1, 2) != 0.0)) {
        QStringList labels;
        const bool pie = display.definition.chartType == qdfCHTPie;
        // The names count from 0 and the columns from 1, hence names[c - 1] below.
        const char *names[] = {member.first, member.second};
        for (int c = 1; c <= 2; ++c) {
            const QString name = QString::fromLatin1(names[c - 1]);
            labels << (pie ? name + QStringLiteral(": ") + amountText(cr, values(1, c)) : name);
        }
        qdcrFillSingleRow(cr, chart, values, labels);
    }
    // Titles are set on failure too, and the error is passed on last, so the chart is already
    // labelled by then.
    qdcrChartTitles(cr, chart, display.definition.title, display.fromDate, display.toDate);
    fetch.passOnError();
}

void qdcrSummaryReport(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page)
{
    const Member &member = memberOf(display.definition.attr);
    QdcrValues values;
    const QdcrFetch fetch([&] { values = totals(cr, display); });

    QdcrTexts amounts;
    cr.FormatNumberArray(values, amounts);
    QdcrLabels names(2);
    names(1) = QString::fromLatin1(member.first);
    names(2) = QString::fromLatin1(member.second);
    const QString netLabel = QString::fromLatin1(member.net);
    // With 500 in column 1 and 200 in column 2 the net is 300. After a failure there is no column
    // to read, so the text stays empty.
    const QString netText = fetch.succeeded() ? amountText(cr, values(1, 1) - values(1, 2)) : QString();

    const QString item = QStringLiteral("Item");
    const QString total = QStringLiteral("Total");
    QdcrReportPage table(cr, page);
    // Each width must cover the column's rows, its heading and its totals cell, so the net texts
    // have to exist before the layout.
    table.layOut({cr.MaxTextWidth(names, item, netLabel), cr.MaxTextWidth(amounts, total, netText)}, {false, true});
    table.writeTitleBlock(display.definition.title, display.fromDate, display.toDate);
    // The title block is already written here, so a failed fetch leaves a titled page without
    // headings, rows or totals.
    if (!fetch.succeeded()) {
        fetch.passOnError();
        return;
    }
    table.writeHeadings({item, total});
    table.writeRows({{names(1), amounts(1, 1)}, {names(2), amounts(1, 2)}}, true);
    table.writeTotals({netLabel, netText});
}
