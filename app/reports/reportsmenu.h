// The Reports menu: one sub-menu per group, one item per definition of the open file: the
// built-ins in number order (they were numbered in display order when the file was made), the
// favourites under My Favorites by name, as the reports list sorts them. It is rebuilt after
// every open, and My Favorites again whenever the menu opens, since favourites are added,
// renamed and deleted while the file is open; the item of the definition pane 14 shows is
// checked while pane 14 is current. Reserved definitions are not in it.
#pragma once

#include <QObject>

class frmMain;
class MenuItem;

class ReportsMenu : public QObject {
    Q_OBJECT
public:
    // The item arrays of the seven group sub-menus, in the order of mnuChartReportType.
    static const QStringList &ItemArrays();

    explicit ReportsMenu(frmMain &window);

    void LoadChartReportMenus();
    void UpdateChartReportMenuChecks();

private:
    // Fills the sub-menu of group g (its index in mnuChartReportType) from the open file.
    void loadGroup(int g);
    void itemClick(MenuItem *item);

    frmMain &m_window;
};
