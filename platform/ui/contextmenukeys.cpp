#include "contextmenukeys.h"

#include "grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace {

bool isMenuKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

}  // namespace

void ContextMenuKeys::install()
{
    qApp->installEventFilter(new ContextMenuKeys(qApp));
}

bool ContextMenuKeys::openAtFocus(QWidget *control)
{
    if (!control)
        return false;
    // The place of the focused item, in the coordinates of the widget that takes its clicks.
    QPointer<QWidget> receiver = control;
    QPoint at = control->rect().center();
    if (auto *grid = qobject_cast<Grid *>(control)) {
        // The grid keeps its own current cell, in its own coordinates.
        receiver = grid->viewport();
        const QRect cell = grid->Row() >= 0 && grid->Col() >= 0 ? grid->cellRect(grid->Row(), grid->Col()) : QRect();
        const QRect shown = QRect(grid->viewport()->mapFrom(grid, cell.topLeft()), cell.size())
                                .intersected(grid->viewport()->rect());
        at = shown.isEmpty() ? QPoint(grid->viewport()->width() / 2, 4) : shown.center();
    } else if (auto *view = qobject_cast<QAbstractItemView *>(control)) {
        receiver = view->viewport();
        const QRect item = view->currentIndex().isValid()
                               ? view->visualRect(view->currentIndex()).intersected(view->viewport()->rect())
                               : QRect();
        at = item.isEmpty() ? QPoint(view->viewport()->width() / 2, 4) : item.center();
    }
    const QPoint global = receiver->mapToGlobal(at);
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, global, Qt::NoModifier);
    menu.ignore();
    QApplication::sendEvent(receiver, &menu);
    if (menu.isAccepted() || !receiver)
        return true;
    // No menu of its own for the keyboard: the right click the control's menu opens on.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(global), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(receiver, &press);
    if (!receiver)
        return true;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(global), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(receiver, &release);
    return true;
}

bool ContextMenuKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        // The platform's own keyboard menu event (the Menu key) is this filter's to answer; the
        // events it sends itself pass.
        auto *menu = static_cast<QContextMenuEvent *>(event);
        if (menu->reason() == QContextMenuEvent::Keyboard && menu->spontaneous())
            return true;
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    QWidget *focus = QApplication::focusWidget();
    if (!isMenuKey(key) || watched != focus || QApplication::activePopupWidget())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Shift+F10 is no shortcut while a control has the focus: the key comes here.
        key->accept();
        return true;
    }
    if (!key->isAutoRepeat())
        openAtFocus(focus);
    return true;
}
