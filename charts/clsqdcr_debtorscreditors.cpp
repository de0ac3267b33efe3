// Debtors and creditors: what is owed, payee by payee, through creditor's rights accounts (what
// payees owe the household) and liability accounts (what the household owes them).
#include "clsqdcr.h"
#include "qdcrrows.h"
#include "qdcrsqltext.h"
#include "qdcrtxnsign.h"

#include "db/recordset.h"

#include <map>

namespace {

// The two sides differ in the accounts they look at, the sense of an amount, the sign of an
// opening balance and the label of the entry without payee.
struct Side {
    qint32 accountType;
    QdcrSignRule rule;
    bool subtractOpening;   // a liability's opening balance is negative when money is owed
    const char *unassignedLabel;
};

const Side kDebtors{qdfATCreditorRights, QdcrSignRule::Debtor, false, "Unassigned Debtors"};
const Side kCreditors{qdfATLiability, QdcrSignRule::Creditor, true, "Unassigned Creditors"};

enum class PayeeScope { One, None, All };

// The rows of the side up to the day: a row counts once for each different account of the
// side's type that it names on its two sides (as a join of the rows with those accounts finds
// them; the data file engine stores no transfer between two such accounts). Each side is read
// through its account's index: a join on either side reads every row of the file.
QString sideRowsSql(clsQdf &objQdf, const Side &side, const QDate &dtmToDate, const QString &strPayee)
{
    const QString accounts =
        QStringLiteral("(SELECT AccountNumber FROM Account WHERE AccountType=") + qdcrsql::Str(side.accountType) +
        QStringLiteral(")");
    const QString rest = QStringLiteral(" AND +T1.TransactionRecordType=") + qdcrsql::Str(qdfTRTCommon) + strPayee +
                         qdcrsql::OnOrBefore(objQdf, QStringLiteral("T1.TransactionDate"), dtmToDate);
    return QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1 WHERE T1.AccountNumber IN ") + accounts + rest +
           QStringLiteral(" UNION ALL SELECT T1.* FROM TransactionRecord AS T1 WHERE T1.ToOrFundAccountNumber IN ") +
           accounts + QStringLiteral(" AND T1.ToOrFundAccountNumber IS NOT T1.AccountNumber") + rest +
           QStringLiteral(" ORDER BY TransactionDate");
}

// Opening balances belong to no payee.
Currency openingBalances(db::Database *dbQdf, const Side &side)
{
    Currency curBalance;
    std::unique_ptr<db::Recordset> rsAccount = dbQdf->OpenRecordset(
        QStringLiteral("SELECT * FROM Account WHERE AccountType=") + qdcrsql::Str(side.accountType));
    for (; !rsAccount->AtEOF(); rsAccount->MoveNext()) {
        const Currency curOpening = rsAccount->CurrencyField(QStringLiteral("OpeningBalance")).toCurrency();
        curBalance += side.subtractOpening ? -curOpening : curOpening;
    }
    return curBalance;
}

Currency sideBalance(clsQdf &objQdf, db::Database *dbQdf, const Side &side, const QDate &dtmToDate,
                     PayeeScope scope, qint32 lngPayeeNumber)
{
    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    recAccount->SetIndex(QStringLiteral("PrimaryIndex"));

    QString strPayee;
    if (scope == PayeeScope::One)
        strPayee = QStringLiteral(" AND T1.PayeeNumber=") + qdcrsql::Str(lngPayeeNumber);
    else if (scope == PayeeScope::None)
        strPayee = QStringLiteral(" AND T1.PayeeNumber IS NULL");
    std::unique_ptr<db::Recordset> rsTransaction = dbQdf->OpenRecordset(sideRowsSql(objQdf, side, dtmToDate, strPayee));
    Currency curBalance;
    for (; !rsTransaction->AtEOF(); rsTransaction->MoveNext())
        curBalance += QdcrSignedTotal(objQdf, *recAccount, *rsTransaction, side.rule);
    if (scope != PayeeScope::One)
        curBalance += openingBalances(dbQdf, side);
    return curBalance;
}

// Every row of the side read once and added up by payee; the rows without payee and the
// opening balances make the unassigned entry, and all of them the total.
Currency sideEntries(clsQdf &objQdf, db::Database *dbQdf, const Side &side, const QDate &dtmToDate,
                     QdcrValues &dblValues, QdcrLabels &strLabels, qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    std::map<qint32, Currency> byPayee;
    Currency curRest;
    {
        std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
        recAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        std::unique_ptr<db::Recordset> rsTransaction = dbQdf->OpenRecordset(sideRowsSql(objQdf, side, dtmToDate, QString()));
        for (; !rsTransaction->AtEOF(); rsTransaction->MoveNext()) {
            const Currency amount = QdcrSignedTotal(objQdf, *recAccount, *rsTransaction, side.rule);
            const Variant payee = rsTransaction->Fields(QStringLiteral("PayeeNumber"));
            if (payee.isNull())
                curRest += amount;
            else
                byPayee[payee.toLong()] += amount;
        }
    }
    curRest += openingBalances(dbQdf, side);
    Currency curTotal = curRest;
    for (const auto &entry : byPayee)
        curTotal += entry.second;

    QdcrRows entries;
    {
        std::unique_ptr<db::Recordset> rsPayee =
            dbQdf->OpenRecordset(QStringLiteral("SELECT PayeeNumber, PayeeName FROM Payee ORDER BY PayeeName"));
        for (; !rsPayee->AtEOF(); rsPayee->MoveNext()) {
            const auto found = byPayee.find(rsPayee->Fields(QStringLiteral("PayeeNumber")).toLong());
            if (found != byPayee.end() && !found->second.isZero())
                entries.figure(found->second, rsPayee->Fields(QStringLiteral("PayeeName")).toString());
        }
    }
    if (!curRest.isZero()) {
        if (lngChartOrReportType == qdfCORTReport)
            entries.spacer();
        entries.figure(curRest, QString::fromLatin1(side.unassignedLabel));
    }

    entries.deliver(dblValues, strLabels, kinds);
    return curTotal;
}

PayeeScope scopeOf(bool blnUnassigned)
{
    return blnUnassigned ? PayeeScope::None : PayeeScope::One;
}

}  // namespace

