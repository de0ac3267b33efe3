// Portfolio value data: what the investment accounts and their cash accounts are worth at the
// latest prices, by investment type, by account with the holdings of each, and by type with the
// holdings summed over the accounts.
#include "clsqdcr.h"
#include "qdcrinvestfigures.h"
#include "qdcrinvestlookup.h"
#include "qdcrrows.h"
#include "qdcrsqltext.h"

#include "qdfchartenums.h"
#include "qdfenums.h"

#include <optional>

namespace {

const QString kCashHeading = QStringLiteral("Associated Cash Account");

using PortfolioRows = QdcrTextRows<4>;

// A number in a report pattern, in the user's signs like every other figure of the reports.
QString reportText(clsQdcr &qdcr, double dblValue, const QString &strPattern)
{
    QdcrValues value(1, 1);
    value(1, 1) = dblValue;
    QdcrTexts text;
    qdcr.FormatNumberArray(value, text, strPattern);
    return text(1, 1);
}

QString valueText(clsQdcr &qdcr, Currency curValue)
{
    return reportText(qdcr, curValue.toDouble(), QStringLiteral("#,##0.00"));
}

// An investment's row: the quantity, its latest price and the value of what it stands for (one
// holding, or the holdings of several accounts). Returns the value, for the totals.
Currency addInvestmentRow(clsQdcr &qdcr, PortfolioRows &rows, const QString &strName, double dblQuantity,
                          double dblPrice, Currency value)
{
    rows.add({strName, qdcr.FormatNumber6(dblQuantity), reportText(qdcr, dblPrice, QStringLiteral("#,##0.00####")),
              valueText(qdcr, value)});
    return value;
}

void addCashRow(clsQdcr &qdcr, PortfolioRows &rows, const QString &strName, Currency curBalance)
{
    rows.add({strName, QString(), QString(), valueText(qdcr, curBalance)});
}

void addTotalRow(clsQdcr &qdcr, PortfolioRows &rows, const QString &strLabel, Currency curTotal)
{
    rows.add({strLabel, QString(), QString(), valueText(qdcr, curTotal)});
}

// Hands over the report rows or the chart points. The arrays of the other mode keep a single
// empty entry, as their readers have always found them.
void deliverPortfolio(const PortfolioRows &rows, const QdcrRows &points, bool blnReport,
                      QdcrValues &dblChartData, QdcrLabels &strInvestment, QdcrLabels &strQuantity,
                      QdcrLabels &strLatestPrice, QdcrLabels &strValue, QdcrKinds *kinds)
{
    if (blnReport) {
        rows.deliver({&strInvestment, &strQuantity, &strLatestPrice, &strValue}, kinds);
        dblChartData.redim(1, 1);
        return;
    }
    points.deliver(dblChartData, strInvestment, kinds);
    strQuantity.redim(1);
    strLatestPrice.redim(1);
    strValue.redim(1);
}

// A cash account's balance as the reports show it.
Currency balanceOf(db::TableCursor &recAccount, qint32 lngAccountNumber)
{
    recAccount.Seek({Variant::fromLong(lngAccountNumber)});
    return QdcrShownAmount(recAccount.Fields(QStringLiteral("Balance")).toCurrency());
}

// The associated cash accounts of the investment accounts, each once, by name: the cash that the
// portfolio totals count.
struct CashAccount {
    QString name;
    Currency balance;   // as shown
};
std::vector<CashAccount> investmentCashAccounts(db::Database *dbQdf)
{
    std::vector<CashAccount> cash;
    std::unique_ptr<db::Recordset> recCash = dbQdf->OpenRecordset(
        QStringLiteral("SELECT DISTINCT T1.AccountNumber,T1.AccountName,T1.Balance "
                       "FROM Account AS T1,AssociatedAccountInfo AS T2,Account AS T3 "
                       "WHERE T1.AccountNumber=T2.AssociatedAccountNumber AND T2.AccountNumber=T3.AccountNumber "
                       "AND T3.AccountType=") +
        qdcrsql::Str(qdfATInvestment) + QStringLiteral(" ORDER BY T1.AccountName,T1.AccountNumber"));
    for (; !recCash->AtEOF(); recCash->MoveNext())
        cash.push_back({recCash->Fields(QStringLiteral("AccountName")).toString(),
                        QdcrShownAmount(recCash->CurrencyField(QStringLiteral("Balance")).toCurrency())});
    return cash;
}

Currency cashTotal(const std::vector<CashAccount> &cash)
{
    Currency total;
    for (const CashAccount &account : cash)
        total += account.balance;
    return total;
}

// Each investment type of the investment accounts, by number, as (number, name).
std::vector<std::pair<qint32, QString>> investmentTypes(db::Database *dbQdf)
{
    std::vector<std::pair<qint32, QString>> types;
    std::unique_ptr<db::Recordset> recType = dbQdf->OpenRecordset(
        QStringLiteral("SELECT * FROM AccountItemType WHERE BasicAccountType=") + qdcrsql::Str(qdfBATInvestment) +
        QStringLiteral(" ORDER BY AccountItemTypeNumber"));
    for (; !recType->AtEOF(); recType->MoveNext())
        types.emplace_back(recType->Fields(QStringLiteral("AccountItemTypeNumber")).toLong(),
                           recType->Fields(QStringLiteral("AccountItemTypeName")).toString());
    return types;
}

}  // namespace

