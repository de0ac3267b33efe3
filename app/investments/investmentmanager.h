// InvestmentManager: the investment manager pane (pane 4) at work. It lists the holdings of the
// open file in msgIM(1) in one of three views (0 every investment account with its investments,
// cash account and total; 1 every investment once and the cash balance; 2 one investment account),
// shows the total investment value and the portfolio chart, and carries out the pane's buttons,
// its Edit menu items and its view menu.
//
// The grid is filled from the file in one pass: rows first, then the names once column 0 has its
// width. The sort reads the names it compares once per sort. Any change of an account, cash
// account or investment is brought in by a refill that keeps the selected row, so the grid always
// equals what a fresh fill shows.
#pragma once

#include "shell/gridroutines.h"
#include "views/accountmanagerpane.h"

#include <QPoint>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class ChartControl;
class MenuModel;
class PLCommandButton;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
struct PaneLayoutBlock;

// The row types of the last column (InvestmentViewRowType).
enum InvestmentViewRowType : qint32 {
    ivrAccount = 1,
    ivrInvestment = 2,
    ivrCashAccount = 3,
    ivrAccountTotal = 4,
    ivrCashBalance = 5,
};

class InvestmentManager : public InvestmentManagerPane {
public:
    // What the pane asks of the main window.
    struct Services {
        std::function<void(bool blnPopup)> updateEditMenu;
        std::function<QMenu *()> editMenu;
        std::function<void(QMenu *menu, const QPoint &globalPos)> popupMenu;
        std::function<void(qint32 lngWindow, const Variant &varPara1)> gotoWindow;
        std::function<void()> restoreWindowFocus;
        // The new-account wizard for an investment account; the new account's number, or none.
        std::function<std::optional<qint32>()> newInvestmentAccount;
        QWidget *owner = nullptr;
    };

    explicit InvestmentManager(QWidget *box);
    ~InvestmentManager() override;

    void setServices(Services services) { m_services = std::move(services); }
    // Wires the mnuIME items of the window's Edit menu to the pane.
    void connectEditItems(MenuModel &menus);

    void show(const WindowParameters &) override { ShowInvestmentManager(); }
    const PaneLayoutBlock *layoutBlock() const override;

    // ---- Controls ----
    PLCommandButton *plcIM(int) const { return m_plcIM; }
    QPushButton *cmdIM(int index) const { return m_cmdIM.at(static_cast<size_t>(index)); }
    QLabel *lblIM(int index) const { return m_lblIM.at(static_cast<size_t>(index)); }
    QFrame *shpIM(int index) const { return m_shpIM.at(static_cast<size_t>(index)); }
    ChartControl *mscIM(int) const { return m_mscIM; }
    QMenu *mnuInvestmentView() const { return m_mnuInvestmentView; }
    QAction *mnuInvestmentViewType(int index) const { return m_viewItems.at(static_cast<size_t>(index)); }
    QMenu *mnuInvestmentAccount() const { return m_mnuInvestmentAccount; }

    // ---- The grid ----
    bool SetInvestmentViewType(qint32 lngType, qint32 lngRefill, qint32 lngAccountNumber);
    void FillInvestmentManager();
    void UpdateInvestmentManagerAfterChange(qint32 lngChangeType, qint32 lngRecordNumber, qint32 lngRecordKind);
    bool LayoutInvestmentManagerColumns(qint32 lngRefit);
    void RefitInvestmentManagerNames();
    void FitInvestmentNameCell(int row);
    // The width the grid asks of the pane: every name whole beside the figures.
    double gridWidthWanted();
    void FillInvestmentRowCells(int row);
    void ShowTotalInvestmentValue();
    void RefreshInvestmentRowState();
    void EnableInvestmentManagerCommands();
    void LoadInvestmentAccountMenu();
    void DrawInvestmentManagerChart();
    void ShowInvestmentManager();
    qint32 rowType(int row) const;
    // The investment account a row belongs to (0 for none: the rows of every investment at once).
    qint32 rowAccountNumber(int row) const;

    // ---- Commands ----
    void cmdIM_Click(int Index);
    void mnuIME_Click(int Index);
    void mnuInvestmentViewType_Click(int Index);
    void mnuInvestmentAccount_Click(QAction *item);
    // A right click on a data row: the row is selected and the Edit menu pops up for it.
    void rightClickRow(int row, const QPoint &globalPos);

