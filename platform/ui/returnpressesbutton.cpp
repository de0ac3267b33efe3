#include "returnpressesbutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

void ReturnPressesButton::install()
{
    qApp->installEventFilter(new ReturnPressesButton(qApp));
}

bool ReturnPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // A push button, or a tool button of a window's bar (the help window's Contents and Close); a
    // check box or an option button leaves Return to the dialog.
    QAbstractButton *button = qobject_cast<QPushButton *>(watched);
    if (!button)
        button = qobject_cast<QToolButton *>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
        return false;
    // A key held down presses the button once.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}
