// RegisterCommandMenu: the register's commands in the Edit menu and the pane's right-click menu
// (mnuARE). Each item runs one command on the transaction of the selected grid row, or on the
// transaction open in the edit area: OK and Cancel of the pending edit, Edit, Split, the go-to
// items, Add to Payment Calendar, Move to, Del and New Transaction. Which items show, and the
// record numbers kept in the go-to items' Tags, are the Edit menu rule's business; Mark As
// (item 17) has a class of its own.
//
// Split of a saved transaction works on the file's temporary split lines: the transaction's lines
// are copied in, the split editor changes them, and on OK the transaction is rewritten as a split
// parent and the lines attached to it, both in one database transaction, so a failure leaves the
// transaction as it was. The temporary lines are removed afterwards in every case.
//
// Every command is a whole user action: it returns when its dialogs have closed and the grid is
// up to date. Engine errors are caught here and shown; none leaves a Click.
#pragma once

#include "variant/variant.h"

#include <QObject>
#include <functional>

class MenuModel;
class RegisterPane;
class TransactionEditArea;
class QWidget;

class RegisterCommandMenu : public QObject {
public:
    // Item numbers of mnuARE that carry a command.
    enum Item : int {
        itemOK = 1,
        itemCancel = 2,
        itemEdit = 4,
        itemSplit = 5,
        itemAccountRegister = 7,
        itemInvestmentDetails = 8,
        itemPayeeDetails = 9,
        itemCategoryDetails = 10,
        itemSubCategoryDetails = 11,
        itemClassification1Item = 12,
        itemClassification1SubItem = 13,
        itemClassification2Item = 14,
        itemClassification2SubItem = 15,
        itemAddToPaymentCalendar = 19,
        itemMoveTo = 20,
        itemDel = 22,
        itemNewTransaction = 23,
    };

    // The object lives as a child of owner, the main window, which also owns the dialogs.
    // editArea gives the register's edit area, or null while it is not made.
    RegisterCommandMenu(MenuModel &menus, RegisterPane &pane, std::function<TransactionEditArea *()> editArea,
                        QWidget *owner);

    // The main window's window switch: GotoWindow(window, para1, para2, para3, blnBack).
    std::function<void(qint32, const Variant &, const Variant &, const Variant &, bool)> gotoWindow;

    // Connects the Clicks of mnuARE.
    void connectItems();

    // The Click of mnuARE(index); an index without a command does nothing.
    void mnuARE_Click(int index);

private:
    TransactionEditArea *area() const;
    qint32 selectedTransaction() const;
    void gotoItem(int index);
    void splitSavedTransaction();
    void splitPendingEdit();
    void refillEditLists();
    void addToPaymentCalendar();
    void moveTo();
    void deleteTransaction();
    void newTransaction();
    void cancelPendingEdit();
    // Rewrites the row of the selected transaction after a write; on failure the register is
    // read again rather than left showing the old state.
    void updateSelectedRow(qint32 lngModifyType);

    MenuModel &m_menus;
    RegisterPane &m_pane;
    std::function<TransactionEditArea *()> m_editArea;
    QWidget *m_owner;
};
