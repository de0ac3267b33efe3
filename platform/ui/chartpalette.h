// ChartPalette: the looks of a chart's bars, lines and slices. One categorical palette of twenty
// colours for every chart type, ordered so that any two neighbours (and the last and the first,
// which meet in a pie) differ in hue or lightness at a glance. Qt Charts' own themes shade one
// hue for a pie's slices and cycle five colours for lines, which leaves a chart of many entries
// unreadable.
//
// Twenty colours are not enough for every chart (a month's payees can be thirty), and the
// palette's second ten resemble its first ten (sky beside blue, salmon beside orange), which a
// thin line does not tell apart. So no two entries of a chart share their whole look: bars and
// slices past the twentieth take a fill pattern (and, past all the patterns, a darker shade of
// their colour), lines past the tenth a dash.
#pragma once

#include "variant/platform_export.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPen>

namespace ChartPalette {

// The twenty colours in their order.
CWLPLATFORM_EXPORT const QList<QColor> &colours();

// The colour of the entry at index (from 0), the palette repeating after its last.
CWLPLATFORM_EXPORT QColor colour(qsizetype index);

// How far apart two colours look (CIE76 in the Lab space: about 2 is just noticeable), and the
// distance at which two neighbours count as clearly apart; any two neighbours of the palette are.
CWLPLATFORM_EXPORT double distance(const QColor &a, const QColor &b);
inline constexpr double kApart = 40.0;

// What tells one entry from the others: its colour, the fill of a bar or slice, the dash of a
// line.
struct Look {
    QColor colour;
    int fill = 0;                       // of a bar or slice: 0 solid, 1 to 7 a pattern
    Qt::PenStyle dash = Qt::SolidLine;  // of a line
    bool operator==(const Look &) const = default;
};

// The look of the bar or slice at index (from 0): the palette's colour, solid for the first
// twenty, then a fill pattern per further twenty; past the seven patterns a darker shade.
CWLPLATFORM_EXPORT Look area(qsizetype index);
// The look of the line at index (from 0): the palette's colour, solid for the first ten, then
// one of four dashes per further ten, so that a line and the one ten after it (a near colour)
// differ; past forty lines a darker shade.
CWLPLATFORM_EXPORT Look line(qsizetype index);

// The looks of count bars or slices: as area(), except that the last entry, which in a pie
// touches the first, never takes a colour close to the first one's (nor a look another entry
// has). A bar chart takes the same looks, so that an entry keeps its colour as bar and as slice.
CWLPLATFORM_EXPORT QList<Look> areas(qsizetype count);

// The brush that fills a bar or slice of a look, and the pen that draws a line of it.
CWLPLATFORM_EXPORT QBrush brush(const Look &look);
CWLPLATFORM_EXPORT QPen pen(const Look &look, qreal width);

}  // namespace ChartPalette
