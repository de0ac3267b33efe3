#include "qdffundwalk.h"

#include "qdfenums.h"
#include "qdferrors.h"

#include "variant/cwlerror.h"

#include <memory>

namespace {

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");
const QString kLineIndex = QStringLiteral("SplitTransactionRecordNumberIndex");

[[noreturn]] void raiseDamage(const QString &description)
{
    throw CwlError(qdfENFatalErr, description);
}

bool isAccount(const Variant &field, qint32 account)
{
    return !field.isNull() && field.toLong() == account;
}

}  // namespace

QString fundCandidatesSql()
{
    return QStringLiteral("SELECT TransactionRecordNumber,TransactionRecordType,TransactionType,AccountNumber,"
                          "ToOrFundAccountNumber,TransactionDate,Total FROM TransactionRecord "
                          "WHERE (AccountNumber=? OR ToOrFundAccountNumber=?) AND "
                          "(TransactionRecordType=%1 OR TransactionRecordType=%2)")
        .arg(qdfTRTCommon)
        .arg(qdfTRTSplit);
}

FundCandidate readFundCandidate(const db::Recordset &row)
{
    FundCandidate c;
    c.recordNumber = row.Fields(QStringLiteral("TransactionRecordNumber")).toLong();
    c.recordType = row.Fields(QStringLiteral("TransactionRecordType")).toLong();
    c.transactionType = row.Fields(QStringLiteral("TransactionType")).toLong();
    c.accountNumber = row.Fields(QStringLiteral("AccountNumber"));
    c.toOrFundAccountNumber = row.Fields(QStringLiteral("ToOrFundAccountNumber"));
    c.date = row.Fields(QStringLiteral("TransactionDate")).toDate();
    c.total = row.Fields(QStringLiteral("Total")).toCurrency();
    return c;
}

FundBalanceWalk::FundBalanceWalk(db::TableCursor &recTransactionRecord, db::TableCursor &recSplitTransactionInfo,
                                 qint32 lngAccountNumber, Currency curStartBalance)
    : m_recTransactionRecord(recTransactionRecord), m_recSplitTransactionInfo(recSplitTransactionInfo),
      m_account(lngAccountNumber), m_balance(curStartBalance)
{
    m_recTransactionRecord.SetIndex(kPrimaryIndex);
    m_recSplitTransactionInfo.SetIndex(kLineIndex);
}

bool FundBalanceWalk::step(const FundCandidate &row)
{
    if (!counts(row))
        return false;
    m_balance += signedTotal(row);   // exact; leaving the currency range raises overflow
    return true;
}

void FundBalanceWalk::preloadSplitParents()
{
    db::Database &database = *m_database;
    const Variant account = Variant::fromLong(m_account);
    std::unique_ptr<db::Recordset> rows = database.OpenRecordset(
        QStringLiteral("SELECT S.SplitTransactionRecordNumber, S.TransactionRecordNumber, P.TransactionRecordNumber, "
                       "P.AccountNumber FROM SplitTransactionInfo AS S LEFT JOIN TransactionRecord AS P "
                       "ON P.TransactionRecordNumber=S.TransactionRecordNumber "
                       "WHERE S.SplitTransactionRecordNumber IN (SELECT TransactionRecordNumber FROM TransactionRecord "
                       "WHERE AccountNumber=? AND TransactionRecordType=%1 UNION ALL SELECT TransactionRecordNumber "
                       "FROM TransactionRecord WHERE ToOrFundAccountNumber=? AND TransactionRecordType=%1)")
            .arg(qdfTRTSplit),
        {account, account});
    for (; !rows->AtEOF(); rows->MoveNext()) {
        SplitParent parent;
        parent.parent = rows->Fields(1).toLong();
        parent.parentFound = !rows->Fields(2).isNull();
        parent.parentAccount = rows->Fields(3);
        m_splitParents.insert(rows->Fields(0).toLong(), parent);
    }
    rows->Close();
    m_preloaded = true;
}

bool FundBalanceWalk::counts(const FundCandidate &row)
{
    if (row.recordType != qdfTRTSplit)
        return true;
    constexpr int kLinesSoughtOneByOne = 32;
    if (!m_preloaded && m_database && ++m_linesSought > kLinesSoughtOneByOne)
        preloadSplitParents();
    if (m_preloaded) {
        const auto found = m_splitParents.constFind(row.recordNumber);
        if (found == m_splitParents.constEnd())
            raiseDamage(QStringLiteral("The split line %1 belongs to no split transaction.").arg(row.recordNumber));
        if (!found->parentFound)
            throw CwlError(3021, QStringLiteral("The split transaction %1 does not exist.").arg(found->parent));
        if (found->parentAccount.isNull())
            raiseDamage(QStringLiteral("The split transaction %1 has no account.").arg(found->parent));
        return found->parentAccount.toLong() != m_account;
    }
    m_recSplitTransactionInfo.Seek({Variant::fromLong(row.recordNumber)});
    if (m_recSplitTransactionInfo.NoMatch())
        raiseDamage(QStringLiteral("The split line %1 belongs to no split transaction.").arg(row.recordNumber));
    const Variant parent = m_recSplitTransactionInfo.Fields(QStringLiteral("TransactionRecordNumber"));
    // A missing parent row leaves the cursor without a current row: its read raises 3021.
    m_recTransactionRecord.Seek({parent});
    const Variant parentAccount = m_recTransactionRecord.Fields(QStringLiteral("AccountNumber"));
    if (parentAccount.isNull())
        raiseDamage(QStringLiteral("The split transaction %1 has no account.").arg(parent.toLong()));
    return parentAccount.toLong() != m_account;
}

Currency FundBalanceWalk::signedTotal(const FundCandidate &row) const
{
    if (isAccount(row.accountNumber, m_account)) {
        switch (row.transactionType) {
        case qdfTTIncrease:
            return row.total;
        case qdfTTDecrease:
        case qdfTTTransfer:
            return -row.total;
        default:
            break;
        }
    } else if (isAccount(row.toOrFundAccountNumber, m_account)) {
        switch (row.transactionType) {
        case qdfTTTransfer:
        case qdfTTSell:
        case qdfTTDivident:
        case qdfTTInterest:
        case qdfTTOtherIncome:
            return row.total;
        case qdfTTBuy:
        case qdfTTOtherExpense:
            return -row.total;
        default:
            break;
        }
    }
    raiseDamage(QStringLiteral("The transaction %1 of type %2 cannot move the balance of account %3.")
                    .arg(row.recordNumber)
                    .arg(row.transactionType)
                    .arg(m_account));
}
