/*
 * Keeps one height per paragraph of the document, estimated from font metrics until the paragraph
 * is drawn, hit or measured, when laidOut() breaks its lines and puts the real height in place.
 * Running tops are summed from those heights on demand, and m_validTops says how many still hold;
 * whatever changes a height must lower it. documentChanged() keeps the records in step with the
 * document's paragraph numbers, on which the lookups by position rely. The const methods therefore
 * change the cached state, and the document's size can shift while it is being drawn.
 */
#include "reporttextboxlayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The line width of a page without a width: wide enough for any line, small enough for Qt's
// fixed-point lengths.
constexpr double kUnboundedWidth = 1.0e6;

}  // namespace

ReportPageLayout::ReportPageLayout(QTextDocument *document) : QAbstractTextDocumentLayout(document)
{
    estimateAll();
}

int ReportPageLayout::laidOutCount() const
{
    return m_laidOut;
}

// Zero stands for a page without a width, which laidOut() takes as no wrapping.
double ReportPageLayout::pageWidth() const
{
    return std::max(0.0, document()->pageSize().width());
}

// Cached by format index, so the paragraphs sharing a format cost one font lookup; allFormats()
// builds a list of every format and is too dear to call for each.
ReportPageLayout::LineMetrics ReportPageLayout::metricsOf(int formatIndex) const
{
    const auto found = m_metrics.constFind(formatIndex);
    if (found != m_metrics.constEnd())
        return found.value();
    const QTextFormat format = document()->allFormats().value(formatIndex);
    // Properties the character format leaves unset come from the default font, which is why a
    // change of that font must empty the cache.
    const QFontMetricsF metrics(format.toCharFormat().font().resolve(document()->defaultFont()));
    const LineMetrics line{metrics.ascent(), metrics.descent(), std::max(0.0, metrics.leading())};
    m_metrics.insert(formatIndex, line);
    return line;
}

double ReportPageLayout::estimate(const QTextBlock &block, bool ownFormatOnly) const
{
    // Each line: the tallest ascent, descent and leading among the paragraph's fonts (an empty
    // paragraph has the font of its own character format).
    LineMetrics line;
    bool any = false;
    if (!ownFormatOnly) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const LineMetrics m = metricsOf(it.fragment().charFormatIndex());
            line.ascent = std::max(line.ascent, m.ascent);
            line.descent = std::max(line.descent, m.descent);
            line.leading = std::max(line.leading, m.leading);
            any = true;
        }
    }
    // Reached for an empty paragraph, and with ownFormatOnly, which spares the walk through the
    // fragments.
    if (!any)
        line = metricsOf(block.charFormatIndex());
    const int formatIndex = block.blockFormatIndex();
    auto margins = m_verticalMargins.constFind(formatIndex);
    if (margins == m_verticalMargins.constEnd()) {
        const QTextBlockFormat format = block.blockFormat();
        margins = m_verticalMargins.insert(formatIndex, format.topMargin() + format.bottomMargin());
    }
    // A paragraph holding several of the page's lines (a long table's) has a line for each.
    const QString text = block.text();
    const double lines = 1.0 + double(std::count(text.cbegin(), text.cend(), QChar(QChar::LineSeparator)));
    return lines * std::ceil(line.ascent + line.descent + line.leading) + margins.value();
}

void ReportPageLayout::estimateAll()
{
    // The metrics are dropped too: the default font may be what changed.
    m_metrics.clear();
    m_verticalMargins.clear();
    // Font, margin and width are remembered so that documentChanged() can tell which of them
    // differs.
    m_font = document()->defaultFont();
    m_margin = document()->documentMargin();
    m_width = pageWidth();
    m_paragraphs.clear();
    m_paragraphs.reserve(std::size_t(document()->blockCount()));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const double height = estimate(block);
        m_paragraphs.push_back({height, height, false});
    }
    // One entry more than there are paragraphs: the last is the bottom of the last paragraph. Only
    // entry 0 is known here; top() fills in the rest.
    m_tops.assign(m_paragraphs.size() + 1, 0.0);
    m_tops[0] = m_margin;
    m_validTops = 1;
    m_widest = 0;
    m_laidOut = 0;
}

// Estimates do not depend on the width, so they are reused without measuring again, and entry 0 of
// the tops stands because the margin is the same.
void ReportPageLayout::relayOut()
{
    // Only the width may have changed: every paragraph is as tall as estimated until laid out
    // again at the new width.
    m_width = pageWidth();
    for (Paragraph &paragraph : m_paragraphs) {
        paragraph.height = paragraph.estimate;
        paragraph.laidOut = false;
    }
    m_validTops = 1;
    m_widest = 0;
    m_laidOut = 0;
}

void ReportPageLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument *doc = document();
    const long count = doc->blockCount();
    // Qt hands the whole document over, nothing removed, when the page width, the default font
    // or the margin changes (a change of text always leaves out the last paragraph mark).
    const bool whole = from == 0 && charsRemoved == 0 && charsAdded >= doc->characterCount();
    QTextBlock first = doc->findBlock(from);
    if (!first.isValid())
        first = doc->lastBlock();
    QTextBlock last = doc->findBlock(from + charsAdded);
    if (!last.isValid())
        last = doc->lastBlock();
    const long firstIndex = first.blockNumber();
    // Paragraphs below the change only shift by the difference in count. If 3 line ends go into
    // the last of 10 paragraphs, first is 9, last 12 and count 13, so oldLast is 12 - 3 = 9: one
    // record gives way to four. If a removal joins paragraphs 4 to 7, oldLast is 4 + 3 = 7 and
    // four records give way to one.
    const long lastIndex = last.blockNumber();
    // The paragraphs that the change replaced: from the first to this one, in the old numbering.
    const long oldLast = lastIndex - (count - long(m_paragraphs.size()));
    if (whole && count == long(m_paragraphs.size()) && doc->defaultFont() == m_font &&
        doc->documentMargin() == m_margin) {
        if (pageWidth() != m_width)
            relayOut();
    } else if (whole || m_paragraphs.empty() || oldLast < firstIndex - 1 || oldLast >= long(m_paragraphs.size())) {
        estimateAll();
    } else {
        const auto begin = m_paragraphs.begin() + firstIndex;
        const auto end = m_paragraphs.begin() + oldLast + 1;
        // Must run before the erase, while the records going away can still be counted.
        m_laidOut -= int(std::count_if(begin, end, [](const Paragraph &p) { return p.laidOut; }));
        m_paragraphs.erase(begin, end);
        // The page writes each text in one font, one insertion to a change: a paragraph that the
        // insertion made whole (neither the first nor the last of the change) holds that font
        // alone, the one its paragraph mark carries.
        const bool inserted = charsRemoved == 0;
        std::vector<Paragraph> replaced;
        replaced.reserve(std::size_t(lastIndex - firstIndex + 1));
        long index = firstIndex;
        for (QTextBlock block = first; block.isValid() && index <= lastIndex; block = block.next(), ++index) {
            // The first and last paragraphs of the change may hold older text in other fonts, so
            // their fragments are walked.
            const double height = estimate(block, inserted && index > firstIndex && index < lastIndex);
            replaced.push_back({height, height, false});
        }
        m_paragraphs.insert(m_paragraphs.begin() + firstIndex, replaced.begin(), replaced.end());
        m_tops.resize(m_paragraphs.size() + 1);
        // A top depends only on the paragraphs above it, so those up to and including firstIndex
        // still hold.
        m_validTops = std::min(m_validTops, std::size_t(firstIndex) + 1);
    }
    emit update(QRectF(0.0, 0.0, 1.0e9, 1.0e9));
    const QSizeF size = documentSize();
    if (size != m_lastSize) {
        m_lastSize = size;
        emit documentSizeChanged(size);
    }
}

// Sums on from the last valid entry, so repeated calls cost nothing until a height changes. With a
// margin of 4 and heights 15 and 30 the tops are 4, 19 and 49; an index equal to the paragraph
// count gives the bottom, 49.
double ReportPageLayout::top(int index) const
{
    const std::size_t wanted = std::min(std::size_t(std::max(index, 0)), m_paragraphs.size());
    for (; m_validTops <= wanted; ++m_validTops)
        m_tops[m_validTops] = m_tops[m_validTops - 1] + m_paragraphs[m_validTops - 1].height;
    return m_tops[wanted];
}

int ReportPageLayout::indexAt(double y) const
{
    const int count = int(m_paragraphs.size());
    top(count);
    // Finds the first top beyond y; the paragraph before it holds y. With tops 4 and 19, y = 19
    // gives paragraph 1, y = 0 is clamped to paragraph 0, and a y below the page gives the last
    // one.
    const auto after = std::upper_bound(m_tops.begin(), m_tops.begin() + count, y);
    return std::clamp(int(after - m_tops.begin()) - 1, 0, std::max(count - 1, 0));
}

