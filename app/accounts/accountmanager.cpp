/*
 * Runs the list of accounts: fills it from grecAccount, and opens, creates, renames or deletes the
 * account of the selected row. Each row carries its account number as its tag, and the commands go
 * from row to tag to record, so a row number is good only until the list changes. connect() wires
 * buttons, menus and shell hooks to the same few command methods, and has to run before the
 * Account View menu can drop. The methods share the position of grecAccount: each one sets the
 * index and seeks or moves before it reads.
 */
#include "accounts/accountmanager.h"

#include "accounts/liabilitysign.h"
#include "accounts/newaccount.h"
#include "register/transactionview.h"
#include "shell/currentaccount.h"
#include "shell/frmmain.h"
#include "shell/deletequestions.h"
#include "shell/globals.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "keyedimagelist.h"
#include "plcommandbutton.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "db/recordset.h"
#include "ui/busycursor.h"
#include "ui/listview.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "variant/cwlerror.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <vector>

namespace {

const QString kViewType = QStringLiteral("mnuAccountViewType");
const QString kViewNewAccount = QStringLiteral("mnuAccountViewNewAccount");
const QString kViewNewAccountSep = QStringLiteral("mnuAccountViewNewAccountSepBar");
// Unlike the view entries, this array is not registered in connect(), only looked up, so it has to
// be in the menu model before connect() runs.
const QString kAME = QStringLiteral("mnuAME");

// An icon is optional: an empty list, an unknown key or an object of another type gives an empty
// icon, and the row is still listed.
QIcon iconOf(const Variant &list, const QString &key)
{
    if (list.isEmpty())
        return QIcon();
    try {
        // The pointer form of any_cast gives null for another type instead of throwing. The shared
        // pointer inside can be null too, hence the second test.
        if (const auto *images = std::any_cast<std::shared_ptr<const KeyedImageList>>(&list.toObject())) {
            if (*images && (*images)->Contains(key))
                return QIcon(QPixmap::fromImage((*images)->Image(key)));
        }
    } catch (const std::exception &) {
    }
    return QIcon();
}

// One account row as its list item shows it.
struct AccountItem {
    QString name;
    QString iconKey;
    // Becomes the tag of the list row, by which the commands find the account again.
    qint32 number = 0;
    // In column order after the name: type name, Accounts, BankName, balance.
    QStringList subItems;
};

// Reads the row grecAccount stands on and does not move it, so the caller must have placed it on a
// record. Errors pass to the caller.
AccountItem readCurrentRow()
{
    const qint32 type = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
    AccountItem item;
    item.name = grecAccount->Fields(QStringLiteral("AccountName")).toString();
    item.number = grecAccount->Fields(QStringLiteral("AccountNumber")).toLong();
    item.iconKey = Qdf().GetAccountTypeInfo(qdfAccountTypeIconKey, type, QString()).toString();
    const auto textOf = [](const QString &column) {
        const Variant value = grecAccount->Fields(column);
        return value.isNull() ? QString() : value.toString();
    };
    // The order here is the order of the list's columns, so a change has to be made in both
    // places.
    item.subItems << Qdf().GetAccountTypeInfo(qdfAccountTypeName, type, QString()).toString()
                  << textOf(QStringLiteral("Accounts")) << textOf(QStringLiteral("BankName"))
                  << AccountManager::BalanceText(grecAccount->Fields(QStringLiteral("Balance")), type);
    return item;
}

}  // namespace

AccountManager::AccountManager(QWidget *box, frmMain &window) : AccountManagerPane(box), m_window(window) {}

QString AccountManager::BalanceText(const Variant &varBalance, qint32 lngAccountType)
{
    // A null balance counts as zero, so the column shows an amount for each account.
    const Currency stored = varBalance.isNull() ? Currency() : varBalance.toCurrency();
    return FormatMoneyText(ShownAmount(stored, BasicAccountTypeOf(lngAccountType)));
}

