// RegisterCells: what each cell of a register row shows, and the two balance values under the
// grid. A row of the register grid msgAR(0) stands for one transaction (its RowData is the
// TransactionRecordNumber); the writers seek that transaction on grecTransactionRecord and write
// what the current account sees of it, through the transaction field accessors:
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
// return alone, each line cut to its column on its own. The writers catch nothing: a database
// error goes to the register's load or update, which reports it.
#pragma once

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QtGlobal>

class Grid;
class QLabel;

class RegisterCells {
public:
    explicit RegisterCells(Grid *grid);
    void setGrid(Grid *grid) { m_grid = grid; }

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

    // While on, the text writer writes the whole row (every column above) from its one read of
    // the transaction: a load fills its rows in the text pass of the column fit. Turning it off
    // tells how many rows were written so.
    void beginWholeRows();
    int endWholeRows();

    // One writer over every transaction row (the blank row excluded).
    void RefreshTextColumns();
    void RefreshBalanceColumn();
    void RefreshInvestmentColumns();

    // The current account's ending balance and, for an investment account with a cash account,
    // the cash account's balance.
    void ShowRegisterBalances();

    // Forgets the owner account types kept between rows; the register calls it whenever it
    // starts a load or update, since accounts may have changed in between.
    void forgetAccounts() { m_accountTypes.clear(); }
    // Forgets the texts cut to the columns; a full load calls it, so that a new measure of the
    // texts (another screen, a test's measure) takes effect there.
    void forgetFits() { m_fits.clear(); }

private:
    struct Owner {
        qint32 accountType = 0;
        qint32 basicAccountType = 0;
    };
    // Positions grecTransactionRecord on the row's transaction and tells its owner.
    Owner seekRow(int lngRow);
    qint32 accountTypeOf(qint32 lngAccountNumber);
    // The writers on a row grecTransactionRecord stands on.
    void writeRowCells(int lngRow, const Owner &owner);
    void writeRowTextCells(int lngRow, const Owner &owner);
    void writeInvestmentCells(int lngRow, const Owner &owner);
    QString fitted(const QString &text, int col) const;
    void refreshColumn(void (RegisterCells::*writer)(int));

    QPointer<Grid> m_grid;
    QPointer<QLabel> m_endingValue;
    QPointer<QLabel> m_cashValue;
    // Owner account types by account number: a register row's owner is mostly the register's own
    // account, so the refresh loops need not seek it again for every row.
    QHash<qint32, qint32> m_accountTypes;
    bool m_wholeRows = false;
    int m_wholeRowsWritten = 0;
    // Texts already cut to a column, by column: a register repeats its payees, categories and
    // accounts on thousands of rows, and measuring a text is what a cell costs most. Valid for
    // one width and font of the column.
    struct FitCache {
        double width = -1;
        QFont font;
        QHash<QString, QString> texts;
    };
    mutable QHash<int, FitCache> m_fits;
};

// The register's fund rows have the fund bit; every other current account is shown as an
// investment register.
bool IsFundRegister();
