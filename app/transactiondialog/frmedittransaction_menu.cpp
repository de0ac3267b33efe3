// frmEditTransaction: the commands (buttons and right-click menu), the Mark As submenu, Split,
// Add to Payment Calendar and the focus's return after a button.
#include "transactiondialog/frmedittransaction.h"

#include "register/categorypicklist.h"
#include "register/picklistfillers.h"
#include "register/validatornumbertext.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "ui/changedflag.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

// Runs the transaction dialog's commands through one MenuModel. createMenu registers them and
// routes each trigger by id to its handler, so it has to run before the methods that look items
// up. FillMarkAsFlagMenu then adds the flags, and SetupEditMenu shows or hides commands for the
// transaction at hand. The Mark As handlers keep their state in the items' ticks and tags and show
// it in two labels. Split takes the longest path: it commits the active field, runs the split
// dialog, refills the lists and only then writes the category and perhaps the amount.
const QString kFlagArray = QStringLiteral("mnuETMarkAsFlag");

}  // namespace

void frmEditTransaction::createMenu()
{
    m_menus = new MenuModel(this);
    auto command = [this](const char *id, const char *caption) {
        return m_menus->registerCommand({QString::fromLatin1(id), QString::fromLatin1(caption), {}, {}});
    };
    command("mnuETOK", "&OK");
    command("mnuETCancel", "&Cancel");
    command("mnuETAllDonotEnterNow", "Don't Enter An&y Now");
    command("mnuETSplitSepBar", "-");
    command("mnuETSplit", "&Split...");
    command("mnuETMarkAsSepBar", "-");
    command("mnuETMarkAs", "&Mark As");
    command("mnuETAddToPaymentCalendarSepBar", "-");
    command("mnuETAddToPaymentCalendar", "&Add to Payment Calendar...");
    // The array starts with one element without a caption; FillMarkAsFlagMenu reuses it for the
    // first flag and adds elements for the others.
    m_menus->registerArray(kFlagArray, {QString()});
    command("mnuETMarkAsVoidSepBar", "-");
    command("mnuETMarkAsVoid", "&Void");
    // The submenu must exist before it can be hung on mnuETMarkAs, and the "(*)" entry stands for
    // the elements of the flag array.
    QMenu *markAs = m_menus->buildMenu(QStringLiteral("&Mark As"),
                                       {kFlagArray + QStringLiteral("(*)"), QStringLiteral("mnuETMarkAsVoidSepBar"),
                                        QStringLiteral("mnuETMarkAsVoid")},
                                       this);
    m_menus->item(QStringLiteral("mnuETMarkAs"))->setSubMenu(markAs);
    m_mnuET = m_menus->buildMenu(
        QStringLiteral("Edit"),
        {QStringLiteral("mnuETOK"), QStringLiteral("mnuETCancel"), QStringLiteral("mnuETAllDonotEnterNow"),
         QStringLiteral("mnuETSplitSepBar"), QStringLiteral("mnuETSplit"), QStringLiteral("mnuETMarkAsSepBar"),
         QStringLiteral("mnuETMarkAs"), QStringLiteral("mnuETAddToPaymentCalendarSepBar"),
         QStringLiteral("mnuETAddToPaymentCalendar")},
        this);
    // Fixed commands are told apart by id, flags by their array name and index. An exception from
    // a handler is logged here so that it does not travel out of the slot into Qt's event loop.
    connect(m_menus, &MenuModel::triggered, this, [this](MenuItem *item) {
        try {
            const QString id = item->id();
            if (id == QLatin1String("mnuETOK"))
                cmdOK_Click();
            else if (id == QLatin1String("mnuETCancel"))
                cmdCancel_Click();
            else if (id == QLatin1String("mnuETAllDonotEnterNow"))
                cmdAllDonotEnterNow_Click();
            else if (id == QLatin1String("mnuETSplit"))
                mnuETSplit_Click();
            else if (id == QLatin1String("mnuETMarkAsVoid"))
                mnuETMarkAsVoid_Click();
            else if (id == QLatin1String("mnuETAddToPaymentCalendar"))
                mnuETAddToPaymentCalendar_Click();
            else if (item->arrayName() == kFlagArray)
                mnuETMarkAsFlag_Click(item->index());
        } catch (const std::exception &e) {
            qWarning("Transaction dialog, menu: %s", e.what());
        }
    });
}

// Safe to call again when items exist: an element already at index i is reused and gets a new
// caption and tag, and only a missing one is added.
void frmEditTransaction::FillMarkAsFlagMenu()
{
    const clsQdf &qdf = Qdf();
    QMenu *markAs = m_menus->item(QStringLiteral("mnuETMarkAs"))->subMenu();
    QAction *voidBar = m_menus->item(QStringLiteral("mnuETMarkAsVoidSepBar"))->action();
    int i = 0;
    const CollectionPtr flags = qdf.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeCollection, 0).toCollection();
    for (const Variant &value : flags->items()) {
        MenuItem *item = m_menus->item(kFlagArray, i);
        if (!item) {
            item = m_menus->addArrayItem(kFlagArray, QString());
            // Inserting before the separator keeps added flags above the bar and Void; appending
            // would put them below Void.
            markAs->insertAction(voidBar, item->action());
        }
        item->setVisible(true);
        item->setCaption(QStringLiteral("&") + qdf.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeName, value.toLong()).toString());
        // The tag carries the flag's number because the menu index is just a position: the third
        // item may stand for flag 7. mnuETMarkAsFlag_Click reads the number back from here.
        item->setTag(QString::number(value.toLong()));
        ++i;
    }
}

