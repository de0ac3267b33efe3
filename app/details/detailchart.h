// The activity charts of the payee, category and classification detail panes: one drawing seam
// (definition number, chart area, parameter 1, parameter 2) through which every pane draws, the
// caption above each chart, and the per-pane table of what to draw.
//
// The real seam has the chart and report engine draw the reserved definition into the pane's
// ChartControl and shows an error in a box; tests put their own seam in to see its arguments.
#pragma once

#include "variant/variant.h"

#include <QtGlobal>
#include <functional>
#include <optional>
#include <utility>

class ChartControl;
class QLabel;

using DetailChartDrawer =
    std::function<void(qint32 lngChartReportSubTypeNumber, ChartControl *area, const Variant &varParameter1,
                       const Variant &varParameter2)>;
// Puts drawer in place of the real seam (an empty one puts the real one back); returns the seam
// that was in place (empty for the real one).
DetailChartDrawer SetDetailChartDrawer(DetailChartDrawer drawer);
void DrawDetailChart(qint32 lngChartReportSubTypeNumber, ChartControl *area, const Variant &varParameter1,
                     const Variant &varParameter2);

// The reserved definition's title and date range: "Activity for Last 3 Months"; empty when the
// file holds no such definition. Errors reach the caller.
QString DetailChartRangeCaption(qint32 lngChartReportSubTypeAttr);

// One pane's chart: its reserved definition, area, caption label and the parameters for the
// shown record (none: the level draws no chart).
struct DetailChartMembers {
    qint32 attr = 0;
    ChartControl *area = nullptr;
    QLabel *caption = nullptr;
    std::function<std::optional<std::pair<Variant, Variant>>()> parameters;
};

// Writes the caption, then draws the chart for the shown record when the level has one and the
// file holds the definition. Errors are shown, never raised.
void SetDetailChartRange(const DetailChartMembers &members);
void DrawDetailPaneChart(const DetailChartMembers &members);
