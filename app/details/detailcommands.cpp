// DetailCommands: the detail panes' menu, its commands, Mark As and the grids' mouse and keys.
#include "details/detailcommands.h"

#include "register/confirmreconciled.h"
#include "register/markas.h"
#include "reports/reservedchart.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"
#include "shell/pane.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "ui/busycursor.h"
#include "ui/chartcontrol.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "variant/cwlerror.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <exception>

namespace {

// Puts the cursor on the record or raises an error; what only words the message. The cursors are
// shared globals, so a caller should read what it needs before code that may seek in the same
// table.
void seek(db::TableCursor &cursor, qint32 lngNumber, const char *what)
{
    cursor.SetIndex(QStringLiteral("PrimaryIndex"));
    cursor.Seek({Variant::fromLong(lngNumber)});
    if (cursor.NoMatch())
        throw CwlError(qdfENFatalErr, QStringLiteral("the %1 %2 is not in the file").arg(QLatin1String(what)).arg(lngNumber));
}

// Reads a column as a number. Columns that may hold nothing are tested with isNull first, so that
// a missing link is not taken for a number.
qint32 field(const db::TableCursor &cursor, const QString &name)
{
    return cursor.Fields(name).toLong();
}

// Null and empty both count as no link.
bool isNull(const db::TableCursor &cursor, const QString &name)
{
    const Variant v = cursor.Fields(name);
    return v.isNull() || v.isEmpty();
}

void showError(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Critical, strAppTitle);
}

// Returns a set of bits, which callers test with & against qdfBATFund or qdfBATInvestment. It
// moves the account cursor but leaves the transaction cursor where it is.
qint32 basicAccountType(qint32 lngAccountNumber)
{
    seek(*grecAccount, lngAccountNumber, "account");
    return Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, field(*grecAccount, QStringLiteral("AccountType")))
        .toLong();
}

// One field-by-field edit of the transaction: every field kept but the record type or the flag
// byte (255 keeps an enumerated field). Raises what the engine raises.
void writeMark(qint32 lngRecord, qint32 lngRecordType, qint32 lngFlagType)
{
    Variant r = Variant::fromLong(lngRecord);
    const Variant m = Variant::missing();
    BusyCursor busy;
    const bool done = Qdf().ModifyTransactionRecordTableRecord(
        qdfMTRTEdit, gdbQdf.get(), grecTransactionRecord.get(), &r, qdfTTNone, m, m, lngRecordType, m, m, m, m, m, m, m,
        m, m, m, lngFlagType, m, m, m, m, m, 255, m, m, FundOrderType);
    // A refused write becomes an exception, so the Mark As handlers have a single failure path for
    // both kinds of error.
    if (!done)
        throw CwlError(qdfENFatalErr, QStringLiteral("the transaction was not written"));
}

bool confirmChange(qint32 lngRecord, QWidget *owner)
{
    // When the reconciled state cannot be read, the answer is no: the caller stops before changing
    // the transaction.
    try {
        return ConfirmChangeReconciledTransaction(lngRecord, owner);
    } catch (const std::exception &e) {
        qWarning("The reconciled state was not read: %s", e.what());
        showError(QStringLiteral("Cannot change the transaction. Please contact us."));
        return false;
    }
}

// A dialog of the seam; refused (not registered) or failed inside counts as nothing chosen.
DialogResult openDialog(const QString &name, const QVariantMap &inputs, QWidget *owner)
{
    try {
        return ModalDialogs::show(name, inputs, owner);
    } catch (const std::exception &e) {
        qWarning("%s failed: %s", qPrintable(name), e.what());
        showError(QStringLiteral("The window cannot be shown. Please contact us."));
        return {};
    }
}

// The window and the parameter slot (1 to 3) a go-to item of that kind opens.
std::pair<qint32, int> gotoTarget(GotoKind kind)
{
    // The slot says which of the three window parameters carries the number. A classification
    // sub-item uses slot 3, which ClassificationDetailsPane::show passes on as its sub-item
    // argument.
    switch (kind) {
    case GotoKind::Account: return {wtAccountRegister, 1};
    case GotoKind::AccountItem:
    case GotoKind::AccountItemName: return {wtAccountItemDetails, 1};
    case GotoKind::Payee: return {wtPayeeDetails, 1};
    case GotoKind::Category: return {wtCategoryDetails, 1};
    case GotoKind::SubCategory: return {wtCategoryDetails, 2};
    case GotoKind::ClassificationItem: return {wtClassificationDetails, 2};
    case GotoKind::ClassificationSubItem: return {wtClassificationDetails, 3};
    }
    // Window 0 means no target; gotoItem then does nothing.
    return {0, 1};
}

std::vector<DetailGotoItem> classificationGotos(int first, std::function<bool(qint32)> leaveItem,
                                                std::function<bool(qint32)> leaveSubItem)
{
    // Takes four menu places in a row: with first = 14, slot 1 uses 14 for the item and 15 for the
    // sub-item, and slot 2 uses 16 and 17. Both slots share the same two leave-out tests.
    return {{first, GotoKind::ClassificationItem, QStringLiteral("Classification1ItemNumber"), leaveItem},
            {first + 1, GotoKind::ClassificationSubItem, QStringLiteral("Classification1SubItemNumber"), leaveSubItem},
            {first + 2, GotoKind::ClassificationItem, QStringLiteral("Classification2ItemNumber"), leaveItem},
            {first + 3, GotoKind::ClassificationSubItem, QStringLiteral("Classification2SubItemNumber"), leaveSubItem}};
}

