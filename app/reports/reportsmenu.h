// The Reports menu: one sub-menu per built-in group, one item per definition of the open file,
// in number order (the built-ins were numbered in display order when the file was made). It is
// rebuilt after every open; the item of the definition pane 14 shows is checked while pane 14
// is current. Favourites and reserved definitions are not in it.
#pragma once

#include <QObject>

class frmMain;
class MenuItem;

class ReportsMenu : public QObject {
    Q_OBJECT
public:
    // The item arrays of the six group sub-menus, in the order of mnuChartReportType.
    static const QStringList &ItemArrays();

    explicit ReportsMenu(frmMain &window);

    void LoadChartReportMenus();
    void UpdateChartReportMenuChecks();

private:
    void itemClick(MenuItem *item);

    frmMain &m_window;
};
