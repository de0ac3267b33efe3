#include "reporttextbox.h"

#include "reporttextboxlayout.h"
#include "twips.h"

#include "variant/cwlerror.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// The twips values beside Qt's pixel ones, for dump().
constexpr int kIndentTwips = QTextFormat::UserProperty + 1;
constexpr int kRightIndentTwips = QTextFormat::UserProperty + 2;
constexpr int kTabsTwips = QTextFormat::UserProperty + 3;
constexpr int kAlignmentCode = QTextFormat::UserProperty + 4;
// A paragraph of the document that holds several of the page's lines, each after the first
// following a line separator.
constexpr int kGroupedLines = QTextFormat::UserProperty + 5;

// A long text goes in as groups of this many lines: Qt's document spends microseconds on each
// paragraph it adds (and as long again to drop it), a long table's lines by the ten thousand.
// A shorter text keeps one paragraph to a line.
constexpr qsizetype kLinesPerGroup = 64;
constexpr qsizetype kGroupedFrom = 4 * kLinesPerGroup;

constexpr QChar kLineSeparator = QChar::LineSeparator;

bool isGrouped(const QTextBlock &block)
{
    return block.blockFormat().boolProperty(kGroupedLines);
}

bool isLineEnd(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator;
}

// How many line ends the text holds, as Qt reads them: CR LF, CR, LF or a paragraph separator.
qsizetype lineEndsOf(const QString &text)
{
    qsizetype count = 0;
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (!isLineEnd(data[i].unicode()))
            continue;
        ++count;
        if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
    }
    return count;
}

// The text with its line ends, all but those that close a group of lines, made line
// separators. The first line ends the paragraph being written and the last one starts the
// paragraph that later settings apply to: those stay paragraphs of their own; the lines between
// go in groups of kLinesPerGroup.
QString groupedText(const QString &text, qsizetype lineEnds)
{
    QString grouped;
    grouped.reserve(text.size());
    const QChar *data = text.constData();
    const qsizetype size = text.size();
    qsizetype end = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (!isLineEnd(data[i].unicode()))
            continue;
        grouped.append(data + from, i - from);
        ++end;
        // Line end n follows line n; lines 2 to lineEnds are the grouped ones.
        const bool closesGroup = end == 1 || end == lineEnds || (end - 1) % kLinesPerGroup == 0;
        grouped += closesGroup ? QChar(u'\n') : kLineSeparator;
        if (data[i] == u'\r' && i + 1 < size && data[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    grouped.append(data + from, size - from);
    return grouped;
}

double pixels(double twips)
{
    return twips / Twips::perPixelX();
}

QString number(double value)
{
    return QString::number(value, 'g', 10);
}

[[noreturn]] void badIndex()
{
    throw CwlError(381, QStringLiteral("Invalid property array index"));
}

}  // namespace

ReportTextBox::ReportTextBox(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    // A long report shows without laying all of it out first.
    document()->setDocumentLayout(new ReportPageLayout(document()));
    // Nothing written to the page is ever undone; keeping each line's insertion to undo it costs
    // more than writing the line.
    document()->setUndoRedoEnabled(false);
    m_fontName = font().family();
    m_fontSize = font().pointSizeF();
}

bool ReportTextBox::Locked() const
{
    return isReadOnly();
}

void ReportTextBox::SetLocked(bool locked)
{
    setReadOnly(locked);
}

QString ReportTextBox::Text() const
{
    QStringList paragraphs;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (isGrouped(block))
            paragraphs << block.text().replace(kLineSeparator, QStringLiteral("\r\n"));
        else
            paragraphs << block.text();
    }
    return paragraphs.join(QStringLiteral("\r\n"));
}

void ReportTextBox::SetText(const QString &text)
{
    clear();
    m_indent = 0;
    m_rightIndent = 0;
    m_tabs.clear();
    m_alignment = 0;
    applyParagraph();
    if (!text.isEmpty())
        SetSelText(text);
}

double ReportTextBox::SelIndent() const
{
    return m_indent;
}

void ReportTextBox::SetSelIndent(double twips)
{
    m_indent = twips;
    applyParagraph();
}

double ReportTextBox::SelRightIndent() const
{
    return m_rightIndent;
}

void ReportTextBox::SetSelRightIndent(double twips)
{
    m_rightIndent = twips;
    applyParagraph();
}

int ReportTextBox::SelTabCount() const
{
    return static_cast<int>(m_tabs.size());
}

void ReportTextBox::SetSelTabCount(int count)
{
    m_tabs.resize(count > 0 ? static_cast<std::size_t>(count) : 0, 0.0);
    applyParagraph();
}

double ReportTextBox::SelTabs(int index) const
{
    if (index < 0 || index >= SelTabCount())
        badIndex();
    return m_tabs[static_cast<std::size_t>(index)];
}

void ReportTextBox::SetSelTabs(int index, double twips)
{
    if (index < 0 || index >= SelTabCount())
        badIndex();
    m_tabs[static_cast<std::size_t>(index)] = twips;
    applyParagraph();
}

int ReportTextBox::SelAlignment() const
{
    return m_alignment;
}

void ReportTextBox::SetSelAlignment(int alignment)
{
    m_alignment = alignment;
    applyParagraph();
}

QString ReportTextBox::SelFontName() const
{
    return m_fontName;
}

void ReportTextBox::SetSelFontName(const QString &name)
{
    m_fontName = name;
}

double ReportTextBox::SelFontSize() const
{
    return m_fontSize;
}

