// Quantities held: the units of one investment that one account holds, summed afresh from the
// account's transactions every time (nothing is stored).
#include "clsqdf.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <memory>

namespace {

// The sum over the account's counted transactions of the investment (on either side of them),
// narrowed by dateCondition (empty: all). Transfers move units out of their own side and into
// the other; split-share rows move nothing here, since a split rescales the history instead.
double sumQuantity(db::Database *dbQdf, qint32 lngAccountNumber, qint32 lngAccountItemNumber,
                   const QString &dateCondition)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    const QString account = QString::number(lngAccountNumber);
    const QString sql =
        QStringLiteral("SELECT COUNT(*) AS CandidateCount, SUM(CASE "
                       "WHEN TransactionType IN (%3,%4,%5,%6) THEN Quantity "
                       "WHEN TransactionType IN (%7,%8) THEN -Quantity "
                       "WHEN TransactionType=%9 AND AccountNumber=%1 THEN -Quantity "
                       "WHEN TransactionType=%9 THEN Quantity "
                       "ELSE 0 END) AS Held FROM TransactionRecord "
                       "WHERE (AccountNumber=%1 OR ToOrFundAccountNumber=%1) AND AccountItemNumber=%2 "
                       "AND (TransactionRecordType=%10 OR TransactionRecordType=%11)")
            .arg(account, QString::number(lngAccountItemNumber))
            .arg(int(qdfTTBuy))
            .arg(int(qdfTTReinvestDivident))
            .arg(int(qdfTTReinvestInterest))
            .arg(int(qdfTTIncrease))
            .arg(int(qdfTTSell))
            .arg(int(qdfTTDecrease))
            .arg(int(qdfTTTransfer))
            .arg(int(qdfTRTCommon))
            .arg(int(qdfTRTSplit))
        + dateCondition;
    std::unique_ptr<db::Recordset> rows = dbQdf->OpenRecordset(sql);
    if (rows->Fields(QStringLiteral("CandidateCount")).toLong() == 0)
        throw CwlError(qdfENHasNotTransaction,
                       QStringLiteral("Account %1 has no transaction of investment %2.")
                           .arg(lngAccountNumber)
                           .arg(lngAccountItemNumber));
    const double held = rows->Fields(QStringLiteral("Held")).toDouble();
    rows->Close();
    return held;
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
