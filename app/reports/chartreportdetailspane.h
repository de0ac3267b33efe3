// ChartReportDetailsPane: pane 14, one stored definition shown as a chart or as a report text,
// with the Chart/Report toggles (only for a kind that may be both), Customize..., Add to
// Favorites..., Export... (reports) and the customised mark. Every change is written to the row
// at once, one record operation each, and drawn again by the chart and report engine.
//
// SetChartType and SetChartLegend act on any definition, pane charts' reserved ones included:
// a reserved definition is redrawn through the pane chart table (reservedchart.h).
#pragma once

#include <optional>

#include "shell/pane.h"
#include "shell/panelayout.h"
#include "views/panesetup.h"

#include <QPointer>
#include <array>

class ChartControl;
class ReportTextBox;
class frmMain;
class PLCommandButton;
class QLabel;
class QPushButton;

class ChartReportDetailsPane : public Pane {
public:
    ChartReportDetailsPane(QWidget *box, frmMain &window);

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &para) override { ShowChartReportDetails(para.para1.toLong()); }
    QWidget *defaultFocusControl() const override;
    const PaneLayoutBlock *layoutBlock() const override { return &m_layout; }
    // The least size (twips) that the pane's layout block gives once built in box, worked out
    // without building it.
    static QSizeF LeastSizeAtSetUp(QWidget *box);

    void ShowChartReportDetails(qint32 lngChartReportSubTypeNumber);
    void UpdateChartReportDetailsCommands();
    void SetChartOrReportType(qint32 lngChartOrReportType);
    void SetChartType(qint32 lngChartReportSubTypeNumber, qint32 lngChartType);
    void SetChartLegend(qint32 lngChartReportSubTypeNumber, bool blnLegend);
    // Draws the shown definition again into the chart and the report text.
    void redraw();
    // Export...: the report text into an RTF file the user names.
    void Export();
    void Customize();
    void AddToFavorites();

    ChartControl *mscCRD(int) const { return m_chart; }
    ReportTextBox *rtfCRD(int) const { return m_report; }
    QPushButton *cmdCRD(int index) const { return m_cmd.at(static_cast<size_t>(index)); }
    PLCommandButton *plcCRDChartOrReportType(int index) const { return m_kind.at(static_cast<size_t>(index)); }
    QLabel *lblCRD(int index) const { return m_lbl.at(static_cast<size_t>(index)); }
    QLabel *imgCRD(int) const { return m_img; }
    QWidget *shpCRD(int index) const { return m_shp.at(static_cast<size_t>(index)); }

private:
    // The chart of a definition: pane 14's own, or the pane chart of a reserved one (none).
    bool seek(qint32 number) const;
    // The definition's attribute and whether it is reserved, when it exists and the engine allows
    // the value for it (infoType: may it be this chart or report kind, or this chart type).
    struct Allowed {
        qint32 attr = 0;
        bool reserved = false;
    };
    std::optional<Allowed> allowedChange(qint32 number, qint32 infoType, qint32 value) const;
    void place(const PaneLayoutSize &size);
    bool writeRow(qint32 number, qint32 chartOrReport, qint32 chartType, const Variant &legend);

    frmMain &m_window;
    PaneControls m_controls;
    QPointer<QWidget> m_box;
    ChartControl *m_chart = nullptr;
    ReportTextBox *m_report = nullptr;
    std::array<QPushButton *, 3> m_cmd{};
    std::array<PLCommandButton *, 2> m_kind{};
    std::array<QLabel *, 2> m_lbl{};
    QLabel *m_img = nullptr;
    std::array<QWidget *, 4> m_shp{};
    PaneLayoutBlock m_layout;
};

// The chart and report pane's commands, used by the chart view menu (any pane chart) too.
ChartReportDetailsPane *ChartReportDetails(const frmMain &window);

// The Add to Favorites dialog for a definition, through the dialog seam; true when a favourite
// was written.
bool OpenAddToFavorites(QWidget *owner, qint32 lngChartReportSubTypeNumber, const QString &strDefaultName,
                        const Variant &varParameter1, const Variant &varParameter2);
