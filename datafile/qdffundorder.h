// The order of a fund account's register: by date, by number or by entry order. The stored
// running balances follow it and the register grid sorts its rows by it, so a row's balance is
// always the balance after the row above it. The rule is written once, here, in two forms that
// agree: SQL pieces for the queries of the balance routines and a comparison for the grid.
//
// Transaction numbers compare as text by character code (Unicode code point), the first differing
// character deciding and a text that begins a longer one coming first: "" before "1", "100" before
// "99", digits before capitals before small letters. In SQL that is SQLite's BINARY collation on the
// UTF-8 text, which the pieces below name explicitly, since the column itself folds letter case.
#pragma once

#include "cwlf_export.h"

#include <QDate>
#include <QString>

// The keys of one transaction in the fund orders.
struct FundOrderKey {
    QDate date;                 // TransactionDate
    QString number;             // TransactionNumber
    qint32 recordNumber = 0;    // TransactionRecordNumber, unique: it makes every order total
};

// Negative, zero or positive as a sorts before, equal to or after b.
CWLF_EXPORT int compareTransactionNumber(const QString &a, const QString &b);

// Negative, zero or positive as a comes before, at or after b in the order
// (FundTransactionViewOrderTypeConstants 0, 1 or 2; any other value orders by entry).
CWLF_EXPORT int compareFundOrder(qint32 lngFundViewOrderType, const FundOrderKey &a, const FundOrderKey &b);

// The terms of the order's ORDER BY clause, without the words "ORDER BY", on the TransactionRecord
// columns (prefixed with "alias." when an alias is given), all ascending or all descending.
CWLF_EXPORT QString fundOrderBySql(qint32 lngFundViewOrderType, const QString &alias = QString(),
                                   bool descending = false);

// A condition on the order's first key (the date, the number or the record number) with one
// parameter, the start key: the rows before the start (beforeStart) or at and after it. Together
// the two conditions split the ordered rows into the part before the start and the rest.
CWLF_EXPORT QString fundOrderStartSql(qint32 lngFundViewOrderType, bool beforeStart,
                                      const QString &alias = QString());