// Visibility is worked out from the dialog's current state, so this has to run again whenever the
// edit type, the payment calendar flags or blnCanSplit change.
void frmEditTransaction::SetupEditMenu()
{
    auto show = [this](const char *id, bool visible) {
        m_menus->item(QString::fromLatin1(id))->setVisible(visible);
    };
    show("mnuETOK", true);
    show("mnuETCancel", true);
    show("mnuETAllDonotEnterNow", EnterPaymentCalendarTransactionWork && ShowCmdAllDonotEnterNow);
    show("mnuETSplitSepBar", blnCanSplit);
    show("mnuETSplit", blnCanSplit);
    show("mnuETMarkAsSepBar", !IsPaymentCalendarTransaction);
    show("mnuETMarkAs", !IsPaymentCalendarTransaction);
    bool addToCalendar = false;
    // Only an ordinary transaction opened for editing has a stored record to schedule; in other
    // cases the command stays hidden and the record set is not searched.
    if (EditTransactionType == qdfMTRTEdit && !IsPaymentCalendarTransaction && !EnterPaymentCalendarTransactionWork) {
        grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
        grecTransactionRecord->Seek({Variant::fromLong(TransactionRecordNumber)});
        if (!grecTransactionRecord->NoMatch()) {
            // The type comes from the stored record, not from mlngEditActivity, so an unsaved
            // change of activity in the dialog has no influence on the command.
            const qint32 stored = grecTransactionRecord->Fields(QStringLiteral("TransactionType")).toLong();
            // Outside the fund dialog, a stored type whose category reserved type is 255 keeps the
            // command hidden; in the fund dialog the found record is enough.
            addToCalendar = Qdf()
                                    .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeCategoryReservedType,
                                                                        stored, BasicAccountType, QString(), false)
                                    .toLong() != 255 ||
                            isFundDialog();
        }
    }
    show("mnuETAddToPaymentCalendarSepBar", addToCalendar);
    show("mnuETAddToPaymentCalendar", addToCalendar);
}

