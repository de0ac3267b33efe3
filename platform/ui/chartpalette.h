// ChartPalette: the colours of a chart's bars, lines and slices. One categorical palette of
// twenty colours for every chart type, ordered so that any two neighbours (and the last and the
// first, which meet in a pie) differ in hue or lightness at a glance; only the twenty-first
// entry repeats the first colour. Qt Charts' own themes shade one hue for a pie's slices and
// cycle five colours for lines, which leaves a chart of many entries unreadable.
#pragma once

#include "variant/platform_export.h"

#include <QColor>
#include <QList>

namespace ChartPalette {

// The twenty colours in their order.
CWLPLATFORM_EXPORT const QList<QColor> &colours();

// The colour of the entry at index (from 0), the palette repeating after its last.
CWLPLATFORM_EXPORT QColor colour(qsizetype index);

// How far apart two colours look (CIE76 in the Lab space: about 2 is just noticeable), and the
// distance at which two neighbours count as clearly apart; any two neighbours of the palette are.
CWLPLATFORM_EXPORT double distance(const QColor &a, const QColor &b);
inline constexpr double kApart = 40.0;

// The colours of count entries around a circle: as colour(), except that the last entry, which
// touches the first, never takes a colour close to the first one's.
CWLPLATFORM_EXPORT QList<QColor> ring(qsizetype count);

}  // namespace ChartPalette
