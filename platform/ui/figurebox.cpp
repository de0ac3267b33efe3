#include "figurebox.h"

#include "textmeasurer.h"
#include "twips.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <cmath>

namespace {

// The margin a line edit keeps on each side of its text, inside its contents.
constexpr int kTextMargin = 2;

}  // namespace

FigureBox *FigureBox::of(QLineEdit *box)
{
    if (auto *existing = box->findChild<FigureBox *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new FigureBox(box);
}

FigureBox::FigureBox(QLineEdit *box) : QObject(box), m_box(box)
{
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] { fit(); });
    connect(box, &QLineEdit::cursorPositionChanged, this, [this] { fit(); });
    fit();
}

int FigureBox::textRoom(const QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).marginsRemoved(box->textMargins());
    return contents.width() - 2 * kTextMargin;
}

bool FigureBox::textFits(const QLineEdit *box)
{
    return std::ceil(QFontMetricsF(box->font()).horizontalAdvance(box->text())) <= textRoom(box);
}

double FigureBox::widthTwipsFor(const QLineEdit *box, const QString &text)
{
    // The frame and margins around the text are what the box's width has beyond its room.
    return TextMeasurer::widthTwips(text, box->font()) + Twips::fromPixelsX(box->width() - textRoom(box) + 1);
}

bool FigureBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        switch (event->type()) {
        case QEvent::FocusOut:
            // Once the box has handled it, and never while the box is being destroyed (it loses
            // the focus then too): a timer of this child of the box dies with it.
            QTimer::singleShot(0, this, [this] { fit(); });
            break;
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            fit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FigureBox::fit()
{
    if (m_fitting)
        return;
    m_fitting = true;
    const bool fits = textFits(m_box);
    const QString tip = fits ? QString() : m_box->text();
    if (m_box->toolTip() != tip)
        m_box->setToolTip(tip);
    if (!fits && !m_box->hasFocus() && m_box->cursorPosition() != 0) {
        // The cursor decides what shows: at the start, keeping a whole-text selection whole.
        const qsizetype length = m_box->text().size();
        if (m_box->hasSelectedText() && m_box->selectedText().size() == length)
            m_box->setSelection(int(length), -int(length));
        else
            m_box->setCursorPosition(0);
    }
    m_fitting = false;
}
