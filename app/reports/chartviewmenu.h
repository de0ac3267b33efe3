// The chart and report view menu (mnuChartReportView): the popup of every chart of the main
// window and of pane 14's report text. It is set up from the definition's row each time it
// opens: Line, Bar and Pie (the ones the kind allows enabled, the stored one checked) and Legend
// for a chart, Add to Favorites... always, Customize... for a chart, Print... and Export... for
// a report. Its choices act on lngCurrChartReportSubTypeNumber.
#pragma once

#include <QObject>
#include <QPoint>

#include "variant/variant.h"

class frmMain;
class QMenu;

// What Add to Favorites proposes for a definition: its name, or for a pane chart's reserved one
// its title with the record the pane shows, whose number becomes the favourite's parameter.
struct FavouriteProposal {
    QString name;
    Variant parameter1 = Variant::null();
    Variant parameter2 = Variant::null();
};
FavouriteProposal ProposeFavourite(qint32 lngChartReportSubTypeNumber);

class ChartViewMenu : public QObject {
    Q_OBJECT
public:
    // Registers the items, builds the menu and plugs it in as the panes' chart view menu.
    explicit ChartViewMenu(frmMain &window);
    ~ChartViewMenu() override;

    QMenu *mnuChartReportView() const { return m_menu; }

    void SetupChartReportViewMenu(qint32 lngChartReportSubTypeNumber);
    // Sets the number, sets the menu up and pops it up (the panes' right-button contract).
    void popup(qint32 lngChartReportSubTypeNumber, const QPoint &globalPos);

private:
    void connectItems();

    frmMain &m_window;
    QMenu *m_menu = nullptr;
};
