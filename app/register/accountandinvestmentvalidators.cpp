// The account and investment validators.
#include "register/accountandinvestmentvalidators.h"

#include "register/combovalidatorsupport.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "qdfenums.h"

#include "ui/picklist.h"

#include <exception>

using namespace ComboValidator;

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
        if (const std::optional<QString> name =
                readText(grecAccount.get(), *accountNumber, QStringLiteral("AccountName"))) {
            AddComboItem(cboAccount, *name, *accountNumber, true);
            if (cboPartner)
                AddComboItem(cboPartner, *name, *accountNumber, false);
        }
    }
    cboAccount->setTag(cboAccount->Text());
    return true;
}

bool ValidateInvestmentCombo(PickList *cboInvestment, qint32 lngBasicAccountType)
{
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
