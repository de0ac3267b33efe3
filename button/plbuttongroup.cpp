/*
 * Makes a set of buttons act as one stop in the tab chain, with the arrow, Home and End keys
 * moving the focus inside it. The group filters the events of its buttons and listens to their
 * Status, and after each relevant change updateTabStop gives one button the tab focus policy and
 * the others none. The list holds guarded pointers, so a destroyed button simply drops out of
 * buttons(), and order of adding is the order of movement. Each button points back to its group
 * through m_group, which keeps it in one group at a time.
 */
#include "plbuttongroup.h"

#include "plcmdbtnconstants.h"
#include "plcommandbutton.h"

#include <QKeyEvent>

#include <algorithm>

PLButtonGroup::PLButtonGroup(QObject* parent)
    : QObject(parent)
{
}

void PLButtonGroup::addButton(PLCommandButton* button)
{
    // Adding a button twice would connect its signal twice and give it two places in the order.
    if (!button || buttons().contains(button))
        return;
    // The old group must let go first, or both would filter its keys and set its focus policy.
    if (button->m_group)
        button->m_group->removeButton(button);
    // last() is asked before the append, while it still names the previous button; afterwards it
    // would be the new button itself.
    if (PLCommandButton* previous = last())
        QWidget::setTabOrder(previous, button);
    m_buttons.append(button);
    button->m_group = this;
    button->installEventFilter(this);
    connect(button, &PLCommandButton::propertyChanged, this, [this, button](const QString& name) {
        if (name != QLatin1String("Status"))
            return;
        // The focus moves first because tabStop prefers the focused button; the stop is then
        // worked out from the final state.
        if (button->Status() == plcDown)
            followWithFocus(button);
        updateTabStop();
    });
    updateTabStop();
}

void PLButtonGroup::removeButton(PLCommandButton* button)
{
    if (!button || !m_buttons.removeOne(button))
        return;
    button->removeEventFilter(this);
    // The lambda was connected with the group as its context, so this call cuts it as well.
    disconnect(button, nullptr, this, nullptr);
    button->m_group = nullptr;
    updateTabStop();
}

QList<PLCommandButton*> PLButtonGroup::buttons() const
{
    QList<PLCommandButton*> list;
    for (const QPointer<PLCommandButton>& button : m_buttons) {
        if (button)
            list.append(button.data());
    }
    return list;
}

PLCommandButton* PLButtonGroup::first() const
{
    const QList<PLCommandButton*> list = buttons();
    return list.isEmpty() ? nullptr : list.first();
}

PLCommandButton* PLButtonGroup::last() const
{
    const QList<PLCommandButton*> list = buttons();
    return list.isEmpty() ? nullptr : list.last();
}

bool PLButtonGroup::canTakeFocus(const PLCommandButton* button)
{
    // Judged on the button itself: the pane that holds the group may be hidden for now.
    return button && button->isEnabled() && !button->isHidden();
}

// Three passes set the order of preference: the focused button, then one that is down, then the
// first that can take the focus. The result is null if none can, and updateTabStop then takes the
// whole group out of the tab chain.
PLCommandButton* PLButtonGroup::tabStop() const
{
    const QList<PLCommandButton*> list = buttons();
    for (PLCommandButton* button : list) {
        if (button->hasFocus())
            return button;
    }
    for (PLCommandButton* button : list) {
        if (button->Status() == plcDown && canTakeFocus(button))
            return button;
    }
    for (PLCommandButton* button : list) {
        if (canTakeFocus(button))
            return button;
    }
    return nullptr;
}

void PLButtonGroup::updateTabStop()
{
    const PLCommandButton* stop = tabStop();
    for (PLCommandButton* button : buttons())
        button->setFocusPolicy(button == stop ? Qt::TabFocus : Qt::NoFocus);
}

// With toEnd the sign of step names the end: 1 starts at the last button and looks backwards, -1
// starts at the first and looks forwards. Otherwise the search goes from the current button in the
// direction of step and wraps around. Buttons that are disabled or hidden are skipped.
void PLButtonGroup::moveFocus(PLCommandButton* from, int step, bool toEnd)
{
    const QList<PLCommandButton*> list = buttons();
    const qsizetype count = list.size();
    const qsizetype here = list.indexOf(from);
    if (here < 0)
        return;
    PLCommandButton* target = nullptr;
    if (toEnd) {
        for (qsizetype k = 0; k < count && !target; ++k) {
            PLCommandButton* button = list.at(step > 0 ? count - 1 - k : k);
            if (canTakeFocus(button))
                target = button;
        }
    } else {
        for (qsizetype k = 1; k < count && !target; ++k) {
            // In C++ the remainder of a negative number is negative, hence the added count. With
            // four buttons, here 0 and step -1, the first try is -1 % 4 = -1, then -1 + 4 = 3, the
            // last button.
            PLCommandButton* button = list.at(((here + step * k) % count + count) % count);
            if (canTakeFocus(button))
                target = button;
        }
    }
    if (!target || target == from)
        return;
    // The target becomes the stop before it takes the focus, so that the chain never lacks one.
    target->setFocusPolicy(Qt::TabFocus);
    target->setFocus(Qt::TabFocusReason);
    updateTabStop();
}

void PLButtonGroup::followWithFocus(PLCommandButton* down)
{
    if (!canTakeFocus(down) || down->hasFocus())
        return;
    const QList<PLCommandButton*> list = buttons();
    // The focus follows only if it is already in the group, so a button set down by the program
    // does not pull it away from another part of the window.
    const bool focusInGroup = std::any_of(list.begin(), list.end(), [](const PLCommandButton* button) {
        return button->hasFocus();
    });
    if (!focusInGroup)
        return;
    down->setFocusPolicy(Qt::TabFocus);
    down->setFocus(Qt::OtherFocusReason);
}

bool PLButtonGroup::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys can carry the keypad modifier, so it is ignored. With Shift, Ctrl or Alt held
        // the key goes on to the button.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            break;
        auto* button = static_cast<PLCommandButton*>(watched);
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            moveFocus(button, -1, false);
            // The key is consumed even when no other button can take the focus, so the button
            // itself does not see it.
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            moveFocus(button, 1, false);
            return true;
        case Qt::Key_Home:
            moveFocus(button, -1, true);
            return true;
        case Qt::Key_End:
            moveFocus(button, 1, true);
            return true;
        default:
            break;
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    // These two events tell of the button's own showing or hiding, even inside a hidden pane,
    // which matches the isHidden test in canTakeFocus.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::EnabledChange:
        updateTabStop();
        break;
    default:
        break;
    }
    // Apart from the keys handled above, events are only observed and still reach the button.
    return QObject::eventFilter(watched, event);
}
