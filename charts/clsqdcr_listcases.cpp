// The families whose builder returns one list of labelled amounts: spending habits, net worth and
// account balances, debtors, creditors and credit cards, the asset and liability account lists,
// and the investment value and yield charts. As a chart the list is one row; as a report a
// two-column table with its totals block.
#include "qdcrcases.h"
#include "qdcrchartframe.h"
#include "qdcrtable.h"

#include "clsqdcr.h"
#include "qdfchartenums.h"

#include "ui/chartcontrol.h"
#include "ui/reporttextbox.h"

#include <functional>

namespace {

enum class TitleForm { Plain, WithTotal };

// One family: how it fetches its list, and the texts and signs of its chart and report.
struct ListFamily {
    // The builder: fills the arrays (and kinds in a report), returns the total.
    std::function<Currency(clsQdcr &, const QdcrDisplay &, QdcrValues &, QdcrLabels &, qint32, QdcrKinds *)> build;
    TitleForm chartTitle = TitleForm::Plain;
    bool percent = false;                 // yields: the axis in %, pie labels end in "%"
    bool hasReport = true;
    const char *nameHeading = "";
    const char *amountHeading = "";
    const char *totalLabel = "";
    bool reversed = false;                // payees: received less paid, amounts and total
    // What a pie of amounts of both signs calls its two sides (none: above and below zero).
    const char *aboveZero = "";
    const char *belowZero = "";
};

ListFamily sides(ListFamily f, const char *aboveZero, const char *belowZero)
{
    f.aboveZero = aboveZero;
    f.belowZero = belowZero;
    return f;
}

using Builder = Currency (clsQdcr::*)(db::Database *, const QDate &, const QDate &, QdcrValues &, QdcrLabels &,
                                      qint32, QdcrKinds *);
using ToDateBuilder = Currency (clsQdcr::*)(db::Database *, const QDate &, QdcrValues &, QdcrLabels &, qint32,
                                            QdcrKinds *);
using PlainToDateBuilder = Currency (clsQdcr::*)(db::Database *, const QDate &, QdcrValues &, QdcrLabels &, qint32);

ListFamily ranged(Builder builder)
{
    ListFamily f;
    f.build = [builder](clsQdcr &cr, const QdcrDisplay &d, QdcrValues &v, QdcrLabels &l, qint32 form, QdcrKinds *k) {
        return (cr.*builder)(d.dbQdf, d.fromDate, d.toDate, v, l, form, k);
    };
    return f;
}

ListFamily toDate(ToDateBuilder builder)
{
    ListFamily f;
    f.build = [builder](clsQdcr &cr, const QdcrDisplay &d, QdcrValues &v, QdcrLabels &l, qint32 form, QdcrKinds *k) {
        return (cr.*builder)(d.dbQdf, d.toDate, v, l, form, k);
    };
    return f;
}

ListFamily plainToDate(PlainToDateBuilder builder)
{
    ListFamily f;
    f.build = [builder](clsQdcr &cr, const QdcrDisplay &d, QdcrValues &v, QdcrLabels &l, qint32 form, QdcrKinds *) {
        return (cr.*builder)(d.dbQdf, d.toDate, v, l, form);
    };
    return f;
}

ListFamily texts(ListFamily f, TitleForm title, const char *name, const char *amount, const char *total)
{
    f.chartTitle = title;
    f.nameHeading = name;
    f.amountHeading = amount;
    f.totalLabel = total;
    return f;
}

// The family of an attribute; false when the attribute is none of these.
bool familyOf(qint32 attr, ListFamily &family)
{
    switch (attr) {
    case qdfCRSTASHWhereTheMoneyGoes:
    case qdfCRSTARESExpensesForLastMonth:
    case qdfCRSTARESExpensesForLast30Days:
    case qdfCRSTARESExpensesForCurrentMonth:
    case qdfCRSTABCRExpensesForLastMonth:
    case qdfCRSTABCRExpensesForLast30Days:
    case qdfCRSTABCRExpensesForCurrentMonth:
    case qdfCRSTABCRExpensesForToday:
        family = texts(ranged(&clsQdcr::GetExpenseCategoriesData), TitleForm::WithTotal, "Category", "Amount",
                       "Total Expenses");
        return true;
    case qdfCRSTARESIncomeForLastMonth:
    case qdfCRSTARESIncomeForLast30Days:
    case qdfCRSTARESIncomeForCurrentMonth:
    case qdfCRSTABCRIncomeForLastMonth:
    case qdfCRSTABCRIncomeForLast30Days:
    case qdfCRSTABCRIncomeForCurrentMonth:
    case qdfCRSTABCRIncomeForToday:
        family = texts(ranged(&clsQdcr::GetIncomeCategoriesData), TitleForm::WithTotal, "Category", "Amount",
                       "Total Income");
        return true;
    case qdfCRSTASHWhoTheMoneyGoesTo:
        family = texts(ranged(&clsQdcr::GetPayeeTotalsData), TitleForm::Plain, "Payee",
                       "From Payee Less Pay to Payee", "Total Receiving Amount Less Total Payment Amount");
        family = sides(family, "paid", "received");
        family.reversed = true;
        return true;
    case qdfCRSTASHIncomeVsSpending:
    case qdfCRSTABCRIncomeVsSpendingForLastMonth:
    case qdfCRSTABCRIncomeVsSpendingForLast30Days:
    case qdfCRSTABCRIncomeVsSpendingForCurrentMonth:
        // The builder returns the expenses less the income, as the total line shows them.
        family = texts(ranged(&clsQdcr::GetIncomeVsExpensesData), TitleForm::Plain, "Category", "Total",
                       "Expenses Less Income");
        family = sides(family, "income", "spending");
        return true;
    case qdfCRSTAWIHNetWorth:
        family = texts(toDate(&clsQdcr::GetNetWorthByAccountTypeData), TitleForm::WithTotal, "Account", "Total",
                       "Net Worth");
        family = sides(family, "assets", "liabilities");
        return true;
    case qdfCRSTAWIHAccountBalances:
        family = texts(toDate(&clsQdcr::GetAssetsAndLiabilitiesData), TitleForm::Plain, "Account", "Total",
                       "Net Worth");
        return true;
    case qdfCRSTAWIHDebtor:
        family = texts(toDate(&clsQdcr::GetDebtorData), TitleForm::WithTotal, "Debtor", "Total", "Total");
        return true;
    case qdfCRSTAWIOCreditor:
        family = texts(toDate(&clsQdcr::GetCreditorData), TitleForm::WithTotal, "Creditor", "Total", "Total");
        return true;
    case qdfCRSTAWIOCreditCardDebt:
        // What a card owes is its balance, as its register calls it.
        family = texts(plainToDate(&clsQdcr::GetCreditCardDebtData), TitleForm::WithTotal, "Credit Card",
                       "Balance", "Total");
        return true;
    case qdfCRSTARESCurrentAssets:
    case qdfCRSTABCRCurrentAssets:
        family = texts(plainToDate(&clsQdcr::GetAssetAccountsData), TitleForm::WithTotal, "Account", "Balance",
                       "Total");
        return true;
    case qdfCRSTARESCurrentLiabilities:
    case qdfCRSTABCRCurrentLiabilities:
        family = texts(plainToDate(&clsQdcr::GetLiabilityAccountsData), TitleForm::WithTotal, "Account", "Balance",
                       "Total");
        return true;
    case qdfCRSTARESPortfolioValue:
    case qdfCRSTABCRPortfolioValue:
        family.build = [](clsQdcr &cr, const QdcrDisplay &d, QdcrValues &v, QdcrLabels &l, qint32 form,
                          QdcrKinds *k) { return cr.GetPortfolioValueData(d.dbQdf, v, l, form, k); };
        family = texts(family, TitleForm::WithTotal, "Investment Type", "Value", "Total");
        return true;
    // Charts only: their reports are four-column tables or written by the performance writer.
    case qdfCRSTAINVPortfolioValueByInvestmentAccount:
    case qdfCRSTAINVPortfolioValueByInvestmentType: {
        const bool byAccount = attr == qdfCRSTAINVPortfolioValueByInvestmentAccount;
        family.build = [byAccount](clsQdcr &cr, const QdcrDisplay &d, QdcrValues &v, QdcrLabels &l, qint32 form,
                                   QdcrKinds *k) {
            QdcrLabels quantity, price, value;
            return byAccount ? cr.GetPortfolioValueByAccountData(d.dbQdf, v, l, quantity, price, value, form, k)
                             : cr.GetPortfolioValueByTypeData(d.dbQdf, v, l, quantity, price, value, form, k);
        };
        family.hasReport = false;
        return true;
    }
    case qdfCRSTAINVPerformanceByInvestmentAccount:
        family.build = [](clsQdcr &cr, const QdcrDisplay &d, QdcrValues &v, QdcrLabels &l, qint32 form,
                          QdcrKinds *k) {
            QdcrLabels gain, yield;
            Currency totalYield;
            return cr.GetPerformanceByAccountData(d.dbQdf, v, l, gain, yield, form, totalYield, k);
        };
        family.percent = true;
        family.hasReport = false;
        family = sides(family, "gain", "loss");
        return true;
    default:
        return false;
    }
}

}  // namespace

