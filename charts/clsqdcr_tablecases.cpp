// The reports whose builder hands over a table of texts: account details, upcoming bills and
// deposits, and portfolio value by investment account and by investment type.
#include "qdcrcases.h"
#include "qdcrtable.h"

#include "clsqdcr.h"
#include "qdfchartenums.h"

#include "ui/reporttextbox.h"

namespace {

// The rows of equally long text columns, every one a figure row.
void appendColumns(QdcrTable &table, const std::vector<const QdcrLabels *> &columns, const QdcrKinds *kinds = nullptr)
{
    // The first column sets the number of rows, so the list of columns must not be empty. With 5
    // texts in the first column and 3 in another, rows 4 and 5 get an empty cell there, and texts
    // beyond the fifth in a longer column are dropped.
    const int n = columns.front()->upperBound();
    for (int i = 1; i <= n; ++i) {
        QStringList cells;
        for (const QdcrLabels *column : columns)
            cells << (i <= column->upperBound() ? (*column)(i) : QString());
        // A missing kinds list, or one that ends before this row, makes the row a figure row.
        const QdcrEntryKind kind = kinds && i <= kinds->upperBound() ? (*kinds)(i) : QdcrEntryKind::Figure;
        table.rows.push_back({kind, cells});
    }
}

// The account lists are fetched side by side, and row i of the table takes entry i of each.
// Headings, figure flags and the columns given to appendColumns must keep the same order, or texts
// land under the wrong heading.
void accountDetails(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page)
{
    QdcrLabels name, type, bank, holders, number, balance;
    const QdcrFetch fetch([&] { cr.GetAccountDetailsData(display.dbQdf, name, type, bank, holders, number, balance); });
    QdcrTable table;
    table.headings = {QStringLiteral("Account"), QStringLiteral("Type"), QStringLiteral("Bank Name"),
                      QStringLiteral("Account Names"), QStringLiteral("Account Number"), QStringLiteral("Balance")};
    table.figures = {false, false, false, false, false, true};
    appendColumns(table, {&name, &type, &bank, &holders, &number, &balance});
    // The fetch goes along with the table, because its outcome is not tested in this function.
    qdcrWriteTablePage(cr, page, table, display.definition.title, display.fromDate, display.toDate, fetch);
}

void upcomingBills(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page)
{
    const qint32 attr = display.definition.attr;
    // Each flag is ruled out by the opposite report: the bills report gives true and false, the
    // deposits report false and true, and the combined report true for both.
    const bool bills = attr != qdfCRSTAWIHUpcomingDeposits;
    const bool deposits = attr != qdfCRSTAWIOUpcomingBills;
    QdcrLabels dates, frequencies, payees, accounts, categories, amounts;
    const QdcrFetch fetch([&] {
        cr.GetUpcomingBillsData(display.dbQdf, display.fromDate, display.toDate, dates, frequencies, payees, accounts,
                                categories, amounts, bills, deposits);
    });
    QdcrTable table;
    table.headings = {QStringLiteral("Date"),    QStringLiteral("Frequency"), QStringLiteral("Payee"),
                      QStringLiteral("Account"), QStringLiteral("Category"),  QStringLiteral("Amount")};
    table.figures = {false, false, false, false, false, true};
    appendColumns(table, {&dates, &frequencies, &payees, &accounts, &categories, &amounts});
    qdcrWriteTablePage(cr, page, table, display.definition.title, display.fromDate, display.toDate, fetch);
}

// Both portfolio reports share the same columns. The flag selects the query and the spacing before
// the totals.
void portfolioValue(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page, bool byAccount)
{
    // The getter fills these numbers, but the table is built from the text lists alone.
    QdcrValues values;
    QdcrLabels investment, quantity, price, value;
    QdcrKinds kinds;
    Currency total;
    const QdcrFetch fetch([&] {
        total = byAccount ? cr.GetPortfolioValueByAccountData(display.dbQdf, values, investment, quantity, price,
                                                              value, qdfCORTReport, &kinds)
                          : cr.GetPortfolioValueByTypeData(display.dbQdf, values, investment, quantity, price, value,
                                                           qdfCORTReport, &kinds);
    });
    // The total counts only if the fetch went through. Otherwise the totals line is built from a
    // default Currency.
    if (!fetch.succeeded())
        total = Currency();
    QdcrTable table;
    table.headings = {QStringLiteral("Investment"), QStringLiteral("Quantity"), QStringLiteral("Latest Price"),
                      QStringLiteral("Value")};
    table.figures = {false, true, true, true};
    table.headingForm = QdcrHeadingForm::UnderlinedThenEmptyLine;
    // The kinds go in here so that rows the getter marks as something other than figures keep that
    // form.
    appendColumns(table, {&investment, &quantity, &price, &value}, &kinds);
    // One entry for each heading: the empty texts hold the places of quantity and price, so that
    // the amount falls under Value.
    table.totals = {QStringLiteral("Total"), QString(), QString(), qdcrAmountText(cr, total.toDouble())};
    // By type the list ends with an empty line before the totals; by account it does not.
    table.lineEndsAfterLast = byAccount ? 1 : 2;
    qdcrWriteTablePage(cr, page, table, display.definition.title, display.fromDate, display.toDate, fetch);
}

}  // namespace

// Returns false with the page untouched when the attr is not handled here, so a caller can try
// elsewhere. True means that the attr was handled, not that rows were found.
bool qdcrTableReport(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page)
{
    switch (display.definition.attr) {
    case qdfCRSTAWIHAccountDetails:
        accountDetails(cr, display, page);
        return true;
    case qdfCRSTAWIOUpcomingBills:
    case qdfCRSTAWIOUpcomingBillsAndDeposits:
    case qdfCRSTAWIHUpcomingDeposits:
        upcomingBills(cr, display, page);
        return true;
    case qdfCRSTAINVPortfolioValueByInvestmentAccount:
    case qdfCRSTAINVPortfolioValueByInvestmentType:
        portfolioValue(cr, display, page, display.definition.attr == qdfCRSTAINVPortfolioValueByInvestmentAccount);
        return true;
    default:
        return false;
    }
}
