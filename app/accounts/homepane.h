// HomePane: the home pane (window 0). Each time it is shown with a file open it draws the chart of
// the day (one of twelve reserved chart definitions, chosen from the Chart of the Day menu), the
// eight figures (assets and liabilities today; income and expenses of last month, this month and
// today, by the clock seam) and asks the payment calendar to refresh the bills-due reminder,
// which stays hidden until the calendar shows it.
#pragma once

#include "shell/pane.h"
#include "views/panesetup.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class ChartControl;
class PLCommandButton;
class QFrame;
class QLabel;
class frmMain;

// The reserved chart attribute of a chart-of-the-day type (0 to 11); 0 for any other type.
qint32 ChartOfTheDayAttribute(qint32 lngType);

// The eight date ranges of the figures for a day: last month, this month and the day itself.
struct HomeFigureRanges {
    QDate lastMonthFrom, lastMonthTo, monthFrom, monthTo, today;
};
HomeFigureRanges HomeFigureRangesFor(const QDate &today);

class HomePane : public Pane {
public:
    HomePane(QWidget *box, frmMain &window);
    ~HomePane() override;

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override { ShowFinanceOfTheDay(); }
    QWidget *defaultFocusControl() const override;
    const PaneLayoutBlock *layoutBlock() const override;

    // Wires the menu, the buttons and the chart, and plugs the drawer into the main window.
    void connect();

    void ShowFinanceOfTheDay();
    void DrawChartOfTheDay();
    void ShowHomeTotals();
    // The reminder's picture, text and button, shown and hidden together.
    void SetBillsDueReminderVisible(bool blnVisible);

    PLCommandButton *plcFTD(int index) const { return m_plcFTD.at(static_cast<size_t>(index)); }
    QLabel *lblFTD(int index) const { return m_lblFTD.at(static_cast<size_t>(index)); }
    QLabel *imgFTD(int) const { return m_imgFTD; }
    ChartControl *mscFTD(int) const { return m_mscFTD; }
    QFrame *shpFTD(int index) const { return m_shpFTD.at(static_cast<size_t>(index)); }
    // How many times the chart was drawn (tests tell a redraw from none).
    int chartDraws() const { return m_chartDraws; }

private:
    void dropChartOfTheDayMenu();

    frmMain &m_window;
    PaneControls m_controls;
    QPointer<QWidget> m_box;
    std::array<PLCommandButton *, 2> m_plcFTD{};
    std::array<QLabel *, 18> m_lblFTD{};
    std::array<QFrame *, 4> m_shpFTD{};
    QLabel *m_imgFTD = nullptr;
    ChartControl *m_mscFTD = nullptr;
    int m_chartDraws = 0;
    mutable std::shared_ptr<PaneLayoutBlock> m_layoutBlock;
};
