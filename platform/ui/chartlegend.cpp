/*
 * Lays out and paints a chart's legend in two stages. place() works out, from the entries, the
 * font and the space offered, how many columns and rows fit and how many entries are left out,
 * without changing the widget. fitTo() and fitBand() store that result with the top left corner of
 * the entries and fix the widget's width or height. Painting then reads only the stored placement,
 * so after new entries one of the two has to run again before the layout matches them.
 */
#include "chartlegend.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 6;         // around the entries
constexpr int kMarkerGap = 5;      // between a marker and its text
constexpr int kColumnGap = 12;     // between two columns

}  // namespace

ChartLegend::ChartLegend(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ChartLegend::setEntries(const QList<Entry> &entries)
{
    m_entries = entries;
    update();
}

const QList<ChartLegend::Entry> &ChartLegend::entries() const
{
    return m_entries;
}

int ChartLegend::rowHeight() const
{
    return QFontMetrics(font()).height() + 3;
}

int ChartLegend::markerSize() const
{
    return std::max(6, QFontMetrics(font()).ascent() - 1);
}

int ChartLegend::markerWidth() const
{
    // Long enough for a whole turn of the longest dash (dash, dot, dot) at the lines' width.
    const bool lines = std::any_of(m_entries.cbegin(), m_entries.cend(), [](const Entry &e) { return e.line; });
    // A single line entry widens the marker of every entry, so that all texts in a column start at
    // the same x.
    return lines ? std::max(3 * markerSize(), 28) : markerSize();
}

ChartLegend::Entry ChartLegend::Entry::ofArea(const QString &text, const ChartPalette::Look &look)
{
    Entry entry{text, look.colour};
    entry.fill = look.fill;
    return entry;
}

ChartLegend::Entry ChartLegend::Entry::ofLine(const QString &text, const ChartPalette::Look &look)
{
    Entry entry{text, look.colour};
    entry.line = true;
    entry.dash = look.dash;
    return entry;
}

QString ChartLegend::moreText(int more)
{
    return QStringLiteral("and %1 more").arg(more);
}

ChartLegend::Placement ChartLegend::place(int height, int maxWidth) const
{
    Placement p;
    const int count = int(m_entries.size());
    if (count == 0)
        return p;
    // Measured with fractions, as the texts are drawn: whole pixels per text came out a pixel
    // short of the widest text, which then lost its end to "...".
    const QFontMetricsF metrics(font());
    // The closing text needs room too; count is the largest number it can name, so it stands in
    // for the one not known yet.
    qreal widestText = metrics.horizontalAdvance(moreText(count));
    for (const Entry &entry : m_entries)
        widestText = std::max(widestText, metrics.horizontalAdvance(entry.text));
    const int widest = int(std::ceil(widestText)) + 1;
    p.columnWidth = markerWidth() + kMarkerGap + widest + kColumnGap;
    // columnWidth includes the gap after a column, but the last column needs none, so one gap is
    // added back. Two columns of 100 thus fit a maxWidth of 200: room is 200 - 12 + 12.
    const int room = std::max(maxWidth - 2 * kMargin + kColumnGap, 1);
    // A column wider than the room is cut to it; its texts are elided when drawn.
    p.cut = p.columnWidth > room;
    p.columnWidth = std::min(p.columnWidth, room);
    // With rows of 18 pixels a height of 102 gives (102 - 12) / 18 = 5 rows; ten entries then need
    // two columns. If only one fits, 4 entries are shown and "and 6 more" takes the fifth place.
    p.rowsPerColumn = std::max(1, (height - 2 * kMargin) / rowHeight());
    const int columnsNeeded = (count + p.rowsPerColumn - 1) / p.rowsPerColumn;
    const int columnsThatFit = std::max(1, room / p.columnWidth);
    if (columnsNeeded <= columnsThatFit) {
        p.columns = columnsNeeded;
        p.shown = count;
    } else {
        // The last place of the last column says how many are left out.
        p.columns = columnsThatFit;
        const int places = p.columns * p.rowsPerColumn;
        p.shown = std::max(places - 1, 0);
        p.more = count - p.shown;
    }
    p.width = 2 * kMargin + p.columns * p.columnWidth - kColumnGap;
    return p;
}

const ChartLegend::Placement &ChartLegend::placement() const
{
    return m_placement;
}

QStringList ChartLegend::shownTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_placement.shown; ++i)
        texts << m_entries.at(i).text;
    if (m_placement.more > 0)
        texts << moreText(m_placement.more);
    return texts;
}

