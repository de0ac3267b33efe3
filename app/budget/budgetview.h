// BudgetView: what the budget pane does. It fills the grid msgBUD(0) for the view (by month, by
// quarter, by year; just categories or with their sub-categories) with the amounts of the data
// file's one budget and its two totals; keeps the entry panel on the grid's current row; saves
// a typed month or a quick setting at once and refreshes only the rows the save changed; and
// answers the pane's grid, buttons and menus.
//
// The budget model: a category's monthly budget is its own part (CategoryBudgetInfo) plus the
// amounts of its sub-categories (SubCategoryBudgetInfo). A category row shows the sum, its
// Unassigned row the own part; an amount typed for a category is stored as the typed amount
// less that month's sub-category sum read from the file, whatever the view.
//
// Rows are found by their row data and their code in the hidden last column (BudgetViewRowType).
// The panel remembers the row it shows (lngCurrBudgetRowNumber, lngCurrBudgetRowType), so an
// amount typed goes to that row even when the grid's current cell has moved meanwhile.
#pragma once

#include "budget/budgetamounts.h"
#include "variant/variant.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QList>
#include <QPoint>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class BudgetPane;
class FieldCommitController;
class Grid;
class QMenu;

// The codes of the hidden last column.
enum BudgetViewRowType : qint32 {
    bvrIncomeTitle = 3,
    bvrIncomeCategory = 4,
    bvrIncomeSubCategory = 5,
    bvrIncomeUnassigned = 6,
    bvrExpenseTitle = 7,
    bvrExpenseCategory = 8,
    bvrExpenseSubCategory = 9,
    bvrExpenseUnassigned = 10,
};

// The quick setting's spread of amount A over the year: period P (0 month, 1 two months,
// 2 quarter, 3 half a year, 4 year) from first month F (1 to 12); checked puts the whole amount
// into one month of each period. Divisions are in double, back to currency half to even.
BudgetMonths SpreadQuickSetting(Currency A, qint32 P, qint32 F, bool checked);

class BudgetView : public QObject {
    Q_OBJECT
public:
    // What the pane needs of the main window.
    struct Services {
        std::function<void(bool blnPopup)> updateEditMenu;
        std::function<QMenu *()> editMenu;
        std::function<void(QMenu *menu, const QPoint &globalPos)> popupMenu;
        std::function<void()> restoreWindowFocus;
        // Shows the AutoBudget dialog; true when it created the budget.
        std::function<bool()> autoBudget;
    };

    BudgetView(BudgetPane &pane, Services services, QObject *parent = nullptr);
    ~BudgetView() override;

    // ---- The grid ----
    void FillBudgetGrid(qint32 lngViewType, qint32 lngRangeType);
    bool RefreshBudgetView();
    void SetBudgetRowCaption(int lngRow);
    void FillCategoryBudgetRow(int lngRow, qint32 lngViewType);
    void FillSubCategoryBudgetRow(int lngRow, qint32 lngViewType);
    void FillTotalExpenseBudgetRow(qint32 lngViewType);
    void FillTotalIncomeBudgetRow(qint32 lngViewType);

    // ---- The entry panel ----
    void ShowCurrentBudgetRow();
    void EnableBudgetEntryPanel();
    void UpdateBudgetGridRow(qint32 lngModifyType, int lngRow);
    bool CommitBudgetEntry();

    // ---- Saves ----
    // The handling of a month box (1 to 12) or the quick amount box (0) that is left; true when
    // it accepted (nothing to do counts as accepted).
    bool txtBUD_LostFocus(int Index);
    void cmdBUD_Click(int Index);

    // ---- Commands and events ----
    void cmdAutoBudget();
    void msgBUD_DblClick();
    void msgBUD_EnterCell();
    void msgBUD_MouseDown(Qt::MouseButton button, const QPoint &gridPoint);
    void msgBUD_MouseMove(Qt::MouseButtons buttons, const QPoint &gridPoint);
    void msgBUD_MouseUp(Qt::MouseButton button, const QPoint &gridPoint);
    void mnuBUDE_Click(int Index);
    void mnuBudgetViewType_Click(int Index);
    void mnuBudgetViewRangeType_Click(int Index);

    // The grid row whose row data and code are these, from the first scrolling row; 0 when none.
    int FindBudgetRow(qint32 lngRowData, qint32 lngRowType) const;
    FieldCommitController *commitController() const { return m_commit; }

private:
    void fillOnce(qint32 lngViewType, qint32 lngRangeType);
    struct PlannedRow {
        qint32 data;
        qint32 code;
        QString caption;
        BudgetSums months;
        bool hasAmounts;
    };
    struct CatalogEntry {
        qint32 number;
        QString name;
    };
    struct Catalog {
        std::array<QList<CatalogEntry>, 2> categories;  // income, expense; by name
        std::array<std::optional<CatalogEntry>, 2> titles;
        QHash<qint32, QList<CatalogEntry>> subs;  // by category, in the file's order
        BudgetOwners owners;
    };
    static Catalog readCatalog();
    void planRows(qint32 lngRangeType, const Catalog &catalog, const BudgetBook &book, std::vector<PlannedRow> &rows);
    void setCell(int row, int col, const QString &text);
    void writeValueCells(int row, qint32 lngViewType, const BudgetSums &months);
    void writeValueCells(int row, qint32 lngViewType, const BudgetSums &months,
                         const BudgetAmounts::TextFormatter &format);
    void emptyGrid();
    void fitColumnWidths();
    void updateRows(int lngRow);
    bool monthPending() const;
    qint32 rowCode(int row) const;
    bool cellIsValid() const;
    void refuse(int Index, const QString &text);
    // Refuses an amount too large for the figures the pane shows, naming the largest accepted:
    // for the month box Index of the panel's row, or for "Set" (0) with the quick setting's choices.
    void refuseTooLarge(int Index);
    Currency largestMonthAmount(int Index) const;
    Currency largestQuickAmount() const;
    BudgetMonths spreadOfQuickSetting(Currency A) const;
    // stay: given while a month box is left; a failure then asks whether the user stays.
    bool writeMonths(const std::array<Variant, 12> &months, bool *stay = nullptr);
    bool isDestination(QWidget *newFocus) const;
    void showReadError(const std::exception &e);
    Grid *grid() const;

    BudgetPane &m_pane;
    Services m_services;
    FieldCommitController *m_commit = nullptr;
    int m_filling = 0;
    // Widths of the texts the column fit measured, good for this font and measure.
    struct TextWidths {
        QFont font;
        quint64 generation = 0;
        QHash<QString, double> twips;
    };
    TextWidths m_widths;
    // What the value cells of each grid row show since the last fill (nothing known, or empty
    // cells, or these amounts), in its view and marks; forgotten by any other write to them.
    struct ShownRow {
        bool known = false;
        std::optional<BudgetSums> months;
        bool operator==(const ShownRow &) const = default;
    };
    struct ShownValues {
        qint32 viewType;
        int cols;
        QString group;
        QString decimal;
        std::vector<ShownRow> rows;
    };
    std::optional<ShownValues> m_shown;
};
