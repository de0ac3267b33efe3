/*
 * Works out which Edit menu commands make sense at the moment and sets their enabled state. The
 * focused widget is first reduced to three flags (text, selection, locked), and Cut, Copy and
 * Paste follow from these and the clipboard. The search commands depend on the window, the
 * register's rows and the stored find conditions, and the register's OK on the engine's verdict
 * about the edit in progress.
 */
#include "shell/editcommands.h"

#include "shell/globals.h"
#include "shell/pane.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/picklist.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <exception>

namespace {

// Positions in the mnuWDE array as CreateEditMenu registers it; 4 is the separator, hence the gap.
// Reordering the captions there means changing these too.
enum : int { wdeCut = 1, wdeCopy = 2, wdePaste = 3, wdeFind = 5, wdeFindNext = 6 };
// Position of "&OK" in the mnuARE captions.
constexpr int areOK = 1;

void enable(MenuModel &menus, int index, bool enabled)
{
    if (MenuItem *item = menus.item(QStringLiteral("mnuWDE"), index))
        item->setEnabled(enabled);
}

EditTextControl comboControl(const QComboBox *combo)
{
    // A drop-down list has no text of its own.
    if (!combo->isEditable() || !combo->lineEdit())
        return {};
    const auto *pickList = qobject_cast<const PickList *>(combo);
    if (pickList && pickList->listStyle() == PickList::Style::DropDownList)
        return {};
    // Selection and read-only state come from the inner line edit; a pick list can be locked by
    // its own flag as well.
    const QLineEdit *line = combo->lineEdit();
    return {true, line->hasSelectedText(), (pickList && pickList->Locked()) || line->isReadOnly()};
}

template <class TextBox>
EditTextControl textBoxControl(const TextBox *box)
{
    return {true, box->textCursor().hasSelection(), box->isReadOnly()};
}

// With one fixed row, two rows in all give 1 + 1 < 2, false, as only the blank row is there; three
// rows give true. A null grid counts as having no rows.
bool hasFindRows(const Grid *grid)
{
    // The last row is the blank new-transaction row, so one transaction needs two rows.
    return grid && grid->FixedRows() + 1 < grid->Rows();
}

// Fund and investment registers keep separate conditions, so a search made in one kind does not
// enable Find Next in the other. With no current account the type is 0 and the answer false.
bool findNextReady()
{
    if (lngCurrBasicAccountType & qdfBATFund)
        return !strFundFindCondition.isEmpty();
    if (lngCurrBasicAccountType & qdfBATInvestment)
        return !strInvestmentFindCondition.isEmpty();
    return false;
}

bool editCanBeEntered()
{
    // State 0 is answered at once, without asking the engine.
    if (RegisterEditState == 0)
        return false;
    try {
        return Qdf()
            .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIfCanOK, lngEditActivity,
                                                lngCurrBasicAccountType, QString(), blnEditHasAccountItem)
            .toBool();
    } catch (const std::exception &e) {
        qWarning("Edit menu: whether the edit can be entered was not known: %s", e.what());
        return false;
    }
}

}  // namespace

// The combo box test has to come before the QLineEdit one: an editable combo's inner line edit is
// a QLineEdit too, and would otherwise be described without the pick list's lock. Widgets of other
// kinds give the default, which is not text.
EditTextControl DescribeEditTextControl(const QWidget *focused)
{
    if (!focused)
        return {};
    // A combo box's own line edit stands for the combo box.
    if (const auto *combo = qobject_cast<const QComboBox *>(focused->parentWidget());
        combo && combo->lineEdit() == focused)
        return comboControl(combo);
    if (const auto *combo = qobject_cast<const QComboBox *>(focused))
        return comboControl(combo);
    if (const auto *line = qobject_cast<const QLineEdit *>(focused))
        return {true, line->hasSelectedText(), line->isReadOnly()};
    if (const auto *rich = qobject_cast<const QTextEdit *>(focused))
        return textBoxControl(rich);
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(focused))
        return textBoxControl(plain);
    return {};
}

void EnableEditCommands(MenuModel &menus, qint32 lngCurrWindow, const QWidget *focused, const Grid *registerGrid)
{
    // Starts from disabled so that nothing enabled at an earlier opening carries over; the code
    // below only switches on.
    for (int index : {wdeCopy, wdeCut, wdePaste})
        enable(menus, index, false);

    const EditTextControl control = DescribeEditTextControl(focused);
    if (control.isText) {
        if (control.hasSelection) {
            enable(menus, wdeCopy, true);
            if (!control.locked)
                enable(menus, wdeCut, true);
        }
        // A clipboard that cannot be read answers empty text: Paste stays disabled.
        const QClipboard *clipboard = QGuiApplication::clipboard();
        if (!control.locked && clipboard && !clipboard->text().isEmpty())
            enable(menus, wdePaste, true);
    }

    // Runs before the early return because Find and Find Next must also be disabled in the other
    // windows.
    EnableSearchCommands(menus, lngCurrWindow, registerGrid);
    if (lngCurrWindow != wtAccountRegister)
        return;
    MenuItem *ok = menus.item(QStringLiteral("mnuARE"), areOK);
    if (ok && ok->Visible())
        ok->setEnabled(editCanBeEntered());
}

void EnableSearchCommands(MenuModel &menus, qint32 lngCurrWindow, const Grid *registerGrid)
{
    const bool find = lngCurrWindow == wtAccountRegister && hasFindRows(registerGrid);
    enable(menus, wdeFind, find);
    enable(menus, wdeFindNext, find && findNextReady());
}
