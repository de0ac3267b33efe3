#include "reports/reportsview.h"

#include "reports/chartreportdetailspane.h"
#include "reports/chartreportlistpane.h"
#include "reports/chartviewmenu.h"
#include "reports/frmmodifychartreport.h"
#include "reports/reportsmenu.h"
#include "shell/datafileopen.h"
#include "shell/frmmain.h"
#include "shell/globals.h"

#include "ui/chartcontrol.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/reporttextbox.h"

#include <QPointer>
#include <memory>

namespace {

// Keeps a pane for as long as its box lives.
class PaneHolder : public QObject {
public:
    PaneHolder(QWidget *box, std::unique_ptr<Pane> pane) : QObject(box), m_pane(std::move(pane)) {}

private:
    std::unique_ptr<Pane> m_pane;
};

template <class P>
P *install(frmMain &window, int number, std::unique_ptr<P> pane)
{
    P *raw = pane.get();
    window.setPane(number, raw);
    new PaneHolder(window.picWindow(number), std::move(pane));
    window.windowSwitch().focusMemory().setLastFocusControl(number, raw->defaultFocusControl());
    return raw;
}

// Show, Rename... and Delete of the Edit menu run the list pane's buttons, building the pane
// first when it is not yet.
void connectListCommands(frmMain &window)
{
    const std::pair<int, int> items[] = {{1, 0}, {3, 1}, {4, 2}};
    for (const auto &[item, command] : items) {
        QObject::connect(window.menuItem(QStringLiteral("mnuCRE"), item), &MenuItem::Click, &window,
                         [&window, command = command] {
                             if (auto *pane = dynamic_cast<ChartReportListPane *>(window.pane(wtChartReport)))
                                 pane->cmdCR_Click(command);
                         });
    }
}

void buildListPane(frmMain &window)
{
    // The group the load read (or chosen since) stands: the set-up reads the stored one.
    const qint32 group = lngChartReportType;
    auto *list = install(window, wtChartReport,
                         std::make_unique<ChartReportListPane>(window.picWindow(wtChartReport), window));
    list->SetUp();
    if (lngChartReportType != group)
        list->SelectChartReportType(group, 2);
    window.editMenu().setPaneRule(wtChartReport, ChartReportListPane::MenuRule(list->msgCR(0)));
}

void connectDetailsPane(frmMain &window, ChartReportDetailsPane *details, ChartViewMenu *menu)
{
    ChartControl *chart = details->mscCRD(0);
    chart->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(chart, &QWidget::customContextMenuRequested, chart, [&window, chart, menu](const QPoint &at) {
        menu->popup(lngCurrChartReportSubTypeNumber, chart->mapToGlobal(at));
        // A Customize from the menu may have turned the definition into a report.
        if (!chart->isVisible()) {
            if (ChartReportDetailsPane *pane = ChartReportDetails(window))
                pane->rtfCRD(0)->setFocus();
        }
    });
    ReportTextBox *report = details->rtfCRD(0);
    report->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(report, &QWidget::customContextMenuRequested, report, [report, menu](const QPoint &at) {
        menu->popup(lngCurrChartReportSubTypeNumber, report->viewport()->mapToGlobal(at));
    });
}

}  // namespace

void LoadReportsView(frmMain &window)
{
    // The list pane and the chart or report pane are built (and connected) the first time they
    // are shown or asked for; their least sizes are measured now, as they measure their own.
    window.setPaneBuilder(
        wtChartReport, [&window] { buildListPane(window); },
        ChartReportListPane::LeastSizeAtSetUp(window.picWindow(wtChartReport)));
    connectListCommands(window);

    auto *menu = new ReportsMenu(window);
    QObject::connect(&window.windowSwitch(), &WindowSwitch::chartReportMenuChecksRequested, menu,
                     [menu] { menu->UpdateChartReportMenuChecks(); });
    QPointer<ReportsMenu> guarded(menu);
    AddDataFileOpenedHook([guarded] {
        if (guarded)
            guarded->LoadChartReportMenus();
    });

    QPointer<ChartViewMenu> viewMenu = new ChartViewMenu(window);
    window.setPaneBuilder(
        wtChartReportDetails,
        [&window, viewMenu] {
            auto *details = install(window, wtChartReportDetails,
                                    std::make_unique<ChartReportDetailsPane>(window.picWindow(wtChartReportDetails),
                                                                             window));
            if (viewMenu)
                connectDetailsPane(window, details, viewMenu);
        },
        ChartReportDetailsPane::LeastSizeAtSetUp(window.picWindow(wtChartReportDetails)));
    RegisterChartReportDialogs();
}