void AccountManager::connect()
{
    MenuModel &menus = m_window.menus();
    // The Account View menu: not in the menu bar; the view button and a right click drop it.
    menus.registerArray(kViewType, {QStringLiteral("&Large Icons"), QStringLiteral("&Small Icons"),
                                    QStringLiteral("L&ist"), QStringLiteral("Account &Details")});
    menus.registerCommand({kViewNewAccountSep, QStringLiteral("-"), {}, {}});
    menus.registerCommand({kViewNewAccount, QStringLiteral("&New Account..."), {}, {}});
    m_mnuAccountView = menus.buildMenu(QStringLiteral("Account View"),
                                       {kViewType + QStringLiteral("(*)"), kViewNewAccountSep, kViewNewAccount},
                                       &m_window);
    m_mnuAccountView->setObjectName(QStringLiteral("mnuAccountView"));
    // Brings the check marks in line with the view type the pane already has, before the Click
    // handlers are connected.
    SetAccountViewTypeChecked(viewType());

    for (MenuItem *item : menus.array(kViewType)) {
        // The list is the context object of this and the other connections here, so they end when
        // the list is destroyed, although the menu items belong to the window's menu model.
        QObject::connect(item, &MenuItem::Click, lvwAM(0), [this](MenuItem *chosen) {
            // Choosing the type that is already checked does nothing.
            if (!chosen->Checked())
                SetAccountViewTypeChecked(chosen->index());
        });
    }
    QObject::connect(menus.item(kViewNewAccount), &MenuItem::Click, lvwAM(0), [this] { cmdAM_Click(2); });
    for (MenuItem *item : menus.array(kAME)) {
        QObject::connect(item, &MenuItem::Click, lvwAM(0), [this](MenuItem *chosen) {
            // Menu positions are not button indexes: item 1 runs button 0 (register), item 2
            // button 1 (details), item 5 button 3 (delete) and item 7 button 2 (new account). Item
            // 4, rename, has no button. Other positions do nothing.
            switch (chosen->index()) {
            case 1: cmdAM_Click(0); break;
            case 2: cmdAM_Click(1); break;
            case 4: StartRename(); break;
            case 5: cmdAM_Click(3); break;
            case 7: cmdAM_Click(2); break;
            default: break;
            }
        });
    }

    for (int i = 0; i < 4; ++i)
        QObject::connect(cmdAM(i), &QPushButton::clicked, lvwAM(0), [this, i] { cmdAM_Click(i); });

    ListView *list = lvwAM(0);
    // The limit is that of the AccountName column, so typing stops at what the file can hold.
    // AfterLabelEdit() checks against the same limit.
    list->setLabelEditMaxLength(
        Qdf().GetEditTableFieldCtrMaxLength(QStringLiteral("Account"), QStringLiteral("AccountName")));
    QObject::connect(list, &ListView::itemClicked, list, [this](int row) {
        // A single click makes the account current; activating the row also opens its register
        // through button 0.
        SelectAccount(m_window, lvwAM(0)->tag(row).toInt());
    });
    QObject::connect(list, &ListView::itemActivated, list, [this](int) { cmdAM_Click(0); });
    QObject::connect(list, &ListView::labelEdited, list,
                     [this](int row, const QString &text) { AfterLabelEdit(row, text); });
    QObject::connect(list, &ListView::contextMenuRequested, list,
                     [this](const QPoint &at, bool onItem) { ListRightClick(at, onItem); });

    PLCommandButton *view = plcAM(0);
    QObject::connect(view, &PLCommandButton::MouseDown, list, [this](short button, short, float, float) {
        if (button & 1)
            DropAccountView();
    });
    QObject::connect(view, &PLCommandButton::AccessKeyPress, list, [this](short) { DropAccountView(); });

    // The shell keeps these past the pane (a pane put in its place): each asks whether the
    // pane's list is still there.
    const QPointer<ListView> alive = list;
    m_window.editMenu().setPaneRule(wtAccountManager, [this, alive](MenuModel &m, bool blnPopup) {
        if (alive)
            EditMenuRule(m, blnPopup);
    });
    m_window.windowSwitch().setNewAccountCommand([this, alive] {
        if (alive)
            NewAccount();
    });

    CurrentAccountViews views;
    views.refreshAccountManager = [this, alive] {
        if (alive)
            RefreshAccountManager();
    };
    views.selectCurrentAccountInManager = [this, alive] {
        if (alive)
            SelectCurrentAccountInManager();
    };
    // Null stands for no account, either because the list is gone or because it is empty.
    views.firstAccountInManager = [alive]() -> Variant {
        return alive && alive->count() > 0 ? Variant::fromLong(alive->tag(0).toInt()) : Variant::null();
    };
    // The register's part stays as the register set it.
    const CurrentAccountViews &now = currentAccountViews();
    views.registerPosition = now.registerPosition;
    views.refreshViewButton = now.refreshViewButton;
    setCurrentAccountViews(views);
    UpdateAccountManagerButtons();
}

// Takes 0 to 3, the positions of the four view items registered in connect(); another value
// changes nothing. Exactly one item ends up checked.
void AccountManager::SetAccountViewTypeChecked(qint32 lngType)
{
    if (lngType < 0 || lngType > 3)
        return;
    for (MenuItem *item : m_window.menus().array(kViewType))
        item->setChecked(item->index() == lngType);
    SetAccountViewType(lngType);
}

