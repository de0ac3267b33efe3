// How one account sees one TransactionRecord row: the texts and values that the registers, the
// edit area and the transaction dialogs show for it.
//
// A row belongs to its own account (AccountNumber) and, for a transfer or an investment
// transaction, also shows in a second account (ToOrFundAccountNumber). Seen through
// lngAccountNumber, a row is on
//  - its own side when AccountNumber is that account;
//  - the other side of a transfer when it is a transfer (qdfTTTransfer) of another account;
//  - the cash side otherwise: an investment transaction seen from the cash account that pays for
//    it or receives its proceeds.
// The rules of a transaction type (its name, direction, reserved category, effect on the cash
// account) are asked for the row's own account (the "Owner" descriptors); what shows (Split,
// Check, ATM, Transfer To and From, the total and balance and their sign) follows the viewing
// account.
//
// The accessors read the row through a cursor the caller has positioned (grecTransactionRecord
// after a seek) and never move it; they look names up by seeks on the shared cursors, which they
// leave on the rows they read ("PrimaryIndex"; "TransactionNumberTypeTransactionNumberIndex" on
// grecTransactionNumberType). They keep no state, write nothing and catch nothing: a database
// error passes to the caller. Empty references give the empty result. Within a
// TransactionView::NamesScope (transactionview_names.h) they take the names from the tables it
// read instead, and leave those cursors alone.
//
// Field accessors return a Variant: text for fgtText and fgtMark ("" when nothing shows); for
// fgtValue a record number or flag as a Long, an amount as a Currency, or Null when nothing shows
// (the total's value form gives a Currency 0 instead).
#pragma once

#include "db/recordset.h"
#include "variant/currency.h"
#include "variant/variant.h"

#include <QString>
#include <QtGlobal>

// What a field accessor gives.
enum FieldGetTypeConstants : qint32 {
    fgtText = 0,   // the display text
    fgtValue = 1,  // the stored value
    fgtMark = 2,   // the flag's register mark
};

// The activity as the viewing account names it: the stored type, or qdfTTCheck / qdfTTATM for a
// decrease in a savings, checking or bank account (by its number), qdfTTTransferTo /
// qdfTTTransferFrom for transfers of liability and creditor's rights accounts, qdfTTIncrease /
// qdfTTDecrease on the cash side.
qint32 TransactionActivityForAccount(const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber,
                                     qint32 lngAccountType, qint32 lngOwnerBasicAccountType);
// Which amount column the total fills for the viewing account (IncreaseOrDecreaseTypeConstants).
qint32 TransactionIncreaseOrDecreaseType(const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber,
                                         qint32 lngOwnerAccountType, qint32 lngOwnerBasicAccountType);

// The viewing side's reconcile flag: its number, its mark (" ", "C", "R") or its name ("" when
// unreconciled, "*Void*" for a void row).
Variant TransactionFlagField(qint32 lngGetType, const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber);
// The total in "#,##0.00", or "*Void*" for a void row of an investment register where blnShowVoid.
Variant TransactionTotalField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                              qint32 lngBasicAccountType, bool blnShowVoid);
// The running balance of the viewing account after the row; owed amounts show positive.
QString TransactionBalanceText(const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber,
                               qint32 lngBasicAccountType);

Variant TransactionCategoryField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                 qint32 lngAccountNumber, qint32 lngBasicAccountType,
                                 qint32 lngOwnerBasicAccountType, bool blnSplitWork);
// The sub-category, the transfer's other account, or on the cash side the investment account.
Variant TransactionSubCategoryField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                    qint32 lngAccountNumber);
Variant TransactionFromAccountField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                    qint32 lngBasicAccountType);
Variant TransactionToAccountField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                  qint32 lngAccountNumber);
Variant TransactionFundAccountField(qint32 lngGetType, const db::TableCursor &recTransactionRecord);

// The memo, or on the cash side a description of the investment activity.
QString TransactionMemoText(const db::TableCursor &recTransactionRecord, qint32 lngAccountNumber,
                            qint32 lngOwnerBasicAccountType);
// Total less the units' value for a purchase, the units' value less the total for a sale.
QString TransactionCommissionText(const db::TableCursor &recTransactionRecord, qint32 lngOwnerBasicAccountType);
QString TransactionPriceText(const db::TableCursor &recTransactionRecord);
QString TransactionQuantityText(const db::TableCursor &recTransactionRecord);
QString TransactionDateText(const db::TableCursor &recTransactionRecord);

// The number text as stored; its value form is the number type that carries that text, if any.
Variant TransactionNumberField(qint32 lngGetType, const db::TableCursor &recTransactionRecord);
Variant TransactionPayeeField(qint32 lngGetType, const db::TableCursor &recTransactionRecord);
Variant TransactionInvestmentField(qint32 lngGetType, const db::TableCursor &recTransactionRecord);

// ---- Number texts ----
// Formatted straight from the stored value, with the locale's group and decimal separators.

QString FormatMoneyText(Currency curAmount);       // "#,##0.00"
// The amount to the cent as FormatMoneyText writes it. A total of figures worked out from
// quantities and prices adds them so, to read as the sum of the figures shown above it.
Currency MoneyAsShown(Currency curAmount);
QString FormatPriceText(double dblPrice);          // "#,##0.00####"
QString FormatQuantityText(double dblQuantity);    // "#,##0.######" without a trailing point