bool categoryShown()
{
    // Two row types count as a category and two others as a sub-category; the tests below use this
    // to drop the link to the entry already shown.
    return lngCurrCategoryViewRowType == 2 || lngCurrCategoryViewRowType == 5;
}

bool subCategoryShown()
{
    return lngCurrCategoryViewRowType == 3 || lngCurrCategoryViewRowType == 6;
}

}  // namespace

// ---- The table of panes ----

DetailCommandPane PayeeDetailsCommandPane(QWidget *paneBox, Grid *grid)
{
    // The numbers are places in the mnuPDE menu array and must agree with the menu's definition: 1
    // edit, 3 and 4 the accounts, 5 to 11 the go-to items, 13 Mark As, 15 move. The places between
    // the groups are shown by buildTransactionBranch along with their neighbours. No sub-list grid
    // is set, so the sub-entry commands stay off.
    DetailCommandPane p;
    p.window = wtPayeeDetails;
    p.array = QStringLiteral("mnuPDE");
    p.paneBox = paneBox;
    p.grid = grid;
    p.editItem = 1;
    p.moveItem = 15;
    p.leadSeparator = 0;
    p.accountItem = 3;
    p.gotos = {{5, GotoKind::AccountItemName, QStringLiteral("AccountItemNumber"), {}},
               {6, GotoKind::Category, QStringLiteral("CategoryNumber"), {}},
               {7, GotoKind::SubCategory, QStringLiteral("SubCategoryNumber"), {}}};
    for (DetailGotoItem &g : classificationGotos(8, {}, {}))
        p.gotos.push_back(std::move(g));
    p.markAsItem = 13;
    p.lastItem = 15;
    return p;
}

namespace {

DetailCommandPane listPane(qint32 window, const QString &array, QWidget *paneBox, Grid *grid, Grid *subGrid)
{
    // The menu numbering shared by the two panes that have a sub-list. Places below 5 belong to
    // the sub-list, 5 is the separator, 6 edits, 8 and 9 are the accounts, 19 is Mark As and 21
    // moves. The go-to items, added by the callers, fill 10 to 17. Edit, move and Mark As take the
    // transaction number from the text in grid column 4, while the go-to items use the row's own
    // record.
    DetailCommandPane p;
    p.window = window;
    p.array = array;
    p.paneBox = paneBox;
    p.grid = grid;
    p.editItem = 6;
    p.moveItem = 21;
    p.editColumn = 4;
    p.actColumn = 4;
    p.leadSeparator = 5;
    p.accountItem = 8;
    p.markAsItem = 19;
    p.lastItem = 21;
    p.sub.grid = subGrid;
    return p;
}

}  // namespace

DetailCommandPane CategoryDetailsCommandPane(QWidget *paneBox, Grid *grid, Grid *subGrid)
{
    DetailCommandPane p = listPane(wtCategoryDetails, QStringLiteral("mnuCDE"), paneBox, grid, subGrid);
    // The pane's own kind is left out: the category item while a category is shown, the
    // sub-category item while a sub-category is.
    p.gotos = {{10, GotoKind::AccountItemName, QStringLiteral("AccountItemNumber"), {}},
               {11, GotoKind::Payee, QStringLiteral("PayeeNumber"), {}},
               {13, GotoKind::SubCategory, QStringLiteral("SubCategoryNumber"), [](qint32) { return !categoryShown(); }},
               {12, GotoKind::Category, QStringLiteral("CategoryNumber"), [](qint32) { return !subCategoryShown(); }}};
    for (DetailGotoItem &g : classificationGotos(14, {}, {}))
        p.gotos.push_back(std::move(g));
    // The category window takes a category in slot 1 and a sub-category in slot 2, as in
    // gotoTarget.
    p.sub.openSlot = 2;
    p.sub.renameDialog = QStringLiteral("frmModifySubCategory");
    p.sub.renameKey = QStringLiteral("SubCategoryNumber");
    p.sub.what = QStringLiteral("subcategory");
    // A false answer is raised as an error, so that deleteSubEntry reports it and does not tell
    // the pane of a deletion.
    p.sub.erase = [](qint32 number) {
        Variant n = Variant::fromLong(number);
        if (!Qdf().ModifySubCategoryTableRecord(qdfMTRTDel, gdbQdf.get(), grecSubCategory.get(), &n))
            throw CwlError(qdfENFatalErr, QStringLiteral("the sub-category was not deleted"));
    };
    return p;
}