bool AccountManager::RefreshAccountManager()
{
    ListView *list = lvwAM(0);
    std::vector<AccountItem> items;
    // With no file open the rows stay empty, so the list is cleared below and the result is still
    // true.
    if (gdbQdf && grecAccount) {
        BusyCursor busy;
        try {
            // Read every row before the list changes, so that a failure leaves it whole.
            grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
            // MoveFirst() is called only when there are records, so an empty table skips the loop.
            if (grecAccount->RecordCount() > 0) {
                grecAccount->MoveFirst();
                while (!grecAccount->AtEOF()) {
                    items.push_back(readCurrentRow());
                    grecAccount->MoveNext();
                }
            }
        } catch (const std::exception &error) {
            qWarning("Account manager: list not rebuilt: %s", error.what());
            MessageBox::ask(QStringLiteral("Cannot read the accounts of this file. The account list is not up to date."),
                            Msg::OkOnly, Msg::Critical, strAppTitle);
            // Returns before list->clear(), so the old rows and the selection stay in place.
            return false;
        }
    }
    list->clear();
    for (const AccountItem &item : items) {
        list->addItem(item.name, iconOf(Icons(), item.iconKey), iconOf(SmallIcons(), item.iconKey),
                      QVariant(item.number), item.subItems);
    }
    // Clearing removed the selected row, so a row is selected again before the buttons are updated
    // from the selection.
    SelectCurrentAccountInManager();
    UpdateAccountManagerButtons();
    return true;
}

// Adds to the end and clears nothing. The caller has to seek the record first, and to handle
// errors of the read.
int AccountManager::FillAccountManagerList()
{
    const AccountItem item = readCurrentRow();
    return lvwAM(0)->addItem(item.name, iconOf(Icons(), item.iconKey), iconOf(SmallIcons(), item.iconKey),
                             QVariant(item.number), item.subItems);
}

// Selects the row of the current account if it is listed. Otherwise a selection already there
// stays, and only a list without one falls back to row 0. It does not change which account is
// current.
void AccountManager::SelectCurrentAccountInManager()
{
    ListView *list = lvwAM(0);
    const int row = list->findTag(QVariant(lngCurrAccountNumber));
    // Sets the row only when it differs, so a repeated call causes no needless selection change.
    if (row >= 0 && list->selectedRow() != row)
        list->setSelectedRow(row);
    if (list->count() > 0 && list->selectedRow() < 0)
        list->setSelectedRow(0);
}

// Button 2, new account, is left out because it needs no selected row. To be called after each
// change of rows or selection.
void AccountManager::UpdateAccountManagerButtons()
{
    const bool selected = lvwAM(0)->selectedRow() >= 0;
    cmdAM(0)->setEnabled(selected);
    cmdAM(1)->setEnabled(selected);
    cmdAM(3)->setEnabled(selected);
}

void AccountManager::cmdAM_Click(int index)
{
    // Taken afresh at each click. It is -1 when nothing is selected, which stops open and details
    // here; DeleteAccount() makes its own test.
    const int row = lvwAM(0)->selectedRow();
    switch (index) {
    case 0:
    case 1:
        if (row < 0)
            return;
        // The row's tag gives the account number to open, so the window switch gets an account and
        // not a list position.
        m_window.windowSwitch().GotoWindow(index == 0 ? wtAccountRegister : wtAccountDetails,
                                           Variant::fromLong(lvwAM(0)->tag(row).toInt()), Variant::null(),
                                           Variant::null(), false);
        break;
    case 2:
        NewAccount();
        break;
    case 3:
        DeleteAccount();
        break;
    default:
        break;
    }
}

// Adds the new rows to the list instead of rebuilding it. The wizard can create two accounts in
// one run, and then both are listed.
void AccountManager::NewAccount()
{
    const NewAccountResult created = RunNewAccountWizard(&m_window);
    if (!created.hasAccount)
        return;
    try {
        ListView *list = lvwAM(0);
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(created.account)});
        // Without a record for the new number there is no row to add, and the list stays as it is.
        if (grecAccount->NoMatch())
            return;
        FillAccountManagerList();
        const int accountRowTag = created.account;
        // The cash account is a second record, so grecAccount is moved to it before its row is
        // added. If it is not found, the first account stays listed.
        if (created.hasCashAccount) {
            grecAccount->Seek({Variant::fromLong(created.cashAccount)});
            if (!grecAccount->NoMatch())
                FillAccountManagerList();
        }
        // Looked up by number because the row added last may be the cash account; the selection
        // belongs to the main new account.
        list->setSelectedRow(list->findTag(QVariant(accountRowTag)));
    } catch (const std::exception &error) {
        qWarning("Account manager: new account not listed: %s", error.what());
        // A failure may have left only one of two rows added, so the list is rebuilt from the
        // records.
        RefreshAccountManager();
    }
    m_window.editMenu().UpdateEditMenu(m_window.windowSwitch().lngCurrWindow(), false);
    UpdateAccountManagerButtons();
}