// Returns the focus to the last field used, or to txtET(2) when that field is unset, hidden or
// disabled. If the fallback cannot take the focus either, the focus stays where it is.
void frmEditTransaction::RestoreFocus()
{
    QWidget *target = ctlLastField;
    if (!target || !target->isVisible() || !target->isEnabled())
        target = txtET(2);
    if (target->isVisible() && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

void frmEditTransaction::cmdOK_Click() { FinishEdit(false, true, 0); }

void frmEditTransaction::cmdCancel_Click() { FinishEdit(true, true, 0); }

void frmEditTransaction::cmdAllDonotEnterNow_Click()
{
    // Set before FinishEdit, so the flag already holds while the edit is being ended; apart from
    // it this is the same call as Cancel.
    AllDonotEnterNow = true;
    FinishEdit(true, true, 0);
}

void frmEditTransaction::setFlagLabel(const QString &text, int lngAlignment)
{
    SetLabelText(lblET(17), text, true, lngAlignment, false, true);
}

// Makes the flags behave like radio buttons: every tick is cleared and then the chosen one is set.
// Void is a separate tick and is left alone.
void frmEditTransaction::mnuETMarkAsFlag_Click(int index)
{
    const QList<MenuItem *> flags = m_menus->array(kFlagArray);
    if (index < 0 || index >= flags.size())
        return;
    const qint32 flag = flags.at(index)->Tag().toInt();
    for (MenuItem *item : flags)
        item->setChecked(false);
    flags.at(index)->setChecked(true);
    const clsQdf &qdf = Qdf();
    // Void wins over the flag's name in the first label, but the new flag is still ticked and its
    // mark still goes to the second label, so it comes into view when Void is taken off.
    if (m_menus->item(QStringLiteral("mnuETMarkAsVoid"))->Checked())
        setFlagLabel(QStringLiteral("*Void*"), 2);
    else
        setFlagLabel(flag != 0 ? qdf.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeName, flag).toString() : QString(), 2);
    SetLabelText(lblET(18), qdf.GetTransactionFlagTypeInfo(qdfTransactionFlagTypeMark, flag).toString(), true, 2, false,
                 false);
}

// Toggles Void without touching the flag ticks or the mark in lblET(18). On untick the name is
// looked up again from markedFlag(), and flag 0 gives an empty label.
void frmEditTransaction::mnuETMarkAsVoid_Click()
{
    MenuItem *voidItem = m_menus->item(QStringLiteral("mnuETMarkAsVoid"));
    voidItem->setChecked(!voidItem->Checked());
    if (voidItem->Checked()) {
        setFlagLabel(QStringLiteral("*Void*"), 2);
        return;
    }
    const qint32 flag = markedFlag();
    setFlagLabel(flag != 0 ? Qdf().GetTransactionFlagTypeInfo(qdfTransactionFlagTypeName, flag).toString() : QString(), 2);
}

void frmEditTransaction::mnuETAddToPaymentCalendar_Click()
{
    // Just the record number is handed over, so changes still unsaved in this dialog are not
    // passed on.
    ModalDialogs::show(QStringLiteral("frmAddToPaymentCalendar"),
                       {{QStringLiteral("TransactionRecordNumber"), TransactionRecordNumber}}, this);
}

// Opens the split editor for the chosen account and takes its outcome back into the category and
// amount fields. The lists are refilled even after Cancel; the fields are written only when the
// editor was not cancelled.
void frmEditTransaction::mnuETSplit_Click()
{
    if (cboET(0)->ListIndex() < 0) {
        MessageBox::ask(QStringLiteral("Please choose an account first; then you can split the transaction."), Msg::OkOnly,
                        Msg::Information, strAppTitle);
        cboET(0)->setFocus(Qt::OtherFocusReason);
        return;
    }
    const qint32 account = cboET(0)->ItemData(cboET(0)->ListIndex());
    // The field being typed in has to pass its own commit before the amount is read; if it
    // refuses, the editor does not open.
    if (!CommitActiveField())
        return;
    const bool savedClickOn = blnComboClickOn;
    // The click handling of the combos is switched off while their lists are rebuilt and the split
    // category is selected by code, and the earlier setting comes back at the end.
    blnComboClickOn = false;
    // An empty or unreadable amount counts as zero, which for a new transaction means that the
    // split lines decide the total.
    Currency total;
    if (blnCanSplit && !txtET(5)->text().isEmpty())
        total = ValidatorNumberText::readMoney(txtET(5)->text()).value_or(Currency());
    const DialogResult result = ModalDialogs::show(
        QStringLiteral("frmSplitTransaction"),
        {{QStringLiteral("AccountNumber"), account},
         {QStringLiteral("IsPaymentCalendarTransaction"), IsPaymentCalendarTransaction},
         {QStringLiteral("ParentAccountEditTransactionType"), EditTransactionType},
         {QStringLiteral("ParentAccountTransactionType"), mlngEditActivity},
         {QStringLiteral("TotalValue"), QVariant::fromValue(total)}},
        this);
    // A dialog that was not shown, or a result without a "Cancel" entry, counts as cancelled, so
    // the fields are not overwritten by accident.
    const bool cancelled = !result.shown || result.value(QStringLiteral("Cancel"), true).toBool();
    Currency newTotal = total;
    // The editor's total is adopted only for a new transaction without an amount: with lines of
    // 30.00 and 12.50 a blank amount becomes 42.50, while an amount of 50.00 stays as typed.
    if (!cancelled && total.isZero() && EditTransactionType == qdfMTRTNew) {
        const QVariant value = result.value(QStringLiteral("TotalValue"));
        if (value.canConvert<Currency>())
            newTotal = value.value<Currency>();
    }

    // The split editor may have created accounts, payees, categories or classification items.
    auto keep = [](PickList *combo, auto fill) {
        const bool changed = combo->DataChanged();
        fill();
        combo->setDataChanged(changed);
    };
    for (int i : {0, 2, 3})
        keep(cboET(i), [&] { FillAccountCombo(cboET(i), BasicAccountType, false, 0); });
    keep(cboET(4), [&] { FillPayeeCombo(cboET(4), false, 0); });
    const bool expenseFirst = Qdf()
                                  .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIncreaseOrDecreaseType,
                                                                      mlngEditActivity, BasicAccountType, QString(), false)
                                  .toLong() == qdfIODTDecrease;
    keep(cboET(5), [&] {
        FillCategoryCombo(cboET(5), cfcIncome | cfcExpense, BasicAccountType, false, false, 0, 2, cboET(6), true,
                          expenseFirst);
    });
    keep(cboET(7), [&] { FillClassificationItemCombo(cboET(7), 0, false, 0, 0, cboET(8)); });
    keep(cboET(9), [&] { FillClassificationItemCombo(cboET(9), 1, false, 0, 0, cboET(10)); });

    if (!cancelled) {
        PickList *category = cboET(5);
        // Text, tag and, where the entry is in the list, the list position are all set before
        // CommitAlone, which then finds the split category complete and marked as changed.
        category->setText(strReservedSplit);
        category->setTag(strReservedSplit);
        const int index = category->findExact(strReservedSplit);
        if (index >= 0 && category->ListIndex() != index)
            category->setListIndex(index);
        category->setDataChanged(true);
        m_combos->CommitAlone(5, true);
        if (total.isZero() && EditTransactionType == qdfMTRTNew) {
            txtET(5)->setText(ValidatorNumberText::formatMoney(newTotal));
            txtET(5)->setSelection(0, static_cast<int>(txtET(5)->text().size()));
        }
    }
    blnComboClickOn = savedClickOn;
}
