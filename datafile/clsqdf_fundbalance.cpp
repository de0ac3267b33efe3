// The stored running balances of fund accounts: BalanceInfo rows and Account.Balance, rewritten
// in the register's order either whole or from a start key on. Only CalcBalance calls these, on
// its cursors and inside its transaction level.
#include "clsqdf.h"

#include "qdffundorder.h"
#include "qdffundwalk.h"

#include "variant/cwlerror.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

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
    QHash<qint32, qint64> stored;
    {
        std::unique_ptr<db::Recordset> rows = dbQdf->OpenRecordset(strStoredSql, storedParams);
        for (; !rows->AtEOF(); rows->MoveNext())
            stored.insert(rows->Fields(0).toLong(), rows->Fields(1).toCurrency().raw());
        rows->Close();
    }

    FundBalanceWalk walk(*recTransactionRecord, *recSplitTransactionInfo, lngAccountNumber, curBalance);
    walk.preloadSplitParentsWhenMany(*dbQdf);
    // Rows whose balance moves (grouped by how much: after an edit most move by the same amount),
    // rows that are new to the account, and stored rows the walk no longer counts.
    std::map<qint64, std::vector<qint32>> moved;
    std::vector<std::pair<qint32, qint64>> added;
    std::unique_ptr<db::Recordset> rows = dbQdf->OpenRecordset(strSql, params);
    for (; !rows->AtEOF(); rows->MoveNext()) {
        const FundCandidate row = readFundCandidate(*rows);
        if (!walk.step(row))
            continue;
        const qint64 balance = walk.balance().raw();
        const auto found = stored.find(row.recordNumber);
        if (found == stored.end()) {
            added.emplace_back(row.recordNumber, balance);
            continue;
        }
        if (found.value() != balance)
            moved[balance - found.value()].push_back(row.recordNumber);
        stored.erase(found);
    }
    rows->Close();

    // A few hundred rows to a statement. Every value is a number of ours, so the lists are
    // written into the statements. A moved balance is updated in place, which leaves the
    // table's indexes alone.
    constexpr std::size_t kChunk = 400;
    const auto inChunks = [&](const std::vector<qint32> &numbers, const auto &statement) {
        for (std::size_t i = 0; i < numbers.size(); i += kChunk) {
            QStringList list;
            for (std::size_t j = i; j < std::min(numbers.size(), i + kChunk); ++j)
                list << QString::number(numbers[j]);
            dbQdf->Execute(statement(list.join(QLatin1Char(','))));
        }
    };
    std::vector<qint32> gone(stored.keyBegin(), stored.keyEnd());
    std::sort(gone.begin(), gone.end());
    inChunks(gone, [&](const QString &list) {
        return QStringLiteral("DELETE FROM BalanceInfo WHERE AccountNumber=%1 AND TransactionRecordNumber IN (%2)")
            .arg(lngAccountNumber)
            .arg(list);
    });
    for (const auto &[change, numbers] : moved) {
        inChunks(numbers, [&](const QString &list) {
            return QStringLiteral("UPDATE BalanceInfo SET Balance=Balance+%1 WHERE AccountNumber=%2 AND "
                                  "TransactionRecordNumber IN (%3)")
                .arg(change)
                .arg(lngAccountNumber)
                .arg(list);
        });
    }
    for (std::size_t i = 0; i < added.size(); i += kChunk) {
        QStringList values;
        for (std::size_t j = i; j < std::min(added.size(), i + kChunk); ++j)
            values << QStringLiteral("(%1,%2,%3)").arg(added[j].first).arg(lngAccountNumber).arg(added[j].second);
        dbQdf->Execute(QStringLiteral("INSERT INTO BalanceInfo (TransactionRecordNumber, AccountNumber, Balance) VALUES ")
                       + values.join(QLatin1Char(',')));
    }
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
