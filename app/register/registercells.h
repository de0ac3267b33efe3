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
// A load need not read or write every row before the register shows: deferRows leaves the cells
// of its rows to be written when the grid first needs them (a row drawn, a cell read or written,
// rows moved). Such a row is read from the file then, with the rows left near it, and written
// with the names as they are then, as any writer between loads reads. Rows never drawn are never
// read or written, and the refreshes pass over them: a row shows the file as it is when drawn.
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
    // During a load: leaves the cells of rows first..last to be read and written when the grid
    // first needs them. The refreshes pass over those rows.
    void deferRows(int first, int last);
    // The load is done: what it read for the rows drawn meanwhile is let go.
    void endDeferring();
    // Writes every row still left to be written, now.
    void fillDeferredRows();
    // Forgets the rows left to be written, unwritten: the grid is about to be cleared.
    void dropDeferredRows();
    // Called, once the waiting events are answered, when a row left to be written could not be
    // (a row or a name the file no longer holds):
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
    // The rows a load left to be written, and the rows last read for drawing with the names read
    // with them.
    struct Deferred {
        Held held;
        std::optional<TransactionView::Names> names;
        int lastRead = -1;    // the last grid row of the last set read
        int readCount = 0;    // how many rows that set took
    };
    std::unique_ptr<Deferred> m_deferred;
    static void fillHeld(Held &into, std::vector<RegisterRowData> rows);
    void writeDeferredRow(int lngRow, const RegisterRowData &row);
    void fillDeferredRow(int lngRow);
    // Reads the row and the rows left near it (below, and a few above) from the file.
    void readRowsForDrawing(int lngRow);
    bool m_deferring = false;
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
