// What the panes share with the reports view for their charts: the program's own chart and report
// engine, the reserved definition a pane chart draws, the table of pane charts that redraw when
// their definition changes, and the chart view menu a right click on a pane chart opens.
#pragma once

#include <QPoint>
#include <QtGlobal>
#include <functional>

class clsQdcr;

// The main program's engine object, created on first use and kept for the run.
clsQdcr &AppQdcr();

// The ChartReportSubTypeNumber of the reserved definition (ChartReportType 5) with the attribute;
// the lowest number when the file holds more than one, 0 when it holds none or no file is open.
// Errors of the query reach the caller.
qint32 GetReservedChartReportSubTypeNumber(qint32 lngChartReportSubTypeAttr);

// A pane that shows a chart of a reserved definition registers how to redraw it, so that a change
// made through the chart view menu (chart type, legend, Customize) shows at once. Registering the
// same attribute again replaces the earlier routine; an empty routine removes it.
using PaneChartRedraw = std::function<void()>;
void SetPaneChartRedraw(qint32 lngChartReportSubTypeAttr, PaneChartRedraw redraw);
// Redraws the pane chart of that attribute; false when no pane has registered one (the change is
// then only stored, and shows the next time the pane draws its chart).
bool RedrawPaneChart(qint32 lngChartReportSubTypeAttr);
// Forgets every registered routine: the main window's load does, before its panes register theirs.
void ClearPaneChartRedraws();

// The chart view menu for definition lngChartReportSubTypeNumber, popped up at globalPos. The
// reports view plugs it in; until then, and for number 0, nothing shows and false is returned.
using ChartViewMenuPopup = std::function<void(qint32 lngChartReportSubTypeNumber, const QPoint &globalPos)>;
void SetChartViewMenuPopup(ChartViewMenuPopup popup);
bool PopupChartViewMenu(qint32 lngChartReportSubTypeNumber, const QPoint &globalPos);
