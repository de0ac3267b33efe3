/*
 * Opens the new-account wizard as a modal dialog on the open data file and copies its named
 * outputs into a plain result. With no file open, or when the dialog is not shown, the result
 * stays empty.
 */
#include "accounts/newaccount.h"

#include "shell/globals.h"

#include "clsnawizard.h"
#include "ui/busycursor.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"

#include <QWidget>

NewAccountResult RunNewAccountWizard(QWidget *owner, qint32 lngBasicAccountType,
                                     bool blnOnlyCreateAssociatedFundAccountType)
{
    NewAccountResult created;
    if (!gdbQdf)
        return created;
    try {
        // The database travels as an untyped pointer; gdbQdf keeps ownership, so the file has to
        // stay open while the dialog runs.
        const DialogResult result = ModalDialogs::show(
            QString::fromLatin1(kNAWizardDialogName),
            {{QStringLiteral("QdfDb"), QVariant::fromValue(static_cast<void *>(gdbQdf.get()))},
             {QStringLiteral("HelpFile"), strHelpFile},
             {QStringLiteral("Context"), 101},
             {QStringLiteral("BasicAccountType"), lngBasicAccountType},
             {QStringLiteral("DefaultAccountName"), QString()},
             {QStringLiteral("OnlyCreateAssociatedFundAccountType"), blnOnlyCreateAssociatedFundAccountType}},
            owner);
        if (!result.shown)
            return created;
        created.hasAccount = result.value(QStringLiteral("HasAccountNumber")).toBool();
        created.account = result.value(QStringLiteral("AccountNumber")).toInt();
        // A cash account is reported only together with a main account. The numbers are meaningful
        // only when their flags are set.
        created.hasCashAccount = created.hasAccount && result.value(QStringLiteral("HasAssociatedAccountNumber")).toBool();
        created.cashAccount = result.value(QStringLiteral("AssociatedAccountNumber")).toInt();
    } catch (const std::exception &error) {
        qWarning("New account wizard failed: %s", error.what());
        MessageBox::ask(QStringLiteral("Cannot create a new account. Please contact us."), Msg::OkOnly,
                        Msg::Critical, strAppTitle);
        // Returns a new result instead of the one being filled, so a failure halfway through
        // reading the outputs reports no account.
        return NewAccountResult{};
    }
    return created;
}
