// The stored running balances of fund accounts: BalanceInfo rows and Account.Balance, rewritten
// in the register's order either whole or from a start key on. Only CalcBalance calls these, on
// its cursors and inside its transaction level.
#include "clsqdf.h"

#include "qdffundorder.h"
#include "qdffundwalk.h"

#include "variant/cwlerror.h"

#include <memory>

namespace {

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");

[[noreturn]] void raise(long number, const QString &description)
{
    throw CwlError(number, description);
}

// Leaves the cursor on the account's row; refuses a missing account and an investment account,
// whose Balance is its market value, not a running balance.
void seekFundAccount(db::TableCursor &recAccount, qint32 account)
{
    recAccount.SetIndex(kPrimaryIndex);
    recAccount.Seek({Variant::fromLong(account)});
    if (recAccount.NoMatch())
        raise(qdfENInvalidPara, QStringLiteral("There is no account %1.").arg(account));
    if (recAccount.Fields(QStringLiteral("AccountType")).toLong() == qdfATInvestment)
        raise(qdfENInvalidPara, QStringLiteral("The account %1 is an investment account.").arg(account));
}

void writeAccountBalance(db::TableCursor &recAccount, Currency balance)
{
    recAccount.Edit();
    recAccount.SetField(QStringLiteral("Balance"), Variant(balance));
    recAccount.Update();
}

// The start key of a partial rewrite as the parameter of the order's start condition. Text keys
// are bound, never spliced, so a number holding a quote compares like any other.
Variant startKey(qint32 order, const Variant &varPara)
{
    try {
        switch (order) {
        case qdfFTVOTByDate:
            return Variant(varPara.toDate());   // to the day: the date column keeps no time
        case qdfFTVOTByNumber:
            if (varPara.isNull())
                break;
            return Variant(varPara.toString());
        default:
            return Variant::fromLong(varPara.toLong());
        }
    } catch (const CwlError &) {
    }
    raise(qdfENInvalidPara, QStringLiteral("The start key %1 does not fit the register order.").arg(varPara.debugString()));
}

}  // namespace

Currency clsQdf::WriteFundRunningBalances(db::Database *dbQdf, db::TableCursor *recTransactionRecord,
                                          db::TableCursor *recBalanceInfo, db::TableCursor *recSplitTransactionInfo,
                                          qint32 lngAccountNumber, Currency curBalance, const QString &strSql,
                                          const db::Params &params)
{
    FundBalanceWalk walk(*recTransactionRecord, *recSplitTransactionInfo, lngAccountNumber, curBalance);
    std::unique_ptr<db::Recordset> rows = dbQdf->OpenRecordset(strSql, params);
    for (; !rows->AtEOF(); rows->MoveNext()) {
        const FundCandidate row = readFundCandidate(*rows);
        if (!walk.step(row))
            continue;
        recBalanceInfo->AddNew();
        recBalanceInfo->SetField(QStringLiteral("TransactionRecordNumber"), Variant::fromLong(row.recordNumber));
        recBalanceInfo->SetField(QStringLiteral("AccountNumber"), Variant::fromLong(lngAccountNumber));
        recBalanceInfo->SetField(QStringLiteral("Balance"), Variant(walk.balance()));
        recBalanceInfo->Update();
    }
    rows->Close();
    return walk.balance();
}

void clsQdf::RecalcFundBalanceAll(db::Database *dbQdf, db::TableCursor *recAccount,
                                  db::TableCursor *recTransactionRecord, db::TableCursor *recBalanceInfo,
                                  db::TableCursor *recSplitTransactionInfo, qint32 lngAccountNumber,
                                  qint32 lngFundViewOrderType)
{
    seekFundAccount(*recAccount, lngAccountNumber);
    const Currency opening = recAccount->Fields(QStringLiteral("OpeningBalance")).toCurrency();
    const Variant account = Variant::fromLong(lngAccountNumber);

    dbQdf->Execute(QStringLiteral("DELETE FROM BalanceInfo WHERE AccountNumber=?"), {account});
    const Currency balance = WriteFundRunningBalances(
        dbQdf, recTransactionRecord, recBalanceInfo, recSplitTransactionInfo, lngAccountNumber, opening,
        fundCandidatesSql() + QStringLiteral(" ORDER BY ") + fundOrderBySql(lngFundViewOrderType),
        {account, account});

    writeAccountBalance(*recAccount, balance);
}

void clsQdf::RecalcFundBalanceFrom(db::Database *dbQdf, db::TableCursor *recAccount,
                                   db::TableCursor *recTransactionRecord, db::TableCursor *recBalanceInfo,
                                   db::TableCursor *recSplitTransactionInfo, qint32 lngAccountNumber,
                                   qint32 lngFundViewOrderType, const Variant &varPara)
{
    seekFundAccount(*recAccount, lngAccountNumber);
    const Variant key = startKey(lngFundViewOrderType, varPara);
    const Variant account = Variant::fromLong(lngAccountNumber);

    // Delete the rows at and after the start, whatever the record type now is, and the rows of
    // transactions that no longer count here at all (moved to another account, voided). A write
    // that moves a transaction off this account and to an earlier key at once would otherwise
    // leave its row before this rewrite's start, where it would stay and hand a wrong balance to
    // a later rewrite.
    dbQdf->Execute(QStringLiteral("DELETE FROM BalanceInfo WHERE AccountNumber=? AND EXISTS (SELECT 1 FROM "
                                  "TransactionRecord AS T WHERE T.TransactionRecordNumber=BalanceInfo."
                                  "TransactionRecordNumber AND (%1 OR NOT ((T.AccountNumber IS ? OR "
                                  "T.ToOrFundAccountNumber IS ?) AND T.TransactionRecordType IN (%2,%3))))")
                       .arg(fundOrderStartSql(lngFundViewOrderType, false, QStringLiteral("T")))
                       .arg(qdfTRTCommon)
                       .arg(qdfTRTSplit),
                   {account, key, account, account});

    // The rows before the start are trusted as stored: the balance before the start is that of
    // the last of them in the order, or the opening balance when there is none.
    Currency balance = recAccount->Fields(QStringLiteral("OpeningBalance")).toCurrency();
    {
        std::unique_ptr<db::Recordset> before = dbQdf->OpenRecordset(
            QStringLiteral("SELECT T1.Balance FROM BalanceInfo AS T1,TransactionRecord AS T2 "
                           "WHERE T1.AccountNumber=? AND T1.TransactionRecordNumber=T2.TransactionRecordNumber "
                           "AND %1 ORDER BY %2 LIMIT 1")
                .arg(fundOrderStartSql(lngFundViewOrderType, true, QStringLiteral("T2")),
                     fundOrderBySql(lngFundViewOrderType, QStringLiteral("T2"), true)),
            {account, key});
        if (!before->AtEOF())
            balance = before->Fields(0).toCurrency();
        before->Close();
    }

    balance = WriteFundRunningBalances(dbQdf, recTransactionRecord, recBalanceInfo, recSplitTransactionInfo,
                                       lngAccountNumber, balance,
                                       fundCandidatesSql() + QStringLiteral(" AND ") +
                                           fundOrderStartSql(lngFundViewOrderType, false) +
                                           QStringLiteral(" ORDER BY ") + fundOrderBySql(lngFundViewOrderType),
                                       {account, account, key});

    writeAccountBalance(*recAccount, balance);
}
