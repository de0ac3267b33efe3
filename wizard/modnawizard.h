// modNAWizard: the state that clsNAWizard and its window frmNAWizard share. It is one copy per
// process, so GetResult on any wizard object reports the last run.
#pragma once

#include "qdfenums.h"

#include <QString>

class clsQdf;

namespace db {
class Database;
}

struct modNAWizard {
    // What the caller passed to ShowNAWizard.
    bool mblnOnlyCreateAssociatedFundAccountType = false;
    // The caller's open database while ShowNAWizard runs; never owned, and cleared when
    // ShowNAWizard returns so that the wizard never outlives the caller's hold on it.
    db::Database *mdbQdf = nullptr;
    qint32 mlngBasicAccountType = qdfBATAll;
    qint32 mlngContext = 0;   // kept for the caller; the help opens one topic whatever it is
    QString mstrDefaultAccountName;
    QString mstrHelpFile;

    // What the last run created; a number counts only while its flag is true.
    bool mblnHasAccountNumber = false;
    qint32 mlngAccountNumber = 0;
    bool mblnHasAssociatedAccountNumber = false;
    qint32 mlngAssociatedAccountNumber = 0;
};

// The one copy of the state.
modNAWizard &NAWizardState();

// The library's own data file engine object, made on first use and kept while the library is
// loaded. It is given the caller's database with each call and never opens a file itself.
clsQdf &objQdf();

// The title of the wizard's message boxes.
QString NAWizardProgramName();