// Every total of these builders adds the figures as their rows show them (to the cent), so that
// it reads as the sum of the rows above it.

Currency clsQdcr::GetPortfolioValueData(db::Database *dbQdf, QdcrValues &dblChartData, QdcrLabels &strInvestmentType,
                                        qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    const QdcrInvestmentFigures sums(*dbQdf, QdcrInvestmentFigures::Holdings);
    Currency curResult;
    QdcrRows entries;
    for (const auto &[number, name] : investmentTypes(dbQdf)) {
        const Currency curValue = sums.shownItemTypeValue(number);
        curResult += curValue;
        if (!curValue.isZero())
            entries.figure(curValue, name);
    }

    // An overdrawn cash total is a figure like any other: its kind, not its value, tells it
    // from the blank line before it.
    const Currency curCash = cashTotal(investmentCashAccounts(dbQdf));
    curResult += curCash;
    if (!curCash.isZero()) {
        if (lngChartOrReportType == qdfCORTReport)
            entries.blank();
        entries.figure(curCash, QStringLiteral("Associated Cash Accounts"));
    }
    entries.deliver(dblChartData, strInvestmentType, kinds);
    return curResult;
}

Currency clsQdcr::GetPortfolioValueByAccountData(db::Database *dbQdf, QdcrValues &dblChartData,
                                                 QdcrLabels &strInvestment, QdcrLabels &strQuantity,
                                                 QdcrLabels &strLatestPrice, QdcrLabels &strValue,
                                                 qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    const bool blnReport = lngChartOrReportType == qdfCORTReport;
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    recAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    std::unique_ptr<db::TableCursor> recAssociated = dbQdf->OpenTable(QStringLiteral("AssociatedAccountInfo"));
    recAssociated->SetIndex(QStringLiteral("PrimaryIndex"));
    const QdcrInvestmentFigures sums(*dbQdf, QdcrInvestmentFigures::Holdings);

    // The holdings of every account, and each cash account once.
    Currency curResult = cashTotal(investmentCashAccounts(dbQdf));
    PortfolioRows rows;
    QdcrRows points;

    std::unique_ptr<db::Recordset> recInvestmentAccount = dbQdf->OpenRecordset(QdcrInvestmentAccountsSql());
    for (; !recInvestmentAccount->AtEOF(); recInvestmentAccount->MoveNext()) {
        const qint32 lngAccountNumber = recInvestmentAccount->Fields(QStringLiteral("AccountNumber")).toLong();
        const QString strAccountName = recInvestmentAccount->Fields(QStringLiteral("AccountName")).toString();

        if (blnReport)
            rows.heading(strAccountName);
        Currency curAccountValue;
        std::unique_ptr<db::Recordset> recItem = dbQdf->OpenRecordset(QdcrInvestmentItemsByNameSql());
        for (; !recItem->AtEOF(); recItem->MoveNext()) {
            const qint32 lngAccountItemNumber = recItem->Fields(QStringLiteral("AccountItemNumber")).toLong();
            // Each investment's figures are its own, the price 0 when it has none.
            const std::optional<double> quantity = sums.heldQuantity(lngAccountNumber, lngAccountItemNumber);
            if (!quantity)
                continue;
            const double dblPrice = sums.latestPriceOrZero(lngAccountItemNumber);
            const Currency curValue = QdcrInvestmentFigures::shownValue(*quantity, dblPrice);
            if (blnReport)
                addInvestmentRow(*this, rows, recItem->Fields(QStringLiteral("AccountItemName")).toString(), *quantity,
                                 dblPrice, curValue);
            curAccountValue += curValue;
        }
        curResult += curAccountValue;

        recAssociated->Seek({Variant::fromLong(lngAccountNumber)});
        if (!recAssociated->NoMatch()) {
            const qint32 lngCashAccount = recAssociated->Fields(QStringLiteral("AssociatedAccountNumber")).toLong();
            const Currency curCash = balanceOf(*recAccount, lngCashAccount);
            if (blnReport)
                addCashRow(*this, rows, recAccount->Fields(QStringLiteral("AccountName")).toString(), curCash);
            curAccountValue += curCash;
        }

        if (blnReport) {
            rows.blank();
            addTotalRow(*this, rows, QStringLiteral("Total ") + strAccountName, curAccountValue);
            rows.blank();
        } else if (!curAccountValue.isZero()) {
            points.figure(curAccountValue, strAccountName);
        }
    }
    deliverPortfolio(rows, points, blnReport, dblChartData, strInvestment, strQuantity, strLatestPrice, strValue,
                     kinds);
    return curResult;
}

