// The frame of every chart: the set-up before a chart is filled (drawing held off, the table
// emptied, legend, chart type and legend font), the building blocks that every chart case uses
// the same way (scaled data, legend labels cut to half the chart's width, the unit on the value
// axis, title and date footnote) and the tail that draws it.
#pragma once

#include "clsqdcr.h"

#include <QStringList>

class QWidget;

// Drawing off, 0 rows and 0 columns, the definition's legend setting and chart type, the
// legend font, a pie's sides above and below zero, no text for a chart without figures. The
// axis title and fonts of an earlier drawing stay.
void qdcrPrepareChart(ChartControl &chart, bool blnLegend, qint32 lngChartType);

// One row of data without a row label, one column per entry: the values scaled (the unit on
// the value axis), each label cut to half the chart's width in the legend font.
void qdcrFillSingleRow(clsQdcr &cr, ChartControl &chart, const QdcrValues &dblValues, const QStringList &labels);

// A legend label cut to half the chart's width in the legend font, with "..." where cut.
QString qdcrLegendLabel(clsQdcr &cr, const ChartControl &chart, const QString &label);

// The title and the date-range caption under the chart, set also when the figure failed.
void qdcrChartTitles(clsQdcr &cr, ChartControl &chart, const QString &strTitle, const QDate &dtmFromDate,
                     const QDate &dtmToDate);

// Drawing on again (the chart is drawn once, here); the report control, when one was given
// too, hidden.
void qdcrFinishChart(ChartControl &chart, QWidget *otherControl);
