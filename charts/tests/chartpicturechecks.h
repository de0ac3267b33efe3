// What a person checks in a picture of a chart: the title drawn (its total may follow), the plot
// and the legend whole inside the control and beside one another rather than on one another, and
// every legend entry shown whole. Returns what it found, empty when all is well.
#pragma once

#include "geometrychecks.h"

#include "ui/chartcontrol.h"
#include "ui/chartlegend.h"

#include <QChart>
#include <QChartView>
#include <QStringList>

inline QStringList chartPictureFaults(const ChartControl &control, const QString &title)
{
    QStringList faults;
    if (!control.chart()->title().startsWith(title))
        faults << QStringLiteral("title: \"%1\"").arg(control.chart()->title());
    const auto *view = control.findChild<QChartView *>();
    if (!view)
        return faults << QStringLiteral("no chart view");
    QList<const QWidget *> parts{view};
    const ChartLegend *legend = control.legend();
    if (legend->isVisible()) {
        parts << legend;
        const ChartLegend::Placement &placed = legend->placement();
        if (placed.more > 0 || placed.cut)
            faults << QStringLiteral("legend: %1 entries left out, texts cut: %2").arg(placed.more).arg(placed.cut);
        for (int i = 0; i < legend->shownTexts().size(); ++i) {
            if (!legend->rect().contains(legend->placeRect(i)))
                faults << QStringLiteral("legend entry cut: ") + legend->shownTexts().at(i);
        }
    }
    faults << LayoutChecks::notShownWhole(&control, parts) + LayoutChecks::overlappingAmong(parts);
    const QRectF plot = control.chart()->plotArea();
    if (plot.isEmpty() || !QRectF(view->viewport()->rect()).contains(plot))
        faults << QStringLiteral("plot area %1,%2 %3x%4 outside the view")
                      .arg(plot.x())
                      .arg(plot.y())
                      .arg(plot.width())
                      .arg(plot.height());
    return faults;
}
