/*
 * One filter on the application object sees key presses before their target does and turns Return
 * or Enter into a click.
 */
#include "returnpressesbutton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

void ReturnPressesButton::install()
{
    qApp->installEventFilter(new ReturnPressesButton(qApp));
}

bool ReturnPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad's Enter arrives with KeypadModifier set, so that modifier is masked out;
    // Ctrl+Return, for one, passes on untouched.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto *button = qobject_cast<QPushButton *>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
        return false;
    // A key held down presses the button once.
    if (!key->isAutoRepeat())
        button->click();
    return true;
}
