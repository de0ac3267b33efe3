// The stored running balances of fund accounts: BalanceInfo rows and Account.Balance, rewritten
// in the register's order either whole or from a start key on. Only CalcBalance calls these, on
// its cursors and inside its transaction level.
#include "clsqdf.h"

#include "qdffundorder.h"
#include "qdffundwalk.h"

#include "variant/cwlerror.h"


#include <memory>
#include <optional>
#include <utility>
#include <vector>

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
    if (recAccount.Fields(QStringLiteral("Balance")).toCurrency().raw() == balance.raw())
        return;   // a balance that is right is not written again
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
                                          const db::Params &params, const QString &strStoredSql,
                                          const db::Params &storedParams)
{
    (void)recBalanceInfo;   // the rows are written in batches, not row by row through the cursor

    // What is stored now: a recalculation that finds the figures right writes nothing, and one
    // that moves the balances after an edit writes only those.
    FundBalanceRows stored;
    {
        db::ForwardReader rows(*dbQdf, strStoredSql, storedParams);
        while (rows.Next())
            stored.emplace_back(static_cast<qint32>(rows.Integer(0)), rows.Integer(1));
    }

    FundBalanceWalk walk(*recTransactionRecord, *recSplitTransactionInfo, lngAccountNumber, curBalance);
    walk.preloadSplitParentsWhenMany(*dbQdf);
    // The candidates are read as the statement gives them, not copied into a snapshot first;
    // nothing is written until the reader is done.
    FundBalanceRows walked;
    {
        db::ForwardReader rows(*dbQdf, strSql, params);
        while (rows.Next()) {
            const FundCandidate row = readFundCandidateForWalk(rows);
            if (walk.step(row))
                walked.emplace_back(row.recordNumber, walk.balance().raw());
        }
    }
    writeFundBalanceChanges(*dbQdf, lngAccountNumber, std::move(stored), std::move(walked));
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

    const Currency balance = WriteFundRunningBalances(
        dbQdf, recTransactionRecord, recBalanceInfo, recSplitTransactionInfo, lngAccountNumber, opening,
        fundCandidatesSql() + QStringLiteral(" ORDER BY ") + fundOrderBySql(lngFundViewOrderType),
        {account, account},
        QStringLiteral("SELECT TransactionRecordNumber, Balance FROM BalanceInfo WHERE AccountNumber=?"), {account});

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

    // The stored rows at and after the start, whatever the record type now is, are rewritten;
    // those the rewrite does not count again go. The rows of transactions that no longer count
    // here at all (moved to another account, voided) are already gone: the schema's trigger
    // drops them when the transaction changes (CreateQdfSearchIndexes), so a write that moves a
    // transaction off this account and to an earlier key at once leaves no row before this
    // rewrite's start. Each side of the account is read through its own register-order index,
    // so the work grows with the rows after the start, not with the register.
    const QString atOrAfter = fundOrderStartSql(lngFundViewOrderType, false);
    const QString storedSql =
        QStringLiteral("SELECT TransactionRecordNumber, Balance FROM BalanceInfo WHERE AccountNumber=? AND "
                       "TransactionRecordNumber IN (SELECT TransactionRecordNumber FROM TransactionRecord "
                       "WHERE AccountNumber=? AND %1 UNION ALL SELECT TransactionRecordNumber FROM TransactionRecord "
                       "WHERE ToOrFundAccountNumber=? AND %1)")
            .arg(atOrAfter);

    // The rows before the start are trusted as stored: the balance before the start is that of
    // the last of them in the order, or the opening balance when there is none. Each side gives
    // its last row with a stored balance; the later of the two in the order is the one.
    Currency balance = recAccount->Fields(QStringLiteral("OpeningBalance")).toCurrency();
    std::optional<FundOrderKey> last;
    for (const char *side : {"AccountNumber", "ToOrFundAccountNumber"}) {
        std::unique_ptr<db::Recordset> before = dbQdf->OpenRecordset(
            QStringLiteral("SELECT T2.TransactionDate, T2.TransactionNumber, T2.TransactionRecordNumber, T1.Balance "
                           "FROM TransactionRecord AS T2 CROSS JOIN BalanceInfo AS T1 "
                           "ON T1.TransactionRecordNumber=T2.TransactionRecordNumber AND T1.AccountNumber=? "
                           "WHERE T2.%1=? AND %2 ORDER BY %3 LIMIT 1")
                .arg(QLatin1String(side), fundOrderStartSql(lngFundViewOrderType, true, QStringLiteral("T2")),
                     fundOrderBySql(lngFundViewOrderType, QStringLiteral("T2"), true)),
            {account, account, key});
        if (!before->AtEOF()) {
            const FundOrderKey found{before->Fields(0).toDate(), before->Fields(1).toString(),
                                     before->Fields(2).toLong()};
            if (!last || compareFundOrder(lngFundViewOrderType, found, *last) > 0) {
                last = found;
                balance = before->Fields(3).toCurrency();
            }
        }
        before->Close();
    }

    balance = WriteFundRunningBalances(dbQdf, recTransactionRecord, recBalanceInfo, recSplitTransactionInfo,
                                       lngAccountNumber, balance,
                                       fundCandidatesSql() + QStringLiteral(" AND ") +
                                           fundOrderStartSql(lngFundViewOrderType, false) +
                                           QStringLiteral(" ORDER BY ") + fundOrderBySql(lngFundViewOrderType),
                                       {account, account, key}, storedSql, {account, account, key, account, key});

    writeAccountBalance(*recAccount, balance);
}
