// The payee (11), category (12) and classification (13) detail panes.
//
// Each is the load-time DetailPane (its boxes and grids as set up at load) with the rest of its
// controls, and the table of members that the details commands build on: the transaction list,
// the sub-list (category and classification), the field boxes with their saves, and the chart.
// The shell reaches them only through Pane; the main window's load makes them with
// MakeDetailsPane and hands them the services they call back.
#pragma once

#include "details/detailchart.h"
#include "details/detailfieldsave.h"
#include "details/detailsublist.h"
#include "details/detailtransactionlist.h"
#include "shell/panelayout.h"
#include "views/detailpanes.h"

#include <QPointer>
#include <QSizeF>
#include <functional>
#include <memory>
#include <vector>

class ChartControl;
class DetailCommands;
class QLabel;
class QPushButton;
class frmMain;

// What a details pane calls outside itself.
struct DetailsPaneServices {
    QPointer<QLabel> titleLabel;            // lblTB(1)
    std::function<void()> refreshEditMenu;  // UpdateEditMenu without popup
};

class DetailsPane : public DetailPane {
public:
    DetailsPane(QWidget *box, qint32 window, const std::vector<int> &multiLineBoxes, int labelCount, int buttonCount);
    ~DetailsPane() override;

    QWidget *defaultFocusControl() const override;
    bool leaveCheck() override;
    const PaneLayoutBlock *layoutBlock() const override { return &m_layout; }

    void setServices(DetailsPaneServices services) { m_services = std::move(services); }
    // The pane's menu commands, mouse and keys; they go with the pane.
    void setCommands(std::unique_ptr<DetailCommands> commands);
    DetailCommands *commands() const { return m_commands.get(); }

    // ---- Members the details commands build on ----
    QLabel *lbl(int index) const;
    QPushButton *cmd(int index) const;
    ChartControl *msc(int) const { return m_msc; }
    DetailTransactionList &transactions() const { return *m_transactions; }
    DetailSubList *subList() const { return m_subList.get(); }
    DetailFieldSaver &fieldSaver() const { return *m_saver; }
    const DetailChartMembers &chart() const { return m_chart; }
    // The transaction grid, the header above it and the sub-list grid (null in the payee pane).
    Grid *transactionGrid() const { return transactions().members().body; }
    Grid *subListGrid() const { return m_subList ? m_subList->members().list : nullptr; }

    // The pane's chart for the shown record, and its caption alone.
    void DrawChart() { DrawDetailPaneChart(m_chart); }
    void SetChartRange() { SetDetailChartRange(m_chart); }

    // The working size's minimum: the panel's width and the total bar's labels across, the
    // right column's bars and the transaction list at its least height and 3720 down (7605 by
    // 5700 as designed).
    QSizeF minimumLayoutSize() const;

protected:
    // Layout: the flat shapes and bars, the right column's design and its placement.
    void makeShapes();
    void placeRightColumn(const PaneLayoutSize &size);
    void setListPaneDesign(bool blnClassification);
    void placeListPane(const PaneLayoutSize &size);
    // The left panel's column under the first button: the New... button, the sub-list's band and
    // grid when withSubList, then the memo. Kept for the layout, which stacks it again.
    void stackSubListAndMemo(bool withSubList);
    void refreshEditMenu() const;
    void setTitle(const QString &text, QLabel *nameLabel);
    void showError(const QString &what, const QString &description) const;

    std::vector<QLabel *> m_lbl;
    std::vector<QPushButton *> m_cmd;
    std::vector<QWidget *> m_shp;
    size_t m_bandTitle = 6;   // the chart's title bar; its caption follows
    size_t m_bandTotal = 8;   // the total bar; "Total:" and the amount follow
    bool m_withSubList = true;
    ChartControl *m_msc = nullptr;
    std::unique_ptr<DetailTransactionList> m_transactions;
    std::unique_ptr<DetailSubList> m_subList;
    DetailFieldSaver *m_saver = nullptr;
    DetailChartMembers m_chart;
    PaneLayoutBlock m_layout;
    DetailsPaneServices m_services;
    std::unique_ptr<DetailCommands> m_commands;
    // Owner of the dialogs the buttons open.
    QWidget *dialogOwner() const;
};

class PayeeDetailsPane : public DetailsPane {
public:
    explicit PayeeDetailsPane(QWidget *box);
    void show(const WindowParameters &para) override;

    void ShowPayeeDetails(qint32 lngPayeeNumber);
    void ShowPayeeDetailsTitle();
    void SetPayeeDetailsControls();
    void ShowPayeeFields();
    // "Rename...".
    void cmdPD_Click(int Index);

    // Box i holds the payee's i-th field as the record operation takes them (State/Province, City,
    // Address, ZIP/Postal code, ...); they stand from the top down in this order, the address as it
    // is written, street first.
    static constexpr int kBoxesShown[9] = {2, 1, 0, 3, 4, 5, 6, 7, 8};

private:
    void setDesign();
    void place(const PaneLayoutSize &size);
};

class CategoryDetailsPane : public DetailsPane {
public:
    explicit CategoryDetailsPane(QWidget *box);
    void show(const WindowParameters &para) override;
    bool leaveCheck() override;
    // With its remembered control hidden, the focus goes to the transactions.
    QWidget *fallbackFocusControl() const override;

    void ShowCategoryDetails(const Variant &varCategoryNumber, const Variant &varSubCategoryNumber);
    void ShowCategoryDetailsTitle();
    void ShowCategoryKind();
    void SetCategoryDetailsControls();
    void ShowCategoryMemo();
    bool isCategory() const;
    // 0 "Modify..." or "Rename...", 1 "New...".
    void cmdCD_Click(int Index);

private:
    void place(const PaneLayoutSize &size);
};

class ClassificationDetailsPane : public DetailsPane {
public:
    explicit ClassificationDetailsPane(QWidget *box);
    void show(const WindowParameters &para) override;

    void ShowClassificationDetails(const Variant &varClassification, const Variant &varItem,
                                   const Variant &varSubItem);
    void ShowClassificationDetailsTitle();
    void SetClassificationDetailsControls();
    void ShowClassificationMemo();
    // 0 "Rename...", 1 "New...".
    void cmdCLD_Click(int Index);

private:
    void place(const PaneLayoutSize &size);
};

// The pane of window 11, 12 or 13 wired to the main window's title strip and Edit menu; null for
// another window.
std::unique_ptr<DetailPane> MakeDetailsPane(frmMain &window, qint32 lngWindow);

struct DetailCommandPane;
struct DetailCommandServices;
// What the main window lends a detail pane's commands (its menus, popup pair and window switch).
DetailCommandServices MakeDetailCommandServices(frmMain &window);
// Makes the commands of a row of the table and registers their Edit-menu rule for its window.
std::unique_ptr<DetailCommands> MakeDetailCommands(frmMain &window, DetailCommandPane pane);
