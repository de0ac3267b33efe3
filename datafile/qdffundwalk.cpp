#include "qdffundwalk.h"

#include "qdfenums.h"
#include "qdferrors.h"

#include "variant/cwlerror.h"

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

bool FundBalanceWalk::counts(const FundCandidate &row)
{
    if (row.recordType != qdfTRTSplit)
        return true;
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
