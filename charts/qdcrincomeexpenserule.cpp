// The queries and the account test of the income and expense rule.
#include "qdcrincomeexpenserule.h"

#include "qdfenums.h"

#include "variant/cwlerror.h"

namespace QdcrIncomeExpense {

namespace {

// Both ends of the range count. Stored dates may carry a time of day, so the range ends before
// the day after the last one rather than at its midnight.
QString dateFilter(const clsQdf &objQdf, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    QString filter = QStringLiteral("TransactionDate>=") + objQdf.DateStr(dtmFromDate).toString();
    if (dtmToDate < objQdf.qdfMaxDate())
        filter += QStringLiteral(" AND TransactionDate<") + objQdf.DateStr(dtmToDate.addDays(1)).toString();
    return filter;
}

QString countedRows()
{
    return QStringLiteral(" AND (TransactionRecordType=%1 OR TransactionRecordType=%2)"
                          " AND (AccountNumber IS NOT NULL)")
        .arg(qdfTRTCommon)
        .arg(qdfTRTSplit);
}

const QString kColumns = QStringLiteral("SELECT AccountNumber, CategoryNumber, TransactionDate, Total "
                                        "FROM TransactionRecord WHERE ");

}  // namespace

QString fundQuery(const clsQdf &objQdf, Flow flow, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    const int type = flow == Flow::Income ? qdfTTIncrease : qdfTTDecrease;
    return kColumns + QStringLiteral("TransactionType=%1 AND ").arg(type) +
           dateFilter(objQdf, dtmFromDate, dtmToDate) + countedRows();
}

QString investmentQuery(const clsQdf &objQdf, Flow flow, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    const QString types =
        flow == Flow::Income
            ? QStringLiteral("TransactionType IN (%1, %2, %3)")
                  .arg(qdfTTOtherIncome)
                  .arg(qdfTTDivident)
                  .arg(qdfTTInterest)
            : QStringLiteral("TransactionType=%1").arg(qdfTTOtherExpense);
    return kColumns + types + QStringLiteral(" AND ") + dateFilter(objQdf, dtmFromDate, dtmToDate) + countedRows() +
           QStringLiteral(" AND (ToOrFundAccountNumber IS NOT NULL)");
}

FundAccounts::FundAccounts(const clsQdf &objQdf, db::Database &dbQdf)
    : m_objQdf(objQdf), m_account(dbQdf.OpenTable(QStringLiteral("Account")))
{
    m_account->SetIndex(QStringLiteral("PrimaryIndex"));
}

bool FundAccounts::isFund(const Variant &accountNumber)
{
    const qint32 number = accountNumber.toLong();
    const auto known = m_known.find(number);
    if (known != m_known.end())
        return known->second;
    m_account->Seek({Variant::fromLong(number)});
    // Reading the missing row raises the database's no-current-record error.
    const qint32 accountType = m_account->Fields(QStringLiteral("AccountType")).toLong();
    const qint32 basic =
        m_objQdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, accountType, QString()).toLong();
    const bool fund = (basic & qdfBATFund) != 0;
    m_known.emplace(number, fund);
    return fund;
}

}  // namespace QdcrIncomeExpense
