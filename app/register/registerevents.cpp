// RegisterPaneEvents: the register pane's grid, side buttons, activity buttons and right-clicks.
#include "register/registerevents.h"

#include "register/editarea.h"
#include "shell/focusmemory.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/pane.h"
#include "views/registerpane.h"

#include "clsqdf.h"
#include "plcmdbtnconstants.h"
#include "plcommandbutton.h"
#include "qdfenums.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "variant/cwlerror.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <exception>

namespace {

constexpr int kSideButtonCount = 6;   // cmdAR(0) to cmdAR(5)
constexpr short kLeftButton = 1;

void reportFailure(const QString &description)
{
    MessageBox::ask(QStringLiteral("The register could not carry out this action.\n\n") + description +
                        QStringLiteral("\n\nPlease contact us."),
                    Msg::OkOnly, Msg::Critical, strAppTitle);
}

}  // namespace

template <class Work>
void RegisterPaneEvents::guarded(Work &&work)
{
    try {
        work();
    } catch (const CwlError &error) {
        reportFailure(QStringLiteral("Error %1: %2").arg(error.number()).arg(error.description()));
    } catch (const std::exception &error) {
        reportFailure(QString::fromLocal8Bit(error.what()));
    }
}

RegisterPaneEvents::RegisterPaneEvents(RegisterPane &pane, TransactionEditArea &editArea, Services services)
    : QObject(pane.attachments()), m_pane(pane), m_editArea(editArea), m_services(std::move(services))
{
    setEditOperations({});
    connectControls();
}

void RegisterPaneEvents::setEditOperations(EditOperations operations)
{
    m_edit.beginTransactionEdit = operations.beginTransactionEdit
                                      ? std::move(operations.beginTransactionEdit)
                                      : [this](qint32 type) { m_editArea.BeginTransactionEdit(type); };
    m_edit.endTransactionEdit =
        operations.endTransactionEdit
            ? std::move(operations.endTransactionEdit)
            : [this](bool cancel, bool save, qint32 number) { m_editArea.EndTransactionEdit(cancel, save, number); };
    m_edit.showCurrentTransaction = operations.showCurrentTransaction
                                        ? std::move(operations.showCurrentTransaction)
                                        : [this] { m_editArea.ShowCurrentTransaction(); };
}

void RegisterPaneEvents::connectControls()
{
    Grid *g = grid();
    connect(g, &Grid::DblClick, this, [this] { msgAR_DblClick(0); });
    connect(g, &Grid::EnterCell, this, [this] { msgAR_EnterCell(0); });
    connect(g, &Grid::LeaveCell, this, [this] { msgAR_LeaveCell(0); });
    connect(g, &Grid::GotFocus, this, [this] { msgAR_GotFocus(0); });
    connect(g, &Grid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &) { msgAR_MouseDown(0, button); });
    connect(g, &Grid::MouseMove, this,
            [this](Qt::MouseButtons buttons, Qt::KeyboardModifiers, const QPoint &) { msgAR_MouseMove(0, buttons); });
    connect(g, &Grid::MouseUp, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &point) {
        msgAR_MouseUp(0, button, point);
    });
    // The grid's Scroll is followed by the edit area itself (its in-grid cells move with the row).

    for (int i = 0; i < kSideButtonCount; ++i) {
        QPushButton *button = m_pane.cmdAR(i);
        // The pane's buttons hand the focus back: they are never the control to return to.
        FocusMemory::setPassesFocusOn(button);
        // Released comes after the button let go of its press and before its click, so giving
        // the focus away here does not cancel the click.
        // cmdAR(5) is the pane's own: pressed in code, its click lays the pane out (RegisterPane
        // connects it) and must not move the focus.
        if (i == 5)
            continue;
        button->installEventFilter(this);
        connect(button, &QPushButton::released, this, [this, i] { cmdAR_MouseUp(i); });
        connect(button, &QPushButton::clicked, this, [this, i] { cmdAR_Click(i); });
    }
    for (int i = 0; i < m_pane.activityButtonCount(); ++i) {
        PLCommandButton *button = m_pane.plcARActivity(i);
        FocusMemory::setPassesFocusOn(button);
        connect(button, &PLCommandButton::MouseDown, this,
                [this, i](short mouseButton, short, float, float) { plcARActivity_MouseDown(i, mouseButton); });
        connect(button, &PLCommandButton::AccessKeyPress, this, [this, i](short) { plcARActivity_AccessKeyPress(i); });
    }
    if (QWidget *frame = m_pane.fraAR(0))
        frame->installEventFilter(this);
    for (int i = 0; i < TransactionEditArea::kCellCount; ++i)
        m_editArea.lblARTransactionEditCellOverlay(i)->installEventFilter(this);
}

