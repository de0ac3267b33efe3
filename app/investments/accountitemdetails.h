// AccountItemDetails: the investment details pane (pane 10) at work. It shows one investment:
// its name and type, the fields its type has (symbol, par value, maturity date, memo) as boxes
// that save themselves when the focus moves on inside the pane or to no control (the texts without
// their leading and trailing blanks), the holding summed over every account whose
// kind shares a bit with the investment type's, the price history chart and the investment's
// transactions (one row per transaction or split line that names it; no share splits, no
// schedules). Leaving the pane first saves the changed boxes; a refused value keeps the pane, and a
// write that fails is told once, the user staying or going on without the change.
// Its menu, right-click, Mark As and grid keys are the detail panes' shared commands, on the
// pane's row of their table (AccountItemDetailsCommandPane).
#pragma once

#include "shell/gridroutines.h"
#include "views/detailpanes.h"

#include <QDate>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ChartControl;
class DetailCommands;
class FieldCommitController;
class QFrame;
class QLabel;
class QPushButton;
struct PaneLayoutBlock;

class AccountItemDetails : public DetailPane {
public:
    explicit AccountItemDetails(QWidget *box);
    ~AccountItemDetails() override;

    // Rebuilds the Edit menu for the pane (set by the main window).
    std::function<void()> updateEditMenu;
    // Names the investment in the main window's title strip (kind caption, name, tool tip).
    std::function<void(const QString &kind, const QString &name, const QString &toolTip)> setTitle;
    QWidget *owner = nullptr;

    void show(const WindowParameters &para) override { ShowAccountItemDetails(para.para1.toLong()); }
    bool leaveCheck() override { return CommitAccountItemDetailsEdits(); }
    // Rename..., not the first text box, which would show with its text selected.
    QWidget *defaultFocusControl() const override;
    const PaneLayoutBlock *layoutBlock() const override;

    // The menu commands, mouse and keys of the transactions grid; they go with the pane.
    void setCommands(std::unique_ptr<DetailCommands> commands);
    DetailCommands *commands() const { return m_commands.get(); }

    QLabel *lblAID(int index) const { return m_lblAID.at(static_cast<size_t>(index)); }
    QLineEdit *txtAID(int index) const { return txt(index); }
    QPushButton *cmdAID(int index) const { return m_cmdAID.at(static_cast<size_t>(index)); }
    QFrame *shpAID(int index) const { return m_shpAID.at(static_cast<size_t>(index)); }
    ChartControl *mscAID(int) const { return m_mscAID; }
    Grid *msgAID(int index) const { return msg(index); }

    void ShowAccountItemDetails(qint32 lngAccountItemNumber);
    bool CommitAccountItemDetailsEdits();
    void ShowAccountItemDetailsTitle();
    void LayoutAccountItemDetailsFields();
    void ShowAccountItemHoldingSummary();
    void FillAccountItemDetailsFields();
    void DrawAccountItemDetailsChart();
    void SetAccountItemDetailsChartRange();
    void cmdAID_Click(int Index);
    // Saves box Index when it changed; false when the value was refused, or the write failed and
    // the user stays (the box has the focus).
    bool txtAID_LostFocus(int Index);

    void FillAccountItemDetailsTransactions();
    void UpdateAccountItemDetailsTransaction(qint32 lngModifyType, int lngRow);
    // Fits the columns to their texts in the grid's width (the account column takes the room left)
    // and rewrites the account and activity cells when their widths changed (lngRefitMode 0) or
    // always (1); true when it rewrote them.
    bool LayoutAccountItemDetails(qint32 lngRefitMode);
    // The account and activity cells of every row, cut to their columns.
    void RefitAccountItemDetailsAccounts();

private:
    void createControls();
    void AddAccountItemDetailsTransactionRow(qint32 lngTransactionRecordNumber);
    void FillAccountItemDetailsTransactionCells(int row);
    void FitAccountItemDetailsAccountCell(int row);
    void FitAccountItemDetailsActivityCell(int row);
    // Every column's least width and the width its longest text needs, heading included.
    std::vector<GridColumnFit> columnFits();
    void sortKeepingSelection();
    bool refuse(const QString &text, int index);

    std::array<QLabel *, 16> m_lblAID{};
    std::array<QPushButton *, 2> m_cmdAID{};
    std::array<QFrame *, 6> m_shpAID{};
    ChartControl *m_mscAID = nullptr;
    FieldCommitController *m_commit = nullptr;
    mutable std::shared_ptr<PaneLayoutBlock> m_layoutBlock;
    // What the list keeps of each listed record by its number: the sort keys (date and activity)
    // and the whole texts of the columns that are cut to their widths.
    struct ListedRecord {
        QDate date;
        qint32 type = 0;
        QString account;
        QString activity;
    };
    std::map<qint32, ListedRecord> m_records;
    // The columns' fits, worked out once the rows change (and once a measure).
    std::optional<std::pair<quint64, std::vector<GridColumnFit>>> m_columnFits;
    std::unique_ptr<DetailCommands> m_commands;
};

struct DetailCommandPane;
// The pane's row of the detail commands' table: its grid msgAID(1), refreshed by
// UpdateAccountItemDetailsTransaction.
DetailCommandPane AccountItemDetailsCommandPane(AccountItemDetails &pane);
