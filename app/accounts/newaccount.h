// The New Account command of the accounts views: the new-account wizard over the open data file,
// reached through the dialog seam, and what it created.
#pragma once

#include <QtGlobal>

class QWidget;

struct NewAccountResult {
    bool hasAccount = false;
    qint32 account = 0;
    bool hasCashAccount = false;
    qint32 cashAccount = 0;
};

// Runs the wizard for every kind of account with no proposed name. An error while the wizard
// sets itself up is shown and creates nothing; so does a wizard that is not available.
NewAccountResult RunNewAccountWizard(QWidget *owner, qint32 lngBasicAccountType = 15,
                                     bool blnOnlyCreateAssociatedFundAccountType = false);
