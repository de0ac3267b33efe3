// Quantities held: the units of one investment that one account holds, summed afresh from the
// account's transactions every time (nothing is stored).
#include "clsqdf.h"
#include "qdfquantityrule.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <memory>

namespace {

// The sum over the account's counted transactions of the investment (on either side of them),
// narrowed by dateCondition (empty: all), by the rule of qdfquantityrule.h. A transaction
// leftOut (0: none) adds nothing, yet is read in its place: the query and so the order in which
// the others are added stay those of the full sum.
double sumQuantity(db::Database *dbQdf, qint32 lngAccountNumber, qint32 lngAccountItemNumber,
                   const QString &dateCondition, qint32 leftOut = 0)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    const QString account = QString::number(lngAccountNumber);
    QString moved = QuantityMovedSql(account);
    if (leftOut != 0)
        moved = QStringLiteral("CASE WHEN TransactionRecordNumber=%1 THEN NULL ELSE %2 END").arg(leftOut).arg(moved);
    const QString sql =
        QStringLiteral("SELECT COUNT(*) AS CandidateCount, SUM(%1) AS Held FROM TransactionRecord "
                       "WHERE (AccountNumber=%2 OR ToOrFundAccountNumber=%2) AND AccountItemNumber=%3 "
                       "AND (TransactionRecordType=%4 OR TransactionRecordType=%5)")
            .arg(moved, account, QString::number(lngAccountItemNumber))
            .arg(int(qdfTRTCommon))
            .arg(int(qdfTRTSplit))
        + dateCondition;
    std::unique_ptr<db::Recordset> rows = dbQdf->OpenRecordset(sql);
    if (rows->Fields(QStringLiteral("CandidateCount")).toLong() == 0)
        throw CwlError(qdfENHasNotTransaction,
                       QStringLiteral("Account %1 has no transaction of investment %2.")
                           .arg(lngAccountNumber)
                           .arg(lngAccountItemNumber));
    const Variant held = rows->Fields(QStringLiteral("Held"));
    rows->Close();
    // Only the transaction left out was counted: the others hold nothing.
    if (leftOut != 0 && held.isNull())
        return 0.0;
    return held.toDouble();
}

}  // namespace

double clsQdf::TotalQuantity(db::Database *dbQdf, qint32 lngAccountNumber, qint32 lngAccountItemNumber) const
{
    return sumQuantity(dbQdf, lngAccountNumber, lngAccountItemNumber, QString());
}

double clsQdf::TotalQuantityAsOfDate(db::Database *dbQdf, qint32 lngAccountNumber, qint32 lngAccountItemNumber,
                                     const QDate &dtmToDate) const
{
    // The literal carries no time of day: a transaction dated on the day itself counts.
    return sumQuantity(dbQdf, lngAccountNumber, lngAccountItemNumber,
                       QStringLiteral(" AND TransactionDate<=") + DateStr(dtmToDate).toString());
}

double clsQdf::TotalQuantityWithout(db::Database *dbQdf, qint32 lngAccountNumber, qint32 lngAccountItemNumber,
                                    qint32 lngTransactionRecordNumber) const
{
    try {
        return sumQuantity(dbQdf, lngAccountNumber, lngAccountItemNumber, QString(), lngTransactionRecordNumber);
    } catch (const CwlError &e) {
        if (e.number() != qdfENHasNotTransaction)
            throw;
        return 0.0;
    }
}
