// Quantities held: the units of one investment that one account holds, summed afresh from the
// account's transactions every time (nothing is stored).
#include "clsqdf.h"
#include "qdfheldquantities.h"
#include "qdfquantityrule.h"

#include "db/forwardreader.h"
#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <memory>

namespace {

// The sum over the account's counted transactions of the investment (on either side of them),
// narrowed by dateCondition (empty: all), by the rule of qdfquantityrule.h.
double sumQuantity(db::Database *dbQdf, qint32 lngAccountNumber, qint32 lngAccountItemNumber,
                   const QString &dateCondition)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    const QString account = QString::number(lngAccountNumber);
    const QString sql =
        QStringLiteral("SELECT COUNT(*) AS CandidateCount, SUM(%1) AS Held FROM TransactionRecord "
                       "WHERE (AccountNumber=%2 OR ToOrFundAccountNumber=%2) AND AccountItemNumber=%3 "
                       "AND (TransactionRecordType=%4 OR TransactionRecordType=%5)")
            .arg(QuantityMovedSql(account), account, QString::number(lngAccountItemNumber))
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

std::map<std::pair<qint32, qint32>, double> HeldQuantities(db::Database *dbQdf)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    // TotalQuantity reads one investment's rows through the investment's index, in the order
    // they were stored, and SQLite sums them as doubles in that order; the same order here gives
    // every quantity the same last bit. The lower bound on the investment lets SQLite start that
    // index past the rows without one; the unary + keeps it off the record-type index.
    db::ForwardReader row(*dbQdf,
                          QStringLiteral("SELECT AccountNumber, ToOrFundAccountNumber, AccountItemNumber, TransactionType, "
                                         "Quantity FROM TransactionRecord WHERE AccountItemNumber>=-32768 "
                                         "AND (+TransactionRecordType=%1 OR +TransactionRecordType=%2) "
                                         "ORDER BY AccountItemNumber, TransactionRecordNumber")
                              .arg(int(qdfTRTCommon))
                              .arg(int(qdfTRTSplit)));
    std::map<std::pair<qint32, qint32>, double> held;
    while (row.Next()) {
        const qint32 item = static_cast<qint32>(row.Integer(2));
        const qint64 type = row.Integer(3);
        // A missing quantity is skipped by SQL's SUM, yet the row still counts.
        const bool noQuantity = row.IsNull(4);
        const double quantity = noQuantity ? 0.0 : row.Real(4);
        const bool hasAccount = !row.IsNull(0);
        const qint32 account = hasAccount ? static_cast<qint32>(row.Integer(0)) : 0;
        if (hasAccount) {
            double &sum = held[{account, item}];
            if (!noQuantity)
                sum += QuantityMoved(type, true, quantity);
        }
        if (!row.IsNull(1)) {
            const qint32 other = static_cast<qint32>(row.Integer(1));
            // A row with the account on both sides counts once, as its own side.
            if (!hasAccount || other != account) {
                double &sum = held[{other, item}];
                if (!noQuantity)
                    sum += QuantityMoved(type, false, quantity);
            }
        }
    }
    return held;
}
