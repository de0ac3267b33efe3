// Grid routines: columns that fit their texts, by the lists' one rule of sharing room.
#include "shell/gridroutines.h"

#include "ui/columnroom.h"
#include "ui/grid.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"

#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

bool isLeftAligned(int code)
{
    return code == FlexAlign::LeftTop || code == FlexAlign::LeftCenter || code == FlexAlign::LeftBottom;
}

}  // namespace

double TextColumnWidth(const QFont &font, const QString &text)
{
    // The two blanks are measured together with the text, in the same font, so an empty text still
    // gets the width of two blanks.
    return TextMeasurer::widthTwips(text + QStringLiteral("  "), font);
}

// Adds up the heights of all rows, headings included, and compares them with the inner height in
// pixels. Rows that fill that height exactly still count as fitting, so no scroll bar is taken
// off.
double GridRoomTwips(const Grid *grid)
{
    const int frame = 2 * grid->frameWidth();
    double rowsTwips = 0;
    for (int row = 0; row < grid->Rows(); ++row)
        rowsTwips += grid->RowHeight(row);
    int width = grid->width() - frame;
    if (Twips::toPixelsY(rowsTwips) > grid->height() - frame)
        width -= grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    return Twips::fromPixelsX(width);
}

double GridWidthForColumns(const Grid *body, const std::vector<GridColumnFit> &columns)
{
    // The scroll bar is counted here whether or not the rows need one, unlike in GridRoomTwips, so
    // the result stays wide enough when rows are added later.
    int pixels = 2 * body->frameWidth() + body->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, body);
    for (int col = 0; col < body->Cols(); ++col) {
        const auto listed = std::find_if(columns.begin(), columns.end(),
                                         [col](const GridColumnFit &c) { return c.col == col; });
        // Each column is turned into whole pixels before it is added, as FitGridColumns does, so
        // that both reckon with the same sums. A need below least counts as least.
        pixels += listed == columns.end() ? Twips::wholePixelsX(body->ColWidth(col))
                                          : Twips::wholePixelsX(std::max(listed->least, listed->need));
    }
    return Twips::fromPixelsX(pixels);
}

bool FitGridColumns(Grid *header, Grid *body, const std::vector<GridColumnFit> &columns, int fillCol)
{
    const double perPixel = Twips::perPixelX();
    // The small addend guards the floor against rounding in the division: a room of 300 pixels
    // that comes out as 299.9999999999 must give 300, not 299.
    const int bodyRoom = static_cast<int>(std::floor(GridRoomTwips(body) / perPixel + 1e-9));
    int room = bodyRoom;   // less the columns that keep their widths
    std::vector<ColumnWant> wants;
    int fill = -1;
    for (int col = 0; col < body->Cols(); ++col) {
        const auto listed = std::find_if(columns.begin(), columns.end(),
                                         [col](const GridColumnFit &c) { return c.col == col; });
        if (listed == columns.end()) {
            room -= Twips::wholePixelsX(body->ColWidth(col));
            continue;
        }
        // ShareColumnRoom gets a place in wants, not a column number: with columns 0, 2 and 3
        // listed and fillCol 3, fill is 2. It stays -1 when fillCol is not among the listed
        // columns.
        if (col == fillCol)
            fill = static_cast<int>(wants.size());
        wants.push_back({Twips::wholePixelsX(listed->least), Twips::wholePixelsX(listed->need)});
    }
    const std::vector<int> widths = ShareColumnRoom(wants, room, fill);
    bool changed = false;
    int total = 0;   // of the body's columns, in pixels
    int last = -1;   // the last column that shows
    size_t next = 0;
    for (int col = 0; col < body->Cols(); ++col) {
        const bool isListed = std::any_of(columns.begin(), columns.end(),
                                          [col](const GridColumnFit &c) { return c.col == col; });
        if (isListed) {
            // The widths come in the order of wants, by rising column number whatever the order of
            // columns. This loop must therefore pass over the same columns as the one above, or
            // next would hand a width to the wrong column.
            const double twips = widths[next++] * perPixel;
            if (body->ColWidth(col) != twips) {
                body->setColWidth(col, twips);
                changed = true;
            }
            // Set even when the body's width stays as it was, because an earlier call may have
            // stretched this heading over the scroll bar.
            header->setColWidth(col, twips);
        }
        const int pixels = Twips::wholePixelsX(body->ColWidth(col));
        total += pixels;
        if (pixels > 0)
            last = col;
    }
    // Over the body's vertical scroll bar the headings would show an empty cell; a heading that
    // starts at its left edge can take that room without leaving the texts under it.
    const int headerRoom = header->width() - 2 * header->frameWidth();
    // Only a listed column may be stretched, since the loop above resets the headings of listed
    // columns alone; another would keep its extra width. Columns that overrun the body's room
    // leave no gap to cover.
    if (last >= 0 && total <= bodyRoom &&
        std::any_of(columns.begin(), columns.end(), [last](const GridColumnFit &c) { return c.col == last; })) {
        // A negative FixedAlignment gives way to the column's own alignment.
        const int code = header->FixedAlignment(last) >= 0 ? header->FixedAlignment(last) : header->ColAlignment(last);
        // With 400 pixels inside the header and columns of 380, the last heading grows by 20. The
        // body keeps its width, so this does not count as a change in the result.
        if (isLeftAligned(code) && headerRoom > total)
            header->setColWidth(last, body->ColWidth(last) + (headerRoom - total) * perPixel);
    }
    return changed;
}