DetailCommandPane ClassificationDetailsCommandPane(QWidget *paneBox, Grid *grid, Grid *subGrid)
{
    DetailCommandPane p = listPane(wtClassificationDetails, QStringLiteral("mnuCLDE"), paneBox, grid, subGrid);
    p.gotos = {{10, GotoKind::AccountItemName, QStringLiteral("AccountItemNumber"), {}},
               {11, GotoKind::Payee, QStringLiteral("PayeeNumber"), {}},
               {12, GotoKind::Category, QStringLiteral("CategoryNumber"), {}},
               {13, GotoKind::SubCategory, QStringLiteral("SubCategoryNumber"), {}}};
    // An item field is compared with the shown entry only while an item is shown, a sub-item
    // field only while a sub-item is: item and sub-item numbers are different series.
    for (DetailGotoItem &g : classificationGotos(
             14, [](qint32 n) { return lngCurrClassificationViewRowType == 2 && n == lngCurrClassificationNumber; },
             [](qint32 n) { return lngCurrClassificationViewRowType == 3 && n == lngCurrClassificationNumber; }))
        p.gotos.push_back(std::move(g));
    // Slot 3 is the sub-item argument of the classification pane; a sub-item number in slot 2
    // would be looked up as an item.
    p.sub.openSlot = 3;
    p.sub.renameDialog = QStringLiteral("frmModifyClassificationSubItem");
    p.sub.renameKey = QStringLiteral("ClassificationSubItemNumber");
    p.sub.what = QStringLiteral("classification sub-item");
    // Follows the same contract as the sub-category version: return when the record is gone, raise
    // when it is not.
    p.sub.erase = [](qint32 number) {
        Variant n = Variant::fromLong(number);
        if (!Qdf().ModifyClassificationSubItemTableRecord(qdfMTRTDel, gdbQdf.get(), grecClassificationSubItem.get(),
                                                          &n))
            throw CwlError(qdfENFatalErr, QStringLiteral("the sub-item was not deleted"));
    };
    return p;
}

DetailCommandPane InvestmentDetailsCommandPane(QWidget *paneBox, Grid *grid)
{
    // This pane has no sub-list. Edit opens the transaction numbered in column 6, while move and
    // Mark As use the number stored with the row itself.
    DetailCommandPane p;
    p.window = wtAccountItemDetails;
    p.array = QStringLiteral("mnuAIDE");
    p.paneBox = paneBox;
    p.grid = grid;
    p.editItem = 1;
    p.moveItem = 11;
    p.editColumn = 6;
    p.actColumn = -1;   // a split line is moved and marked itself
    // Makes the record's own account the viewing side whatever its type, so
    // ReadDetailTransactionSide need not look the account up.
    p.blnOwnSide = true;
    p.leadSeparator = 0;
    p.accountItem = 3;
    p.gotos = {{5, GotoKind::Payee, QStringLiteral("PayeeNumber"), {}},
               {6, GotoKind::Category, QStringLiteral("CategoryNumber"), {}},
               {7, GotoKind::SubCategory, QStringLiteral("SubCategoryNumber"), {}}};
    p.markAsItem = 9;
    p.lastItem = 11;
    return p;
}

// Collects what Mark As and move need to know of one record: its flags, its record type and the
// side it is viewed from. It raises an error when the transaction or its account is missing, so
// callers wrap it in a try block.
DetailTransactionSide ReadDetailTransactionSide(qint32 lngRecord, bool blnOwnSide)
{
    DetailTransactionSide side;
    side.record = lngRecord;
    seek(*grecTransactionRecord, lngRecord, "transaction");
    // A price record's flag is stored with a fixed amount added. Taking that off leaves the plain
    // flag: qdfTFTPriceRecordTransaction + 2 becomes 2, and a smaller value stays as it is.
    side.flagType = field(*grecTransactionRecord, QStringLiteral("TransactionFlagType"));
    if (side.flagType >= qdfTFTPriceRecordTransaction)
        side.flagType -= qdfTFTPriceRecordTransaction;
    side.recordType = field(*grecTransactionRecord, QStringLiteral("TransactionRecordType"));
    // When the pane asks for its own side, the account is not read at all. Otherwise the own side
    // counts only for an account with the fund bit.
    side.blnOwnSide =
        blnOwnSide || (basicAccountType(field(*grecTransactionRecord, QStringLiteral("AccountNumber"))) & qdfBATFund);
    return side;
}

// ---- DetailCommands ----

DetailCommands::DetailCommands(DetailCommandPane pane, DetailCommandServices services, QObject *parent)
    : QObject(parent), m_pane(std::move(pane)), m_services(std::move(services))
{
    // The menu items are connected once, here, so the menu arrays must already hold them when this
    // object is made. A pane without a sub-list passes a null grid, which connectGrid ignores.
    connectItems();
    connectGrid(m_pane.grid);
    connectGrid(m_pane.sub.grid);
}

// Returns null without a menu model. The branch builders use the result unchecked and rely on
// BuildMenu having returned early in that case.
MenuItem *DetailCommands::item(int index) const
{
    return m_services.menus ? m_services.menus->item(m_pane.array, index) : nullptr;
}

QString DetailCommands::flagArray() const
{
    // The array names are built from the pane's own: mnuPDE gives mnuPDEMarkAsFlag here and
    // mnuPDEMarkAsVoid for the single void item. The menu definition has to use the same endings.
    return m_pane.array + QStringLiteral("MarkAsFlag");
}

QString DetailCommands::voidItem() const
{
    return m_pane.array + QStringLiteral("MarkAsVoid");
}

void DetailCommands::connectItems()
{
    if (!m_services.menus)
        return;
    // One handler serves the whole array; the index of the chosen item tells menu_Click which
    // command is meant.
    for (MenuItem *i : m_services.menus->array(m_pane.array))
        connect(i, &MenuItem::Click, this, [this](MenuItem *chosen) { menu_Click(chosen->index()); });
    for (MenuItem *i : m_services.menus->array(flagArray()))
        connect(i, &MenuItem::Click, this, [this](MenuItem *chosen) { markAsFlag_Click(chosen->index()); });
    if (MenuItem *v = m_services.menus->item(voidItem()))
        connect(v, &MenuItem::Click, this, [this] { markAsVoid_Click(); });
}

