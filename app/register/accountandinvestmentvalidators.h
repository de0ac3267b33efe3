// The validators of a transaction editor's account fields (From and To, the buy dialog's
// accounts) and its investment field, run when an entry is picked or the field is left.
//
// Account names are unique only within an account type and investment names only within an
// investment type, so a name can stand in a list twice: a name shared by several entries asks
// which record is meant, unless it is already the field's accepted text. A name that matches no
// entry starts the creation of the record: the new-account wizard for an account (the new account
// is also listed, unselected, in the partner field), the New Investment dialog for an investment.
// Cancel in a chooser, the wizard or the dialog refuses the field: the focus goes back to it and
// its typed text stays. These validators show no message of their own.
//
// The activity list of an investment form follows the investment chosen: each investment type
// allows its own activities, and the one chosen is kept when the investment allows it.
#pragma once

#include <QtGlobal>

class PickList;

// lngBasicAccountType: the kinds of account the field lists. cboPartner: the other of the From and
// To fields, or null.
bool ValidateAccountCombo(PickList *cboAccount, qint32 lngBasicAccountType, PickList *cboPartner);
bool ValidateInvestmentCombo(PickList *cboInvestment, qint32 lngBasicAccountType);

// Refills cboActivity with the activities that the investment chosen in cboInvestment allows (those
// of the account kind without one), keeping the activity chosen. When the investment does not
// allow it, the choice is emptied, the user is told which activities the investment allows and
// the activity list gets the focus: false then.
bool RefillActivitiesForInvestment(PickList *cboActivity, PickList *cboInvestment, qint32 lngBasicAccountType);
