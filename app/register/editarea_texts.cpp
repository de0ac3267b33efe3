// TransactionEditArea: text boxes, buttons and in-grid cells, and the wiring of every field's
// events to its handler.
//
// A text box is checked when the user leaves it for another control of the main window that is
// not one of the edit buttons; the in-grid fund register's two amount cells are kept so that at
// most one holds an amount. The buttons begin, enter and cancel the edit, and the remembered
// focus control brings the user back to the field after Enter and Cancel.
#include "register/editarea.h"

#include "register/amountvalidators.h"
#include "register/datevalidator.h"
#include "shell/focusmemory.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/pane.h"
#include "views/registerpane.h"
#include "register/validatornumbertext.h"

#include "clsqdf.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/grid.h"
#include "ui/picklist.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

constexpr int kComboCount = 12;
constexpr int kEditButtonCount = 4;

// The numeric key codes that the combo handlers compare (13 Enter, 27 Escape, 33 and 34 Page Up
// and Page Down, 38 and 40 Up and Down); other keys keep Qt's code.
int vbKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        return qtKey;
    }
}

int vbShift(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

int vbButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Runs a handler so that no engine error escapes into Qt's event handling.
template <typename F>
void guarded(const char *what, F &&handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        qWarning("Edit area: %s failed: %s", what, e.what());
    }
}

}  // namespace

