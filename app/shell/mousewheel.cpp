#include "shell/mousewheel.h"

#include "ui/grid.h"
#include "ui/twipsgeometry.h"

#include <QEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace {

// The one hook of the program: an event filter on the hooked window.
class MouseWheelFilter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel && watched == m_form) {
            const auto *wheel = static_cast<QWheelEvent *>(event);
            // Only a turn of the vertical wheel is one; a horizontal wheel, or a touchpad's
            // begin and end of a gesture, carry no vertical movement.
            int delta = wheel->angleDelta().y();
            if (delta == 0)
                delta = wheel->pixelDelta().y();
            if (delta != 0) {
                const QPointF position = wheel->position();
                ScrollGridByWheel(m_form, int(wheel->modifiers()), delta, int(position.x()), int(position.y()));
            }
        }
        return false;   // the window goes on with the event as it would without the hook
    }

    QPointer<QWidget> m_form;
};

MouseWheelFilter *&hook()
{
    static MouseWheelFilter *filter = nullptr;
    return filter;
}

}  // namespace

void HookMouseWheel(QWidget *frm)
{
    if (!frm)
        return;
    UnhookMouseWheel();
    auto *filter = new MouseWheelFilter;
    filter->m_form = frm;
    frm->installEventFilter(filter);
    hook() = filter;
    for (Grid *grid : frm->findChildren<Grid *>())
        grid->setWheelScrolls(false);
}

void UnhookMouseWheel()
{
    MouseWheelFilter *filter = hook();
    if (!filter)
        return;
    if (filter->m_form)
        filter->m_form->removeEventFilter(filter);
    hook() = nullptr;
    delete filter;
}

int WheelStepRows(Grid *grid)
{
    constexpr int minimum = 5;
    if (!grid || grid->Rows() < 1)
        return minimum;
    const double rowHeight = grid->RowHeight(0);
    if (!(rowHeight > 0))
        return minimum;
    const double height = TwipsGeometry::of(grid)->Height();
    const double rows = std::floor(height / rowHeight / 5.0);
    if (!(rows >= minimum))
        return minimum;
    return rows > 1e6 ? 1000000 : int(rows);
}

namespace {

bool canScroll(const Grid *grid)
{
    return grid && grid->isEnabled() && grid->Rows() > grid->FixedRows();
}

// The grid the wheel turns: the one under the pointer, so that a list scrolls without first
// being clicked; over anything else, the grid that has the focus.
Grid *wheelTarget(QWidget *frm, const QPoint &pointer)
{
    for (QWidget *w = frm->childAt(pointer); w && w != frm; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<Grid *>(w)) {
            if (canScroll(grid))
                return grid;
            break;
        }
    }
    auto *focused = qobject_cast<Grid *>(frm->focusWidget());
    return canScroll(focused) ? focused : nullptr;
}

}  // namespace

void ScrollGridByWheel(QWidget *frm, int, int lngDelta, int lngX, int lngY)
{
    if (!frm)
        return;
    Grid *grid = wheelTarget(frm, QPoint(lngX, lngY));
    if (!grid)
        return;
    const int step = WheelStepRows(grid);
    int target;
    if (lngDelta <= 0) {
        target = grid->TopRow() + step;
        if (target > grid->Rows() - 1)
            target = grid->Rows() - 1;
    } else {
        target = grid->TopRow() - step;
        if (target < grid->FixedRows())
            target = grid->FixedRows();
    }
    grid->setTopRow(target);
}
