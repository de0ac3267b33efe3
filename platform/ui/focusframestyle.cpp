#include "focusframestyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace {

QStyle *copyOfApplicationStyle()
{
    QStyle *current = QApplication::style();
    return current ? QStyleFactory::create(current->name()) : nullptr;
}

}  // namespace

FocusFrameStyle::FocusFrameStyle(QStyle *base) : QProxyStyle(base ? base : copyOfApplicationStyle()) {}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton)
        return;
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button || !(button->state & State_HasFocus))
        return;
    // A dotted line inside the bevel, clear of the label: the look of a focus frame whatever the
    // platform style draws for one.
    const QRect frame = button->rect.adjusted(4, 4, -5, -5);
    if (frame.width() <= 0 || frame.height() <= 0)
        return;
    painter->save();
    QPen pen(button->palette.color(QPalette::ButtonText));
    pen.setStyle(Qt::DotLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);
    painter->restore();
}

void FocusFrameStyle::install()
{
    QApplication::setStyle(new FocusFrameStyle());
}
