/*
 * Paints a check box in two steps, the style drawing the box and this class the wrapped caption,
 * and works out the height a caption needs. Painting and measuring both start from the style's
 * contents rectangle and use the same wrap and mnemonic flags. They must stay alike, or the height
 * from heightForCaption would not hold the text as painted.
 */
#include "ui/wrapcheckbox.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <climits>

WrapCheckBox::WrapCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent) {}

void WrapCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws the box alone; the caption is drawn wrapped in the room it leaves.
    option.text.clear();
    // Keeps the style from drawing a focus frame for the emptied caption; the frame round the
    // wrapped text is drawn below.
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_CheckBox, option);
    option.text = caption;
    const QRect room = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.drawItemText(room, flags, palette(), isEnabled(), caption, QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = fontMetrics().boundingRect(room, flags, caption).adjusted(-1, 0, 1, 0) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

int WrapCheckBox::heightForCaption(const QString &caption) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = caption;
    const QRect room = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    const QRect need = fontMetrics().boundingRect(QRect(0, 0, room.width(), INT_MAX),
                                                  Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
    // The control's height less the room's is what the style keeps for itself: with a control of
    // 40, a room of 36 and a caption of 51, the answer is 55.
    return need.height() + height() - room.height();
}

bool WrapCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
