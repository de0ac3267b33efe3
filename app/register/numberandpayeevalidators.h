// The validators of a transaction editor's number and payee fields, run when an entry is picked
// or the field is left.
//
// The number field lists the transaction number types; picking (or typing exactly) the one that
// stands for the next check number puts the account's stored next check number in its place.
// Any other typed number stays as typed: the number validator never refuses.
//
// The payee field lists every payee; payees may share a name. A name that matches one entry
// selects it; a name shared by several asks which payee is meant (once: a name equal to the
// accepted text is not asked about again); a name that matches none is a new payee, added at
// once when TransactionEdit/AutoAddPayee is on (the default) or through the New Payee dialog
// when it is off. A refused field keeps its trimmed text and gets the focus back.
#pragma once

#include <QtGlobal>

class PickList;

bool ValidateNumberCombo(PickList *cboNumber, qint32 lngAccountNumber);
bool ValidatePayeeCombo(PickList *cboPayee);
