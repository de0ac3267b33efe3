// DetailTransactionList: the list of transactions under the payee, category and classification
// detail panes, with their total. One implementation serves the three panes; what differs is the
// table of members (DetailTransactionListMembers) each pane fills in.
//
// A fill reads its rows in one query that also brings the account types and the names for the
// cells, and keeps every row's values (date, number, rounded amount, the full text of column 2)
// by its record number, so that the sort, the refit after a resize and the total need no further
// read. An update after one transaction changed removes that transaction's rows and runs the
// fill's own query for it alone, so that an update and a fresh fill cannot disagree.
//
// Grid layout: column 0 number, 1 date, 2 the other side's text (the stretch column), 3 amount;
// where split lines are listed, a hidden column 4 with the parent's record number; last, hidden,
// the amount as "#,##0.00". RowData is the row's own TransactionRecordNumber.
#pragma once

#include "db/database.h"
#include "variant/currency.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class Grid;
class QLabel;

// The condition on the shown entry, on TransactionRecord as T, with its bound values. An empty
// text lists nothing.
struct DetailListCondition {
    QString sql;
    db::Params params;
};

struct DetailTransactionListMembers {
    Grid *header = nullptr;
    Grid *body = nullptr;
    QLabel *total = nullptr;
    // Column 2 shows the category (payee pane) rather than the payee.
    bool blnCategoryColumn = false;
    // Split lines (record types 4 and 5) are listed, with their parent's number in column 4.
    bool blnSplitLines = false;
    // Amounts of liability and creditor's-rights accounts count the other way (payee pane).
    bool blnLiabilitySigns = false;
    // The least width of column 2: the width of this text in the list's font.
    QString columnSample;
    std::function<DetailListCondition()> condition;
    std::function<void()> drawChart;
    std::function<void()> refreshEditMenu;
};

// What the list keeps of one row.
struct DetailTransactionRow {
    qint32 record = 0;
    qint32 parent = 0;
    QDate date;
    QString number;
    Currency amount;      // signed and rounded to cents; 0 for a void row
    bool blnVoid = false;
    QString columnText;   // the full text of column 2
};

// The sign of a stored Total as a detail list shows it. basicAccountType and accountType are the
// row's own account's; cashAccountType is the type of the account ToOrFundAccountNumber names
// (0 when none).
bool DetailAmountNegated(qint32 lngTransactionType, qint32 lngAccountType, qint32 lngCashAccountType,
                         bool blnLiabilitySigns);

// Orders two rows: date, then number by character code, then record number.
int CompareDetailTransactionRows(const DetailTransactionRow &a, const DetailTransactionRow &b);

class DetailTransactionList {
public:
    explicit DetailTransactionList(DetailTransactionListMembers members);
    ~DetailTransactionList();
    DetailTransactionList(const DetailTransactionList &) = delete;
    DetailTransactionList &operator=(const DetailTransactionList &) = delete;

    const DetailTransactionListMembers &members() const { return m_members; }

    // Rebuilds the list for the shown entry, sorts it, fits the columns, selects the first row and
    // shows the total, then draws the chart and refreshes the Edit menu. An error is shown and
    // leaves the list empty with a total of 0.00. Returns false on error.
    bool Fill();
    // Empties the list and shows a total of 0.00 (an entry that lists nothing).
    void Clear();
    // After the transaction of grid row lngRow changed: its rows are read again. Only modify type
    // qdfMTRTEdit does anything. An error is shown and the list is filled again.
    void Update(qint32 lngModifyType, int lngRow);

    // Fits column 2 to the list's width: mode 1 rewrites its cells always, 0 when its width
    // changed, any other value never. True when the cells were rewritten.
    bool ArrangeColumns(int lngMode);
    // Sums the rows' amounts into the total label.
    void ShowTotal();

    // The rows as kept, by record number; the compare rule of the grid's sort.
    const DetailTransactionRow *row(qint32 record) const;
    int Compare(int row1, int row2) const;
    Currency totalAmount() const;

private:
    class Fitter;
    // The text of the last date written.
    struct LastDate {
        QDate date;
        QString text;
    };

    // Runs the list's query with an extra condition; the rows in the order read.
    std::vector<DetailTransactionRow> readRows(const QString &extraSql, const db::Params &extraParams) const;
    // Writes the cells of a kept row but column 2, and column 2, each fitted to its column.
    void writeRow(int gridRow, Fitter &amounts, LastDate &date);
    void writeColumnText(int gridRow, Fitter &texts);
    // Keeps a row by its record number; forgets them all.
    void keep(DetailTransactionRow &&r);
    void forgetRows();
    void sortKeepingSelection();
    void removeRowsOf(qint32 lngParent);
    void showError(const QString &what, const QString &description);

    DetailTransactionListMembers m_members;
    // The rows kept, found by record number through m_index; a row brought up to date is kept
    // anew and its old place left empty until the next fill.
    std::vector<DetailTransactionRow> m_rows;
    QHash<qint32, qsizetype> m_index;
    int m_parentColumn = -1;
    int m_amountColumn = 4;
    QPointer<QObject> m_refit;   // refits on a resize of the list; goes with the list
};