// Turns the focus, key, mouse and resize events of the edit area's controls into the handlers'
// calls. A focus-out towards a popup (the field's own list, a context menu) or another window is
// no leave; while a check runs, the focus moves it causes are no leaves either.
class TransactionEditArea::FieldEvents : public QObject {
public:
    explicit FieldEvents(TransactionEditArea &area) : QObject(&area), m_area(area) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_delivering.empty() && m_delivering.back() == watched)
            return QObject::eventFilter(watched, event);
        RegisterPane &p = m_area.m_pane;
        for (int i = 0; i < kComboCount; ++i) {
            if (watched == p.cboARTE(i))
                return comboEvent(i, event) || QObject::eventFilter(watched, event);
        }
        for (int i = 0; i < kTextCount; ++i) {
            if (watched == p.txtARTE(i))
                return textEvent(i, event) || QObject::eventFilter(watched, event);
        }
        for (int i = 0; i < kEditButtonCount; ++i) {
            if (watched == p.cmdARTE(i))
                return buttonEvent(i, event) || QObject::eventFilter(watched, event);
        }
        if (event->type() == QEvent::Resize) {
            for (int i = 0; i < kCellCount; ++i) {
                if (watched == m_area.picARTransactionEditCell(i))
                    guarded("cell resize", [&] { m_area.picARTransactionEditCell_Resize(i); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A move between controls of the window, not to or from a popup or another window.
    static bool movedWithinWindow(const QEvent *event)
    {
        const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
        return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    }

    bool comboEvent(int i, QEvent *event)
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (m_area.comboBook().FocusArrives(i, static_cast<QFocusEvent *>(event)->reason()))
                guarded("combo focus", [&] { m_area.cboARTE_GotFocus(i); });
            return false;
        case QEvent::FocusOut:
            m_area.comboBook().FocusLeaves(i, static_cast<QFocusEvent *>(event)->reason());
            if (!movedWithinWindow(event))
                return false;
            if (m_area.m_checkingDepth > 0) {
                // The check's own doing: this combo is passed over, not left with pending input.
                if (std::find(m_area.m_checkingCombos.begin(), m_area.m_checkingCombos.end(), i) ==
                    m_area.m_checkingCombos.end())
                    blnEditComboValidated[static_cast<size_t>(i)] = true;
                return false;
            }
            // The combo loses the focus first, then its commit runs.
            {
                QWidget *taker = QApplication::focusWidget();
                deliver(control(i, true), event);
                guarded("combo commit", [&] { m_area.cboARTE_LostFocus(i); });
                endRefusedPress(control(i, true), taker, event);
            }
            return true;
        case QEvent::ShortcutOverride:
            return claimCommandKey(static_cast<QKeyEvent *>(event));
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (commandKey(key) || tabKey(control(i, true), key))
                return true;
            guarded("combo key", [&] { m_area.cboARTE_KeyDown(i, vbKeyCode(key->key()), vbShift(key->modifiers())); });
            return false;
        }
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            guarded("combo key", [&] { m_area.cboARTE_KeyUp(i, vbKeyCode(key->key()), vbShift(key->modifiers())); });
            return false;
        }
        default:
            return false;
        }
    }

    bool textEvent(int i, QEvent *event)
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (movedWithinWindow(event))
                guarded("text focus", [&] { m_area.txtARTE_GotFocus(i); });
            return false;
        case QEvent::FocusOut:
            if (!movedWithinWindow(event) || m_area.m_checkingDepth > 0)
                return false;
            // The box loses the focus (and its selection) first; the check then selects the whole
            // text of an accepted field, which the user finds selected on coming back.
            {
                QWidget *taker = QApplication::focusWidget();
                deliver(control(i, false), event);
                guarded("text commit", [&] { m_area.txtARTE_LostFocus(i); });
                endRefusedPress(control(i, false), taker, event);
            }
            return true;
        case QEvent::ShortcutOverride:
            return claimCommandKey(static_cast<QKeyEvent *>(event));
        case QEvent::KeyPress:
            return commandKey(static_cast<QKeyEvent *>(event)) ||
                   tabKey(control(i, false), static_cast<QKeyEvent *>(event));
        default:
            return false;
        }
    }

    // A click that took the focus from field and found it given back to a field of the edit (the
    // check refused and said why, or sent the user to another field) goes no further: the row or
    // button clicked does not act on it, so that nothing checks the field again.
    void endRefusedPress(QWidget *field, QWidget *taker, QEvent *event)
    {
        if (static_cast<const QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            return;
        QWidget *focus = field->window()->focusWidget();
        const std::vector<QWidget *> fields = m_area.tabOrder();
        if (focus && focus != taker && std::find(fields.begin(), fields.end(), focus) != fields.end())
            SwallowRefusedClick();
    }

    // Tab and Shift+Tab move through the edit's fields and its Enter and Cancel buttons in their
    // order (tabFromField).
    bool tabKey(QWidget *field, QKeyEvent *key)
    {
        const Qt::KeyboardModifiers others = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (others != Qt::NoModifier || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !key->modifiers().testFlag(Qt::ShiftModifier);
        bool handled = false;
        guarded("Tab", [&] { handled = m_area.tabFromField(field, forward); });
        return handled;
    }

    bool buttonEvent(int i, QEvent *event)
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            guarded("button focus", [&] { m_area.cmdARTE_GotFocus(i); });
            return false;
        case QEvent::KeyPress:
            // Enter and Cancel close the edit's Tab cycle.
            return tabKey(m_area.m_pane.cmdARTE(i), static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonRelease: {
            // The button's own click comes first, then the release's handler.
            auto *mouse = static_cast<QMouseEvent *>(event);
            QPushButton *button = m_area.m_pane.cmdARTE(i);
            const QPointF at = mouse->position();
            const int vbBtn = vbButton(mouse->button());
            const int shift = vbShift(mouse->modifiers());
            deliver(button, event);
            guarded("button release", [&] {
                m_area.cmdARTE_MouseUp(i, vbBtn, shift, static_cast<float>(at.x()), static_cast<float>(at.y()));
            });
            return true;
        }
        default:
            return false;
        }
    }

    static bool isCommandKey(const QKeyEvent *key)
    {
        return RegisterEditState != 0 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
               (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape);
    }

    // A window shortcut on Return or Escape does not take the key from a field under edit.
    static bool claimCommandKey(QKeyEvent *key)
    {
        if (!isCommandKey(key))
            return false;
        key->accept();
        return true;
    }

    // Return enters the edit (the Enter button is the default button in forms mode), Escape
    // cancels it; both only while an edit is open.
    bool commandKey(QKeyEvent *key)
    {
        if (!isCommandKey(key))
            return false;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QPushButton *enter = m_area.m_pane.cmdARTE(2);
            if (ShowTransactionEditArea) {
                if (enter->isEnabled())
                    enter->click();
            } else {
                guarded("Enter", [&] { m_area.cmdARTE_Click(2); });
            }
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            guarded("Cancel", [&] { m_area.cmdARTE_Click(3); });
            return true;
        }
        return false;
    }

    QWidget *control(int i, bool combo) const
    {
        return combo ? static_cast<QWidget *>(m_area.m_pane.cboARTE(i)) : m_area.m_pane.txtARTE(i);
    }

    // Lets the control handle the event now, so that the handler runs after it.
    void deliver(QWidget *target, QEvent *event)
    {
        m_delivering.push_back(target);
        QCoreApplication::sendEvent(target, event);
        m_delivering.pop_back();
    }

    TransactionEditArea &m_area;
    std::vector<QObject *> m_delivering;
};

bool TransactionEditArea::IsCommitFocusTarget(const QWidget *field, const QWidget *newFocus) const
{
    if (!newFocus)
        return true;
    for (int i = 0; i < kEditButtonCount; ++i) {
        const QWidget *button = m_pane.cmdARTE(i);
        if (button == newFocus || button->isAncestorOf(newFocus))
            return false;
    }
    return field && newFocus->window() == field->window();
}