void DetailCommands::connectGrid(Grid *grid)
{
    if (!grid)
        return;
    // Both grids share these handlers, so each passes itself along and the handler decides whether
    // the event concerns it. With this object as the context, the connections end when it is
    // destroyed.
    connect(grid, &Grid::DblClick, this, [this, grid] { grid_DblClick(grid); });
    connect(grid, &Grid::GotFocus, this, [this, grid] { grid_GotFocus(grid); });
    connect(grid, &Grid::LostFocus, this, [this, grid] { grid_LostFocus(grid); });
    // While blnRegisterGridEventsOn is off, a change of cell does not rebuild the menu.
    connect(grid, &Grid::EnterCell, this, [this] {
        if (blnRegisterGridEventsOn)
            refreshEditMenu();
    });
    connect(grid, &Grid::MouseMove, this, [this, grid](Qt::MouseButtons buttons, Qt::KeyboardModifiers, const QPoint &) {
        grid_MouseMove(grid, buttons);
    });
    connect(grid, &Grid::MouseUp, this, [this, grid](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &at) {
        grid_MouseUp(grid, button, at);
    });
    // Enter reaches the window past the grid; it is taken here first.
    grid->installEventFilter(this);
}

bool DetailCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            Grid *grid = qobject_cast<Grid *>(watched);
            // The filter sits on both grids, but Enter opens a transaction from the main grid
            // only; in the sub-list the key goes on as usual. Returning true ends the handling, so
            // the window does not act on the same key.
            if (grid && grid == m_pane.grid) {
                grid_KeyPress(grid, 13);
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void DetailCommands::refreshEditMenu() const
{
    // False asks for the menu bar's form of the menu; grid_MouseUp passes true for the popup's
    // form.
    if (m_services.updateEditMenu)
        m_services.updateEditMenu(false);
}

// Gives the transaction of the current row, or 0 for no grid, a header row or a row past the end.
// A negative column reads the number stored with the row; otherwise the cell's text is converted,
// so "128" gives 128 and a blank cell gives 0. Callers treat 0 and below as nothing to do.
qint32 DetailCommands::transactionNumber(int column) const
{
    const Grid *g = m_pane.grid;
    if (!g)
        return 0;
    const int row = g->Row();
    if (row < g->FixedRows() || row >= g->Rows())
        return 0;
    return column < 0 ? g->RowData(row) : g->TextMatrix(row, column).toInt();
}

qint32 DetailCommands::subEntryNumber() const
{
    const Grid *g = m_pane.sub.grid;
    if (!g)
        return 0;
    const int row = g->Row();
    if (row < g->FixedRows() || row >= g->Rows())
        return 0;
    // A sub-entry's number is stored with the row, so no column is needed.
    return g->RowData(row);
}

// ---- The menu ----

EditMenuBuilder::PaneRule DetailCommands::menuRule()
{
    // The rule works on the menus given to this object and ignores the model passed in. It
    // captures this object, which must therefore live as long as the rule is in use.
    return [this](MenuModel &, bool blnPopup) { BuildMenu(blnPopup); };
}

void DetailCommands::BuildMenu(bool)
{
    if (!m_services.menus)
        return;
    // The leading separator shows with the standard items, that is in the menu bar's form.
    const MenuItem *paste = m_services.menus->item(QStringLiteral("mnuWDE"), 3);
    // The visibility of the standard Paste item serves as the sign, so the standard items must
    // have been set before this rule runs.
    const bool blnPaste = paste && paste->Visible();
    const QWidget *active = QApplication::focusWidget();
    // Without this test, a pane with a null main grid would match a null focus widget and go on
    // into a branch that reads the grid.
    if (!active)
        return;
    // The list with the focus decides which commands appear, so at most one of the two branches
    // adds its items.
    if (active == m_pane.grid)
        buildTransactionBranch(blnPaste);
    else if (m_pane.sub.grid && active == m_pane.sub.grid)
        buildSubBranch(blnPaste);
}

void DetailCommands::buildSubBranch(bool blnPaste)
{
    const Grid *g = m_pane.sub.grid;
    // With no data row selected, none of the sub-entry commands has anything to act on.
    if (g->Row() < g->FixedRows() || g->Row() > g->Rows() - 1)
        return;
    if (blnPaste)
        item(0)->setVisible(true);
    // Shows every place from 1 up to the delete item, so the sub-entry commands must sit together
    // at the front of the menu. Items are only turned on here; they have to be hidden before the
    // build starts.
    for (int i = 1; i <= m_pane.sub.deleteItem; ++i)
        item(i)->setVisible(true);
}

void DetailCommands::buildTransactionBranch(bool blnPaste)
{
    const Grid *g = m_pane.grid;
    if (g->Row() < g->FixedRows() || g->Row() > g->Rows() - 1)
        return;
    if (blnPaste)
        item(m_pane.leadSeparator)->setVisible(true);
    // Shows the places between the separator and the accounts: 6 and 7 in the panes with a
    // sub-list, 1 and 2 in the payee pane.
    for (int i = m_pane.leadSeparator + 1; i < m_pane.accountItem; ++i)
        item(i)->setVisible(true);

    // The go-to items come from the row's own record (a split line's own fields).
    try {
        const qint32 record = g->RowData(g->Row());
        seek(*grecTransactionRecord, record, "transaction");
        const qint32 own = field(*grecTransactionRecord, QStringLiteral("AccountNumber"));
        const bool hasOther = !isNull(*grecTransactionRecord, QStringLiteral("ToOrFundAccountNumber"));
        const qint32 other = hasOther ? field(*grecTransactionRecord, QStringLiteral("ToOrFundAccountNumber")) : 0;
        struct Source {
            qint32 number;
            bool present;
        };
        // Copies each link before the menu items are filled in, so the steps that follow do not
        // depend on the position of the shared cursor. The entries run parallel to m_pane.gotos
        // and are matched by index below.
        std::vector<Source> sources;
        for (const DetailGotoItem &g2 : m_pane.gotos) {
            const bool present = !isNull(*grecTransactionRecord, g2.field);
            sources.push_back({present ? field(*grecTransactionRecord, g2.field) : 0, present});
        }
        // Decides which account goes into the first account item. For a record of account 3 whose
        // other account is 8, the own side gives 3 then 8, and the other side gives 8 then 3.
        // Without another account just the own account is offered, in the first item for the own
        // side and in the second otherwise.
        const bool ownViews = m_pane.blnOwnSide || (basicAccountType(own) & qdfBATFund);
        const std::pair<bool, qint32> viewing = ownViews ? std::pair(true, own) : std::pair(hasOther, other);
        const std::pair<bool, qint32> opposite = ownViews ? std::pair(hasOther, other) : std::pair(true, own);
        if (viewing.first)
            ShowGotoItem(*item(m_pane.accountItem), GotoKind::Account, viewing.second);
        if (opposite.first)
            ShowGotoItem(*item(m_pane.accountItem + 1), GotoKind::Account, opposite.second);
        for (size_t i = 0; i < m_pane.gotos.size(); ++i) {
            const DetailGotoItem &g2 = m_pane.gotos[i];
            // Skips a link the record lacks and one that leads to the entry already shown.
            if (!sources[i].present || (g2.leaveOut && g2.leaveOut(sources[i].number)))
                continue;
            ShowGotoItem(*item(g2.item), g2.kind, sources[i].number);
        }
    } catch (const std::exception &e) {
        // A failed read costs only the go-to items not yet filled in; edit, Mark As and move are
        // still shown below.
        qWarning("Edit menu: the row's transaction was not read: %s", e.what());
    }

    // Starts one place before Mark As to take in the separator: 18 to 21 in the panes with a
    // sub-list, 12 to 15 for payees and 8 to 11 for investments.
    for (int i = m_pane.markAsItem - 1; i <= m_pane.lastItem; ++i)
        item(i)->setVisible(true);

    // The marks are those of the record and side that Mark As writes.
    qint32 flag = -1;
    bool isVoid = false;
    try {
        // Reads through the same column as the Mark As commands, so on a split line the marks
        // belong to the record that a choice would change.
        if (const qint32 acted = transactionNumber(m_pane.actColumn); acted > 0) {
            const DetailTransactionSide side = ReadDetailTransactionSide(acted, m_pane.blnOwnSide);
            flag = side.viewingFlag();
            isVoid = side.recordType & qdfTRTVoid;
        }
    } catch (const std::exception &e) {
        qWarning("Edit menu: the marks were not read: %s", e.what());
    }
    // Every flag item is set, not just the matching one. With no record or a failed read the flag
    // is still -1, which unchecks them all and so removes the marks of the row selected before.
    for (MenuItem *f : m_services.menus->array(flagArray()))
        f->setChecked(flag >= 0 && f->Tag().toInt() == flag);
    if (MenuItem *v = m_services.menus->item(voidItem()))
        v->setChecked(isVoid);
}

// ---- Clicks ----

void DetailCommands::menu_Click(int index)
{
    // Each menu choice passes through here, and exceptions end here because they must not leave a
    // Qt slot. The sub-entry places are compared only when the pane has a sub-list, as another
    // pane may use the same places for its own commands. An index that matches no command goes to
    // gotoItem, which ignores what it does not know.
    try {
        if (index == m_pane.editItem) {
            edit();
        } else if (index == m_pane.moveItem) {
            moveTo();
        } else if (m_pane.sub.grid && index == m_pane.sub.openItem) {
            openSubEntry();
        } else if (m_pane.sub.grid && index == m_pane.sub.renameItem) {
            renameSubEntry();
        } else if (m_pane.sub.grid && index == m_pane.sub.deleteItem) {
            deleteSubEntry();
        } else {
            gotoItem(index);
        }
    } catch (const std::exception &e) {
        qWarning("Detail command %d failed: %s", index, e.what());
        showError(QStringLiteral("The command cannot be completed. Please contact us."));
    }
}

void DetailCommands::update(qint32 lngModifyType)
{
    // Tells the pane what was done and on which row; refreshing the list is the pane's work. The
    // commands call this after a write or a dialog has succeeded.
    if (m_pane.update && m_pane.grid)
        m_pane.update(lngModifyType, m_pane.grid->Row());
}

void DetailCommands::edit()
{
    // While the popup is open the choice is only noted. When the popup has closed, grid_MouseUp
    // passes the noted item to menu_Click, which comes back here with the popup no longer showing.
    if (popupShowing()) {
        // Opened once the popup has closed (grid_MouseUp).
        if (m_services.popupChosen)
            *m_services.popupChosen = item(m_pane.editItem);
        return;
    }
    const qint32 n = transactionNumber(m_pane.editColumn);
    if (n <= 0)
        return;
    // Asked before the dialog opens, so that a refusal leaves the transaction untouched.
    if (!confirmChange(n, m_services.owner))
        return;
    QVariantMap inputs;
    try {
        seek(*grecTransactionRecord, n, "transaction");
        const QDate date = grecTransactionRecord->Fields(QStringLiteral("TransactionDate")).toDate();
        const bool hasItem = !isNull(*grecTransactionRecord, QStringLiteral("AccountItemNumber"));
        const qint32 itemNumber = hasItem ? field(*grecTransactionRecord, QStringLiteral("AccountItemNumber")) : 0;
        const qint32 account = field(*grecTransactionRecord, QStringLiteral("AccountNumber"));
        qint32 activity = field(*grecTransactionRecord, QStringLiteral("TransactionType"));
        const qint32 basic = basicAccountType(account);
        // The dialog knows fewer kinds than the record: a check or ATM withdrawal is edited as a
        // decrease, and both directions of a transfer as one kind.
        if (activity == qdfTTCheck || activity == qdfTTATM)
            activity = qdfTTDecrease;
        else if (activity == qdfTTTransferTo || activity == qdfTTTransferFrom)
            activity = qdfTTTransfer;
        // Depends on the folded type above. An investment account gives 3570 whatever the type;
        // elsewhere a transfer gives 2910 and the rest 3240, so a check, folded to a decrease,
        // gets 3240.
        const int clientHeight = (basic & qdfBATInvestment) ? 3570 : activity == qdfTTTransfer ? 2910 : 3240;
        inputs = {{QStringLiteral("BasicAccountType"), basic},
                  {QStringLiteral("DefaultAccountItemNumber"), itemNumber},
                  {QStringLiteral("DefaultAccountNumber"), account},
                  {QStringLiteral("EditTransactionType"), qint32(qdfMTRTEdit)},
                  {QStringLiteral("EnterPaymentCalendarTransactionWork"), false},
                  {QStringLiteral("HasDefaultAccountItemNumber"), hasItem},
                  {QStringLiteral("HasDefaultAccountNumber"), true},
                  {QStringLiteral("IsPaymentCalendarTransaction"), false},
                  {QStringLiteral("ShowCmdAllDonotEnterNow"), false},
                  {QStringLiteral("TransactionDate"), date},
                  {QStringLiteral("TransactionRecordNumber"), n},
                  {QStringLiteral("TransactionType"), activity},
                  {QStringLiteral("ClientHeight"), clientHeight}};
    } catch (const std::exception &e) {
        qWarning("Edit: the transaction was not read: %s", e.what());
        showError(QStringLiteral("Cannot change the transaction. Please contact us."));
        return;
    }
    const DialogResult result = openDialog(QStringLiteral("frmEditTransaction"), inputs, m_services.owner);
    // A dialog that returns no Cancel value counts as cancelled, so the list is refreshed only on
    // a clear confirmation.
    if (result.shown && !result.value(QStringLiteral("Cancel"), true).toBool())
        update(qdfMTRTEdit);
}

void DetailCommands::moveTo()
{
    // Uses the acting column, as Mark As does, so on a split line this may be another record than
    // the row's own.
    const qint32 n = transactionNumber(m_pane.actColumn);
    if (n <= 0)
        return;
    if (!confirmChange(n, m_services.owner))
        return;
    bool ownSide = true;
    try {
        ownSide = ReadDetailTransactionSide(n, m_pane.blnOwnSide).blnOwnSide;
    } catch (const std::exception &e) {
        qWarning("Move to: the transaction was not read: %s", e.what());
        showError(QStringLiteral("Cannot change the transaction. Please contact us."));
        return;
    }
    // The dialog is told which side's account to move: true for the record's own account, false
    // for the other one.
    const DialogResult result = openDialog(
        QStringLiteral("frmMoveTo"),
        {{QStringLiteral("MoveAccountNumber"), ownSide}, {QStringLiteral("TransactionRecordNumber"), n}},
        m_services.owner);
    // Here a missing Success value counts as failure, so nothing is refreshed without a reported
    // move.
    if (result.shown && result.value(QStringLiteral("Success"), false).toBool())
        update(qdfMTRTEdit);
}

void DetailCommands::gotoItem(int index)
{
    std::pair<qint32, int> target{0, 0};
    // The two account items are not in m_pane.gotos, so they are matched by place; the remaining
    // targets come from the table.
    if (index == m_pane.accountItem || index == m_pane.accountItem + 1)
        target = gotoTarget(GotoKind::Account);
    for (const DetailGotoItem &g : m_pane.gotos) {
        if (g.item == index)
            target = gotoTarget(g.kind);
    }
    const MenuItem *chosen = item(index);
    if (target.first == 0 || !chosen || !m_services.gotoWindow)
        return;
    bool ok = false;
    // The record number travels in the item's tag. A tag that is no number opens nothing.
    const qint32 number = chosen->Tag().toInt(&ok);
    if (!ok)
        return;
    // Exactly one parameter is filled and the others stay Null, since the window finds the kind of
    // entry from which one is set. Classification sub-item 12 becomes (Null, Null, 12), which the
    // classification pane reads as row type 3.
    Variant para[3] = {Variant::null(), Variant::null(), Variant::null()};
    para[target.second - 1] = Variant::fromLong(number);
    m_services.gotoWindow(target.first, para[0], para[1], para[2]);
}

void DetailCommands::openSubEntry()
{
    const qint32 n = subEntryNumber();
    if (n <= 0 || !m_services.gotoWindow)
        return;
    Variant para[3] = {Variant::null(), Variant::null(), Variant::null()};
    // Slots count from 1 and the array from 0: slot 2 fills para[1]. The entry opens in the same
    // kind of window as the pane itself.
    para[m_pane.sub.openSlot - 1] = Variant::fromLong(n);
    m_services.gotoWindow(m_pane.window, para[0], para[1], para[2]);
}

void DetailCommands::renameSubEntry()
{
    const qint32 n = subEntryNumber();
    if (n <= 0)
        return;
    const DialogResult result = openDialog(m_pane.sub.renameDialog, {{m_pane.sub.renameKey, n}}, m_services.owner);
    // As with edit, a missing Cancel value counts as cancelled, and the pane is told only after a
    // confirmed rename.
    if (result.shown && !result.value(QStringLiteral("Cancel"), true).toBool() && m_pane.sub.update)
        m_pane.sub.update(qdfMTRTEdit, m_pane.sub.grid->Row());
}

void DetailCommands::deleteSubEntry()
{
    const qint32 n = subEntryNumber();
    if (n <= 0)
        return;
    const QString &what = m_pane.sub.what;
    if (!MessageBox::askToDelete(QStringLiteral("If you delete the %1, it cannot be restored, and it is cleared from "
                                                "every transaction.\r\n\r\nDo you really want to delete it?")
                                     .arg(what),
                                 strAppTitle))
        return;
    try {
        // Inside the try block the busy cursor is already gone when the catch block shows its
        // message.
        BusyCursor busy;
        if (m_pane.sub.erase)
            m_pane.sub.erase(n);
    } catch (const std::exception &e) {
        qWarning("Delete: the %s was not deleted: %s", qPrintable(what), e.what());
        showError(WriteFailureText(QStringLiteral("Cannot delete the %1. Please contact us.").arg(what), e));
        return;
    }
    // Reached only when the erase raised nothing. The grid is not changed here, so the row passed
    // is the one that was selected for the deletion.
    if (m_pane.sub.update)
        m_pane.sub.update(qdfMTRTDel, m_pane.sub.grid->Row());
}

void DetailCommands::markAsFlag_Click(int index)
{
    MenuItem *chosen = m_services.menus ? m_services.menus->item(flagArray(), index) : nullptr;
    // Choosing the flag that is already checked writes nothing.
    if (!chosen || chosen->Checked())
        return;
    const qint32 c = chosen->Tag().toInt();
    const qint32 n = transactionNumber(m_pane.actColumn);
    if (n <= 0)
        return;
    try {
        const DetailTransactionSide side = ReadDetailTransactionSide(n, m_pane.blnOwnSide);
        // The new flag value is worked out from the present flags, the viewing side and the
        // choice, so the record is read just before the write. The 255 keeps the record type as it
        // is.
        writeMark(n, 255, RegisterMarkAs::MarkedFlagType(side.flagType, side.blnOwnSide, c));
    } catch (const std::exception &e) {
        qWarning("Mark As: the flag was not written: %s", e.what());
        showError(
            WriteFailureText(QStringLiteral("Cannot set the flag of the transaction. Please contact us."), e));
        return;
    }
    // Runs after the write, so a failed write leaves the old check mark. Exactly the chosen item
    // ends up checked.
    for (MenuItem *f : m_services.menus->array(flagArray()))
        f->setChecked(f->index() == index);
    update(qdfMTRTEdit);
}

void DetailCommands::markAsVoid_Click()
{
    MenuItem *v = m_services.menus ? m_services.menus->item(voidItem()) : nullptr;
    const qint32 n = transactionNumber(m_pane.actColumn);
    if (!v || n <= 0)
        return;
    // The model's mark as it stood before the choice (Qt's own toggle of the action is not it).
    const bool nowVoid = !v->Checked();
    // The mark changes before the write and is put back in the catch block if the write fails, so
    // menu and record agree again either way.
    v->setChecked(nowVoid);
    try {
        // The new record type is derived from the stored one, so that type is read afresh here
        // rather than taken from the menu.
        seek(*grecTransactionRecord, n, "transaction");
        const qint32 r = field(*grecTransactionRecord, QStringLiteral("TransactionRecordType"));
        writeMark(n, RegisterMarkAs::VoidedRecordType(r, nowVoid), qdfTFTNone);
    } catch (const std::exception &e) {
        qWarning("Mark As: the void state was not written: %s", e.what());
        v->setChecked(!nowVoid);
        showError(WriteFailureText(QStringLiteral("Cannot mark the transaction as void. Please contact us."), e));
        return;
    }
    update(qdfMTRTEdit);
}

// ---- The grids ----

void DetailCommands::grid_DblClick(Grid *grid)
{
    // Double-clicks in the sub-list and on rows without a record number do nothing. The rest goes
    // through menu_Click, which also catches the errors of the edit.
    if (grid != m_pane.grid || transactionNumber(-1) <= 0)
        return;
    menu_Click(m_pane.editItem);
}

void DetailCommands::grid_KeyPress(Grid *grid, int keyCode)
{
    // Enter, passed on by eventFilter as 13, has the same effect as a double-click on the current
    // row.
    if (keyCode == 13)
        grid_DblClick(grid);
}

void DetailCommands::grid_GotFocus(Grid *)
{
    // The popup's own focus comings and goings are no change of the focused list.
    if (!popupShowing())
        refreshEditMenu();
}

void DetailCommands::grid_LostFocus(Grid *)
{
    // The popup takes the focus for a moment; a rebuild now would replace the menu the user is
    // looking at.
    if (popupShowing())
        return;
    // Another window or a menu took the focus: nothing of the pane changed.
    const QWidget *now = QApplication::focusWidget();
    if (!now)
        return;
    // The focus moved to another control directly in this pane, so the items of the list it left
    // have to be taken out of the menu.
    if (now->parentWidget() == m_pane.paneBox)
        refreshEditMenu();
}

void DetailCommands::grid_MouseMove(Grid *grid, Qt::MouseButtons buttons)
{
    // Only a drag with the left button moves the selection.
    if (!(buttons & Qt::LeftButton))
        return;
    const int row = grid->MouseRow();
    if (row >= 0 && row <= grid->Rows() - 1 && grid->Rows() > grid->FixedRows()) {
        // Dragging over the header selects the first data row: with one fixed row, row 0 becomes
        // row 1. The test above makes sure that such a row exists.
        SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, true, std::max(row, grid->FixedRows()), 0, 0,
                      grid->FixedRows());
    }
    refreshEditMenu();
}

