#include "focusframestyle.h"

#include <QApplication>
#include <QPainter>
#include <QPen>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTextEdit>

#include <algorithm>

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
    if (element == CE_MenuBarItem && option && (option->state & State_Selected) &&
        !(option->state & State_Sunken) && widget && widget->hasFocus()) {
        // The menu bar walked from the keyboard (a menu closed by Escape, its title still
        // current): the title is drawn highlighted, as while its menu is open.
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            QStyleOptionMenuItem shown = *item;
            shown.state |= State_Sunken;
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element != CE_PushButton)
        return;
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button || !(button->state & State_HasFocus))
        return;
    // A dotted line inside the bevel, clear of the label: the look of a focus frame whatever the
    // platform style draws for one. Its sides move towards the bevel where the caption would come
    // too close to them.
    constexpr int kInset = kButtonFrameInset;
    constexpr int kLeastInset = kButtonFrameLeastInset;
    constexpr int kClearOfCaption = kButtonFrameClearOfCaption;
    const QRect &r = button->rect;
    int left = r.left() + kInset;
    int right = r.right() - kInset;
    if (!button->text.isEmpty() || !button->icon.isNull()) {
        // The label as the style centres it in the button's contents: the picture, a gap, the
        // caption.
        int labelWidth = button->fontMetrics.size(Qt::TextShowMnemonic, button->text).width();
        if (!button->icon.isNull())
            labelWidth += button->iconSize.width() + (button->text.isEmpty() ? 0 : 4);
        const QRect contents = subElementRect(SE_PushButtonContents, button, widget);
        const int labelLeft = contents.left() + (contents.width() - labelWidth) / 2;
        const int labelRight = labelLeft + labelWidth - 1;
        left = std::max(r.left() + kLeastInset, std::min(left, labelLeft - 1 - kClearOfCaption));
        right = std::min(r.right() - kLeastInset, std::max(right, labelRight + 1 + kClearOfCaption));
    }
    const QRect frame(left, r.top() + kInset, right - left, r.height() - 2 * kInset - 1);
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