void TransactionEditArea::txtARTE_GotFocus(int index)
{
    if (focusMemory)
        focusMemory->setLastFocusControl(wtAccountRegister, m_pane.txtARTE(index));
    returnToEditRow();
}

void TransactionEditArea::txtARTE_LostFocus(int index)
{
    QLineEdit *field = m_pane.txtARTE(index);
    if (RegisterEditState == 0 || !IsCommitFocusTarget(field, QApplication::focusWidget()))
        return;
    auto txt = [this](int i) { return m_pane.txtARTE(i); };
    const bool fund = (lngCurrBasicAccountType & qdfBATFund) != 0;
    const bool inGrid = !ShowTransactionEditArea;
    auto trim = [](QLineEdit *box) {
        const QString trimmed = box->text().trimmed();
        if (trimmed != box->text())
            box->setText(trimmed);
    };
    ++m_checkingDepth;
    bool accepted = false;
    try {
        switch (index) {
        case 0:
            accepted = ValidateCommissionText(txt(0), true, txt(3), txt(4), txt(5), lngCurrBasicAccountType,
                                              lngEditActivity);
            break;
        case 2:
            accepted = ValidateDateText(txt(2));
            break;
        case 3: {
            // Shares moved in or out carry no price: their total is never recomputed.
            const bool recompute = lngEditActivity != qdfTTIncrease && lngEditActivity != qdfTTDecrease &&
                                   lngEditActivity != qdfTTTransfer;
            accepted = ValidateQuantityText(txt(3), recompute, txt(4), txt(0), txt(5), lngCurrBasicAccountType,
                                            lngEditActivity);
            break;
        }
        case 4:
            accepted = ValidatePriceText(txt(4), true, txt(3), txt(0), txt(5), lngCurrBasicAccountType,
                                         lngEditActivity);
            break;
        case 5: {
            bool allowNegative = false;
            bool recomputeCommission = false;
            if (fund) {
                // A negative amount turns into the reverse activity at Enter; in the grid it moves
                // to the other amount cell at once.
                allowNegative = inGrid || Qdf()
                                                  .GetFundAccountTransactionTypeInfo(
                                                      qdfFundAccountTransactionTypeReverseTransactionType,
                                                      lngEditActivity, lngCurrAccountType, QString())
                                                  .toLong() != qdfTTNone;
            } else {
                recomputeCommission = lngEditActivity == qdfTTBuy || lngEditActivity == qdfTTSell ||
                                      lngEditActivity == qdfTTReinvestDivident ||
                                      lngEditActivity == qdfTTReinvestInterest;
            }
            trim(txt(5));
            accepted = true;
            // In the grid an empty decrease cell beside a filled increase cell is left alone.
            if (txt(6)->text().isEmpty() || !txt(5)->text().isEmpty() || !inGrid)
                accepted = ValidateAmountText(fund ? 0 : 1, txt(5), allowNegative, recomputeCommission, txt(3),
                                              txt(4), txt(0), lngCurrBasicAccountType, lngEditActivity);
            if (accepted && inGrid && fund && !txt(5)->text().isEmpty()) {
                const Currency value = ValidatorNumberText::readMoney(txt(5)->text()).value_or(Currency());
                if (value < Currency()) {
                    txt(6)->setText(ValidatorNumberText::formatMoney(-value));
                    txt(5)->clear();
                } else {
                    txt(6)->clear();
                }
            }
            break;
        }
        case 6: {
            trim(txt(6));
            accepted = true;
            if (txt(5)->text().isEmpty() || !txt(6)->text().isEmpty())
                accepted = ValidateAmountText(0, txt(6), true, false, nullptr, nullptr, nullptr, 0, qdfTTNone);
            if (accepted && inGrid && !txt(6)->text().isEmpty()) {
                const Currency value = ValidatorNumberText::readMoney(txt(6)->text()).value_or(Currency());
                if (value < Currency()) {
                    txt(5)->setText(ValidatorNumberText::formatMoney(-value));
                    txt(6)->clear();
                } else {
                    txt(5)->clear();
                }
            }
            break;
        }
        default:  // the memo takes any text
            accepted = true;
            break;
        }
    } catch (const std::exception &e) {
        qWarning("Edit area: the field was not checked: %s", e.what());
        accepted = false;
    }
    --m_checkingDepth;
    if (accepted)
        field->setSelection(0, static_cast<int>(field->text().size()));
}

