// Checks of where a window's widgets lie, as a person sees them: the widgets that must be
// shown, whole, within it; a widget its parent cuts off; widgets lying on one another. Each
// returns what it found as "name: what", empty when all is well. Qt alone, for any test.
#pragma once

#include <QAbstractScrollArea>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace LayoutChecks {

// A widget as a message names it: its object name, else its class; "<none>" for none.
inline QString nameOf(const QWidget *w)
{
    if (!w)
        return QStringLiteral("<none>");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Whether w belongs to the inside of a composite control (a scroll area's viewport and bars, a
// combo's own line edit): the control places those itself, and may let them run past its edge.
inline bool insideComposite(const QWidget *w, const QWidget *root)
{
    for (const QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (p->objectName().startsWith(QLatin1String("qt_")))
            return true;
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    }
    return w->objectName().startsWith(QLatin1String("qt_"));
}

// The widgets, each of which must be shown within root: visible, of some size, and whole inside
// root and inside each parent between. Returns each that is not, with why.
inline QStringList notShownWhole(const QWidget *root, const QList<const QWidget *> &widgets)
{
    QStringList found;
    for (const QWidget *w : widgets) {
        if (!w) {
            found << QStringLiteral("(missing)");
            continue;
        }
        if (!w->isVisibleTo(root) || w->width() <= 0 || w->height() <= 0) {
            found << nameOf(w) + QStringLiteral(": not shown");
            continue;
        }
        for (const QWidget *c = w; c != root && c->parentWidget(); c = c->parentWidget()) {
            if (!c->parentWidget()->rect().contains(c->geometry())) {
                found << nameOf(w) + QStringLiteral(": cut by ") + nameOf(c->parentWidget());
                break;
            }
        }
    }
    return found;
}

// Whether w shows nothing of its own: an empty label (neither text nor picture), such as a
// backdrop laid under a pane's controls.
inline bool showsNothing(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    return label && label->text().isEmpty() && label->pixmap().isNull();
}

// Whether w is a decoration rather than a control: a widget that shows nothing, or a plain frame
// or widget with nothing inside, as the bars and bands drawn behind and between controls. Those
// may lie on one another and on controls.
inline bool isDecoration(const QWidget *w)
{
    if (showsNothing(w))
        return true;
    const QString kind = QString::fromLatin1(w->metaObject()->className());
    return (kind == QLatin1String("QFrame") || kind == QLatin1String("QWidget")) &&
           w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
}

// Each shown control that its parent cuts: part of it lies outside the parent.
inline QStringList cutByParent(const QWidget *root)
{
    QStringList found;
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(root) || showsNothing(w) || insideComposite(w, root))
            continue;
        const QWidget *parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            found << nameOf(w) + QStringLiteral(": cut by ") + nameOf(parent);
    }
    return found;
}

// Whether two sibling controls lie on one another. A line a pixel thick that both share is their
// common border; a plain holder of controls lying wholly on a list or grid holds the editors laid
// over its cells.
inline bool lieOnOneAnother(const QWidget *a, const QWidget *b)
{
    const QRect common = a->geometry().intersected(b->geometry());
    if (common.width() <= 1 || common.height() <= 1)
        return false;
    const auto holds = [](const QWidget *list, const QWidget *over) {
        const QString kind = QString::fromLatin1(over->metaObject()->className());
        return qobject_cast<const QAbstractScrollArea *>(list) && list->geometry().contains(over->geometry()) &&
               (kind == QLatin1String("QWidget") || kind == QLatin1String("QFrame"));
    };
    return !holds(a, b) && !holds(b, a);
}

// Each two shown controls side by side in one parent that lie on one another.
inline QStringList overlapping(const QWidget *root)
{
    QStringList found;
    QList<const QWidget *> parents{root};
    for (const QWidget *w : root->findChildren<QWidget *>())
        parents << w;
    for (const QWidget *parent : parents) {
        if (parent != root && (!parent->isVisibleTo(root) || insideComposite(parent, root) ||
                               qobject_cast<const QAbstractScrollArea *>(parent)))
            continue;
        QList<const QWidget *> shown;
        for (const QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isWindow() && w->isVisibleTo(root) && !w->objectName().startsWith(QLatin1String("qt_")) &&
                !isDecoration(w) && w->width() > 0 && w->height() > 0)
                shown << w;
        }
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                if (lieOnOneAnother(shown.at(i), shown.at(j)))
                    found << nameOf(shown.at(i)) + QStringLiteral(" on ") + nameOf(shown.at(j));
            }
        }
    }
    return found;
}

// Each two of the widgets that lie on one another.
inline QStringList overlappingAmong(const QList<const QWidget *> &widgets)
{
    QStringList found;
    for (int i = 0; i < widgets.size(); ++i) {
        for (int j = i + 1; j < widgets.size(); ++j) {
            const QWidget *a = widgets.at(i);
            const QWidget *b = widgets.at(j);
            const QRect atA(a->mapToGlobal(QPoint(0, 0)), a->size());
            const QRect atB(b->mapToGlobal(QPoint(0, 0)), b->size());
            if (atA.intersects(atB))
                found << nameOf(a) + QStringLiteral(" on ") + nameOf(b);
        }
    }
    return found;
}

// The two checks of a whole window above, each finding as "check: name: what".
inline QStringList geometryFaults(const QWidget *root)
{
    QStringList faults;
    for (const QString &f : cutByParent(root))
        faults << QStringLiteral("cut: ") + f;
    for (const QString &f : overlapping(root))
        faults << QStringLiteral("overlap: ") + f;
    return faults;
}

}  // namespace LayoutChecks