bool RegisterPaneEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < kSideButtonCount; ++i) {
            if (watched == m_pane.cmdAR(i))
                m_mousePressedButton = i;
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint point = mouse->position().toPoint();
    if (watched == m_pane.fraAR(0)) {
        fraAR_MouseUp(0, mouse->button(), point);
    } else {
        for (int i = 0; i < TransactionEditArea::kCellCount; ++i) {
            if (watched == m_editArea.lblARTransactionEditCellOverlay(i))
                lblARTransactionEditCellOverlay_MouseUp(i, mouse->button(), point);
        }
    }
    return QObject::eventFilter(watched, event);
}

Grid *RegisterPaneEvents::grid() const
{
    return m_pane.msgAR(0);
}

bool RegisterPaneEvents::isDataRow(int row) const
{
    return row >= grid()->FixedRows() && row < grid()->Rows() - 1;
}

void RegisterPaneEvents::selectRow(int row)
{
    SelectGridRow(sgrRowNumber, grid(), blnRegisterGridEventsOn, false, row, 0, 0, row);
    m_edit.showCurrentTransaction();
}

void RegisterPaneEvents::restoreWindowFocus()
{
    if (m_services.restoreWindowFocus)
        m_services.restoreWindowFocus();
}

// ---------------------------------------------------------------- the grid

void RegisterPaneEvents::msgAR_DblClick(int Index)
{
    // A double-click whose first press could not leave the pending edit finds it still open; an
    // edit is only begun while none is.
    if (Index != 0 || RegisterEditState != 0)
        return;
    guarded([this] {
        const int row = grid()->Row();
        if (isDataRow(row))
            m_edit.beginTransactionEdit(qdfMTRTEdit);
        else if (row == grid()->Rows() - 1 && row >= grid()->FixedRows())
            m_edit.beginTransactionEdit(qdfMTRTNew);
    });
}

void RegisterPaneEvents::msgAR_EnterCell(int Index)
{
    if (Index != 0 || !blnRegisterGridEventsOn)
        return;
    guarded([this] { m_edit.showCurrentTransaction(); });
}

void RegisterPaneEvents::msgAR_MouseDown(int Index, Qt::MouseButton Button)
{
    if (Index != 0)
        return;
    m_pressTarget.reset();
    if (Button != Qt::LeftButton)
        return;
    const int row = grid()->MouseRow();
    if (row < grid()->FixedRows() || row >= grid()->Rows())
        return;
    PressTarget target;
    target.row = row;
    target.blankRow = row == grid()->Rows() - 1;
    target.recordNumber = target.blankRow ? 0 : grid()->RowData(row);
    m_pressTarget = target;
}

void RegisterPaneEvents::msgAR_LeaveCell(int Index)
{
    if (Index != 0 || !blnRegisterGridEventsOn || RegisterEditState == 0)
        return;
    // The grid still names the edited row here: the edit ends on its own transaction before the
    // current cell moves.
    const std::optional<PressTarget> target = std::exchange(m_pressTarget, std::nullopt);
    Grid *g = grid();
    if (target && target->row == g->Row())
        return;  // another cell of the edited row: the row is not left
    guarded([this, g, &target] {
        const bool blnCanOK = Qdf()
                                  .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIfCanOK,
                                                                      lngEditActivity, lngCurrBasicAccountType,
                                                                      QString(), blnEditHasAccountItem)
                                  .toBool();
        // Enter when the activity can be saved as it stands, else Cancel.
        m_edit.endTransactionEdit(!blnCanOK, true, 0);
        if (RegisterEditState != 0) {
            // Refused input: the edit stays, and so does the selection on its row.
            g->cancelCellMove();
            selectRow(lngEditRow);
            return;
        }
        // Saving may have added, moved or removed rows: the row clicked is found again by its
        // transaction rather than by its old number.
        if (target) {
            g->cancelCellMove();
            selectPressTarget(*target);
        }
    });
    if (RegisterEditState != 0)
        g->cancelCellMove();
}

