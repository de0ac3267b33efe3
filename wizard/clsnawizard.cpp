/*
 * Runs the new-account window for a caller and hands back what it created. A request through the
 * dialog seam arrives as a map, is unpacked into the arguments of ShowNAWizard, and the four
 * values of GetResult are packed into the map that goes back. Both methods work on the one state
 * object behind NAWizardState(), which the window reads too, so the inputs must be stored there
 * before the window runs and the results read before another run clears the flags.
 */
#include "clsnawizard.h"

#include "frmnawizard.h"
#include "modnawizard.h"

#include "qdferrors.h"

#include "ui/modaldialogs.h"
#include "variant/cwlerror.h"

namespace {

QVariantMap openNAWizard(const QVariantMap &inputs, QWidget *owner)
{
    // The wizard is centred on the screen with no owner window, wherever it was asked from.
    (void)owner;
    clsNAWizard wizard;
    // An input map without "QdfDb" yields a null pointer here, which ShowNAWizard answers with an
    // error.
    wizard.ShowNAWizard(static_cast<db::Database *>(inputs.value(QStringLiteral("QdfDb")).value<void *>()),
                        inputs.value(QStringLiteral("HelpFile")).toString(),
                        inputs.value(QStringLiteral("Context")).toInt(),
                        inputs.value(QStringLiteral("BasicAccountType"), int(qdfBATAll)).toInt(),
                        inputs.value(QStringLiteral("DefaultAccountName")).toString(),
                        inputs.value(QStringLiteral("OnlyCreateAssociatedFundAccountType"), false).toBool());
    bool hasAccount = false;
    qint32 account = 0;
    bool hasCashAccount = false;
    qint32 cashAccount = 0;
    wizard.GetResult(hasAccount, account, hasCashAccount, cashAccount);
    return {{QStringLiteral("HasAccountNumber"), hasAccount},
            {QStringLiteral("AccountNumber"), account},
            {QStringLiteral("HasAssociatedAccountNumber"), hasCashAccount},
            {QStringLiteral("AssociatedAccountNumber"), cashAccount}};
}

// Lets go of the caller's database however ShowNAWizard ends.
class CallerDatabase {
public:
    explicit CallerDatabase(db::Database *dbQdf) { NAWizardState().mdbQdf = dbQdf; }
    ~CallerDatabase() { NAWizardState().mdbQdf = nullptr; }
    // A copy would clear the shared pointer when it went away, while the wizard might still be
    // using the database.
    CallerDatabase(const CallerDatabase &) = delete;
    CallerDatabase &operator=(const CallerDatabase &) = delete;
};

}  // namespace

void RegisterNAWizardDialog()
{
    const QString name = QString::fromLatin1(kNAWizardDialogName);
    if (!ModalDialogs::isRegistered(name))
        ModalDialogs::registerDialog(name, openNAWizard);
}

void clsNAWizard::ShowNAWizard(db::Database *dbQdf, const QString &strHelpFile, qint32 lngContext,
                               qint32 lngBasicAccountType, const QString &strDefaultAccountName,
                               bool blnOnlyCreateAssociatedFundAccountType)
{
    modNAWizard &state = NAWizardState();
    state.mstrHelpFile = strHelpFile;
    state.mlngContext = lngContext;
    state.mlngBasicAccountType = lngBasicAccountType;
    state.mstrDefaultAccountName = strDefaultAccountName;
    state.mblnOnlyCreateAssociatedFundAccountType = blnOnlyCreateAssociatedFundAccountType;
    // Cleared before the database is checked, so that even a refused call leaves "nothing created"
    // behind rather than the flags of the run before.
    state.mblnHasAccountNumber = false;
    state.mblnHasAssociatedAccountNumber = false;
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("The new account wizard needs an open data file."));

    // Declared before the window and so destroyed after it: the pointer stays set until the window
    // is gone, also when exec() throws.
    const CallerDatabase caller(dbQdf);
    frmNAWizard window;
    window.exec();
}

void clsNAWizard::GetResult(bool &blnHasAccountNumber, qint32 &lngAccountNumber,
                            bool &blnHasAssociatedAccountNumber, qint32 &lngAssociatedAccountNumber) const
{
    const modNAWizard &state = NAWizardState();
    blnHasAccountNumber = state.mblnHasAccountNumber;
    lngAccountNumber = state.mlngAccountNumber;
    blnHasAssociatedAccountNumber = state.mblnHasAssociatedAccountNumber;
    lngAssociatedAccountNumber = state.mlngAssociatedAccountNumber;
}
