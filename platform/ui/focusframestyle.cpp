#include "focusframestyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTextEdit>

namespace {

QStyle *copyOfApplicationStyle()
{
    QStyle *current = QApplication::style();
    return current ? QStyleFactory::create(current->name()) : nullptr;
}

// For one drawing, an option that says the control has the focus says too that a key brought it,
// which is what the platform style waits for before it marks the focus. The options are the
// callers' own, made for the drawing; the state is given back as it was once it is drawn.
class FocusAsByKey {
public:
    explicit FocusAsByKey(const QStyleOption *option) : m_option(const_cast<QStyleOption *>(option))
    {
        if (m_option && (m_option->state & QStyle::State_HasFocus)
            && !(m_option->state & QStyle::State_KeyboardFocusChange)) {
            m_option->state |= QStyle::State_KeyboardFocusChange;
            m_added = true;
        }
    }
    ~FocusAsByKey()
    {
        if (m_added)
            m_option->state &= ~QStyle::State_KeyboardFocusChange;
    }
    FocusAsByKey(const FocusAsByKey &) = delete;
    FocusAsByKey &operator=(const FocusAsByKey &) = delete;

private:
    QStyleOption *m_option;
    bool m_added = false;
};

bool isMultiLineTextBox(const QWidget *widget)
{
    return qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

}  // namespace

FocusFrameStyle::FocusFrameStyle(QStyle *base) : QProxyStyle(base ? base : copyOfApplicationStyle()) {}

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    const FocusAsByKey byKey(option);
    if (element == PE_Frame && option && (option->state & State_HasFocus) && isMultiLineTextBox(widget)) {
        QProxyStyle::drawPrimitive(PE_FrameLineEdit, option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    const FocusAsByKey byKey(option);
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

void FocusFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                         QPainter *painter, const QWidget *widget) const
{
    const FocusAsByKey byKey(option);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void FocusFrameStyle::install()
{
    QApplication::setStyle(new FocusFrameStyle());
}
