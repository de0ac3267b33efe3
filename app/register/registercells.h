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

private:
    struct Owner {
        qint32 accountType = 0;
        qint32 basicAccountType = 0;
    };
    // Positions grecTransactionRecord on the row's transaction and tells its owner.
    Owner seekRow(int lngRow);
    qint32 accountTypeOf(qint32 lngAccountNumber);
    QString fitted(const QString &text, int col) const;
    void refreshColumn(void (RegisterCells::*writer)(int));

    QPointer<Grid> m_grid;
    QPointer<QLabel> m_endingValue;
    QPointer<QLabel> m_cashValue;
    // Owner account types by account number: a register row's owner is mostly the register's own
    // account, so the refresh loops need not seek it again for every row.
    QHash<qint32, qint32> m_accountTypes;
};

// The register's fund rows have the fund bit; every other current account is shown as an
// investment register.
bool IsFundRegister();
