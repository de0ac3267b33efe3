// BudgetView: the pane's grid, buttons and menus, and the wiring of its controls.
#include "budget/budgetview.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/budgetpane.h"

#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/grid.h"
#include "ui/picklist.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

BudgetView::BudgetView(BudgetPane &pane, Services services, QObject *parent)
    : QObject(parent), m_pane(pane), m_services(std::move(services))
{
    Grid *g = grid();
    // The pane and this object go at different times (the main window drops its panes before
    // their boxes): the pane's routines check that this object is still there.
    const QPointer<BudgetView> self(this);
    m_pane.refillGrid = [self] {
        if (self)
            self->FillBudgetGrid(lngBudgetViewType, lngBudgetViewRangeType);
    };
    m_pane.refitGrid = [self] {
        if (self)
            self->fitColumnWidths();
    };
    m_pane.showRoutine = [self] {
        if (self)
            self->RefreshBudgetView();
    };
    m_pane.leaveRoutine = [self] { return self ? self->CommitBudgetEntry() : true; };

    m_commit = new FieldCommitController(this);
    m_commit->setDestinationRule([this](QWidget *, QWidget *newFocus) { return isDestination(newFocus); });
    for (int i = 0; i <= 12; ++i)
        m_commit->addField(m_pane.txtBUD(i), [this, i](QWidget *) { return txtBUD_LostFocus(i); });

    connect(m_pane.cmdBUD(0), &QPushButton::clicked, this, [this] { cmdAutoBudget(); });
    connect(m_pane.cmdBUD(1), &QPushButton::clicked, this, [this] { cmdBUD_Click(1); });
    connect(m_pane.cmdBUD(2), &QPushButton::clicked, this, [this] { cmdBUD_Click(2); });
    connect(g, &Grid::EnterCell, this, [this] { msgBUD_EnterCell(); });
    connect(g, &Grid::DblClick, this, [this] { msgBUD_DblClick(); });
    connect(g, &Grid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &point) { msgBUD_MouseDown(button, point); });
    connect(g, &Grid::MouseMove, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, const QPoint &point) { msgBUD_MouseMove(buttons, point); });
    connect(g, &Grid::MouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &point) { msgBUD_MouseUp(button, point); });
    for (int i = 0; i < 3; ++i)
        connect(m_pane.mnuBudgetViewType(i), &QAction::triggered, this, [this, i] { mnuBudgetViewType_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(m_pane.mnuBudgetViewRangeType(i), &QAction::triggered, this,
                [this, i] { mnuBudgetViewRangeType_Click(i); });
}

BudgetView::~BudgetView() = default;

void BudgetView::cmdAutoBudget()
{
    if (gdbQdf && m_services.autoBudget && m_services.autoBudget())
        RefreshBudgetView();
}

void BudgetView::msgBUD_DblClick()
{
    if (!m_pane.txtBUD(1)->isEnabled())
        return;
    const int col = grid()->Col();
    if (col >= 1 && col <= 12)
        SetFocusAndSelect(m_pane.txtBUD(col));
}

void BudgetView::msgBUD_EnterCell()
{
    // While a month box is pending the panel keeps its row, so the amount goes to that row.
    if (m_filling > 0 || !blnRegisterGridEventsOn || monthPending())
        return;
    ShowCurrentBudgetRow();
}

void BudgetView::msgBUD_MouseMove(Qt::MouseButtons buttons, const QPoint &)
{
    if (!(buttons & Qt::LeftButton))
        return;
    Grid *g = grid();
    const int row = g->MouseRow();
    const int col = g->MouseCol();
    if (row < 0 || row > g->Rows() - 1 || col < 0 || col > g->Cols() - 2)
        return;
    if (g->Rows() <= g->FixedRows())
        return;
    g->setRow(std::max(row, g->FixedRows()));
    g->setCol(std::max(col, g->FixedCols()));
    if (!monthPending())
        ShowCurrentBudgetRow();
}

void BudgetView::msgBUD_MouseDown(Qt::MouseButton button, const QPoint &)
{
    // The grid does not move its current cell for a press on the names: the row is the budget's
    // to choose, so that the panel, and "Set", never keep a row other than the one clicked. The
    // cell then follows the mouse as a drag does.
    if (button != Qt::LeftButton)
        return;
    Grid *g = grid();
    const int row = g->MouseRow();
    const int col = g->MouseCol();
    if (row < g->FixedRows() || row > g->Rows() - 1 || col < 0 || col >= g->FixedCols())
        return;
    g->setRow(row);
    g->setCol(std::max(col, g->FixedCols()));
}

void BudgetView::msgBUD_MouseUp(Qt::MouseButton button, const QPoint &gridPoint)
{
    if (button != Qt::RightButton)
        return;
    Grid *g = grid();
    const int row = g->MouseRow();
    const int col = g->MouseCol();
    if (row < g->FixedRows() || row > g->Rows() - 1 || col < g->FixedCols() || col > g->Cols() - 1)
        return;
    g->setRow(row);
    g->setCol(col);
    if (!monthPending())
        ShowCurrentBudgetRow();
    const qint32 code = rowCode(g->Row());
    if (code == bvrIncomeTitle || code == bvrExpenseTitle)
        return;
    if (!m_services.updateEditMenu || !m_services.editMenu || !m_services.popupMenu)
        return;
    m_services.updateEditMenu(true);
    m_services.popupMenu(m_services.editMenu(), g->mapToGlobal(gridPoint));
    m_services.updateEditMenu(false);
}

void BudgetView::mnuBUDE_Click(int Index)
{
    if (Index >= 1 && Index <= 12)
        SetFocusAndSelect(m_pane.txtBUD(Index));
}

void BudgetView::mnuBudgetViewType_Click(int Index)
{
    // Qt checks a checkable item by itself: the group's state is the pane's to set.
    if (Index == lngBudgetViewType) {
        m_pane.mnuBudgetViewType(Index)->setChecked(true);
        return;
    }
    m_pane.SetBudgetViewType(Index, 0);
}

void BudgetView::mnuBudgetViewRangeType_Click(int Index)
{
    if (Index == lngBudgetViewRangeType) {
        m_pane.mnuBudgetViewRangeType(Index)->setChecked(true);
        return;
    }
    m_pane.SetBudgetViewRangeType(Index, 0);
}
