// DetailCommands: the commands of the detail panes that list transactions (investment 10, payee
// 11, category 12, classification 13): their part of the Edit menu, which is also the grids'
// right-click menu; the Click of the pane's item array (Edit, go-to, Move to, and on the category
// and classification panes open, rename and delete of the selected sub-entry); Mark As; and what
// the mouse and the keys do on the pane's grids.
//
// One implementation serves the four panes. What differs is one row of a table
// (DetailCommandPane): the menu array and its item numbers, the grids, where the number of the
// transaction acted on comes from (row data or a hidden column), which side a command looks at
// (the own side, or the fund test on the own account), and the routines that bring the grids up
// to date. A pane that lists transactions gets everything by making its row.
//
// Edit chosen in a right-click menu waits until the menu has closed (the main window's
// blnPopupMenuActive and objPopupChosenItem); every other command runs at once.
//
// Mark As and the menu's check marks read the same record as the command writes: the transaction
// acted on, with its side. On a split-line row of the category and classification panes that is
// the split transaction, not the line.
#pragma once

#include "shell/editmenu.h"
#include "shell/gotoitem.h"
#include "variant/variant.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class ChartControl;
class Grid;
class MenuItem;
class MenuModel;
class QMenu;
class QWidget;

// One go-to item of a transaction row: its item, kind and the field of TransactionRecord that
// names its record.
struct DetailGotoItem {
    int item = 0;
    GotoKind kind = GotoKind::Payee;
    QString field;
    // The pane's own kind left out: true when the item must not show for this number.
    std::function<bool(qint32 lngNumber)> leaveOut;
};

// The sub-entry grid of the category and classification panes and its commands.
struct DetailSubEntryCommands {
    Grid *grid = nullptr;
    int openItem = 1, renameItem = 3, deleteItem = 4;
    int openSlot = 2;                       // window parameter that takes the number (2 or 3)
    QString renameDialog, renameKey;        // "frmModifySubCategory", "SubCategoryNumber"
    QString what;                           // "subcategory", "classification sub-item"
    std::function<void(qint32 lngNumber)> erase;               // the engine's delete; raises
    std::function<void(qint32 lngModifyType, qint32 lngRow)> update;   // UpdateSubCategoriesGrid …
};

// A row of the table of panes.
struct DetailCommandPane {
    qint32 window = 0;
    QString array;                          // "mnuPDE"
    QWidget *paneBox = nullptr;             // picWindow(window)
    Grid *grid = nullptr;                   // the transaction grid
    int editItem = 1;
    int moveItem = 15;
    int editColumn = -1;                    // hidden column with the number Edit uses; -1 row data
    int actColumn = -1;                     // the same for Move to and Mark As
    bool blnOwnSide = false;                // the own side always views (pane 10); else the fund test
    // The transaction part of the menu: the leading separator, the account item pair (the second
    // follows the first), the other go-to items in build order and the last item.
    int leadSeparator = 0;
    int accountItem = 3;
    std::vector<DetailGotoItem> gotos;
    int markAsItem = 13;
    int lastItem = 15;
    // UpdatePayeeDetailsTransaction …: a modify type and the grid row.
    std::function<void(qint32 lngModifyType, int lngRow)> update;
    // Sub-entries (category and classification panes); grid null elsewhere.
    DetailSubEntryCommands sub;
};

// The rows of panes 11, 12 and 13 for the grids given (the category and classification rows'
// refreshers are set by the caller); and pane 10's row on its grid msgAID(1).
DetailCommandPane PayeeDetailsCommandPane(QWidget *paneBox, Grid *grid);
DetailCommandPane CategoryDetailsCommandPane(QWidget *paneBox, Grid *grid, Grid *subGrid);
DetailCommandPane ClassificationDetailsCommandPane(QWidget *paneBox, Grid *grid, Grid *subGrid);
DetailCommandPane InvestmentDetailsCommandPane(QWidget *paneBox, Grid *grid);

