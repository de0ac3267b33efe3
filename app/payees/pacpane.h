// PACPane: the payees and categories pane (window 6) at work. It shows one of four lists in the
// grid msgPAC(1) under the heading grid msgPAC(0): the payees, the categories with their
// subcategories, or the entries of the first or second classification; four tabs choose the
// list, the view button drops the list's view menu, and Details, New, Rename/Modify and Delete
// (the buttons cmdPAC and the Edit menu's mnuPACE) act on the selected row.
//
// A row is the pair (record number in RowData, row kind in the hidden last column): a category
// and a subcategory may carry the same number. Each list remembers its pair in the globals
// (lngCurrPayeeNumber/RowType, lngCurrCategoryNumber/ViewRowType, lngPACClassification1/2...),
// which the detail panes set too, so a fill selects the record a detail pane showed last.
//
// A list is filled anew whenever it is shown or its view changes; after the pane's own commands
// it is updated in place (UpdatePACGrid), and the update leaves the grid exactly as a fresh fill
// of the same file would. When an update fails midway the list is filled anew instead, so that
// the grid never shows a half-made change.
//
// Every handler catches the engine's errors and shows them; none leaves a Qt event.
#pragma once

#include "views/listpanes.h"

#include <QPointer>
#include <array>
#include <exception>
#include <functional>
#include <memory>

class frmMain;
class Grid;
class MenuModel;
class QLabel;
class QMenu;
class QPushButton;
class PACRecords;
struct PACCommandState;
struct PaneLayoutBlock;

class PACPane : public PayeesAndCategoriesPane {
public:
    // The pane on window's box picWindow(6); its view menus are registered in window's menus.
    PACPane(QWidget *box, frmMain *window);
    ~PACPane() override;

    void show(const WindowParameters &para) override;
    QWidget *defaultFocusControl() const override;
    const PaneLayoutBlock *layoutBlock() const override;

    // The load's set-up: the stored list and view types, the view menus' checks, the Edit menu
    // rule and the events.
    void SetUp();

    // ---- Controls ----
    Grid *msgPAC(int index) const { return index == 0 ? m_header : m_list; }
    QPushButton *cmdPAC(int index) const { return m_commands.at(static_cast<size_t>(index)); }
    QLabel *lblPAC(int index) const { return m_panels.at(static_cast<size_t>(index)); }
    QWidget *shpPAC(int index) const { return m_shapes.at(static_cast<size_t>(index)); }
    // mnuPayeeView, mnuCategoryView and mnuClassificationView, by view menu 0 to 2.
    QMenu *viewMenu(int menu) const { return m_viewMenus.at(static_cast<size_t>(menu)); }

    // ---- List type and view types ----
    void ShowPayeesAndCategories();
    // False, changing nothing, when a file is open and the list's classification is missing.
    bool ShowPACType(qint32 lngType, qint32 lngFill);
    void SetPayeeViewType(qint32 lngType, qint32 lngFill);
    void SetCategoryViewType(qint32 lngType, qint32 lngFill);
    void SetClassificationViewType(qint32 lngType, qint32 lngFill);
    void SetPACTypeCaptions();

    // ---- Filling ----
    void FillPACPayees(qint32 lngViewType);
    void FillPACCategories(qint32 lngViewType);
    void FillPACClassifications(qint32 lngSlot, qint32 lngViewType);
    // Fits the name column to the grid's visible width; rewrites the names when asked or when
    // that width changed.
    void ArrangePACColumns(qint32 lngListType, bool blnRewriteNames);

    // ---- Updates after the pane's own commands ----
    // Mode 1 a new record (lngValue its number, lngRowKind its kind), 2 the row lngValue
    // changed, 4 the row lngValue deleted; other modes change nothing.
    void UpdatePACGrid(qint32 lngMode, qint32 lngValue, qint32 lngRowKind);

    // ---- Current record and commands ----
    void UpdatePACCommands();
    void cmdPAC_Click(int Index);
    void mnuPACE_Click(int Index);

    // ---- Events of the tabs, the view button and the view menus ----
    void plcPACPayeesAndCategoriesType_MouseDown(int Index, short Button);
    void plcPAC_MouseDown(short Button);
    // menu 0 payees, 1 categories, 2 classifications; Index the item chosen.
    void mnuViewType_Click(int menu, int Index);

    // The grid's sort: the compare rule over keys read once.
    void SortPACGrid();

    // The pane's layout in twips (tests compare these).
    static constexpr double kTabWidth = 1995;
    static constexpr double kButtonHeight = 315;
    static constexpr double kCommandWidth = 1335;
    static constexpr double kCommandBarHeight = 675;

    // The view type of a list type's view menu (-1 outside 0 to 3).
    static qint32 viewTypeOf(qint32 lngListType);

private:
    void createControls(QWidget *box);
    void createViewMenus();
    void connectEvents();
    void connectGridAndCommands();
    void layOut(double W, double H);

    void setUpColumns(qint32 lngListType, qint32 lngViewType);
    void fillList(qint32 lngListType, qint32 lngViewType, const std::function<void()> &addRows, int lngFirstRowType0);
    void showFillFailure(const std::exception &error);
    void refill();
    void updateGrid(qint32 lngMode, qint32 lngValue, qint32 lngRowKind);
    void syncCategoryTitles(const PACRecords &records);
    void sortList(qint32 lngListType);
    void refreshNames(qint32 lngListType);
    void UpdatePACButtons();
    PACCommandState commandState() const;
    void buildEditMenu(MenuModel &menus);
    void rebuildEditMenu(bool blnPopup = false);
    bool rowSelected() const;
    qint32 rowKind(int row) const;
    bool categoryReserved(qint32 lngCategoryNumber) const;
    void rememberedPair(qint32 &lngNumber, qint32 &lngRowType) const;
    void setRememberedPair(qint32 lngNumber, qint32 lngRowType);
    qint32 classificationCount() const;

    void details();
    void newRecord();
    void renameOrModify();
    void deleteRecord();
    void gridMouseMove(Qt::MouseButtons buttons, const QPoint &gridPoint);
    void gridMouseUp(Qt::MouseButton button, const QPoint &gridPoint);
    void pressDetails();

    frmMain *m_window = nullptr;
    PaneControls m_ownControls;
    Grid *m_header = nullptr;
    Grid *m_list = nullptr;
    std::array<QPushButton *, 4> m_commands{};
    std::array<QLabel *, 2> m_panels{};
    std::array<QWidget *, 6> m_shapes{};
    std::array<QMenu *, 3> m_viewMenus{};
    mutable std::shared_ptr<PaneLayoutBlock> m_layoutBlock;
    double m_nameWidth = -1;  // the name column's width at the last arrangement
};
