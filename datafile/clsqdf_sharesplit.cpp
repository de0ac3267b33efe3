#include "qdfsharesplit.h"

#include "clsqdf.h"
#include "qdfpricesource.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"
#include "variant/vbdate.h"

#include <memory>
#include <vector>

namespace {

// Every row that moves units of an investment: the priced trades, and units increased,
// decreased or transferred between accounts, whose counts are in the old units just the same.
QString unitMovingTypeCondition()
{
    return QStringLiteral("TransactionType IN (%1,%2,%3,%4,%5,%6,%7)")
        .arg(int(qdfTTBuy))
        .arg(int(qdfTTSell))
        .arg(int(qdfTTReinvestDivident))
        .arg(int(qdfTTReinvestInterest))
        .arg(int(qdfTTIncrease))
        .arg(int(qdfTTDecrease))
        .arg(int(qdfTTTransfer));
}

// The investment accounts whose value the rescaled history may change.
std::vector<qint32> accountsHolding(db::Database &database, const QString &item)
{
    std::vector<qint32> accounts;
    std::unique_ptr<db::Recordset> rows = database.OpenRecordset(
        QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType=%1 AND AccountNumber IN "
                       "(SELECT AccountNumber FROM TransactionRecord WHERE AccountItemNumber=%2 "
                       "UNION SELECT ToOrFundAccountNumber FROM TransactionRecord WHERE AccountItemNumber=%2) "
                       "ORDER BY AccountNumber")
            .arg(int(qdfATInvestment))
            .arg(item));
    for (; !rows->AtEOF(); rows->MoveNext())
        accounts.push_back(rows->Fields(0).toLong());
    rows->Close();
    return accounts;
}

}  // namespace

void ApplyShareSplit(clsQdf &objQdf, db::Database *dbQdf, qint32 lngAccountItemNumber, const QDate &dtmSplitDate,
                     qint32 lngUnitsBefore, qint32 lngUnitsAfter)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    if (lngUnitsBefore < 1 || lngUnitsAfter < 1)
        throw CwlError(qdfENInvalidPara, QStringLiteral("A share split needs two share counts of at least 1."));
    if (!dtmSplitDate.isValid() || !VbDate::inRange(dtmSplitDate))
        throw CwlError(qdfENInvalidPara, QStringLiteral("The split date is outside the dates a data file keeps."));

    const QString item = QString::number(lngAccountItemNumber);
    const QString before = QString::number(lngUnitsBefore);
    const QString after = QString::number(lngUnitsAfter);
    const QString day = objQdf.DateStr(dtmSplitDate).toString();

    // One level of our own, so that the rescaling is all or nothing even for a caller without
    // a transaction; inside the caller's it nests.
    db::Transaction transaction;
    // Multiply before dividing, in double arithmetic; nothing is rounded, and rows dated on the
    // split day or later already count in the new units.
    dbQdf->Execute(QStringLiteral("UPDATE PriceRecord SET Price=Price*%1/%2 WHERE AccountItemNumber=%3 "
                                  "AND PriceDate<%4")
                       .arg(before, after, item, day));
    dbQdf->Execute(QStringLiteral("UPDATE TransactionRecord SET Quantity=Quantity*%1/%2,Price=Price*%2/%1 "
                                  "WHERE %3 AND AccountItemNumber=%4 AND TransactionDate<%5 AND %6")
                       .arg(after, before, unitMovingTypeCondition(), item, day,
                            PriceSourceRecordTypeCondition()));
    objQdf.UpdatePrice(qdfUPTUpdateLatestPrice, dbQdf, Variant::missing(), Variant::fromLong(lngAccountItemNumber));
    // The price change alone values the new quantities at the new price less the old price, so
    // the holders are valued afresh from the rescaled history.
    for (qint32 account : accountsHolding(*dbQdf, item))
        objQdf.CalcBalance(qdfCBTInvestmentReCalcBalanceByAllTransaction, dbQdf, Variant::fromLong(account));
    transaction.commit();
}