void RegisterPaneEvents::selectPressTarget(const PressTarget &target)
{
    Grid *g = grid();
    const int blank = g->Rows() - 1;
    if (target.blankRow)
        SelectGridRow(sgrRowNumber, g, blnRegisterGridEventsOn, false, blank, 0, 0, blank);
    else
        SelectGridRow(sgrRecord, g, blnRegisterGridEventsOn, false, target.recordNumber, 0, 0,
                      std::min(target.row, blank));
    m_edit.showCurrentTransaction();
}

void RegisterPaneEvents::msgAR_GotFocus(int)
{
    if (m_services.focusMemory)
        m_services.focusMemory->setLastFocusControl(wtAccountRegister, grid());
}

void RegisterPaneEvents::msgAR_MouseMove(int Index, Qt::MouseButtons Buttons)
{
    if (Index != 0 || !(Buttons & Qt::LeftButton))
        return;
    // A drag only moves the selection: with an edit open it would leave the edited row without
    // ending the edit, and Enter would then save into the row under the mouse.
    if (RegisterEditState != 0)
        return;
    Grid *g = grid();
    int row = g->MouseRow();
    if (row < 0 || row > g->Rows() - 1)
        return;
    row = std::max(row, g->FixedRows());
    if (g->Row() == row && g->RowSel() == row)
        return;
    guarded([this, row] { selectRow(row); });
}

void RegisterPaneEvents::msgAR_MouseUp(int Index, Qt::MouseButton Button, const QPoint &gridPoint)
{
    if (Index != 0)
        return;
    m_pressTarget.reset();
    Grid *g = grid();
    if (Button == Qt::LeftButton) {
        ShowGridCurrentRow(g);
        return;
    }
    if (Button != Qt::RightButton)
        return;
    const int row = g->MouseRow();
    if (row < g->FixedRows() || row > g->Rows() - 1)
        return;
    guarded([this, row, g, &gridPoint] {
        // With an edit open the selection stays on the edited row, so that the menu's OK and
        // Cancel act on the transaction being edited.
        if (RegisterEditState == 0)
            selectRow(row);
        popupEditMenu(g, gridPoint);
    });
}

// ---------------------------------------------------------------- right-click on the edit area

void RegisterPaneEvents::fraAR_MouseUp(int Index, Qt::MouseButton Button, const QPoint &framePoint)
{
    if (Index != 0 || Button != Qt::RightButton)
        return;
    guarded([this, &framePoint] { popupEditMenu(m_pane.fraAR(0), framePoint); });
}

void RegisterPaneEvents::lblARTransactionEditCellOverlay_MouseUp(int Index, Qt::MouseButton Button,
                                                                 const QPoint &labelPoint)
{
    if (Button != Qt::RightButton)
        return;
    guarded([this, Index, &labelPoint] { popupEditMenu(m_editArea.lblARTransactionEditCellOverlay(Index), labelPoint); });
}

void RegisterPaneEvents::popupEditMenu(QWidget *origin, const QPoint &localPoint)
{
    if (m_services.updateEditMenu)
        m_services.updateEditMenu(true);
    QMenu *menu = m_services.editMenu ? m_services.editMenu() : nullptr;
    if (menu && m_services.popupMenu)
        m_services.popupMenu(menu, origin->mapToGlobal(localPoint));
    if (m_services.updateEditMenu)
        m_services.updateEditMenu(false);
}

// ---------------------------------------------------------------- side buttons

void RegisterPaneEvents::cmdAR_Click(int Index)
{
    const bool fromKeyboard = m_keyPressedButton == Index;
    m_keyPressedButton = -1;
    guarded([this, Index, fromKeyboard] {
        switch (Index) {
        case 0:
            if (m_services.gotoWindow)
                m_services.gotoWindow(wtAccountDetails, Variant::fromLong(lngCurrAccountNumber));
            break;
        case 1: openBalance(); break;
        case 2: openUpdatePrice(); break;
        case 3: openSplitShares(); break;
        case 4:
            if (m_services.gotoWindow)
                m_services.gotoWindow(wtAccountRegister, Variant::fromLong(m_pane.cmdARTag(4).toInt()));
            break;
        case 5:
            if (m_pane.layoutPane)
                m_pane.layoutPane();
            return;
        default: return;
        }
        // A dialog opened from the keyboard gives the focus back to its button, as any dialog
        // does to the control that opened it; clicked with the mouse, or with an edit still
        // open, the pane's own control takes it again.
        QPushButton *button = m_pane.cmdAR(Index);
        if (fromKeyboard && Index >= 1 && Index <= 3 && RegisterEditState == 0 && button->isVisible() &&
            button->isEnabled())
            button->setFocus(Qt::OtherFocusReason);
        else
            restoreWindowFocus();
    });
}