QRect ChartLegend::placeRect(int i) const
{
    if (m_placement.rowsPerColumn <= 0)
        return {};
    // Places run down each column first: with 5 rows per column, place 7 is column 1, row 2, both
    // from 0.
    const int column = i / m_placement.rowsPerColumn;
    const int row = i % m_placement.rowsPerColumn;
    return QRect(m_left + column * m_placement.columnWidth, m_top + row * rowHeight(),
                 m_placement.columnWidth - kColumnGap, rowHeight());
}

void ChartLegend::fitTo(int height, int maxWidth)
{
    m_placement = place(height, maxWidth);
    // Several columns are centred by the height of a full one, a single column by the lines it
    // really holds, the closing text included.
    const int rows = m_placement.columns > 1 ? m_placement.rowsPerColumn
                                             : m_placement.shown + (m_placement.more > 0 ? 1 : 0);
    m_top = std::max(kMargin, (height - rows * rowHeight()) / 2);
    m_left = kMargin;
    // Lifts the fixed height an earlier fitBand() may have left, as only the width is fixed here.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setFixedWidth(m_placement.width);
    update();
}

void ChartLegend::fitBand(int width, int height)
{
    m_placement = place(height, width);
    m_top = kMargin;
    // The placement's width already holds both margins, so half the spare width is added to one:
    // 200 wide in a band of 400 starts at 106.
    m_left = std::max(kMargin, kMargin + (width - m_placement.width) / 2);
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    setFixedHeight(height);
    update();
}

int ChartLegend::heightForRows(int rows) const
{
    // Reverses the row count in place(), which gets exactly this many rows back from the height.
    return 2 * kMargin + rows * rowHeight();
}

void ChartLegend::paintMarker(QPainter &painter, const Entry &entry, const QRect &box) const
{
    if (!entry.colour.isValid()) {
        painter.setPen(palette().color(QPalette::WindowText));
        // An outline one pixel wide reaches a pixel past its rectangle at the right and bottom,
        // hence the smaller box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        return;
    }
    if (entry.line) {
        ChartPalette::Look look;
        look.colour = entry.colour;
        look.dash = entry.dash;
        painter.setPen(ChartPalette::pen(look, 2));
        const int y = box.center().y();
        painter.drawLine(box.left(), y, box.right(), y);
        return;
    }
    ChartPalette::Look look;
    look.colour = entry.colour;
    look.fill = entry.fill;
    painter.fillRect(box, ChartPalette::brush(look));
    if (entry.fill != 0) {
        // A patterned box keeps its outline, so that it reads as one box of its colour.
        painter.setPen(entry.colour);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

void ChartLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const int marker = markerSize();
    const QStringList texts = shownTexts();
    for (int i = 0; i < int(texts.size()); ++i) {
        const QRect place = placeRect(i);
        const QRect box(place.left(), place.top() + (place.height() - marker) / 2, markerWidth(), marker);
        // The closing text has no entry behind it, so it gets no marker but keeps the indent.
        const bool more = i >= m_placement.shown;
        if (!more)
            paintMarker(painter, m_entries.at(i), box);
        // Set anew for each text, since paintMarker() may leave the entry's colour in the pen.
        painter.setPen(palette().color(QPalette::WindowText));
        const int textLeft = box.left() + box.width() + kMarkerGap;
        const QRect textRect(textLeft, place.top(), place.left() + place.width() - textLeft, place.height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(texts.at(i), Qt::ElideRight, textRect.width()));
    }
}
