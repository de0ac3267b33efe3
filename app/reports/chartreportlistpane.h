// ChartReportListPane: pane 5, the reports and charts list. The group buttons choose a group;
// the list shows its definitions (built-ins in their display rank, favourites by name, letter
// case making no difference), each with a mark while it differs from its kind's defaults, and the
// selected definition's comment. Show opens it in pane 14; Rename and Delete act on favourites
// only.
//
// The list is read again whenever the pane is shown or another group is chosen; between those
// moments only Rename and Delete change single rows.
#pragma once

#include "shell/editmenu.h"
#include "shell/panelayout.h"
#include "views/listpanes.h"

#include <QPixmap>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class frmMain;
class QPushButton;

class ChartReportListPane : public ChartReportPane {
public:
    ChartReportListPane(QWidget *box, frmMain &window);

    void show(const WindowParameters &) override { ShowChartReportList(); }
    QWidget *defaultFocusControl() const override;
    QWidget *fallbackFocusControl() const override;
    const PaneLayoutBlock *layoutBlock() const override { return &m_layout; }

    // The load's set-up, then this pane's own: three columns, the designed sizes, the events.
    void SetUp();
    // The least size (twips) that the pane's layout block gives once built in box and set up,
    // worked out without building it.
    static QSizeF LeastSizeAtSetUp(QWidget *box);

    void ShowChartReportList();
    void SelectChartReportType(qint32 lngChartReportType, qint32 lngMode);
    void FillChartReportList();
    void RefreshChartReportRowState();
    void UpdateChartReportListAfterChange(qint32 lngModifyType, int lngRow);
    // Refits the name column: mode 0 rewrites the names when its width changed, 1 always, other
    // modes never; true when they were rewritten.
    bool LayoutChartReportList(qint32 lngMode);

    // The list's sort rule for the shown group: < 0 when row r1 goes first.
    int compareRows(int r1, int r2) const;

    // The commands of the buttons cmdCR(0) to (2).
    void cmdCR_Click(int Index);

    // The Edit menu's reports list part: Show for every row, Rename and Delete for favourites.
    static EditMenuBuilder::PaneRule MenuRule(Grid *msgCR);

    QLabel *lblCR(int index) const;
    QPushButton *cmdCR(int index) const { return m_cmdCR.at(static_cast<size_t>(index)); }
    bool blnChartReportListEventsOn = true;
    // How often every name cell was written (tests: a refit that changes nothing writes none).
    int nameRefits = 0;

    static QPixmap CustomizedPicture();

private:
    bool hasDataRow() const;
    void AddChartReportRow(qint32 lngNumber);
    void ShowChartReportCustomizedMark(int r);
    void FitChartReportNameCell(int r);
    void RefitChartReportNames();
    void EnableChartReportListCommands();
    void updateEditMenu(bool blnPopup);
    void connectEvents();
    void place(const PaneLayoutSize &size);
    // The description's height at width (twips): that of the longest comment of the shown group.
    double descriptionRoom(double width) const;
    // Lays the pane out again when the shown group's comments need another height than the one
    // placed.
    void fitDescription();
    void deleteSelected();
    void renameSelected();

    frmMain &m_window;
    PaneControls m_more;
    std::array<QLabel *, 5> m_lbl{};
    std::array<QPushButton *, 3> m_cmdCR{};
    std::array<QWidget *, 4> m_shpCR{};
    PaneLayoutBlock m_layout;
    std::optional<PaneLayoutSize> m_placedFor;
    double m_descriptionRoom = 0;
    QStringList m_comments;   // of the shown group's definitions
};
