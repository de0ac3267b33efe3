/*
 * Joins the panes to the chart engine and the chart view menu through routines stored at run time.
 * Redraw routines lie in a map keyed by the definition's attribute, while the menu is one stored
 * routine that takes the definition's number instead. Both stores are created on first use and
 * have no locking.
 */
#include "reports/reservedchart.h"

#include "shell/globals.h"

#include "clsqdcr.h"

#include <map>

namespace {

std::map<qint32, PaneChartRedraw> &paneCharts()
{
    static std::map<qint32, PaneChartRedraw> charts;
    return charts;
}

ChartViewMenuPopup &chartViewMenu()
{
    static ChartViewMenuPopup popup;
    return popup;
}

} // namespace

clsQdcr &AppQdcr()
{
    static clsQdcr engine;
    return engine;
}

qint32 GetReservedChartReportSubTypeNumber(qint32 lngChartReportSubTypeAttr)
{
    if (!gdbQdf || !gdbQdf->IsOpen())
        return 0;
    constexpr qint32 qdfCRTReserved = 5;
    auto rs = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT ChartReportSubTypeNumber FROM ChartReportSubType "
                       "WHERE ChartReportType = ? AND ChartReportSubTypeAttr = ? "
                       "ORDER BY ChartReportSubTypeNumber LIMIT 1"),
        {Variant(qdfCRTReserved), Variant(lngChartReportSubTypeAttr)});
    if (rs->AtEOF())
        return 0;
    return rs->Fields(0).toLong();
}

void SetPaneChartRedraw(qint32 lngChartReportSubTypeAttr, PaneChartRedraw redraw)
{
    // Empty routines never enter the map, so RedrawPaneChart can call what it finds; calling an
    // empty std::function would throw.
    if (redraw)
        paneCharts()[lngChartReportSubTypeAttr] = std::move(redraw);
    else
        paneCharts().erase(lngChartReportSubTypeAttr);
}

void ClearPaneChartRedraws()
{
    paneCharts().clear();
}

bool RedrawPaneChart(qint32 lngChartReportSubTypeAttr)
{
    auto it = paneCharts().find(lngChartReportSubTypeAttr);
    if (it == paneCharts().end())
        return false;
    // A copy: the routine may register again while it runs.
    PaneChartRedraw redraw = it->second;
    redraw();
    return true;
}

void SetChartViewMenuPopup(ChartViewMenuPopup popup)
{
    chartViewMenu() = std::move(popup);
}

bool PopupChartViewMenu(qint32 lngChartReportSubTypeNumber, const QPoint &globalPos)
{
    if (lngChartReportSubTypeNumber == 0 || !chartViewMenu())
        return false;
    // Copied as in RedrawPaneChart: if the routine replaced the stored popup while running, it
    // would otherwise destroy itself in mid-call.
    ChartViewMenuPopup popup = chartViewMenu();
    popup(lngChartReportSubTypeNumber, globalPos);
    return true;
}
