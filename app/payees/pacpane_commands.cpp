// PACPane: the current record, the buttons and Edit menu items that follow it, the four commands
// and the grid's mouse and key events.
#include "payees/pacpane.h"
#include "payees/paccommandrule.h"
#include "payees/pacpane_rows.h"

#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "db/forwardreader.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "variant/cwlerror.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

namespace {

const QString kPACE = QStringLiteral("mnuPACE");

Variant number(qint32 value)
{
    return Variant::fromLong(value);
}

// A dialog that was never shown counts as cancelled, and so does a result without a "Cancel"
// value, because the lookup then falls back to true. The callers can therefore leave after one
// test without telling these cases apart.
bool cancelled(const DialogResult &result)
{
    return !result.shown || result.value(QStringLiteral("Cancel"), true).toBool();
}

// Each caller reads outputs only after cancelled() has returned false.
qint32 output(const DialogResult &result, const char *key)
{
    return result.value(QString::fromLatin1(key)).toInt();
}

// The stored type of a category: 0 income, 1 expense; -1 when it is missing.
qint32 categoryType(qint32 lngCategoryNumber)
{
    // The type is read from the file by number. Callers compare the answer with 0 only, so 0 leads
    // to the income kinds 2 and 3, and anything else, -1 included, to the expense kinds 5 and 6.
    db::ForwardReader row(*gdbQdf, QStringLiteral("SELECT CategoryType FROM Category WHERE CategoryNumber=%1")
                                       .arg(lngCategoryNumber));
    return row.Next() ? static_cast<qint32>(row.Integer(0)) : -1;
}

// Keeps the Enter key of the list grid for the Details command.
class EnterKey : public QObject {
public:
    // The filter becomes a child of parent, so Qt deletes it together with the grid. The press
    // callback answers whether it used the key.
    EnterKey(QObject *parent, std::function<bool()> press) : QObject(parent), m_press(std::move(press)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Returning true keeps the key from the grid. When press answers false the event goes
            // on to the base class and the grid handles Enter as usual.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_press())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> m_press;
};

}  // namespace

// ---- Current record ----

bool PACPane::rowSelected() const
{
    // The heading rows come first in the grid, so a current row below FixedRows() is no record.
    // With one fixed row and no records, Rows() is 1 and row 0 fails the first test, so an empty
    // list has no selection. Callers test this before they read RowData or the row kind.
    const int row = m_list->Row();
    return row >= m_list->FixedRows() && row <= m_list->Rows() - 1;
}

qint32 PACPane::rowKind(int row) const
{
    // The kind sits in the last column, so it is found through Cols() whatever number of columns
    // the list has. Text that is no number gives 0, which none of the commands here takes as a
    // record's kind.
    return m_list->TextMatrix(row, m_list->Cols() - 1).toInt();
}

void PACPane::rememberedPair(qint32 &lngNumber, qint32 &lngRowType) const
{
    // The list type picks the pair of globals. This switch and the one in setRememberedPair must
    // name the same globals for each list, or a fill would look for a record that was never
    // remembered.
    switch (lngPayeesAndCategoriesType) {
    case 0: lngNumber = lngCurrPayeeNumber; lngRowType = lngCurrPayeeRowType; break;
    case 1: lngNumber = lngCurrCategoryNumber; lngRowType = lngCurrCategoryViewRowType; break;
    case 2: lngNumber = lngPACClassification1Number; lngRowType = lngPACClassification1RowType; break;
    case 3: lngNumber = lngPACClassification2Number; lngRowType = lngPACClassification2RowType; break;
    default: lngNumber = 0; lngRowType = 0; break;
    }
}

void PACPane::setRememberedPair(qint32 lngNumber, qint32 lngRowType)
{
    // An unknown list type stores nothing, so the pairs of the four lists stay as they were.
    switch (lngPayeesAndCategoriesType) {
    case 0: lngCurrPayeeNumber = lngNumber; lngCurrPayeeRowType = lngRowType; break;
    case 1: lngCurrCategoryNumber = lngNumber; lngCurrCategoryViewRowType = lngRowType; break;
    case 2: lngPACClassification1Number = lngNumber; lngPACClassification1RowType = lngRowType; break;
    case 3: lngPACClassification2Number = lngNumber; lngPACClassification2RowType = lngRowType; break;
    default: break;
    }
}

bool PACPane::categoryReserved(qint32 lngCategoryNumber) const
{
    // The attribute stays 0 when the category is not found or the read throws, and GetCategoryInfo
    // is then asked about 0.
    qint32 attr = 0;
    try {
        // Seek searches by the index in force, so the index is chosen first. Both calls act on the
        // shared recordset grecCategory and move its current record, so do not count on its
        // position after this method.
        grecCategory->SetIndex(QStringLiteral("PrimaryIndex"));
        grecCategory->Seek({number(lngCategoryNumber)});
        if (!grecCategory->NoMatch())
            attr = grecCategory->Fields(QStringLiteral("CategoryAttr")).toLong();
    } catch (const std::exception &error) {
        // A category that cannot be read counts as an ordinary one.
        qWarning("Payees and categories: category %d not read: %s", lngCategoryNumber, error.what());
    }
    return Qdf().GetCategoryInfo(qdfCategoryIfIsReserved, attr, 0, false).toBool();
}

void PACPane::UpdatePACCommands()
{
    // The order matters to readers of the globals: the pair is stored first, then the buttons and
    // the Edit menu are brought in line with the same row. Without a selected row the pair becomes
    // 0 and 0, so no earlier record stays remembered.
    if (rowSelected())
        setRememberedPair(m_list->RowData(m_list->Row()), rowKind(m_list->Row()));
    else
        setRememberedPair(0, 0);
    UpdatePACButtons();
    rebuildEditMenu();
}

PACCommandState PACPane::commandState() const
{
    const bool selected = rowSelected();
    const qint32 kind = selected ? rowKind(m_list->Row()) : 0;
    // Only a category itself, kind 2 or 5 in list 1, costs a lookup in the file. The tests run
    // from left to right, so RowData is not read without a selection, nor the recordset without an
    // open database.
    const bool reserved = selected && lngPayeesAndCategoriesType == 1 && (kind == 2 || kind == 5) &&
                          gdbQdf && categoryReserved(m_list->RowData(m_list->Row()));
    // Buttons and Edit menu both take their state from this one rule, so a command cannot be
    // enabled in one and disabled in the other for the same row.
    return PACCommandStateFor(lngPayeesAndCategoriesType, selected, kind, reserved);
}

void PACPane::UpdatePACButtons()
{
    const PACCommandState state = commandState();
    // For a combination the rule does not know, the buttons keep the state and caption they had.
    if (!state.known)
        return;
    m_commands[0]->setEnabled(state.details);
    m_commands[1]->setEnabled(state.newRecord);
    // The third button serves two wordings with one command; buildEditMenu sets the same choice on
    // menu item 4.
    m_commands[2]->setText(state.modify ? QStringLiteral("Modify...") : QStringLiteral("Rename..."));
    m_commands[2]->setEnabled(state.third);
    m_commands[3]->setEnabled(state.del);
}

void PACPane::buildEditMenu(MenuModel &menus)
{
    // Items 0 and 2 of the pane's menu are shown only while this item of mnuWDE is visible.
    const bool menuBar = menus.item(QStringLiteral("mnuWDE"), 3)->Visible();
    const auto item = [&menus](int index) { return menus.item(kPACE, index); };
    // Without a selected row New is the one command offered, and it is always enabled. Items 1, 4
    // and 5 are not touched on this path, so they keep the visibility they had when the rule was
    // called.
    if (!rowSelected()) {
        item(2)->setVisible(menuBar);
        item(3)->setVisible(true);
        item(3)->setEnabled(true);
        return;
    }
    item(0)->setVisible(menuBar);
    for (int index = 1; index <= 5; ++index)
        item(index)->setVisible(true);
    const PACCommandState state = commandState();
    // The items are already visible here; an unknown state only leaves their enabling and the
    // caption of item 4 unchanged.
    if (!state.known)
        return;
    // Menu items 1, 3, 4 and 5 stand for buttons 0, 1, 2 and 3, the same mapping that
    // mnuPACE_Click uses. Change both together.
    item(1)->setEnabled(state.details);
    item(3)->setEnabled(state.newRecord);
    item(4)->setCaption(state.modify ? QStringLiteral("&Modify...") : QStringLiteral("&Rename..."));
    item(4)->setEnabled(state.third);
    item(5)->setEnabled(state.del);
}

void PACPane::rebuildEditMenu(bool blnPopup)
{
    // The menu is not built directly but through the window's edit menu, to which
    // connectGridAndCommands gave buildEditMenu as the rule for this pane. A pane without a window
    // has no menu to rebuild.
    if (m_window)
        m_window->editMenu().UpdateEditMenu(m_window->windowSwitch().lngCurrWindow(), blnPopup);
}

// ---- Events ----

void PACPane::connectGridAndCommands()
{
    // The grid is the context object of these connections, so Qt drops them when the grid is
    // destroyed.
    for (int i = 0; i < 4; ++i)
        QObject::connect(m_commands[static_cast<size_t>(i)], &QPushButton::clicked, m_list, [this, i] { cmdPAC_Click(i); });
    QObject::connect(m_list, &Grid::EnterCell, m_list, [this] {
        // While blnRegisterGridEventsOn is off, a change of cell neither overwrites the remembered
        // pair nor rebuilds the menu. Code that selects a row in that state must call
        // UpdatePACCommands itself.
        if (blnRegisterGridEventsOn)
            UpdatePACCommands();
    });
    QObject::connect(m_list, &Grid::DblClick, m_list, [this] {
        // A current row is not enough, because a double click on the heading or beside the cells
        // leaves the current row selected. The pointer must also be over a data row and a real
        // column.
        if (rowSelected() && m_list->MouseRow() >= m_list->FixedRows() && m_list->MouseRow() < m_list->Rows() &&
            m_list->MouseCol() >= 0 && m_list->MouseCol() < m_list->Cols())
            pressDetails();
    });
    // Without a selected row the key is passed on to the grid. With one it is consumed even when
    // the Details button is disabled and pressDetails does nothing.
    m_list->installEventFilter(new EnterKey(m_list, [this] {
        if (!rowSelected())
            return false;
        pressDetails();
        return true;
    }));
    QObject::connect(m_list, &Grid::MouseMove, m_list,
                     [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, const QPoint &at) { gridMouseMove(buttons, at); });
    QObject::connect(m_list, &Grid::MouseUp, m_list,
                     [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &at) { gridMouseUp(button, at); });
    if (m_window) {
        for (MenuItem *item : m_window->menus().array(kPACE))
            QObject::connect(item, &MenuItem::Click, m_list, [this](MenuItem *chosen) { mnuPACE_Click(chosen->index()); });
        // The rule is registered for this window type, and its second argument, the popup flag, is
        // ignored.
        m_window->editMenu().setPaneRule(wtPayeesAndCategories, [this](MenuModel &menus, bool) { buildEditMenu(menus); });
    }
}

void PACPane::pressDetails()
{
    // Double click and Enter go through the button, so a disabled Details command refuses them
    // too, and an error ends in the handler of cmdPAC_Click.
    if (m_commands[0]->isEnabled())
        m_commands[0]->click();
}

void PACPane::gridMouseMove(Qt::MouseButtons buttons, const QPoint &gridPoint)
{
    // Dragging with the left button held moves the selection along with the pointer.
    if (!(buttons & Qt::LeftButton))
        return;
    const int row = m_list->rowAtPoint(gridPoint);
    if (row < 0 || row >= m_list->Rows())
        return;
    // Many move events arrive within one row; leaving here spares a new selection and menu rebuild
    // for each of them.
    if (row == m_list->Row())
        return;
    try {
        // Over the heading the target is raised to the first data row: with one fixed row, row 0
        // becomes 1.
        SelectGridRow(sgrRowNumber, m_list, blnRegisterGridEventsOn, true, std::max(row, m_list->FixedRows()), 0, 0, 0);
        // Called directly, so that the commands follow the row even when the EnterCell handler is
        // switched off.
        UpdatePACCommands();
    } catch (const std::exception &error) {
        // A failure during a drag is only logged, while one on releasing the right button is
        // shown.
        qWarning("Payees and categories: %s", error.what());
    }
}

void PACPane::gridMouseUp(Qt::MouseButton button, const QPoint &gridPoint)
{
    if (button == Qt::LeftButton) {
        ShowGridCurrentRow(m_list);
        return;
    }
    if (button != Qt::RightButton)
        return;
    try {
        const int row = m_list->rowAtPoint(gridPoint);
        // The row under the pointer is selected before the menu is built, so the popup's commands
        // act on the row that was clicked. A right click outside the data rows keeps the current
        // selection.
        if (row >= m_list->FixedRows() && row < m_list->Rows()) {
            SelectGridRow(sgrRowNumber, m_list, blnRegisterGridEventsOn, true, row, 0, 0, 0);
            UpdatePACCommands();
        }
        if (!m_window)
            return;
        // The menu is rebuilt for use as a popup before it is shown, and line by line again as the
        // menu bar's Edit menu once show returns.
        rebuildEditMenu(true);
        // The function in force can only be had here by setting another: setting null hands it
        // back, and the next statement restores it before it is used.
        const frmMain::PopupMenu show = frmMain::setPopupMenu(nullptr);
        frmMain::setPopupMenu(show);
        show(m_window->mnuEdit(), m_list->viewport()->mapToGlobal(gridPoint));
        rebuildEditMenu(false);
    } catch (const std::exception &error) {
        showFillFailure(error);
    }
}

// ---- Commands ----

void PACPane::mnuPACE_Click(int Index)
{
    // Menu index and button index differ: 1 leads to button 0, 3 to 1, 4 to 2 and 5 to 3. Items 0
    // and 2 carry no command and fall to the default.
    switch (Index) {
    case 1: cmdPAC_Click(0); break;
    case 3: cmdPAC_Click(1); break;
    case 4: cmdPAC_Click(2); break;
    case 5: cmdPAC_Click(3); break;
    default: break;
    }
}

void PACPane::cmdPAC_Click(int Index)
{
    // Buttons, menu items, double click and Enter all arrive here, so this one catch covers the
    // four commands for each of those ways in.
    try {
        switch (Index) {
        case 0: details(); break;
        case 1: newRecord(); break;
        case 2: renameOrModify(); break;
        case 3: deleteRecord(); break;
        default: break;
        }
    } catch (const std::exception &error) {
        showFillFailure(error);
    }
}

void PACPane::details()
{
    if (!rowSelected() || !m_window)
        return;
    const qint32 n = m_list->RowData(m_list->Row());
    const qint32 kind = rowKind(m_list->Row());
    const Variant null = Variant::null();
    WindowSwitch &windows = m_window->windowSwitch();
    // The position of the number tells the details window what it is: first a category or
    // classification, second a subcategory or item, third a sub-item, with Null in the other
    // places. Numbers may coincide between kinds, so the position must follow the row kind. Kinds
    // 1 and 4 of the category list open nothing.
    switch (lngPayeesAndCategoriesType) {
    case 0:
        if (kind == 1)
            windows.GotoWindow(wtPayeeDetails, number(n), null, null, false);
        break;
    case 1:
        if (kind == 2 || kind == 5)
            windows.GotoWindow(wtCategoryDetails, number(n), null, null, false);
        else if (kind == 3 || kind == 6)
            windows.GotoWindow(wtCategoryDetails, null, number(n), null, false);
        break;
    case 2:
    case 3:
        if (kind == 1)
            windows.GotoWindow(wtClassificationDetails, number(n), null, null, false);
        else if (kind == 2)
            windows.GotoWindow(wtClassificationDetails, null, number(n), null, false);
        else if (kind == 3)
            windows.GotoWindow(wtClassificationDetails, null, null, number(n), false);
        break;
    default: break;
    }
}

void PACPane::newRecord()
{
    const qint32 type = lngPayeesAndCategoriesType;
    // New works without a selection too; number and kind are then 0 and each list falls back to
    // its topmost kind of new record.
    const bool selected = rowSelected();
    const qint32 n = selected ? m_list->RowData(m_list->Row()) : 0;
    const qint32 kind = selected ? rowKind(m_list->Row()) : 0;
    const auto open = [this](const char *name, const QVariantMap &inputs) {
        return ModalDialogs::show(QString::fromLatin1(name), inputs, m_window);
    };

    if (type == 0) {
        const DialogResult result = open("frmNewPayee", {{QStringLiteral("DefaultName"), QString()}});
        if (!cancelled(result))
            UpdatePACGrid(1, output(result, "PayeeNumber"), 1);
        return;
    }

    if (type == 1) {
        const auto newCategory = [&](qint32 lngDefaultType) {
            const DialogResult result = open("frmNewCategory", {{QStringLiteral("DefaultCategoryType"), lngDefaultType},
                                                                {QStringLiteral("DefaultName"), QString()}});
            if (cancelled(result))
                return;
            const qint32 category = output(result, "CategoryNumber");
            // The kind follows the type stored, whatever was proposed.
            UpdatePACGrid(1, category, categoryType(category) == 0 ? 2 : 5);
        };
        const auto newSubCategory = [&](qint32 lngDefaultCategory) {
            const DialogResult result =
                open("frmNewSubCategory", {{QStringLiteral("DefaultCategoryNumber"), lngDefaultCategory},
                                           {QStringLiteral("DefaultName"), QString()},
                                           {QStringLiteral("HasDefaultCategoryNumber"), true}});
            if (cancelled(result))
                return;
            // The row kind follows the parent the dialog returned, which need not be the proposed
            // one. A subcategory proposed under an income category but stored under an expense
            // category gets kind 6, not 3.
            const qint32 parent = output(result, "CategoryNumber");
            UpdatePACGrid(1, output(result, "SubCategoryNumber"), categoryType(parent) == 0 ? 3 : 6);
        };
        // The selected row decides what is proposed: kind 1 or no row an income category, kind 4
        // an expense category. On a category the user first chooses between a category of the same
        // type and a subcategory under it; on a subcategory the new one is proposed under the same
        // parent.
        if (!selected || kind == 1) {
            newCategory(0);
        } else if (kind == 4) {
            newCategory(1);
        } else if (kind == 2 || kind == 5) {
            const DialogResult choice = open("frmNewCategoryOrSubCategory", {{QStringLiteral("DefaultNewCategory"), true}});
            if (cancelled(choice))
                return;
            if (choice.value(QStringLiteral("NewCategory")).toBool())
                newCategory(kind == 2 ? 0 : 1);
            else
                newSubCategory(n);
        } else if (kind == 3 || kind == 6) {
            // The row carries only the subcategory's own number, so its parent is looked up in the
            // file.
            db::ForwardReader row(*gdbQdf, QStringLiteral("SELECT CategoryNumber FROM SubCategory WHERE SubCategoryNumber=%1")
                                               .arg(n));
            const qint32 parent = row.Next() ? static_cast<qint32>(row.Integer(0)) : 0;
            // The reader would otherwise stay open until the end of this block, that is, during
            // the whole dialog and the grid update.
            row.Close();
            newSubCategory(parent);
        }
        return;
    }

    if (type != 2 && type != 3)
        return;
    // Lists 2 and 3 become classification types 0 and 1.
    const qint32 classificationType = type - 2;
    const auto newItem = [&] {
        const DialogResult result = open("frmNewClassificationItem", {{QStringLiteral("ClassificationType"), classificationType},
                                                                      {QStringLiteral("DefaultName"), QString()}});
        if (!cancelled(result))
            UpdatePACGrid(1, output(result, "ClassificationItemNumber"), 2);
    };
    const auto newSubItem = [&](qint32 lngDefaultItem) {
        const DialogResult result =
            open("frmNewClassificationSubItem", {{QStringLiteral("ClassificationType"), classificationType},
                                                 {QStringLiteral("DefaultClassificationItemNumber"), lngDefaultItem},
                                                 {QStringLiteral("DefaultName"), QString()},
                                                 {QStringLiteral("HasDefaultClassificationItemNumber"), true}});
        if (!cancelled(result))
            UpdatePACGrid(1, output(result, "ClassificationSubItemNumber"), 3);
    };
    // A new classification is not offered here: on the classification's own row, as without a
    // selection, New creates an item.
    if (!selected || kind == 1) {
        newItem();
    } else if (kind == 2) {
        const DialogResult choice =
            open("frmNewClassificationItemOrSubItem", {{QStringLiteral("DefaultNewClassificationItem"), true}});
        if (cancelled(choice))
            return;
        if (choice.value(QStringLiteral("NewClassificationItem")).toBool())
            newItem();
        else
            newSubItem(n);
    } else if (kind == 3) {
        // As with subcategories, the parent item is read from the file and the reader closed
        // before the dialog opens.
        db::ForwardReader row(*gdbQdf, QStringLiteral("SELECT ClassificationItemNumber FROM ClassificationSubItem "
                                                      "WHERE ClassificationSubItemNumber=%1").arg(n));
        const qint32 parent = row.Next() ? static_cast<qint32>(row.Integer(0)) : 0;
        row.Close();
        newSubItem(parent);
    }
}

void PACPane::renameOrModify()
{
    if (!rowSelected())
        return;
    const qint32 n = m_list->RowData(m_list->Row());
    const qint32 kind = rowKind(m_list->Row());
    // Both names stay null for a row that has nothing to rename, such as kinds 1 and 4 of the
    // category list, and the method then ends before any dialog.
    const char *dialog = nullptr;
    const char *input = nullptr;
    switch (lngPayeesAndCategoriesType) {
    case 0:
        if (kind == 1) {
            dialog = "frmModifyPayee";
            input = "PayeeNumber";
        }
        break;
    case 1:
        if (kind == 2 || kind == 5) {
            dialog = "frmModifyCategory";
            input = "CategoryNumber";
        } else if (kind == 3 || kind == 6) {
            dialog = "frmModifySubCategory";
            input = "SubCategoryNumber";
        }
        break;
    case 2:
    case 3:
        if (kind == 1) {
            dialog = "frmModifyClassification";
            input = "ClassificationNumber";
        } else if (kind == 2) {
            dialog = "frmModifyClassificationItem";
            input = "ClassificationItemNumber";
        } else if (kind == 3) {
            dialog = "frmModifyClassificationSubItem";
            input = "ClassificationSubItemNumber";
        }
        break;
    default: break;
    }
    if (!dialog)
        return;
    // The dialog gets the record number under the input name that belongs to the row's kind.
    const DialogResult result =
        ModalDialogs::show(QString::fromLatin1(dialog), {{QString::fromLatin1(input), n}}, m_window);
    if (cancelled(result))
        return;
    // The classification's name is its tab's caption.
    if (lngPayeesAndCategoriesType >= 2 && kind == 1)
        SetPACTypeCaptions();
    // Mode 2 expects a grid row, not the record number n.
    UpdatePACGrid(2, m_list->Row(), 0);
}

namespace {

// The first two texts are joined into the question; the third is shown when the delete fails.
struct DeleteTexts {
    const char *first;
    const char *second;
    const char *failure;
};

}  // namespace

void PACPane::deleteRecord()
{
    if (!rowSelected())
        return;
    // Row, number, kind and list type are read once, before the question is asked, so the
    // question, the delete and the grid update all concern the same record.
    const int row = m_list->Row();
    const qint32 n = m_list->RowData(row);
    const qint32 kind = rowKind(row);
    const qint32 type = lngPayeesAndCategoriesType;

    // The order of these values is tied to the order of the texts below, with None as 0 in front.
    // A new kind must be added at the same place in both.
    enum class What { None, Payee, Category, SubCategory, Classification, Item, SubItem } what = What::None;
    if (type == 0 && kind == 1)
        what = What::Payee;
    else if (type == 1 && (kind == 2 || kind == 5))
        what = What::Category;
    else if (type == 1 && (kind == 3 || kind == 6))
        what = What::SubCategory;
    else if ((type == 2 || type == 3) && kind == 1)
        what = What::Classification;
    else if ((type == 2 || type == 3) && kind == 2)
        what = What::Item;
    else if ((type == 2 || type == 3) && kind == 3)
        what = What::SubItem;
    // This must come before the texts are indexed, since None would give the index -1.
    if (what == What::None)
        return;

    static const DeleteTexts texts[] = {
        {"If you delete the payee, it cannot be restored, ",
         "and it is cleared from every transaction.",
         "Cannot delete the payee. Please contact us."},
        {"If you delete the category, its subcategories are deleted too, none of them can be restored, ",
         "and they are cleared from every transaction.",
         "Cannot delete the category. Please contact us."},
        {"If you delete the subcategory, it cannot be restored, ",
         "and it is cleared from every transaction.",
         "Cannot delete the subcategory. Please contact us."},
        {"If you delete the classification, its items and sub-items are deleted too, none of them can be restored, ",
         "and they are cleared from every transaction.",
         "Cannot delete the classification. Please contact us."},
        {"If you delete the classification item, its sub-items are deleted too, none of them can be restored, ",
         "and they are cleared from every transaction.",
         "Cannot delete the classification item. Please contact us."},
        {"If you delete the classification sub-item, it cannot be restored, ",
         "and it is cleared from every transaction.",
         "Cannot delete the classification sub-item. Please contact us."},
    };
    // Category is 2, so it takes texts[1], the second entry.
    const DeleteTexts &text = texts[static_cast<int>(what) - 1];
    const QString question = QString::fromLatin1(text.first) + QString::fromLatin1(text.second) +
                             QStringLiteral("\r\n\r\nDo you really want to delete it?");
    if (!MessageBox::askToDelete(question, strAppTitle))
        return;

    // Only a table call that returns true sets this; a refusal by return value and one by
    // exception both reach the same message below.
    bool done = false;
    QString failure = QString::fromLatin1(text.failure);
    {
        // The inner block ends the busy cursor's life before a failure message is shown or the
        // grid is updated.
        BusyCursor busy;
        try {
            Variant record = number(n);
            clsQdf &qdf = Qdf();
            db::Database *database = gdbQdf.get();
            switch (what) {
            case What::Payee: done = qdf.ModifyPayeeTableRecord(qdfMTRTDel, database, grecPayee.get(), &record); break;
            case What::Category:
                done = qdf.ModifyCategoryTableRecord(qdfMTRTDel, database, grecCategory.get(), &record, 255, 255);
                break;
            case What::SubCategory:
                done = qdf.ModifySubCategoryTableRecord(qdfMTRTDel, database, grecSubCategory.get(), &record);
                break;
            case What::Classification:
                done = qdf.ModifyClassificationTableRecord(qdfMTRTDel, database, grecClassification.get(), &record);
                break;
            case What::Item:
                done = qdf.ModifyClassificationItemTableRecord(qdfMTRTDel, database, grecClassificationItem.get(), &record);
                break;
            case What::SubItem:
                done = qdf.ModifyClassificationSubItemTableRecord(qdfMTRTDel, database, grecClassificationSubItem.get(),
                                                                  &record);
                break;
            case What::None: break;
            }
        } catch (const std::exception &error) {
            qWarning("Payees and categories: delete refused: %s", error.what());
            done = false;
            // The general text for this kind of record is passed on together with the error, and
            // the result replaces it in the message. A plain false keeps the general text.
            failure = WriteFailureText(failure, error);
        }
    }
    if (!done) {
        MessageBox::ask(failure, Msg::OkOnly, Msg::Critical, strAppTitle);
        return;
    }
    // A deleted classification takes its whole list with it, so no single row is updated. The
    // captions are renewed, then list 2 is requested if a classification is left, otherwise list
    // 0, the payees.
    if (what == What::Classification) {
        SetPACTypeCaptions();
        ShowPACType(classificationCount() > 0 ? 2 : 0, 1);
        return;
    }
    // Mode 4 takes the grid row noted before the delete. The record is already gone from the file
    // at this point, but its row is still in the grid.
    UpdatePACGrid(4, row, 0);
}
