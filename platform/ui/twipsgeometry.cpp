/*
 * Keeps a widget's rectangle in twips beside the pixels last applied for it, and compares those
 * with the widget's geometry to notice a placement made elsewhere. Move starts from rect(), so it
 * takes in such a placement before changing any value. Every accepted change then goes through
 * setRect and apply, which rounds the edges and places the widget.
 */
#include "twipsgeometry.h"

#include <QWidget>

TwipsGeometry *TwipsGeometry::of(QWidget *widget)
{
    if (!widget)
        return nullptr;
    // The constructor makes the widget the parent, so a later call finds the same object here, and
    // the widget deletes it.
    if (auto *existing = widget->findChild<TwipsGeometry *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new TwipsGeometry(widget);
}

TwipsGeometry::TwipsGeometry(QWidget *widget)
    : QObject(widget), m_widget(widget), m_rect(TwipsRect::fromPixels(widget->geometry())),
      m_applied(widget->geometry())
{
}

const TwipsRect &TwipsGeometry::rect() const
{
    // Someone else placed the widget (a Qt layout, a direct setGeometry): its pixels now rule.
    if (m_widget && m_widget->geometry() != m_applied) {
        m_applied = m_widget->geometry();
        m_rect = TwipsRect::fromPixels(m_applied);
    }
    return m_rect;
}

bool TwipsGeometry::Move(double left, std::optional<double> top, std::optional<double> width,
                         std::optional<double> height)
{
    TwipsRect next = rect();
    next.left = left;
    if (top)
        next.top = *top;
    if (width)
        next.width = *width;
    if (height)
        next.height = *height;
    return setRect(next);
}

bool TwipsGeometry::setRect(const TwipsRect &rect)
{
    if (rect.width < 0 || rect.height < 0)
        return false;
    m_rect = rect;
    apply();
    return true;
}

void TwipsGeometry::apply()
{
    if (!m_widget)
        return;
    // Recorded before the widget is placed, so that a rect() call from a resize handler sees
    // matching pixels and keeps the fractions.
    m_applied = m_rect.toPixels();
    m_widget->setGeometry(m_applied);
}