    // ---- State ----
    qint32 viewAccountNumber() const { return m_viewAccountNumber; }
    qint32 currRowData() const { return m_currRowData; }
    qint32 currRowType() const { return m_currRowType; }
    qint32 currAccountNumber() const { return m_currAccountNumber; }

private:
    void createControls();
    void addRow(qint32 lngRowData, qint32 lngAccount, qint32 lngType);
    void AddInvestmentAccountRows(qint32 lngAccountNumber);
    void AddInvestmentHoldingRow(qint32 lngAccountItemNumber, qint32 lngAccountNumber);
    void AddInvestmentCashBalanceRow();
    void sortKeepingSelection();
    // The row's name as column 0 shows it uncut.
    QString investmentRowName(int row) const;
    // Column 0 as the names fit it: at least "NameX", its longest name where the grid has room.
    std::vector<GridColumnFit> nameColumnFit();
    bool rowSelected() const;
    void newCommand();
    void deleteCommand();
    void priceOrSplitCommand(bool blnSplit);
    void modifyCommand();
    void newActivity(qint32 lngTransactionType);

    Services m_services;
    PLCommandButton *m_plcIM = nullptr;
    std::array<QPushButton *, 6> m_cmdIM{};
    std::array<QLabel *, 5> m_lblIM{};
    std::array<QFrame *, 8> m_shpIM{};
    ChartControl *m_mscIM = nullptr;
    QMenu *m_mnuInvestmentView = nullptr;
    std::array<QAction *, 3> m_viewItems{};
    QMenu *m_mnuInvestmentAccount = nullptr;
    mutable std::shared_ptr<PaneLayoutBlock> m_layoutBlock;

    qint32 m_viewAccountNumber = 0;
    qint32 m_currRowData = 0;
    qint32 m_currRowType = 0;
    qint32 m_currAccountNumber = 0;
    bool m_popupShowing = false;
    int m_popupChosen = -1;
    // Every holding's quantity, the investment accounts, the investments and their latest prices,
    // read once per fill (FillReads); empty outside it.
    struct FillReads;
    std::optional<std::map<std::pair<qint32, qint32>, double>> m_fillHeld;
    std::optional<std::vector<std::pair<qint32, QString>>> m_fillAccounts;
    std::optional<std::vector<qint32>> m_fillItems;
    mutable std::map<qint32, std::optional<double>> m_fillPrices;
    std::optional<double> heldQuantity(qint32 lngAccountNumber, qint32 lngAccountItemNumber) const;
    std::vector<std::pair<qint32, QString>> fillAccounts() const;
    std::vector<qint32> fillItems() const;
    // The investment's latest price; nothing when it has none.
    std::optional<double> latestPrice(qint32 lngAccountItemNumber) const;
    // What an investment's row counts as its quantity: the account's holding (views 0 and 2) or the
    // holdings of every investment account added (view 1); nothing when there is no transaction.
    std::optional<double> rowQuantity(qint32 lngAccountNumber, qint32 lngAccountItemNumber) const;
    // The money the pane shows, each figure to the cent as its cell writes it, and every total as
    // the sum of the figures it adds: the value of an investment's row; of an account (an
    // investment account's holdings as their rows show them, any other account's Balance); the
    // Cash Balance row; and the total investment value of the view.
    Currency investmentRowValue(qint32 lngAccountNumber, qint32 lngAccountItemNumber) const;
    Currency accountValue(qint32 lngAccountNumber) const;
    Currency cashBalanceValue() const;
    Currency totalInvestmentValue() const;
    // The names the sort compares, read once per sort.
    std::map<qint32, QString> m_accountNames;
    std::map<qint32, QString> m_itemNames;
    // The width of the longest name, worked out once a fill (and once a measure); and the width
    // the grid asked for when the pane was last placed.
    std::optional<std::pair<quint64, double>> m_nameNeed;
    std::optional<double> m_placedGridWidth;
};

// The investment manager's part of the Edit menu (mnuIME) for the selected row.
std::function<void(MenuModel &menus, bool blnPopup)> InvestmentManagerMenuRule(const InvestmentManager &pane);
