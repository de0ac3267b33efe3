// clsNAWizard: the new-account wizard, the one way the program creates an account. ShowNAWizard
// shows the modal wizard over the caller's open data file; when the user finishes, the account
// (and for an investment account its cash account, linked to it) is created there. GetResult
// then tells what was created.
//
// The program opens it through the ModalDialogs seam under kNAWizardDialogName, once
// RegisterNAWizardDialog() has run at start. Inputs: "QdfDb" (the open database, a
// db::Database * as void *), "HelpFile", "Context", and the optional "BasicAccountType",
// "DefaultAccountName" and "OnlyCreateAssociatedFundAccountType". Outputs, as GetResult gives
// them: "HasAccountNumber", "AccountNumber", "HasAssociatedAccountNumber",
// "AssociatedAccountNumber".
#pragma once

#include "cwlnawizard_export.h"

#include "qdfenums.h"

#include <QString>

namespace db {
class Database;
}

inline constexpr char kNAWizardDialogName[] = "frmNAWizard";

// Registers the wizard with the dialog seam unless something (a test's script) already is.
CWLNAWIZARD_EXPORT void RegisterNAWizardDialog();

class CWLNAWIZARD_EXPORT clsNAWizard {
public:
    // Returns when the wizard window has closed. The wizard uses dbQdf only while it runs and
    // never closes it. An error while the window sets itself up (a database error, or a call
    // that leaves no account type to offer) is raised to the caller and creates nothing; the
    // wizard's own refusals and failures are shown in the window and never raised.
    void ShowNAWizard(db::Database *dbQdf, const QString &strHelpFile, qint32 lngContext,
                      qint32 lngBasicAccountType = qdfBATAll,
                      const QString &strDefaultAccountName = QString(),
                      bool blnOnlyCreateAssociatedFundAccountType = false);

    // What the last ShowNAWizard of the process created, whichever object ran it. A number is
    // meaningful only when its flag is true; otherwise it holds the last number created (0 when
    // nothing has been created since the library was loaded).
    void GetResult(bool &blnHasAccountNumber, qint32 &lngAccountNumber, bool &blnHasAssociatedAccountNumber,
                   qint32 &lngAssociatedAccountNumber) const;
};
