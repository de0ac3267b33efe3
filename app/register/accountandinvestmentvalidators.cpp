// The account and investment validators.
#include "register/accountandinvestmentvalidators.h"

#include "register/combovalidatorsupport.h"
#include "register/picklistfillers.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "qdfenums.h"

#include "ui/picklist.h"

#include <QStringList>

#include <exception>

using namespace ComboValidator;

// Settles which record a typed account or investment name stands for, and keeps the activity list
// in step with the investment. Both combo validators take the same path: an unchanged field
// passes, a blank one is accepted with an empty tag, other text is matched against the list, and a
// name without a match starts a new record. The accepted text goes into the tag last, a step that
// each return through refuse skips. RefillActivitiesForInvestment refills the activities and
// judges by the list index whether the old choice survived.
bool ValidateAccountCombo(PickList *cboAccount, qint32 lngBasicAccountType, PickList *cboPartner)
{
    const qint32 basicType = narrowToFundOrInvestment(lngBasicAccountType);
    if (!changed(cboAccount))
        return true;
    const QString text = trimText(cboAccount);
    if (text.isEmpty()) {
        cboAccount->setTag(QString());
        return true;
    }

    // The lambda asks which of several namesakes is meant; an empty result stands for a cancelled
    // dialog.
    const MatchResult match = findWithNamesakeCheck(cboAccount, text, [&]() -> std::optional<qint32> {
        const DialogAnswer answer = openDialog(
            QStringLiteral("frmChooseSpecificAccount"),
            {{QStringLiteral("AccountName"), text}, {QStringLiteral("BasicAccountType"), basicType}}, cboAccount);
        if (answer.cancelled)
            return std::nullopt;
        return answer.number(QStringLiteral("AccountNumber"));
    });
    if (match.cancelled)
        return refuse(cboAccount);

    if (match.found) {
        selectAfterMatch(cboAccount, text, match);
    } else {
        const std::optional<qint32> accountNumber = createAccountWithWizard(basicType, text, cboAccount);
        if (!accountNumber)
            return refuse(cboAccount);
        // The name is read back from the record instead of reusing the typed text, so both lists
        // show what was stored.
        if (const std::optional<QString> name =
                readText(grecAccount.get(), *accountNumber, QStringLiteral("AccountName"))) {
            AddComboItem(cboAccount, *name, *accountNumber, true);
            if (cboPartner)
                AddComboItem(cboPartner, *name, *accountNumber, false);
        }
    }
    // Taken from the control after the match or the new entry, so the tag holds the accepted name
    // and not the raw typing.
    cboAccount->setTag(cboAccount->Text());
    return true;
}

bool ValidateInvestmentCombo(PickList *cboInvestment, qint32 lngBasicAccountType)
{
    // Any value with the investment bit set is cut down to that bit alone; other values pass
    // through as they are.
    const qint32 basicType = (lngBasicAccountType & qdfBATInvestment) ? qint32(qdfBATInvestment)
                                                                      : lngBasicAccountType;
    if (!changed(cboInvestment))
        return true;
    const QString text = trimText(cboInvestment);
    if (text.isEmpty()) {
        cboInvestment->setTag(QString());
        return true;
    }

    const MatchResult match = findWithNamesakeCheck(cboInvestment, text, [&]() -> std::optional<qint32> {
        const DialogAnswer answer = openDialog(
            QStringLiteral("frmChooseSpecificAccountItem"),
            {{QStringLiteral("AccountItemName"), text}, {QStringLiteral("BasicAccountType"), basicType}},
            cboInvestment);
        if (answer.cancelled)
            return std::nullopt;
        return answer.number(QStringLiteral("AccountItemNumber"));
    });
    if (match.cancelled)
        return refuse(cboInvestment);

    if (match.found) {
        selectAfterMatch(cboInvestment, text, match);
    } else {
        // The typed name goes along as the default name, and the dialog hands back the number of
        // the new record.
        const DialogAnswer answer = openDialog(
            QStringLiteral("frmNewAccountItem"),
            {{QStringLiteral("BasicAccountType"), basicType}, {QStringLiteral("DefaultName"), text}}, cboInvestment);
        if (answer.cancelled)
            return refuse(cboInvestment);
        const qint32 number = answer.number(QStringLiteral("AccountItemNumber"));
        if (const std::optional<QString> name =
                readText(grecAccountItem.get(), number, QStringLiteral("AccountItemName")))
            AddComboItem(cboInvestment, *name, number, true);
    }
    cboInvestment->setTag(cboInvestment->Text());
    return true;
}

bool RefillActivitiesForInvestment(PickList *cboActivity, PickList *cboInvestment, qint32 lngBasicAccountType)
{
    // The choice is remembered as text, because the refill can give the same activity another
    // index.
    const int chosen = cboActivity->ListIndex();
    const QString activity = chosen >= 0 ? cboActivity->List(chosen) : QString();
    FillActivityCombo(cboActivity, cboInvestment, lngBasicAccountType, false, 0);
    // With nothing chosen before, there is nothing to lose. Otherwise an index of 0 or more after
    // the refill means that the activity is still chosen.
    if (chosen < 0 || cboActivity->ListIndex() >= 0)
        return true;
    QStringList allowed;
    for (int i = 0; i < cboActivity->ListCount(); ++i)
        allowed << cboActivity->List(i);
    // The three texts go into one arg call, so a "%2" inside an investment name is not taken for a
    // placeholder.
    warn(QStringLiteral("The investment \"%1\" does not allow the activity \"%2\". Please choose one of the "
                        "activities it allows: %3.")
             .arg(cboInvestment->Text(), activity, allowed.join(QStringLiteral(", "))));
    SetFocusAndSelect(cboActivity);
    return false;
}