// The record goes first and the row after it: a failed delete leaves the list, the selection and
// the current account untouched.
void AccountManager::DeleteAccount()
{
    ListView *list = lvwAM(0);
    const int row = list->selectedRow();
    if (row < 0)
        return;
    if (!AskToDeleteAccount())
        return;
    // Read before the row is removed, because afterwards the same row number holds another
    // account.
    const qint32 number = list->tag(row).toInt();
    bool deleted = false;
    // Set in advance because the operation can fail in two ways: by returning false, which keeps
    // this text, or by throwing, which has WriteFailureText() build the text from the error.
    QString failure = QStringLiteral("Cannot delete this account. Please contact us.");
    {
        // The block ends the busy cursor before the failure message opens.
        BusyCursor busy;
        try {
            Variant account = Variant::fromLong(number);
            deleted = Qdf().ModifyAccountTableRecord(
                qdfMTRTDel, gdbQdf.get(), grecAccount.get(), &account, qdfATNone, Variant::missing(),
                Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(),
                Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(),
                Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(), FundOrderType);
        } catch (const std::exception &error) {
            qWarning("Account manager: delete failed: %s", error.what());
            deleted = false;
            failure = WriteFailureText(failure, error);
        }
    }
    if (!deleted) {
        MessageBox::ask(failure, Msg::OkOnly, Msg::Critical, strAppTitle);
        return;
    }
    // Settled now, before the steps below change the current account.
    const bool wasCurrent = number == lngCurrAccountNumber;
    // Nothing of the deleted account is saved back when the next one becomes current.
    ForgetDeletedAccount(number);
    list->removeItem(row);
    if (list->count() > 0) {
        // The row that moved up takes the selection, or the new last row if the end was deleted.
        // With five rows, deleting row 2 selects row 2 again, while deleting row 4 leaves four
        // rows and selects row 3.
        const int next = row < list->count() ? row : list->count() - 1;
        list->setSelectedRow(next);
        // If another account was current, it stays current and only the selection in the list
        // moves.
        if (wasCurrent)
            SelectAccount(m_window, list->tag(next).toInt());
    } else {
        // No account is left, and 0 stands for that.
        SetCurrentAccount(0, false);
    }
    m_window.editMenu().UpdateEditMenu(m_window.windowSwitch().lngCurrWindow(), false);
    UpdateAccountManagerButtons();
}

bool AccountManager::leaveCheck()
{
    // Set before the edit is ended, so that AfterLabelEdit() does not open the edit again while
    // the pane is going away. The rollback restores the flag on every way out, also on an
    // exception.
    const QScopedValueRollback<bool> leaving(m_leaving, true);
    lvwAM(0)->finishLabelEdit();
    return true;
}

void AccountManager::StartRename()
{
    lvwAM(0)->startLabelEdit();
}