Currency clsQdcr::GetDebtorData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                                QdcrLabels &strLabels, qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    return sideEntries(objQdf(), dbQdf, kDebtors, dtmToDate, dblValues, strLabels, lngChartOrReportType, kinds);
}

Currency clsQdcr::GetCreditorData(db::Database *dbQdf, const QDate &dtmToDate, QdcrValues &dblValues,
                                  QdcrLabels &strLabels, qint32 lngChartOrReportType, QdcrKinds *kinds)
{
    return sideEntries(objQdf(), dbQdf, kCreditors, dtmToDate, dblValues, strLabels, lngChartOrReportType, kinds);
}

Currency clsQdcr::DebtorBalanceAsOfDate(db::Database *dbQdf, const QDate &dtmToDate, qint32 lngPayeeNumber,
                                        bool blnUnassigned)
{
    return sideBalance(objQdf(), dbQdf, kDebtors, dtmToDate, scopeOf(blnUnassigned), lngPayeeNumber);
}

Currency clsQdcr::CreditorBalanceAsOfDate(db::Database *dbQdf, const QDate &dtmToDate, qint32 lngPayeeNumber,
                                          bool blnUnassigned)
{
    return sideBalance(objQdf(), dbQdf, kCreditors, dtmToDate, scopeOf(blnUnassigned), lngPayeeNumber);
}

Currency clsQdcr::TotalDebtorBalanceAsOfDate(db::Database *dbQdf, const QDate &dtmToDate)
{
    return sideBalance(objQdf(), dbQdf, kDebtors, dtmToDate, PayeeScope::All, 0);
}

Currency clsQdcr::TotalCreditorBalanceAsOfDate(db::Database *dbQdf, const QDate &dtmToDate)
{
    return sideBalance(objQdf(), dbQdf, kCreditors, dtmToDate, PayeeScope::All, 0);
}
