/*
 * Turns a picked activity and a picked investment into SQL terms, next to the date and comment
 * terms inherited from FindDialog. Both lists are filled in the constructor for the account kind
 * in the global lngCurrBasicAccountType, so that must be set before the dialog is created. Each
 * entry carries its number as item data, and BuildSearchCondition compares that number, not the
 * shown text.
 */
#include "register/frmfindinvestmenttransactions.h"

#include "shell/globals.h"
#include "register/picklistfillers.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdfshowntext.h"
#include "ui/picklist.h"

#include <QRadioButton>

#include <exception>

frmFindInvestmentTransactions::frmFindInvestmentTransactions(QWidget *owner)
    : FindDialog(FindKind::Investment,
                 {QStringLiteral("Date"), QStringLiteral("Activity"), QStringLiteral("Investment"),
                  QStringLiteral("Comment")},
                 0, owner)
{
    m_cboTransactionTypes = new PickList(PickList::Style::DropDownList);
    // The page numbers follow the title list above, counted from 0, so Activity is 1, Investment 2
    // and Comment 3.
    optionPage(1, m_optAllTransactionTypes, QStringLiteral("&All activities"), m_optTransactionTypeIs,
               QStringLiteral("Activity &is"), m_cboTransactionTypes);
    m_cboInvestments = new PickList(PickList::Style::DropDownList);
    optionPage(2, m_optAllInvestments, QStringLiteral("&All investments"), m_optInvestmentIs,
               QStringLiteral("Investment &is"), m_cboInvestments);
    buildCommentPage(3);

    FillActivityList();
    FillInvestmentCombo(m_cboInvestments, lngCurrBasicAccountType, false, 0);
    if (m_cboInvestments->ListCount() > 0)
        m_cboInvestments->setListIndex(0);
    finishLoading();
}

// One lookup gives the transaction types of the account kind, and a second one for each type gives
// its name. A failure ends the loop, but entries added before it stay and can still be picked.
void frmFindInvestmentTransactions::FillActivityList()
{
    m_cboTransactionTypes->Clear();
    try {
        const CollectionPtr types =
            Qdf()
                .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeCollection, qdfTTNone,
                                                    lngCurrBasicAccountType, QString(), false)
                .toCollection();
        for (const Variant &type : types->items()) {
            const qint32 t = type.toLong();
            // Share splits never show in the register, so they are never searched for.
            if (t == qdfTTSplitShares)
                continue;
            // Named as the account's kind names it: without the kind, Increase and Decrease
            // have no name.
            m_cboTransactionTypes->AddItem(
                shownLookupText(Qdf()
                                    .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, t,
                                                                        lngCurrBasicAccountType, QString(), false)
                                    .toString()));
            // The type is stored with the entry because a skipped type shifts the ones after it,
            // so a position in the list does not identify a type.
            m_cboTransactionTypes->setItemData(m_cboTransactionTypes->NewIndex(), t);
        }
    } catch (const std::exception &) {
    }
    if (m_cboTransactionTypes->ListCount() > 0)
        m_cboTransactionTypes->setListIndex(0);
}

FindCondition frmFindInvestmentTransactions::BuildSearchCondition()
{
    FindCondition condition;
    appendDateTerm(condition);
    // A negative index means that nothing is picked. The term is then left out and the search
    // covers each activity, as with "all".
    if (m_optTransactionTypeIs->isChecked() && m_cboTransactionTypes->ListIndex() >= 0)
        condition.sql += QStringLiteral(" AND TransactionType=") +
                         QString::number(m_cboTransactionTypes->ItemData(m_cboTransactionTypes->ListIndex()));
    if (m_optInvestmentIs->isChecked() && m_cboInvestments->ListIndex() >= 0)
        condition.sql += QStringLiteral(" AND AccountItemNumber=") +
                         QString::number(m_cboInvestments->ItemData(m_cboInvestments->ListIndex()));
    appendCommentTerm(condition);
    return finished(condition);
}

// Checks only the "all" buttons of the two pages built here and leaves the picked entries alone.
void frmFindInvestmentTransactions::resetOptions()
{
    m_optAllTransactionTypes->setChecked(true);
    m_optAllInvestments->setChecked(true);
}
