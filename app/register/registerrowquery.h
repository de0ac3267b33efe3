// RegisterRowQuery: the register's transactions with everything their cells and their place in
// the register need, read with one query instead of a seek per row and field.
//
// A row carries its own columns (as the table cursor types them), its owner account's type, the
// viewing account's running balance after it, and, for a split line, the account of its parent
// (found as the register's listing rule finds it: the first SplitTransactionInfo row that names
// the line, then that row's parent), and for a split transaction the classifications its lines
// use. The query reads and never writes.
#pragma once

#include "variant/currency.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

struct RegisterRowData {
    qint32 recordNumber = 0;
    qint32 transactionType = 0;
    qint32 recordType = 0;
    qint32 flag = 0;                 // the whole flag byte, both sides and the price marker
    QDate date;
    QString number;
    Currency total;
    double quantity = 0;
    double price = 0;
    QString comment;
    std::optional<qint32> accountNumber;
    std::optional<qint32> toOrFundAccountNumber;
    std::optional<qint32> accountItemNumber;
    std::optional<qint32> payeeNumber;
    std::optional<qint32> categoryNumber;
    std::optional<qint32> subCategoryNumber;
    std::optional<qint32> classification1Item;
    std::optional<qint32> classification1SubItem;
    std::optional<qint32> classification2Item;
    std::optional<qint32> classification2SubItem;
    // None when the owner account is missing.
    std::optional<qint32> ownerAccountType;
    // None when the file keeps no running balance of the viewing account for the row.
    std::optional<Currency> balance;
    // Split lines only: the parent's account; none when the line has no parent or the parent no
    // account.
    std::optional<qint32> parentAccountNumber;
    // Split lines only: the parent's TransactionRecordNumber, found the same way; none without one.
    std::optional<qint32> parentRecordNumber;
    // A split transaction: the ClassificationNumber of every classification that one of its lines
    // has an item of, in ascending order; empty when its lines carry none.
    std::vector<qint32> splitLineClassifications;
};

namespace RegisterRowQuery {

// The rows of strRegisterSQL for the account and days (both inclusive), in the order the
// database returns them, with only what decides whether and where the register lists them (record
// number, types, flag, date, number, both accounts, the owner's account type and a split line's
// parent account), each handed
// to listed as it is read, in one reused row: what a load keeps of a row is far less than a row. A
// database error raises.
void ReadListing(qint32 lngAccountNumber, const QDate &dtmFromDate, const QDate &dtmToDate,
                 const std::function<void(const RegisterRowData &row)> &listed);
// How many transaction rows name the account on either side: at least as many as its register
// lists.
size_t AccountRowCount(qint32 lngAccountNumber);
// One transaction, or none when the file does not hold it.
std::optional<RegisterRowData> ReadOne(qint32 lngRecordNumber, qint32 lngViewingAccount);
// The transactions of the given record numbers that the file holds, in no particular order, with
// the viewing account's running balances: what a register reads of the rows it is about to draw.
std::vector<RegisterRowData> ReadSome(const std::vector<qint32> &lngRecordNumbers, qint32 lngViewingAccount);
// Every transaction of the account, on either side: what a refresh of all rows between loads
// reads, since any of them may have changed in the meantime.
std::vector<RegisterRowData> ReadAccount(qint32 lngAccountNumber);

// What a refresh of the balance column reads: the account's running balance after each
// transaction that has one, then each of its void transactions (isVoid, and no balance).
struct RegisterBalance {
    qint32 recordNumber = 0;
    bool isVoid = false;
    std::optional<Currency> balance;
};
std::vector<RegisterBalance> ReadBalances(qint32 lngAccountNumber);

}  // namespace RegisterRowQuery
