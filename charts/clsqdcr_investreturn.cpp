// Investment cost and return sums: the money put into investments and taken back out of them,
// over the whole history of the file, for one investment, one investment in one account, one
// investment type, all investment accounts or one account.
#include "clsqdcr.h"
#include "qdcrsqltext.h"

#include "qdfenums.h"
#include "qdferrors.h"

#include <initializer_list>

namespace {

using qdcrsql::Str;

enum class SumKind { Cost, Return };

// " AND (<p>TransactionRecordType= 0 OR ... 4) AND (<p>TransactionType= 2 OR ...)": the stored
// rows (plain rows and split lines) of the sum's transaction types.
QString sumTail(SumKind kind, const QString &strPrefix)
{
    // The unary + keeps SQLite off the record-type index, which nearly every row matches, for
    // the account's or the investment's own index.
    QString tail = QStringLiteral(" AND (+") + strPrefix + QStringLiteral("TransactionRecordType=") + Str(qdfTRTCommon) +
                   QStringLiteral(" OR +") + strPrefix + QStringLiteral("TransactionRecordType=") + Str(qdfTRTSplit) +
                   QStringLiteral(")");
    const std::initializer_list<qint32> costTypes = {qdfTTBuy, qdfTTOtherExpense};
    const std::initializer_list<qint32> returnTypes = {qdfTTSell, qdfTTDivident, qdfTTInterest, qdfTTOtherIncome};
    QString separator = QStringLiteral(" AND (");
    for (qint32 type : kind == SumKind::Cost ? costTypes : returnTypes) {
        tail += separator + strPrefix + QStringLiteral("TransactionType=") + Str(type);
        separator = QStringLiteral(" OR ");
    }
    return tail + QStringLiteral(")");
}

// The exact sum of Total over the rows of the query; a Null Total raises 94. The queries select
// Total alone: a recordset holds every row it selects.
Currency sumTotals(db::Database *dbQdf, const QString &strSql)
{
    Currency curTotal;
    std::unique_ptr<db::Recordset> recTransaction = dbQdf->OpenRecordset(strSql);
    for (; !recTransaction->AtEOF(); recTransaction->MoveNext())
        curTotal += recTransaction->CurrencyField(QStringLiteral("Total")).toCurrency();
    return curTotal;
}

QString itemHead(qint32 lngAccountItemNumber)
{
    return QStringLiteral("SELECT Total FROM TransactionRecord WHERE AccountItemNumber=") + Str(lngAccountItemNumber);
}

QString accountItemHead(qint32 lngAccountNumber, qint32 lngAccountItemNumber)
{
    return QStringLiteral("SELECT Total FROM TransactionRecord WHERE AccountNumber=") + Str(lngAccountNumber) +
           QStringLiteral(" AND AccountItemNumber=") + Str(lngAccountItemNumber);
}

QString accountHead(qint32 lngAccountNumber)
{
    return QStringLiteral("SELECT Total FROM TransactionRecord WHERE AccountNumber=") + Str(lngAccountNumber);
}

QString itemTypeHead(qint32 lngAccountItemTypeNumber)
{
    return QStringLiteral("SELECT T1.Total AS Total FROM TransactionRecord AS T1,AccountItem AS T2 "
                          "WHERE T1.AccountItemNumber=T2.AccountItemNumber AND T2.AccountItemTypeNumber=") +
           Str(lngAccountItemTypeNumber);
}

// Only the investment accounts have an account-type sum; any other mask is a caller's mistake.
QString accountTypeHead(qint32 lngBasicAccountType)
{
    if (lngBasicAccountType != qdfBATInvestment)
        throw CwlError(qdfENInvalidPara,
                       QStringLiteral("Investment sums exist for investment accounts (basic type %1) only.")
                           .arg(qdfBATInvestment));
    return QStringLiteral("SELECT T1.Total AS Total FROM TransactionRecord AS T1,Account AS T2 "
                          "WHERE T1.AccountNumber=T2.AccountNumber AND T2.AccountType=") +
           Str(qdfATInvestment);
}

const QString kJoined = QStringLiteral("T1.");

}  // namespace

Currency clsQdcr::InvestmentCostOfItem(db::Database *dbQdf, qint32 lngAccountItemNumber)
{
    return sumTotals(dbQdf, itemHead(lngAccountItemNumber) + sumTail(SumKind::Cost, QString()));
}

Currency clsQdcr::InvestmentCostOfAccountItem(db::Database *dbQdf, qint32 lngAccountNumber,
                                              qint32 lngAccountItemNumber)
{
    return sumTotals(dbQdf, accountItemHead(lngAccountNumber, lngAccountItemNumber) + sumTail(SumKind::Cost, QString()));
}

Currency clsQdcr::InvestmentCostOfItemType(db::Database *dbQdf, qint32 lngAccountItemTypeNumber)
{
    return sumTotals(dbQdf, itemTypeHead(lngAccountItemTypeNumber) + sumTail(SumKind::Cost, kJoined));
}

Currency clsQdcr::InvestmentCostOfAccountType(db::Database *dbQdf, qint32 lngBasicAccountType)
{
    return sumTotals(dbQdf, accountTypeHead(lngBasicAccountType) + sumTail(SumKind::Cost, kJoined));
}

Currency clsQdcr::InvestmentCostOfAccount(db::Database *dbQdf, qint32 lngAccountNumber)
{
    return sumTotals(dbQdf, accountHead(lngAccountNumber) + sumTail(SumKind::Cost, QString()));
}

Currency clsQdcr::InvestmentReturnOfItem(db::Database *dbQdf, qint32 lngAccountItemNumber)
{
    return sumTotals(dbQdf, itemHead(lngAccountItemNumber) + sumTail(SumKind::Return, QString()));
}

Currency clsQdcr::InvestmentReturnOfAccountItem(db::Database *dbQdf, qint32 lngAccountNumber,
                                                qint32 lngAccountItemNumber)
{
    return sumTotals(dbQdf,
                     accountItemHead(lngAccountNumber, lngAccountItemNumber) + sumTail(SumKind::Return, QString()));
}

Currency clsQdcr::InvestmentReturnOfItemType(db::Database *dbQdf, qint32 lngAccountItemTypeNumber)
{
    return sumTotals(dbQdf, itemTypeHead(lngAccountItemTypeNumber) + sumTail(SumKind::Return, kJoined));
}

Currency clsQdcr::InvestmentReturnOfAccountType(db::Database *dbQdf, qint32 lngBasicAccountType)
{
    return sumTotals(dbQdf, accountTypeHead(lngBasicAccountType) + sumTail(SumKind::Return, kJoined));
}

Currency clsQdcr::InvestmentReturnOfAccount(db::Database *dbQdf, qint32 lngAccountNumber)
{
    return sumTotals(dbQdf, accountHead(lngAccountNumber) + sumTail(SumKind::Return, QString()));
}
