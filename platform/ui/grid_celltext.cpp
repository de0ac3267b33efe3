// Grid: what a cell draws of its text. A figure too wide for its cell draws as '#' marks (cut,
// it would read as another number); with ElidesText a line of words too wide ends in an
// ellipsis. The cell's tooltip then gives the whole text (grid_navigation.cpp).
#include "grid.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// A line that reads as a number, a quantity or a date: digits and no letters.
bool isFigure(const QString &line)
{
    bool digit = false;
    for (const QChar c : line) {
        if (c.isLetter())
            return false;
        digit = digit || c.isDigit();
    }
    return digit;
}

}  // namespace

void Grid::setElidesText(bool on)
{
    m_elidesText = on;
    repaintCells();
}

QString Grid::shownText(int row, int col) const
{
    const QString *written = cellText(row, col);
    if (!written)
        return QString();
    const QString &text = *written;
    const int room = colPixels(col) - m_gridLineWidth - 2 * textMarginX - m_colIndent[col];
    return fittedText(text, room);
}

QString Grid::fittedText(const QString &text, int width) const
{
    const QFontMetricsF metrics(font());
    bool cut = false;
    const auto fitted = [&](const QString &line) {
        // Words of a wrapping cell go on to its next line rather than end in an ellipsis.
        const bool figure = isFigure(line);
        if ((!figure && (!m_elidesText || m_wordWrap)) || std::ceil(metrics.horizontalAdvance(line)) <= width)
            return line;
        cut = true;
        if (!figure)
            return metrics.elidedText(line, Qt::ElideRight, width);
        const double mark = metrics.horizontalAdvance(QLatin1Char('#'));
        return QString(std::max(1, static_cast<int>(width / mark)), QLatin1Char('#'));
    };
    if (!m_wordWrap) {
        // Drawn as one line, its breaks as blanks.
        QString line = text;
        line.replace(QLatin1Char('\r'), QLatin1Char(' '));
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString shown = fitted(line);
        return cut ? shown : text;
    }
    // Each line on its own: a figure too wide would be cut, or broken at a blank into two.
    QStringList lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\r")).split(QLatin1Char('\r'));
    for (QString &line : lines)
        line = fitted(line);
    return cut ? lines.join(QLatin1Char('\r')) : text;
}
