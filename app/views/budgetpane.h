// BudgetPane: the budget (pane 15) as designed and as the main window's load leaves it: the view
// button with the remembered period and range, the budget grid msgBUD(0) with its headings and
// two total rows fixed, the bar with "AutoBudget...", and on the right the name of the current
// row over the "Quick Setting" panel and the twelve month boxes. What the controls do is the
// budget area's (app/budget/), which plugs itself in through the routines below.
#pragma once

#include "shell/pane.h"
#include "shell/panelayout.h"
#include "views/panesetup.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <array>
#include <functional>

class Grid;
class PLCommandButton;
class PickList;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class BudgetPane : public Pane {
public:
    explicit BudgetPane(QWidget *box);

    QWidget *box() const override { return m_box; }
    void show(const WindowParameters &) override;
    bool leaveCheck() override;
    QWidget *defaultFocusControl() const override;
    const PaneLayoutBlock *layoutBlock() const override { return &m_layout; }

    void SetUp();

    // The least size (twips) that the layout block gives once the pane is set up, worked out
    // without building the pane: probes in box of a month box, a caption and the one-month option
    // measure as the panels' own controls do.
    static QSizeF LeastSizeAtSetUp(QWidget *box);

    // Checks the item of the group, words the view button and keeps the choice; modes 0 and 1
    // also rebuild the grid (refillGrid) and answer true, mode 2 (the load) does not.
    bool SetBudgetViewType(qint32 lngViewType, qint32 lngRefillMode);
    bool SetBudgetViewRangeType(qint32 lngRangeType, qint32 lngRefillMode);
    // The period list's choice words the amount's label and the check box.
    void cboBUD_Click(int Index);

    // ---- Controls ----
    Grid *msgBUD(int) const { return m_grid; }
    PLCommandButton *plcBUD(int) const { return m_view; }
    PickList *cboBUD(int index) const { return index == 0 ? m_period : m_month; }
    QLabel *lblBud(int index) const;
    QCheckBox *chkBUD(int) const { return m_oneMonth; }
    QLineEdit *txtBUD(int index) const;
    QPushButton *cmdBUD(int index) const;
    QFrame *fraBUD(int index) const;
    QWidget *picBUD() const { return m_picBUD; }
    QFrame *shpBUD(int index) const;
    // The Budget View menu, dropped only from the view button.
    QMenu *mnuBudgetView() const { return m_mnuBudgetView; }
    QAction *mnuBudgetViewType(int index) const;
    QAction *mnuBudgetViewRangeType(int index) const;

    // ---- What the budget area plugs in ----
    std::function<void()> showRoutine;        // RefreshBudgetView
    std::function<bool()> leaveRoutine;       // CommitBudgetEntry
    std::function<void()> refillGrid;         // FillBudgetGrid with the current view
    std::function<void()> refitGrid;          // the grid's column widths for its new width

private:
    void wordViewButton();
    void createPanels();
    void placeMonthBoxes();
    void placeControls(const PaneLayoutSize &size);
    // The panels' width: the design's, or wider where the months' prompt or the month boxes
    // need it in the screen's font.
    double rightColumnWidth() const;
    // The same for the prompt's label at its left and the width the boxes need.
    static double rightColumnWidthFor(const QLabel *prompt, double promptLeft, double panelsNeed);

    PaneControls m_controls;
    QPointer<QWidget> m_box;
    PaneLayoutBlock m_layout;
    PLCommandButton *m_view = nullptr;
    Grid *m_grid = nullptr;
    PickList *m_period = nullptr;
    PickList *m_month = nullptr;
    QCheckBox *m_oneMonth = nullptr;
    std::array<QLineEdit *, 13> m_txt{};
    std::array<QLabel *, 19> m_lbl{};
    std::array<QPushButton *, 3> m_cmd{};
    std::array<QFrame *, 2> m_fra{};
    std::array<QFrame *, 4> m_shp{};
    QWidget *m_picBUD = nullptr;
    double m_panelsNeed = 0;   // twips: the month boxes and the quick amount's box with their margins
    QMenu *m_mnuBudgetView = nullptr;
    std::array<QAction *, 3> m_viewItems{};
    std::array<QAction *, 2> m_rangeItems{};
};
