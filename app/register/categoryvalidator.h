// The validator of a transaction editor's category field, run when an entry is picked or the
// field is left.
//
// Besides the shared match rule (an exact entry; a name that stands for an income and an expense
// category asks which one; a missing name creates the category through the New Category dialog)
// it handles the list's reserved entries: a title entry passes the choice to the entry under it,
// Split opens the split editor, Buy Investment the buy dialog, and Transfer turns the sub-category
// field into the list of accounts. It keeps the split marker in step across the category field
// and the two classification item fields, and refills the sub-category field for the category
// accepted. A refused field gets the focus back with its typed text. No message of its own.
#pragma once

#include "variant/currency.h"
#include "variant/variant.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

class PickList;

// lngTransactionRecordNumber (in and out): the edited transaction; receives the purchase that the
// buy dialog writes for a new one. curTotal (in and out): the transaction's total; takes the split
// editor's total for a new transaction whose total was 0. blnShowedDialog (out): the split editor
// or the buy dialog was shown, cancelled or not (the editor then refills its other lists).
bool ValidateCategoryCombo(PickList *cboCategory, qint32 lngAccountNumber, qint32 lngTransactionType,
                           qint32 lngEditTransactionType, qint32 &lngTransactionRecordNumber,
                           qint32 lngTransactionRecordType, const QDate &dtmTransactionDate,
                           const QString &strTransactionNumber, const Variant &varPayeeNumber,
                           qint32 lngTransactionFlagType, Currency &curTotal, bool &blnShowedDialog,
                           PickList *cboSubCategory, PickList *cboClassification1Item,
                           PickList *cboClassification1SubItem, PickList *cboClassification2Item,
                           PickList *cboClassification2SubItem);