// What the main window lends the commands; an empty hook does nothing.
struct DetailCommandServices {
    MenuModel *menus = nullptr;
    // UpdateEditMenu for the pane shown: the popup form (true) or the menu bar's.
    std::function<void(bool blnPopup)> updateEditMenu;
    std::function<QMenu *()> editMenu;
    // Shows a menu at a global position, returning when it has closed.
    std::function<void(QMenu *menu, const QPoint &globalPos)> popupMenu;
    // GotoWindow(window, p1, p2, p3, not Back).
    std::function<void(qint32, const Variant &, const Variant &, const Variant &)> gotoWindow;
    // The main window's popup pair (blnPopupMenuActive, objPopupChosenItem).
    bool *popupActive = nullptr;
    MenuItem **popupChosen = nullptr;
    QWidget *owner = nullptr;               // owner of the dialogs
};

// The transaction a detail pane shows a row of, as Mark As and the menu see it.
struct DetailTransactionSide {
    qint32 record = 0;
    qint32 flagType = 0;        // the stored byte less the price-bookkeeping marker
    qint32 recordType = 0;
    bool blnOwnSide = true;     // the own side (AccountNumber) views
    qint32 viewingFlag() const { return blnOwnSide ? flagType % 16 : flagType / 16; }
};
// Reads record and its account (the fund test unless blnOwnSide); raises when either is missing.
DetailTransactionSide ReadDetailTransactionSide(qint32 lngRecord, bool blnOwnSide);

class DetailCommands : public QObject {
public:
    DetailCommands(DetailCommandPane pane, DetailCommandServices services, QObject *parent = nullptr);

    const DetailCommandPane &pane() const { return m_pane; }

    // The pane's rule of the Edit menu (for EditMenuBuilder::setPaneRule).
    EditMenuBuilder::PaneRule menuRule();
    void BuildMenu(bool blnPopup);

    // ---- Clicks ----
    void menu_Click(int index);
    void markAsFlag_Click(int index);
    void markAsVoid_Click();

    // ---- The grids ----
    void grid_DblClick(Grid *grid);
    void grid_KeyPress(Grid *grid, int keyCode);
    void grid_GotFocus(Grid *grid);
    void grid_LostFocus(Grid *grid);
    void grid_MouseMove(Grid *grid, Qt::MouseButtons buttons);
    void grid_MouseUp(Grid *grid, Qt::MouseButton button, const QPoint &gridPoint);

    // The number of the transaction of the grid's current row from column (-1: row data); 0 when
    // no data row is current.
    qint32 transactionNumber(int column) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectItems();
    void connectGrid(Grid *grid);
    void buildTransactionBranch(bool blnPaste);
    void buildSubBranch(bool blnPaste);
    void edit();
    void moveTo();
    void gotoItem(int index);
    void openSubEntry();
    void renameSubEntry();
    void deleteSubEntry();
    void update(qint32 lngModifyType);
    qint32 subEntryNumber() const;
    bool popupShowing() const { return m_services.popupActive && *m_services.popupActive; }
    MenuItem *item(int index) const;
    QString flagArray() const;
    QString voidItem() const;
    void refreshEditMenu() const;

    DetailCommandPane m_pane;
    DetailCommandServices m_services;
};

// The right-click on a detail pane's chart (attribute 25 to 30): the chart view menu of the
// reserved definition, at the mouse. Left and middle clicks, and an attribute the file holds no
// definition of, show nothing. lngAttr is read when the click comes (the account details chart
// changes with the account).
void DetailChart_MouseUp(qint32 lngAttr, ChartControl *chart, Qt::MouseButton button, const QPoint &chartPoint);
// Has a right-click anywhere on chart run DetailChart_MouseUp with the attribute attr() gives.
void FollowDetailChartMouseUp(ChartControl *chart, std::function<qint32()> attr);
