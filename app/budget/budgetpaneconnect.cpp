/*
 * Attaches the budget pane's behaviour to the main window. The window's menus, focus handling and
 * AutoBudget dialog are wrapped in callbacks and handed to a new BudgetView, so the view itself
 * needs no knowledge of the window. Edit menu clicks and presses of the view button are then
 * routed through connections tied to that view, which end when it is destroyed. The menu rule and
 * the callbacks hold references to the window and the pane, so both must outlive them.
 */
#include "budget/budgetpaneconnect.h"

#include "budget/budgetview.h"
#include "budget/frmautobudget.h"
#include "shell/focusmemory.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "views/budgetpane.h"

#include "plcommandbutton.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"

#include <QEvent>

namespace {

const QString kBUDE = QStringLiteral("mnuBUDE");

}  // namespace

// Items are only ever made visible here: a title row or an invalid row leaves the menu as it was
// found, so hiding must happen before this rule runs.
void UpdateBudgetEditMenu(MenuModel &menus, const BudgetPane &pane)
{
    const Grid *g = pane.msgBUD(0);
    const int row = g->Row();
    if (row < g->FixedRows() || row > g->Rows() - 1)
        return;
    const qint32 code = g->TextMatrix(row, g->Cols() - 1).toInt();
    if (code == bvrIncomeTitle || code == bvrExpenseTitle)
        return;
    // Item 0 follows the visibility of item 3 of mnuWDE, which therefore has to be settled first.
    MenuItem *paste = menus.item(QStringLiteral("mnuWDE"), 3);
    if (paste && paste->Visible())
        menus.item(kBUDE, 0)->setVisible(true);
    for (int i = 1; i <= 12; ++i)
        menus.item(kBUDE, i)->setVisible(true);
}

EditMenuBuilder::PaneRule BudgetMenuRule(const BudgetPane &pane)
{
    return [&pane](MenuModel &menus, bool) { UpdateBudgetEditMenu(menus, pane); };
}

BudgetView *ConnectBudgetPane(frmMain &window, BudgetPane &pane)
{
    BudgetView::Services services;
    services.updateEditMenu = [&window](bool blnPopup) {
        window.editMenu().UpdateEditMenu(window.windowSwitch().lngCurrWindow(), blnPopup);
    };
    services.editMenu = [&window] { return window.mnuEdit(); };
    services.popupMenu = [](QMenu *menu, const QPoint &at) {
        // setPopupMenu hands back the function it replaces, so the current one is read by swapping
        // in null and is put back before use.
        const frmMain::PopupMenu show = frmMain::setPopupMenu(nullptr);
        frmMain::setPopupMenu(show);
        show(menu, at);
    };
    services.restoreWindowFocus = [&window] { window.windowSwitch().RestoreWindowFocus(); };
    services.autoBudget = [&window] { return frmAutoBudget::run(&window); };
    // It goes with the pane's controls, before the pane itself.
    auto *view = new BudgetView(pane, std::move(services), pane.msgBUD(0));

    window.editMenu().setPaneRule(wtBudget, BudgetMenuRule(pane));
    for (MenuItem *item : window.menus().array(kBUDE))
        QObject::connect(item, &MenuItem::Click, view, [view](MenuItem *chosen) { view->mnuBUDE_Click(chosen->index()); });

    PLCommandButton *button = pane.plcBUD(0);
    QMenu *menu = pane.mnuBudgetView();
    const auto drop = [&window, button, menu] {
        // The press that closed the menu does not open it again.
        if (window.DropDownGuardTakesPress(button, menu))
            return;
        window.DropDownMenu(button, menu);
        window.windowSwitch().RestoreWindowFocus();
    };
    QObject::connect(button, &PLCommandButton::MouseDown, view, [drop](short mouse, short, float, float) {
        if (mouse & 1)
            drop();
    });
    QObject::connect(button, &PLCommandButton::AccessKeyPress, view, [drop](short) { drop(); });
    FocusMemory::HandFocusBack(button, view, [&window] { window.windowSwitch().RestoreWindowFocus(); });
    return view;
}
