// The one rule for the units of an investment that a transaction moves, as SQL, for every query
// that sums quantities held.
#pragma once

#include "qdfenums.h"

#include <QString>

// The units a row of TransactionRecord moves into the account numbered account (a number written
// into the statement: our own, never the user's): buys, reinvestments and increases add, sells
// and decreases take away, a transfer takes from its own side and gives to the other; split-share
// rows move nothing, since a split rescales the history instead.
inline QString QuantityMovedSql(const QString &account)
{
    return QStringLiteral("CASE "
                          "WHEN TransactionType IN (%2,%3,%4,%5) THEN Quantity "
                          "WHEN TransactionType IN (%6,%7) THEN -Quantity "
                          "WHEN TransactionType=%8 AND AccountNumber=%1 THEN -Quantity "
                          "WHEN TransactionType=%8 THEN Quantity "
                          "ELSE 0 END")
        .arg(account)
        .arg(int(qdfTTBuy))
        .arg(int(qdfTTReinvestDivident))
        .arg(int(qdfTTReinvestInterest))
        .arg(int(qdfTTIncrease))
        .arg(int(qdfTTSell))
        .arg(int(qdfTTDecrease))
        .arg(int(qdfTTTransfer));
}

// The same rule for sums made in C++ over rows already read: ownSide is true when the row's
// AccountNumber is the account.
inline double QuantityMoved(qint64 type, bool ownSide, double quantity)
{
    switch (type) {
    case qdfTTBuy:
    case qdfTTReinvestDivident:
    case qdfTTReinvestInterest:
    case qdfTTIncrease:
        return quantity;
    case qdfTTSell:
    case qdfTTDecrease:
        return -quantity;
    case qdfTTTransfer:
        return ownSide ? -quantity : quantity;
    default:
        return 0.0;
    }
}