void RegisterPaneEvents::cmdAR_MouseUp(int Index)
{
    // Pressed from the keyboard the button has the focus and keeps it for its click; pressed with
    // the mouse it hands the focus back to the pane at once.
    const bool byMouse = m_mousePressedButton == Index;
    m_mousePressedButton = -1;
    QPushButton *button = Index >= 0 && Index < kSideButtonCount ? m_pane.cmdAR(Index) : nullptr;
    if (!byMouse && button && button->hasFocus()) {
        m_keyPressedButton = Index;
        return;
    }
    restoreWindowFocus();
}

void RegisterPaneEvents::openBalance()
{
    // The adjustment ends any edit: a pending one is saved or dropped first, as the user says.
    if (!m_pane.settlePendingEdit())
        return;
    const DialogResult result = ModalDialogs::show(
        QStringLiteral("frmBalance"), {{QStringLiteral("AccountNumber"), lngCurrAccountNumber}}, m_services.owner);
    if (!result.shown || !result.value(QStringLiteral("Balanced"), false).toBool())
        return;
    // The adjustment is already written: the edit takes it over as a new transaction, which adds,
    // sorts and selects its row.
    RegisterEditState = qdfMTRTNew;
    m_edit.endTransactionEdit(false, false, result.value(QStringLiteral("TransactionRecordNumber")).toInt());
}

void RegisterPaneEvents::openUpdatePrice()
{
    const DialogResult result = ModalDialogs::show(QStringLiteral("frmUpdatePrice"),
                                                   {{QStringLiteral("BasicAccountType"), lngCurrBasicAccountType},
                                                    {QStringLiteral("HasDefaultAccountItemNumber"), false},
                                                    {QStringLiteral("DefaultAccountItemNumber"), 0}},
                                                   m_services.owner);
    if (result.shown && result.value(QStringLiteral("Updated"), false).toBool())
        m_pane.cells().ShowRegisterBalances();
}

void RegisterPaneEvents::openSplitShares()
{
    // The split reloads the rows, which ends any edit: a pending one is saved or dropped first,
    // as the user says.
    if (!m_pane.settlePendingEdit())
        return;
    const DialogResult result = ModalDialogs::show(QStringLiteral("frmSplitShares"),
                                                   {{QStringLiteral("BasicAccountType"), lngCurrBasicAccountType},
                                                    {QStringLiteral("DefaultAccountItemNumber"), 0},
                                                    {QStringLiteral("HasDefaultAccountItemNumber"), false}},
                                                   m_services.owner);
    if (!result.shown || !result.value(QStringLiteral("Success"), false).toBool())
        return;
    if (m_services.saveAccountPosition)
        m_services.saveAccountPosition();
    m_pane.rows().LoadRegisterRows();
}

// ---------------------------------------------------------------- activity buttons

void RegisterPaneEvents::plcARActivity_MouseDown(int Index, short Button)
{
    if (Button != kLeftButton) {
        restoreWindowFocus();
        return;
    }
    guarded([this, Index] {
        PLCommandButton *pressed = m_pane.plcARActivity(Index);
        if (pressed->Status() == plcDown && RegisterEditState != 0) {
            restoreWindowFocus();
            return;
        }
        if (RegisterEditState != 0) {
            m_edit.endTransactionEdit(false, true, 0);
            // Refused: the field to mend keeps the focus, and the edit its activity.
            if (RegisterEditState != 0)
                return;
        }
        for (int i = 0; i < m_pane.activityButtonCount(); ++i)
            m_pane.plcARActivity(i)->SetStatus(i == Index ? plcDown : plcUp);
        selectRow(grid()->Rows() - 1);
        m_edit.beginTransactionEdit(qdfMTRTNew);
        restoreWindowFocus();
    });
}

void RegisterPaneEvents::plcARActivity_AccessKeyPress(int Index)
{
    plcARActivity_MouseDown(Index, kLeftButton);
}
