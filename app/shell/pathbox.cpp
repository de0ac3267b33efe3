#include "shell/pathbox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The room a line edit leaves between its contents rectangle and its text.
constexpr int kHorizontalMargin = 2;
const QChar kEllipsis(0x2026);

}  // namespace

PathBox::PathBox(QWidget *parent) : QLineEdit(parent) {}

QString PathBox::fitted(const QString &path, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/')) + 1;
    const QString folder = path.left(cut);
    const QString name = path.mid(cut);
    const int nameWidth = metrics.horizontalAdvance(name);
    const int folderRoom = width - nameWidth;
    if (!folder.isEmpty() && folderRoom >= metrics.horizontalAdvance(QString(kEllipsis) + QLatin1Char('/'))) {
        const QString shortFolder = metrics.elidedText(folder, Qt::ElideMiddle, folderRoom);
        if (!shortFolder.isEmpty())
            return shortFolder + name;
    }
    // Not even the name fits beside a shortened folder: the name's start and its ending stay.
    return metrics.elidedText(cut > 0 ? QString(kEllipsis) + QLatin1Char('/') + name : name, Qt::ElideMiddle, width);
}

QRect PathBox::textRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    r = r.marginsRemoved(textMargins());
    r.adjust(kHorizontalMargin, 0, -kHorizontalMargin, 0);
    return r;
}

QString PathBox::shownText() const
{
    const bool allSelected = hasSelectedText() && selectedText().size() == text().size();
    if (hasFocus() && !allSelected && !m_clickEntering)
        return text();
    return fitted(text(), fontMetrics(), textRect().width());
}

void PathBox::focusInEvent(QFocusEvent *event)
{
    // A click gives the focus first, then the press: the press still sees the shortened form.
    m_clickEntering = event->reason() == Qt::MouseFocusReason;
    QLineEdit::focusInEvent(event);
}

void PathBox::focusOutEvent(QFocusEvent *event)
{
    m_clickEntering = false;
    QLineEdit::focusOutEvent(event);
}

void PathBox::keyPressEvent(QKeyEvent *event)
{
    m_clickEntering = false;
    QLineEdit::keyPressEvent(event);
}

void PathBox::mousePressEvent(QMouseEvent *event)
{
    const QString shown = shownText();
    m_clickEntering = false;
    if (event->button() != Qt::LeftButton || shown == text()) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    // The character clicked in the shortened form: its start is the path's start, its end the
    // path's end; a click on the ellipsis lands where the folder was shortened.
    const QFontMetrics metrics = fontMetrics();
    const int x = qRound(event->position().x()) - textRect().left();
    qsizetype index = 0;  // the caret goes before the first character whose middle is right of x
    while (index < shown.size()
           && metrics.horizontalAdvance(shown.left(index + 1)) - metrics.horizontalAdvance(shown.at(index)) / 2 < x)
        ++index;
    const qsizetype ellipsis = shown.indexOf(kEllipsis);
    qsizetype position = index;
    if (ellipsis >= 0 && index > ellipsis)
        position = text().size() - (shown.size() - index);
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    deselect();
    setCursorPosition(int(qBound<qsizetype>(0, position, text().size())));
    event->accept();
}

void PathBox::paintEvent(QPaintEvent *event)
{
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // The shortened path is only shown, without a caret; entered with all of it selected, it is
    // shown selected, as the next key replaces it.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect r = textRect();
    const QFontMetrics metrics = fontMetrics();
    QPalette::ColorRole pen = QPalette::Text;
    if (hasFocus() && hasSelectedText()) {
        const int height = metrics.height();
        painter.fillRect(QRect(r.left(), r.top() + (r.height() - height + 1) / 2, metrics.horizontalAdvance(shown),
                               height),
                         palette().brush(QPalette::Highlight));
        pen = QPalette::HighlightedText;
    }
    painter.setPen(palette().color(pen));
    painter.drawText(r, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}