bool qdcrListChart(clsQdcr &cr, const QdcrDisplay &display, ChartControl &chart)
{
    ListFamily family;
    if (!familyOf(display.definition.attr, family))
        return false;
    QdcrValues values;
    QdcrLabels labels;
    Currency total;
    const QdcrFetch fetch([&] { total = family.build(cr, display, values, labels, qdfCORTChart, nullptr); });
    chart.setSideNames(QString::fromLatin1(family.aboveZero), QString::fromLatin1(family.belowZero));
    if (fetch.succeeded())
        qdcrSingleRowChart(cr, chart, display.definition.chartType, values, labels, family.percent);
    // The total in a title is never scaled; after a failed fetch it reads 0. A blank parts it
    // from the colon, as the amount is no part of the name ("Net Worth: 1,234.00").
    QString title = display.definition.title;
    if (family.chartTitle == TitleForm::WithTotal)
        title += QStringLiteral(": ") + qdcrAmountText(cr, fetch.succeeded() ? total.toDouble() : 0.0);
    qdcrChartTitles(cr, chart, title, display.fromDate, display.toDate);
    fetch.passOnError();
    return true;
}

bool qdcrListReport(clsQdcr &cr, const QdcrDisplay &display, ReportTextBox &page)
{
    ListFamily family;
    if (!familyOf(display.definition.attr, family) || !family.hasReport)
        return false;
    QdcrValues values;
    QdcrLabels labels;
    QdcrKinds kinds;
    Currency total;
    const QdcrFetch fetch([&] { total = family.build(cr, display, values, labels, qdfCORTReport, &kinds); });
    if (!fetch.succeeded())
        total = Currency();

    QdcrTable table;
    table.headings = {QString::fromLatin1(family.nameHeading), QString::fromLatin1(family.amountHeading)};
    table.figures = {false, true};
    qdcrListRows(cr, table, values, labels, &kinds, family.reversed);
    const double shownTotal = family.reversed ? 0.0 - total.toDouble() : total.toDouble();
    table.totals = {QString::fromLatin1(family.totalLabel), qdcrAmountText(cr, shownTotal)};
    table.lineEndsAfterLast = 2;
    qdcrWriteTablePage(cr, page, table, display.definition.title, display.fromDate, display.toDate, fetch);
    return true;
}