// The name passes three checks in turn: not empty, NameRefusal(), and the engine's own, which
// finds a name already used. The list shows the new name only once it is written.
void AccountManager::AfterLabelEdit(int row, const QString &text)
{
    ListView *list = lvwAM(0);
    if (row < 0 || row >= list->count() || !gdbQdf)
        return;
    const qint32 number = list->tag(row).toInt();
    // Needed only to word the message about a name in use. If it cannot be read, the rename goes
    // on.
    qint32 type = qdfATNone;
    try {
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(number)});
        if (!grecAccount->NoMatch())
            type = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
    } catch (const std::exception &error) {
        qWarning("Account manager: account not read: %s", error.what());
    }
    // After the message, what was typed is back in the edit for the user to mend or retry.
    const auto refuse = [&](const QString &message, Msg::Icon icon) {
        MessageBox::ask(message, Msg::OkOnly, icon, strAppTitle);
        if (!m_leaving && list->isVisible())
            list->startLabelEdit(row, text);
    };
    // The trimmed name is checked and stored, but refuse() puts back the text exactly as typed.
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        refuse(QStringLiteral("Account name cannot be empty."), Msg::Exclamation);
        return;
    }
    if (const std::optional<QString> refusal = clsQdf::NameRefusal(
            name, list->labelEditMaxLength(), QStringLiteral("account name"))) {
        refuse(*refusal, Msg::Exclamation);
        return;
    }
    try {
        BusyCursor busy;
        Variant account = Variant::fromLong(number);
        Qdf().ModifyAccountTableRecord(qdfMTRTEdit, gdbQdf.get(), grecAccount.get(), &account, qdfATNone,
                                       Variant(name), Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::missing(), Variant::missing(), Variant::missing(),
                                       Variant::missing(), Variant::missing(), qdfFTVOTNone);
    } catch (const CwlError &error) {
        // A name in use is something the user can mend, so it gets its own wording with the
        // account type and a milder icon than other write errors.
        if (error.number() == qdfENNameIsBeingUsed) {
            refuse(QStringLiteral("Another ")
                       + Qdf().GetAccountTypeInfo(qdfAccountTypeName, type, QString()).toString().toLower()
                       + QStringLiteral(" account is already named \"") + name
                       + QStringLiteral("\". Please enter another name."),
                   Msg::Exclamation);
        } else {
            refuse(WriteFailureText(QStringLiteral("Cannot modify the account name. Please contact us."), error),
                   Msg::Critical);
        }
        return;
    } catch (const std::exception &error) {
        refuse(WriteFailureText(QStringLiteral("Cannot modify the account name. Please contact us."), error),
               Msg::Critical);
        return;
    }
    // Shows the trimmed name, which can differ from what was typed in the label.
    list->setText(row, name);
    // Renaming also makes the account current, as a click on its row does.
    SelectAccount(m_window, number);
}

void AccountManager::ListRightClick(const QPoint &globalPos, bool onItem)
{
    // The popup function is read by swapping in null, which hands back the one in use; the next
    // line puts it back at once. Between the two lines no popup function is set, so nothing may
    // come between them.
    const frmMain::PopupMenu show = frmMain::setPopupMenu(nullptr);
    frmMain::setPopupMenu(show);
    if (onItem && lvwAM(0)->selectedRow() >= 0) {
        // The Edit menu is arranged as a popup just for this showing, then set back to its normal
        // form once show() returns.
        m_window.editMenu().UpdateEditMenu(wtAccountManager, true);
        show(m_window.mnuEdit(), globalPos);
        m_window.editMenu().UpdateEditMenu(wtAccountManager, false);
    } else {
        show(m_mnuAccountView, globalPos);
    }
    UpdateAccountManagerButtons();
}

// Shares one menu with the right click on the empty part of the list, but shows only the view
// types.
void AccountManager::DropAccountView()
{
    PLCommandButton *view = plcAM(0);
    // The guard can take the press for itself, and then the menu is not dropped. Before connect()
    // has built the menu there is nothing to drop either.
    if (!m_mnuAccountView || m_window.DropDownGuardTakesPress(view, m_mnuAccountView))
        return;
    MenuModel &menus = m_window.menus();
    // New Account and its separator are hidden only for the drop from this button and shown again
    // afterwards, because the right click uses the same menu object and needs them.
    menus.item(kViewNewAccountSep)->setVisible(false);
    menus.item(kViewNewAccount)->setVisible(false);
    m_window.DropDownMenu(view, m_mnuAccountView);
    menus.item(kViewNewAccountSep)->setVisible(true);
    menus.item(kViewNewAccount)->setVisible(true);
    m_window.windowSwitch().RestoreWindowFocus();
}

// This part only shows items, apart from items 0 and 6, which follow the paste item. It therefore
// counts on the shell to have hidden the array before the rule runs.
void AccountManager::EditMenuRule(MenuModel &menus, bool blnPopup) const
{
    const bool selected = lvwAM(0)->selectedRow() >= 0;
    // Item 0 follows the visibility of this item of the window's own Edit entries, so that one has
    // to be settled before the rule runs.
    const bool paste = menus.item(QStringLiteral("mnuWDE"), 3)->Visible();
    if (selected) {
        menus.item(kAME, 0)->setVisible(paste);
        for (int i = 1; i <= 5; ++i)
            menus.item(kAME, i)->setVisible(true);
    }
    // A popup on a selected account leaves out New Account and item 6. The menu bar gets them
    // always, and a popup gets them when no row is selected.
    if (!(blnPopup && selected)) {
        // Item 6 appears only if something above it is visible: the paste item or the account
        // commands that begin with item 1.
        menus.item(kAME, 6)->setVisible(paste || menus.item(kAME, 1)->Visible());
        menus.item(kAME, 7)->setVisible(true);
    }
}