void TransactionEditArea::cmdARTE_GotFocus(int index)
{
    // Enter and Cancel are never remembered: the focus goes back to the last field after them.
    if ((index == 0 || index == 1) && focusMemory)
        focusMemory->setLastFocusControl(wtAccountRegister, m_pane.cmdARTE(index));
}

void TransactionEditArea::cmdARTE_Click(int index)
{
    Grid *grid = m_pane.msgAR(0);
    switch (index) {
    case 0:
        SelectGridRow(0, grid, blnRegisterGridEventsOn, false, grid->Rows() - 1, 0, 0, 0);
        ShowCurrentTransaction();
        BeginTransactionEdit(qdfMTRTNew);
        break;
    case 1:
        BeginTransactionEdit(qdfMTRTEdit);
        break;
    case 2:
    case 3:
        EndTransactionEdit(index == 3, true, 0);
        if (focusMemory)
            focusMemory->RestoreWindowFocus(wtAccountRegister);
        break;
    default:
        break;
    }
}

void TransactionEditArea::cmdARTE_MouseUp(int index, int, int, float, float)
{
    if ((index == 2 || index == 3) && focusMemory)
        focusMemory->RestoreWindowFocus(wtAccountRegister);
}

void TransactionEditArea::picARTransactionEditCell_Resize(int index)
{
    QWidget *cell = picARTransactionEditCell(index);
    QLabel *overlay = lblARTransactionEditCellOverlay(index);
    // Never shrunk, in either direction: a larger overlay keeps taking the mouse in the whole
    // cell.
    if (overlay->width() < cell->width() || overlay->height() < cell->height())
        overlay->setGeometry(0, 0, std::max(overlay->width(), cell->width()),
                             std::max(overlay->height(), cell->height()));
}

void TransactionEditArea::connectFieldEvents()
{
    if (m_fieldEvents)
        return;
    m_fieldEvents = new FieldEvents(*this);
    for (int i = 0; i < kComboCount; ++i) {
        PickList *combo = m_pane.cboARTE(i);
        combo->installEventFilter(m_fieldEvents);
        connect(combo, &PickList::Click, this, [this, i] { guarded("pick", [&] { cboARTE_Click(i); }); });
        connect(combo, &PickList::Change, this, [this, i] { guarded("typing", [&] { cboARTE_Change(i); }); });
        connect(combo, &PickList::DropDown, this, [this, i] { guarded("list", [&] { cboARTE_DropDown(i); }); });
    }
    for (int i = 0; i < kTextCount; ++i)
        m_pane.txtARTE(i)->installEventFilter(m_fieldEvents);
    for (int i = 0; i < kEditButtonCount; ++i) {
        QPushButton *button = m_pane.cmdARTE(i);
        button->installEventFilter(m_fieldEvents);
        connect(button, &QPushButton::clicked, this, [this, i] { guarded("button", [&] { cmdARTE_Click(i); }); });
    }
    // Enter and Cancel hand the focus back to the field the user was in.
    FocusMemory::setPassesFocusOn(m_pane.cmdARTE(2));
    FocusMemory::setPassesFocusOn(m_pane.cmdARTE(3));
    for (int i = 0; i < kCellCount; ++i)
        picARTransactionEditCell(i)->installEventFilter(m_fieldEvents);

    // The hidden commit buttons cmdAR(6) (combos) and cmdAR(7) (text boxes): Enter's commit of the
    // remembered field sets the field's index as the button's Tag and presses it.
    while (m_pane.m_cmdAR.size() < 8) {
        const int k = static_cast<int>(m_pane.m_cmdAR.size());
        auto *button = new QPushButton(m_pane.box());
        button->setObjectName(QStringLiteral("cmdAR%1").arg(k));
        button->setVisible(false);
        button->setFocusPolicy(Qt::NoFocus);
        FocusMemory::setPassesFocusOn(button);
        m_pane.m_cmdAR.push_back(button);
    }
    QPushButton *commitCombo = m_pane.cmdAR(6);
    QPushButton *commitText = m_pane.cmdAR(7);
    connect(commitCombo, &QPushButton::clicked, this, [this, commitCombo] {
        bool ok = false;
        const int index = commitCombo->property("Tag").toString().toInt(&ok);
        if (ok && index >= 0 && index < kComboCount)
            guarded("combo commit", [&] { cboARTE_LostFocus(index); });
    });
    connect(commitText, &QPushButton::clicked, this, [this, commitText] {
        bool ok = false;
        const int index = commitText->property("Tag").toString().toInt(&ok);
        if (ok && index >= 0 && index < kTextCount)
            guarded("text commit", [&] { txtARTE_LostFocus(index); });
    });
}
