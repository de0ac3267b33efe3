// What a screen reader cannot tell of a window's controls, read through Qt's accessibility
// interfaces as the desktop's accessibility bus reads them. Every shown control that takes the
// focus (one that passes its focus on is read as the one it passes it to) and every command
// button the program draws, whether it takes the focus or not, must have an interface with a
// role of its own kind (not the nameless panel's Client, nor none); a button, a text box and a
// tab a name besides, and a combo box or a spin box a name or a label (its name reads its value),
// and the box typed into an editable one a name.
// The parts of a control that is read as one whole (a chart) are not read apart. Each fault is
// "name: what is missing".
#pragma once

#include "geometrychecks.h"

#include "plcommandbutton.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace AccessibleChecks {

// Whether assistive tools must read a control of this role by name: what a person acts on or
// types into.
inline bool mustBeNamed(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Whether a control inside scope is a part of a control that a reader reads whole, as one leaf
// (a chart, whose description tells what its parts show).
inline bool partOfALeaf(const QWidget *control, const QWidget *scope)
{
    for (QWidget *w = control->parentWidget(); w && w != scope; w = w->parentWidget()) {
        QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(w);
        if (reading && reading->childCount() == 0)
            return true;
    }
    return false;
}

inline bool mustBeRead(const QWidget *control, const QWidget *scope)
{
    if (!control->isVisible() || partOfALeaf(control, scope))
        return false;
    if (qobject_cast<const PLCommandButton *>(control))
        return true;
    return control->focusPolicy() != Qt::NoFocus && control->isEnabled() && !control->focusProxy();
}

// The faults of one control; none when it needs no reading.
inline QStringList faultsOf(QWidget *control, const QWidget *scope)
{
    if (!mustBeRead(control, scope))
        return {};
    const QString name = LayoutChecks::nameOf(control);
    QAccessibleInterface *reading = QAccessible::queryAccessibleInterface(control);
    if (!reading || !reading->isValid())
        return {name + QStringLiteral(": no interface")};
    const QAccessible::Role role = reading->role();
    if (role == QAccessible::Client || role == QAccessible::NoRole)
        return {name + QStringLiteral(": no role")};
    // A list box is named by its label whatever it holds (its name reads its current text).
    const bool named = role == QAccessible::ComboBox || role == QAccessible::SpinBox
                           ? !control->accessibleName().isEmpty() || !reading->relations(QAccessible::Label).isEmpty()
                           : !reading->text(QAccessible::Name).trimmed().isEmpty();
    if (mustBeNamed(role) && !named)
        return {name + QStringLiteral(": no name")};
    // The box typed into a list has the focus with it, and is read as a text box.
    if (const auto *list = qobject_cast<const QComboBox *>(control); list && list->lineEdit()) {
        QAccessibleInterface *typed = QAccessible::queryAccessibleInterface(list->lineEdit());
        if (!typed || typed->text(QAccessible::Name).trimmed().isEmpty())
            return {name + QStringLiteral(": its box has no name")};
    }
    return {};
}

// The faults of every control of the window or dialog, itself aside.
inline QStringList faults(QWidget *scope)
{
    QStringList found;
    for (QWidget *control : scope->findChildren<QWidget *>())
        found << faultsOf(control, scope);
    return found;
}

}  // namespace AccessibleChecks