void ReportTextBox::SetSelFontSize(double points)
{
    m_fontSize = points;
}

void ReportTextBox::SetSelText(const QString &text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat chars;
    chars.setFontFamilies(QStringList{m_fontName});
    chars.setFontPointSize(m_fontSize);
    // Every line end (CR LF, CR or LF) a paragraph of the current paragraph's format, all in one
    // edit block: the page takes the whole text in one change.
    cursor.beginEditBlock();
    const qsizetype lineEnds = lineEndsOf(text);
    if (lineEnds < kGroupedFrom) {
        cursor.insertText(text, chars);
    } else {
        const int first = cursor.blockNumber();
        cursor.insertText(groupedText(text, lineEnds), chars);
        QTextCursor groups(document()->findBlockByNumber(first + 1));
        groups.setPosition(cursor.block().previous().position(), QTextCursor::KeepAnchor);
        QTextBlockFormat grouped;
        grouped.setProperty(kGroupedLines, true);
        groups.mergeBlockFormat(grouped);
    }
    cursor.endEditBlock();
    // The caret, standing at the end, has moved on with the text; setting it again would scroll
    // to it and lay the whole page out at once.
    if (textCursor().position() != cursor.position())
        setTextCursor(cursor);
}

double ReportTextBox::RightMargin() const
{
    return m_rightMargin;
}

void ReportTextBox::SetRightMargin(double twips)
{
    m_rightMargin = twips;
    if (twips > 0) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        setLineWrapColumnOrWidth(qRound(pixels(twips)));
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

void ReportTextBox::SetSelStart(int position)
{
    QTextCursor cursor(document());
    cursor.setPosition(qBound(0, position, document()->characterCount() - 1));
    setTextCursor(cursor);
    ensureCursorVisible();
}

void ReportTextBox::keyPressEvent(QKeyEvent *event)
{
    // A locked page leaves the keys to the scroll area, which knows Home and End but not the
    // page's start and end; those go there as in any text view (Shift selecting up to them).
    const bool toStart = event->matches(QKeySequence::MoveToStartOfDocument) ||
                         event->matches(QKeySequence::SelectStartOfDocument);
    const bool toEnd = event->matches(QKeySequence::MoveToEndOfDocument) ||
                       event->matches(QKeySequence::SelectEndOfDocument);
    if (!isReadOnly() || (!toStart && !toEnd)) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    const bool select = event->matches(QKeySequence::SelectStartOfDocument) ||
                        event->matches(QKeySequence::SelectEndOfDocument);
    moveCursor(toStart ? QTextCursor::Start : QTextCursor::End, select ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    verticalScrollBar()->triggerAction(toStart ? QAbstractSlider::SliderToMinimum : QAbstractSlider::SliderToMaximum);
    if (toStart)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    event->accept();
}

void ReportTextBox::applyParagraph()
{
    QTextBlockFormat format;
    format.setLeftMargin(pixels(m_indent));
    format.setRightMargin(pixels(m_rightIndent));
    format.setAlignment(m_alignment == 2 ? Qt::AlignHCenter : m_alignment == 1 ? Qt::AlignRight : Qt::AlignLeft);
    QList<QTextOption::Tab> tabs;
    QVariantList twips;
    for (const double stop : m_tabs) {
        tabs << QTextOption::Tab(pixels(stop - m_indent), QTextOption::LeftTab);
        twips << stop;
    }
    format.setTabPositions(tabs);
    format.setProperty(kIndentTwips, m_indent);
    format.setProperty(kRightIndentTwips, m_rightIndent);
    format.setProperty(kTabsTwips, twips);
    format.setProperty(kAlignmentCode, m_alignment);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.setBlockFormat(format);
}

bool ReportTextBox::holdsGroupedLines(const QTextBlock &block)
{
    return isGrouped(block);
}

QString ReportTextBox::dump() const
{
    QStringList lines;
    lines << QStringLiteral("margin=%1 locked=%2").arg(number(m_rightMargin), Locked() ? QStringLiteral("yes")
                                                                                       : QStringLiteral("no"));
    QString lastFont;
    int index = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const bool grouped = format.boolProperty(kGroupedLines);
        QStringList stops;
        for (const QVariant &stop : format.property(kTabsTwips).toList())
            stops << number(stop.toDouble());
        const QString settings = QStringLiteral(" a=%1 i=%2 r=%3 t=[%4] |")
                                     .arg(format.intProperty(kAlignmentCode))
                                     .arg(number(format.doubleProperty(kIndentTwips)),
                                          number(format.doubleProperty(kRightIndentTwips)), stops.join(QLatin1Char(',')));
        const auto head = [&] { return QStringLiteral("%1").arg(index++, 2, 10, QLatin1Char('0')) + settings; };
        // Each of a group's lines is a paragraph of the page.
        QString line = head();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat chars = fragment.charFormat();
            const QString font = QStringLiteral("{%1 %2}").arg(chars.fontFamilies().toStringList().join(QLatin1Char(',')),
                                                              number(chars.fontPointSize()));
            const QString text = fragment.text();
            const QStringList pieces = grouped ? text.split(kLineSeparator) : QStringList{text};
            for (qsizetype p = 0; p < pieces.size(); ++p) {
                if (p > 0) {
                    lines << line;
                    line = head();
                }
                if (pieces.at(p).isEmpty())
                    continue;
                if (font != lastFont) {
                    line += font;
                    lastFont = font;
                }
                line += QString(pieces.at(p)).replace(QLatin1Char('\t'), QStringLiteral("<tab>"));
            }
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
