#include "reporttextbox.h"

#include "reporttextboxlayout.h"
#include "twips.h"

#include "variant/cwlerror.h"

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
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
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
    // insertion and one edit block: the page takes the whole text in one change.
    cursor.beginEditBlock();
    cursor.insertText(text, chars);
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

QString ReportTextBox::dump() const
{
    QStringList lines;
    lines << QStringLiteral("margin=%1 locked=%2").arg(number(m_rightMargin), Locked() ? QStringLiteral("yes")
                                                                                       : QStringLiteral("no"));
    QString lastFont;
    int index = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++index) {
        const QTextBlockFormat format = block.blockFormat();
        QStringList stops;
        for (const QVariant &stop : format.property(kTabsTwips).toList())
            stops << number(stop.toDouble());
        QString line = QStringLiteral("%1 a=%2 i=%3 r=%4 t=[%5] |")
                           .arg(index, 2, 10, QLatin1Char('0'))
                           .arg(format.intProperty(kAlignmentCode))
                           .arg(number(format.doubleProperty(kIndentTwips)),
                                number(format.doubleProperty(kRightIndentTwips)), stops.join(QLatin1Char(',')));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat chars = fragment.charFormat();
            const QString font = QStringLiteral("{%1 %2}").arg(chars.fontFamilies().toStringList().join(QLatin1Char(',')),
                                                              number(chars.fontPointSize()));
            if (font != lastFont) {
                line += font;
                lastFont = font;
            }
            line += QString(fragment.text()).replace(QLatin1Char('\t'), QStringLiteral("<tab>"));
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