void DetailCommands::grid_MouseUp(Grid *grid, Qt::MouseButton button, const QPoint &gridPoint)
{
    // The focus has to be on this grid before the menu is built, because BuildMenu chooses its
    // branch by the focused widget.
    if (QApplication::focusWidget() != grid)
        grid->setFocus(Qt::MouseFocusReason);
    if (button == Qt::LeftButton) {
        ShowGridCurrentRow(grid);
        return;
    }
    const int row = grid->MouseRow();
    const int col = grid->MouseCol();
    // A right-click on a header or outside the cells opens no menu.
    if (button != Qt::RightButton || row < grid->FixedRows() || row > grid->Rows() - 1 || col < 0
        || col > grid->Cols() - 1)
        return;
    try {
        // The clicked row is selected before the popup is built, since the menu items and their
        // commands act on the current row.
        SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, true, row, 0, 0, grid->FixedRows());
        refreshEditMenu();
    } catch (const std::exception &e) {
        qWarning("Right-click: the row was not selected: %s", e.what());
        return;
    }
    bool localActive = false;
    MenuItem *localChosen = nullptr;
    // The popup state is shared through the services when they provide it; otherwise local
    // variables stand in, so the steps below need no null tests.
    bool &active = m_services.popupActive ? *m_services.popupActive : localActive;
    MenuItem *&chosen = m_services.popupChosen ? *m_services.popupChosen : localChosen;
    // Set before the menu is built and shown, so that the focus handlers and edit() already see an
    // open popup. An earlier choice is dropped here too.
    active = true;
    chosen = nullptr;
    if (m_services.updateEditMenu)
        m_services.updateEditMenu(true);
    QMenu *menu = m_services.editMenu ? m_services.editMenu() : nullptr;
    if (menu && m_services.popupMenu)
        m_services.popupMenu(menu, grid->mapToGlobal(gridPoint));
    // Brings the menu back to the menu bar's form. This and the steps after it count on popupMenu
    // returning only when the popup has closed.
    if (m_services.updateEditMenu)
        m_services.updateEditMenu(false);
    // Must be cleared before the waiting command runs, or edit() would put itself off again. The
    // exchange empties the shared slot first, so the command runs once.
    active = false;
    if (MenuItem *waiting = std::exchange(chosen, nullptr))
        menu_Click(waiting->index());
}

// ---- The charts ----

void DetailChart_MouseUp(qint32 lngAttr, ChartControl *chart, Qt::MouseButton button, const QPoint &chartPoint)
{
    if (button != Qt::RightButton || !chart)
        return;
    qint32 number = 0;
    try {
        number = GetReservedChartReportSubTypeNumber(lngAttr);
    } catch (const std::exception &e) {
        qWarning("Chart menu: the definition was not found: %s", e.what());
        return;
    }
    // Set before the test for 0, so a definition left from an earlier chart is not kept as the
    // current one.
    lngCurrChartReportSubTypeNumber = number;
    if (number == 0)
        return;   // no definition to act on: no menu
    PopupChartViewMenu(number, chart->mapToGlobal(chartPoint));
}

void FollowDetailChartMouseUp(ChartControl *chart, std::function<qint32()> attr)
{
    if (!chart)
        return;
    // The definition is asked for at each click, so a pane that changes its chart needs no new
    // connection. An empty function gives attribute 0. The chart is its own context, so the
    // connection ends with it.
    QObject::connect(chart, &ChartControl::MouseUp, chart,
                     [chart, attr = std::move(attr)](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &at) {
                         DetailChart_MouseUp(attr ? attr() : 0, chart, button, at);
                     });
}
