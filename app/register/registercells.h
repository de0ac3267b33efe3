// RegisterCells: what each cell of a register row shows, and the two balance values under the
// grid. A row of the register grid msgAR(0) stands for one transaction (its RowData is the
// TransactionRecordNumber); the writers write what the current account sees of it, worked out by
// RegisterCellTexts from the row as RegisterRowQuery reads it:
//
//   col  fund register                    investment register
//   0    number                           date
//   1    date                             investment (+ account and memo lines)
//   2    payee (+ category, classes, memo) activity (+ category and sub-category lines)
//   3    flag mark                        flag mark
//   4    decrease amount                  quantity
//   5    increase amount                  price (+ commission line)
//   6    running balance                  total
//   7    hidden, never written
//
// With all details (AppearanceType not 0) the text cells hold several lines joined by a carriage
// return alone, each line cut to its column on its own. A load or update hands the rows it read
// to holdRows, so that writing thousands of rows reads nothing more; a writer on a row not held
// reads that row, and a refresh of every row reads the account's rows with one query. The
// writers catch nothing: a database error, or a row or owner the file no longer holds, goes to
// the register's load or update, which reports it.
//
// A load need not write every row before the register shows: deferRows leaves the cells of its
// rows to be written from the load's rows and names when the grid first needs them (a row drawn,
// a cell read or written, rows moved), and the rest a batch at a time once the waiting events
// are answered. Every other writer and refresh first writes all rows so left, so each row shows
// exactly what the load would have written at once.
#pragma once

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include "register/registerrowquery.h"
#include "register/transactionview_names.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Grid;
class QLabel;
class QTimer;

class RegisterCells {
public:
    explicit RegisterCells(Grid *grid);
    ~RegisterCells();
    RegisterCells(const RegisterCells &) = delete;
    RegisterCells &operator=(const RegisterCells &) = delete;
    void setGrid(Grid *grid);

    // ---- Rows written when first needed ----
    // During a load, with every row of the grid held (holdRows): leaves the cells of rows
    // first..last to be written from the held rows and the names in force, and takes the rows
    // over. Until endDeferring the refreshes pass over those rows; from then on they are written
    // a batch at a time while the event loop runs, and all at once before any other writer.
    void deferRows(int first, int last);
    // Works out, without writing them, what the writers would write to the rows left: a row they
    // could not write (a reference the file no longer holds) raises here, during the load, as
    // writing it at once would have.
    void checkDeferredRows();
    void endDeferring();
    // Writes every row still left to be written, now.
    void fillDeferredRows();
    // Forgets the rows left to be written, unwritten: the grid is about to be cleared.
    void dropDeferredRows();
    // Called, once the waiting events are answered, when a row left to be written could not be:
    // the register is then no longer whole. Without it the error is lost.
    std::function<void(const QString &description)> deferredFailure;

    // The value labels of the ending balance (lblAR(4)) and of the cash account's balance
    // (lblAR(2)).
    void setBalanceLabels(QLabel *endingValue, QLabel *cashValue);

    // Number, date, flag and amounts (fund); date, flag, quantity and total (investment).
    void WriteRowCells(int lngRow);
    // The payee column (fund) or the investment column (investment).
    void WriteRowTextCells(int lngRow);
    // Activity and price columns of an investment row.
    void WriteInvestmentCells(int lngRow);
    // The running balance of a fund row.
    void WriteBalanceCell(int lngRow);

    // The rows of one load or update, by record number, for the writers to take instead of
    // reading; held until released (a snapshot: never across a write). blnEveryRow tells that
    // they include every transaction row of the grid.
    void holdRows(std::vector<RegisterRowData> rows, bool blnEveryRow = false);
    void releaseRows();
    // A held row, or none.
    const RegisterRowData *heldRow(qint32 lngRecordNumber) const;

    // One writer over every transaction row (the blank row excluded).
    void RefreshTextColumns();
    void RefreshBalanceColumn();
    void RefreshInvestmentColumns();

    // The current account's ending balance and, for an investment account with a cash account,
    // the cash account's balance.
    void ShowRegisterBalances();