Currency clsQdcr::GetPortfolioValueByTypeData(db::Database *dbQdf, QdcrValues &dblChartData,
                                              QdcrLabels &strInvestment, QdcrLabels &strQuantity,
                                              QdcrLabels &strLatestPrice, QdcrLabels &strValue,
                                              qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    const bool blnReport = lngChartOrReportType == qdfCORTReport;
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    const QdcrInvestmentFigures sums(*dbQdf, QdcrInvestmentFigures::Holdings);
    Currency curResult;
    PortfolioRows rows;
    QdcrRows points;

    for (const auto &[lngTypeNumber, strTypeName] : investmentTypes(dbQdf)) {
        // The type as it is named: a plural made by adding "s" would read "Golds" or "Real Estates".
        const QString strTypeLabel = strTypeName;
        const Currency curTypeValue = sums.shownItemTypeValue(lngTypeNumber);
        curResult += curTypeValue;

        if (blnReport) {
            bool blnHeadingWritten = false;
            std::unique_ptr<db::Recordset> recItem = dbQdf->OpenRecordset(
                QStringLiteral("SELECT * FROM AccountItem WHERE AccountItemTypeNumber=") + qdcrsql::Str(lngTypeNumber) +
                QStringLiteral(" ORDER BY AccountItemName,AccountItemNumber"));
            for (; !recItem->AtEOF(); recItem->MoveNext()) {
                const qint32 lngAccountItemNumber = recItem->Fields(QStringLiteral("AccountItemNumber")).toLong();
                const std::optional<double> quantity = sums.quantityInInvestmentAccounts(lngAccountItemNumber);
                if (!quantity)
                    continue;
                if (!blnHeadingWritten) {
                    rows.heading(strTypeLabel);
                    blnHeadingWritten = true;
                }
                // The holdings of every account, each valued by itself, as the rows by account.
                addInvestmentRow(*this, rows, recItem->Fields(QStringLiteral("AccountItemName")).toString(), *quantity,
                                 sums.latestPriceOrZero(lngAccountItemNumber),
                                 sums.valueInInvestmentAccounts(lngAccountItemNumber));
            }
            if (blnHeadingWritten) {
                rows.blank();
                addTotalRow(*this, rows, QStringLiteral("Total ") + strTypeLabel, curTypeValue);
                rows.blank();
            }
        } else if (!curTypeValue.isZero()) {
            points.figure(curTypeValue, strTypeLabel);
        }
    }

    const std::vector<CashAccount> cash = investmentCashAccounts(dbQdf);
    const Currency curCash = cashTotal(cash);
    curResult += curCash;
    if (blnReport) {
        bool blnHeadingWritten = false;
        for (const CashAccount &account : cash) {
            if (account.balance.isZero())
                continue;
            if (!blnHeadingWritten) {
                rows.heading(kCashHeading);
                blnHeadingWritten = true;
            }
            addCashRow(*this, rows, account.name, account.balance);
        }
        if (blnHeadingWritten) {
            rows.blank();
            addTotalRow(*this, rows, QStringLiteral("Total Associated Cash Accounts"), curCash);
        }
    } else if (!curCash.isZero()) {
        points.figure(curCash, QStringLiteral("Total Associated Cash Accounts"));
    }
    deliverPortfolio(rows, points, blnReport, dblChartData, strInvestment, strQuantity, strLatestPrice, strValue,
                     kinds);
    return curResult;
}
