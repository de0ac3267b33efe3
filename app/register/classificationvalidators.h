// The validators of a transaction editor's classification fields: for each of the two
// classification slots an item field and a sub-item field, run when an entry is picked or the
// field is left.
//
// An exact entry is taken; a name that is not listed creates the item or sub-item through its
// dialog. The item field also takes the split marker: typing the Split name there splits the
// transaction as choosing Split in the category field does, and the marker is kept in step across
// the category field and both item fields. A refused field gets the focus back with its typed
// text.
#pragma once

#include "variant/currency.h"

#include <QtGlobal>

class PickList;

// lngClassificationSlot: 0 for classification 1, 1 for classification 2. curTotal (in and out):
// the transaction's total, which a new transaction with total 0 takes from the split editor.
// blnShowedDialog (out): the split editor was shown, cancelled or not. blnCanSplit: whether a
// split may be started from this field (never from a split line's own editor).
bool ValidateClassificationItemCombo(PickList *cboItem, qint32 lngClassificationSlot, qint32 lngAccountNumber,
                                     qint32 lngTransactionType, qint32 lngEditTransactionType,
                                     bool blnPaymentCalendar, Currency &curTotal, bool &blnShowedDialog,
                                     bool blnCanSplit, PickList *cboSubItem, PickList *cboOtherItem,
                                     PickList *cboOtherSubItem, PickList *cboCategory, PickList *cboSubCategory);

bool ValidateClassificationSubItemCombo(PickList *cboSubItem, PickList *cboItem, qint32 lngClassificationSlot,
                                        PickList *cboOtherItem, PickList *cboOtherSubItem, PickList *cboCategory,
                                        PickList *cboSubCategory);