    // Forgets the texts cut to the columns; a full load calls it, so that a new measure of the
    // texts (another screen, a test's measure) takes effect there.
    void forgetFits()
    {
        m_fits.clear();
        m_digitsAlike.reset();
    }

private:
    struct Owner {
        qint32 accountType = 0;
        qint32 basicAccountType = 0;
    };
    // The transaction of a grid row: held, else read; a row the file no longer holds raises.
    const RegisterRowData &rowOf(int lngRow);
    Owner ownerOf(const RegisterRowData &row);
    QString flagMark(const RegisterRowData &row);
    void writeRowCells(int lngRow, const RegisterRowData &row, const Owner &owner);
    void writeRowTextCells(int lngRow, const RegisterRowData &row, const Owner &owner);
    void writeInvestmentCells(int lngRow, const RegisterRowData &row, const Owner &owner);
    void writeBalanceCell(int lngRow, bool blnVoid, const std::optional<Currency> &balance, bool blnEvenIfShown);
    void setCell(int lngRow, int lngCol, const QString &text);
    QString fitted(const QString &text, int col) const;
    // Whether a number drawn in the font is as wide as its shape (every digit a 0).
    bool digitsAlike(const QFont &font) const;
    QString dateText(const RegisterRowData &row);
    // Whether every transaction row of the grid is held.
    bool holdsEveryRow() const;
    void refreshColumn(void (RegisterCells::*writer)(int));

    // Every writer but the deferred rows' own runs after those rows are written (not during the
    // load that left them).
    void settleDeferred()
    {
        if (m_deferred && !m_deferring)
            fillDeferredRows();
    }

    QPointer<Grid> m_grid;
    QPointer<QLabel> m_endingValue;
    QPointer<QLabel> m_cashValue;
    // The held rows, and where each lies among them by record number. A register's record
    // numbers are mostly dense and its rows come in nearly their order, so the place is read from
    // a table by record number (sparse numbers fall back to a hash): the writers look a row up
    // once per cell, and a hash of whole rows paid a cache miss or two for each.
    struct Held {
        std::vector<RegisterRowData> rows;
        qint32 firstNumber = 0;
        std::vector<qint32> byNumber;         // place by number - firstNumber; -1: not held
        QHash<qint32, qsizetype> sparse;      // used when byNumber is empty
    };
    Held m_held;
    bool m_heldEveryRow = false;
    static const RegisterRowData *findHeld(const Held &held, qint32 lngRecordNumber);
    // The rows a load left to be written, and the names of that load.
    struct Deferred {
        Held held;
        TransactionView::Names names;
    };
    std::unique_ptr<Deferred> m_deferred;
    void writeDeferredRow(int lngRow, const RegisterRowData &row);
    void fillDeferredRow(int lngRow);
    void fillDeferredBatch();
    // While the rows left are checked: the writers work out each text but write and fit none.
    mutable bool m_checking = false;
    bool m_deferring = false;
    std::unique_ptr<QTimer> m_fillTimer;
    // Date texts by day, for the date format they were made in: a register repeats its days.
    QString m_dateFormat;
    QHash<QDate, QString> m_dates;
    // The engine's fixed tables, asked once per value rather than once per row.
    QHash<qint32, qint32> m_basicTypes;
    QHash<qint32, QString> m_flagMarks;
    // The last row read for a writer outside a hold.
    RegisterRowData m_single;
    // The balance column's width and font when last written: a balance whose cell already shows
    // its text is left alone unless they changed.
    double m_balanceWidth = -1;
    QFont m_balanceFont;
    // What each transaction's balance cell was last written from, by record number.
    struct ShownBalance {
        bool isVoid = false;
        std::optional<Currency> balance;
        bool operator==(const ShownBalance &) const = default;
    };
    QHash<qint32, ShownBalance> m_shownBalances;
    // Texts already cut to a column, by column: a register repeats its payees, categories and
    // accounts on thousands of rows, and measuring a text is what a cell costs most. Valid for
    // one width and font of the column.
    struct FitCache {
        double width = -1;
        QFont font;
        QHash<QString, QString> texts;
        // Numbers by shape (digits as 0): whether they fit whole.
        QHash<QString, bool> shapes;
    };
    mutable QFont m_digitsFont;
    mutable std::optional<bool> m_digitsAlike;
    mutable QHash<int, FitCache> m_fits;
};

// The register's fund rows have the fund bit; every other current account is shown as an
// investment register.
bool IsFundRegister();
