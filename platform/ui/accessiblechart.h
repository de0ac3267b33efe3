// AccessibleChart: what a screen reader learns of a ChartControl: an image whose name is the
// chart's title (or the control's accessible name where the chart has none) and whose
// description says what the chart shows: its kind, and each series with its figures by row (a
// pie: each slice with its figure); a series of many points is told by its first and last row,
// its lowest, highest and last figure. A chart without figures is told by the text it shows in
// their place. The chart's inner parts (its view, legend, footnote) are not told apart: the
// description holds what they show.
//
// install() adds the factory that gives every ChartControl this interface; Qt keeps an interface
// per chart and deletes it with the chart.
#pragma once

#include "variant/platform_export.h"

#include <QAccessibleWidget>

class ChartControl;

class CWLPLATFORM_EXPORT AccessibleChart : public QAccessibleWidget {
public:
    explicit AccessibleChart(ChartControl *chart);

    // Once the application is made; a second call adds nothing.
    static void install();

    // The description of what the chart's table holds, as its next drawing shows it.
    static QString describe(const ChartControl &chart);

    QString text(QAccessible::Text t) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

private:
    ChartControl *chart() const;
};
