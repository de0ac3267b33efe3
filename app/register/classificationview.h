// The classifications of one TransactionRecord row as one account sees it.
//
// A row has two classification slots, neither tied to a scheme; the views show one field per
// scheme: classification 1 is the Classification row with the lowest number, classification 2
// the next. Each accessor finds the item (or sub-item) of its scheme in whichever slot holds it,
// its own slot first. A sub-item shows only together with its own item in the same slot. A split
// row (blnShownAsSplit: its category shows as the Split entry) reads strReservedSplit as its
// items and nothing as its sub-items; the cash side of an investment transaction shows none.
//
// Same forms and conventions as the transaction view accessors (transactionview.h): fgtText or
// fgtValue; "" or Null when nothing shows; database errors pass to the caller. They leave
// grecClassification on the scheme row and the item and sub-item cursors on the rows they sought.
#pragma once

#include "db/recordset.h"
#include "variant/variant.h"

#include <QStringList>
#include <QtGlobal>

// The names of classification 1 and 2, as many as the book has (none to two); they caption the
// editors' classification fields. Leaves grecClassification on the last row read.
QStringList ClassificationNames();

Variant TransactionClassification1ItemField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                            qint32 lngAccountNumber, bool blnShownAsSplit);
Variant TransactionClassification1SubItemField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                               qint32 lngAccountNumber, bool blnShownAsSplit);
Variant TransactionClassification2ItemField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                            qint32 lngAccountNumber, bool blnShownAsSplit);
Variant TransactionClassification2SubItemField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                               qint32 lngAccountNumber, bool blnShownAsSplit);