// Breaks the paragraph into lines unless that is already done. The block needs a record in
// m_paragraphs, as its number is used unchecked.
QTextLayout *ReportPageLayout::laidOut(const QTextBlock &block) const
{
    const int index = block.blockNumber();
    QTextLayout *layout = block.layout();
    Paragraph &paragraph = m_paragraphs[std::size_t(index)];
    const double margin = document()->documentMargin();
    // A layout without lines is built again even when the record says it is done; m_laidOut then
    // does not go up a second time.
    if (!paragraph.laidOut || layout->lineCount() == 0) {
        const QTextBlockFormat format = block.blockFormat();
        QTextOption option = document()->defaultTextOption();
        option.setTextDirection(block.textDirection());
        option.setAlignment(format.alignment());
        option.setTabs(format.tabPositions());
        const double page = pageWidth();
        // For a page of 600 with margin 4 and indents of 20 and 10, lines get 600 - 8 - 20 - 10 =
        // 562.
        double width = page - 2 * margin - format.leftMargin() - format.rightMargin();
        if (page <= 0) {
            option.setWrapMode(QTextOption::NoWrap);
            // Centred or right-aligned text would otherwise stand far out in the unbounded width.
            option.setAlignment(Qt::AlignLeft);
            width = kUnboundedWidth;
        }
        layout->setTextOption(option);
        // Lines stand at the paragraph's indent, like Qt's own layout places them: tab stops
        // are measured from there.
        double y = format.topMargin();
        double widest = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            // The estimate counts the leading too, so an unwrapped line comes out close to it.
            line.setLeadingIncluded(true);
            line.setLineWidth(std::max(width, 0.0));
            line.setPosition(QPointF(format.leftMargin(), y));
            y += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout->endLayout();
        const double height = y + format.bottomMargin();
        if (!paragraph.laidOut)
            ++m_laidOut;
        paragraph.laidOut = true;
        // Only grows here; relayOut() and estimateAll() set it back to zero.
        m_widest = std::max(m_widest, 2 * margin + format.leftMargin() + widest + format.rightMargin());
        if (height != paragraph.height) {
            paragraph.height = height;
            // The paragraph's own top still holds; those below it are summed again when next asked
            // for.
            m_validTops = std::min(m_validTops, std::size_t(index) + 1);
        }
    }
    // Set on every call, even for lines already broken, since a paragraph above may have changed
    // height in the meantime.
    layout->setPosition(QPointF(margin, top(index)));
    return layout;
}

void ReportPageLayout::draw(QPainter *painter, const PaintContext &context)
{
    QTextDocument *doc = document();
    const QRectF clip = context.clip.isValid() ? context.clip : QRectF(QPointF(0, 0), documentSize());
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    // Paragraphs above the clip are not laid out and keep their estimated heights. Each one
    // reached is laid out before its position is tested, so the loop stops on real heights.
    for (QTextBlock block = doc->findBlockByNumber(indexAt(clip.top())); block.isValid(); block = block.next()) {
        QTextLayout *layout = laidOut(block);
        if (layout->position().y() > clip.bottom())
            break;
        const int start = block.position();
        const int end = start + block.length();
        QList<QTextLayout::FormatRange> selections;
        for (const Selection &selection : context.selections) {
            // Selections come in document positions, while the layout wants them from the
            // paragraph's start: for a paragraph at 100 of length 21, a selection from 90 to 110
            // becomes start 0, length 10.
            const int from = std::max(selection.cursor.selectionStart(), start);
            const int to = std::min(selection.cursor.selectionEnd(), end);
            if (from < to)
                selections.append({from - start, to - from, selection.format});
        }
        // No offset is passed, because laidOut() has already put the layout at its place on the
        // page.
        layout->draw(painter, QPointF(), selections, clip);
        if (context.cursorPosition >= start && context.cursorPosition < end)
            layout->drawCursor(painter, QPointF(), context.cursorPosition - start, 1);
    }
    painter->restore();
    // A paragraph that wrapped moved those below it.
    const QSizeF size = documentSize();
    // Sharing m_lastSize with documentChanged() keeps a repaint that moved nothing from announcing
    // the size again.
    if (size != m_lastSize) {
        m_lastSize = size;
        emit documentSizeChanged(size);
    }
}

int ReportPageLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    if (m_paragraphs.empty())
        return -1;
    const QTextBlock block = document()->findBlockByNumber(indexAt(point.y()));
    QTextLayout *layout = laidOut(block);
    const QPointF local = point - layout->position();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // The last line is never skipped, so a point below the text falls to it.
        if (local.y() >= line.y() + line.height() && i + 1 < layout->lineCount())
            continue;
        // An exact hit must lie on the text itself; otherwise the nearest position in the line is
        // taken.
        if (accuracy == Qt::ExactHit && !line.naturalTextRect().contains(local))
            return -1;
        return block.position() + line.xToCursor(local.x());
    }
    return block.position();
}

int ReportPageLayout::pageCount() const
{
    return 1;
}

// Partly an estimate until every paragraph is laid out. With a margin of 4 and a last bottom of 49
// the height is 53; the width exceeds the page's when a laid-out line does.
QSizeF ReportPageLayout::documentSize() const
{
    const double bottom = top(int(m_paragraphs.size())) + document()->documentMargin();
    return QSizeF(std::max(pageWidth(), m_widest), bottom);
}

QRectF ReportPageLayout::frameBoundingRect(QTextFrame * /*frame*/) const
{
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF ReportPageLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!block.isValid() || block.document() != document() || std::size_t(block.blockNumber()) >= m_paragraphs.size())
        return QRectF();
    // Must come before the height and m_widest are read, as it may change both.
    QTextLayout *layout = laidOut(block);
    const double margin = document()->documentMargin();
    const double width = std::max(pageWidth(), m_widest) - 2 * margin;
    return QRectF(layout->position(), QSizeF(std::max(width, 0.0), m_paragraphs[std::size_t(block.blockNumber())].height));
}
