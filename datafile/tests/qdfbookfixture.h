// A data file with a household's books, for the tests of balances and prices: accounts,
// transactions, transfers, split transactions with their lines, void and scheduled rows, written
// straight with SQL (the way the record operations store them), and readers for the stored
// figures (Account.Balance, BalanceInfo) that the balance routines keep.
//
// Rows are described with TxnRow and designated initialisers, so a test reads like its ledger:
//     addTransaction({.type = qdfTTTransfer, .account = checking, .toAccount = savings,
//                     .date = day(3, 5), .total = money("50")});
#pragma once

#include "qdfdump.h"
#include "tempqdf.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "qdffundorder.h"

#include "db/database.h"
#include "db/recordset.h"
#include "variant/currency.h"
#include "variant/cwlerror.h"
#include "variant/variant.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

inline Currency money(const char *amount)
{
    return Currency::parse(QString::fromLatin1(amount));
}

// A day of the books' year.
inline QDate day(int month, int dayOfMonth, int year = 2024)
{
    return QDate(year, month, dayOfMonth);
}

// The readable name of an error number: the engine's constant, or the number itself.
inline std::string qdfErrorName(long number)
{
    static const std::map<long, const char *> names = {
        {qdfENFatalErr, "qdfENFatalErr"},
        {qdfENHasNotLatestPrice, "qdfENHasNotLatestPrice"},
        {qdfENHasNotTransaction, "qdfENHasNotTransaction"},
        {qdfENInvalidPara, "qdfENInvalidPara"},
        {qdfENWantingPara, "qdfENWantingPara"},
    };
    const auto found = names.find(number);
    return found != names.end() ? found->second : std::to_string(number);
}

// "ok" when the call returned, else the name of the error it raised.
template <class Call>
std::string raisedBy(Call &&call)
{
    try {
        call();
        return "ok";
    } catch (const CwlError &e) {
        return qdfErrorName(e.number());
    }
}

// One TransactionRecord row. The defaults are those of a plain row of a fund account.
struct TxnRow {
    qint32 type = qdfTTDecrease;                 // TransactionTypeConstants, as stored (1-12)
    Variant account = Variant::null();           // AccountNumber, the own side
    Variant toAccount = Variant::null();         // ToOrFundAccountNumber, the other side
    QDate date = QDate(2024, 1, 1);
    QString number{};                            // TransactionNumber
    Currency total{};
    qint32 recordType = qdfTRTCommon;
    Variant accountItem = Variant::null();       // AccountItemNumber
    double quantity = 0;
    double price = 0;
    qint32 flag = qdfTFTUnreconciled;            // TransactionFlagType
};

class QdfBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = file.createWithSchema();
        // Every data file has the system price type as row 0.
        exec("INSERT INTO PriceType (PriceTypeNumber, PriceTypeAttr, BasicAccountType, PriceTypeName) "
             "VALUES (0, 1, 6, 'System')");
    }

    void TearDown() override
    {
        db::TestHooks::failWriteAt(0);
        EXPECT_EQ(db::Workspace::Level(), 0) << "a call left a transaction open";
    }

    // ---- SQL ----

    void exec(const QString &sql, const db::Params &params = {}) { db->Execute(sql, params); }
    void exec(const char *sql, const db::Params &params = {}) { exec(QString::fromUtf8(sql), params); }

    // The first field of the first row; Empty when there is no row.
    Variant value(const QString &sql, const db::Params &params = {})
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(sql, params);
        return rs->AtEOF() ? Variant() : rs->Fields(0);
    }
    Variant value(const char *sql, const db::Params &params = {}) { return value(QString::fromUtf8(sql), params); }

    std::string dump() { return DumpQdf(*db); }

    // ---- Accounts ----

    // A new account starts with its balance equal to its opening balance. Numbers count from 1.
    qint32 addAccount(const QString &name, qint32 accountType, Currency opening = Currency())
    {
        const qint32 number = value("SELECT COALESCE(MAX(AccountNumber), 0) + 1 FROM Account").toLong();
        exec("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance) "
             "VALUES (?, ?, ?, ?, ?)",
             {Variant::fromLong(number), Variant::fromLong(accountType), Variant(name), Variant(opening),
              Variant(opening)});
        return number;
    }

    // ---- Transactions ----

    qint32 addTransaction(const TxnRow &row)
    {
        exec("INSERT INTO TransactionRecord (TransactionType, AccountNumber, ToOrFundAccountNumber, "
             "TransactionDate, TransactionNumber, Total, TransactionRecordType, AccountItemNumber, Quantity, Price, "
             "TransactionFlagType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {Variant::fromLong(row.type), row.account, row.toAccount, Variant(row.date), Variant(row.number),
              Variant(row.total), Variant::fromLong(row.recordType), row.accountItem, Variant(row.quantity),
              Variant(row.price), Variant::fromLong(row.flag)});
        return value("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord").toLong();
    }

    // A split transaction: the parent, which carries the whole Total in its own account, and its
    // lines, each tied to it by a SplitTransactionInfo row. The lines take the parent's account,
    // date and number and its record type plus 4; a line with a toAccount is a transfer line.
    // Returns the parent's number; the lines follow it in entry order.
    qint32 addSplit(const TxnRow &parent, const std::vector<TxnRow> &lines)
    {
        const qint32 parentNumber = addTransaction(parent);
        for (TxnRow line : lines) {
            line.account = parent.account;
            line.date = parent.date;
            line.number = parent.number;
            line.recordType = parent.recordType + qdfTRTSplit;
            const qint32 lineNumber = addTransaction(line);
            exec("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, SplitTransactionRecordNumber) "
                 "VALUES (?, ?)",
                 {Variant::fromLong(parentNumber), Variant::fromLong(lineNumber)});
        }
        return parentNumber;
    }

    void setRecordType(qint32 transaction, qint32 recordType)
    {
        exec("UPDATE TransactionRecord SET TransactionRecordType=? WHERE TransactionRecordNumber=?",
             {Variant::fromLong(recordType), Variant::fromLong(transaction)});
    }

    // ---- Stored figures ----

    Currency accountBalance(qint32 account)
    {
        return value("SELECT Balance FROM Account WHERE AccountNumber=?", {Variant::fromLong(account)}).toCurrency();
    }

    // The account's BalanceInfo rows by transaction number.
    std::map<qint32, Currency> runningBalances(qint32 account)
    {
        std::map<qint32, Currency> rows;
        std::unique_ptr<db::Recordset> rs =
            db->OpenRecordset(QStringLiteral("SELECT TransactionRecordNumber, Balance FROM BalanceInfo "
                                             "WHERE AccountNumber=?"),
                              {Variant::fromLong(account)});
        for (; !rs->AtEOF(); rs->MoveNext())
            rows[rs->Fields(0).toLong()] = rs->Fields(1).toCurrency();
        return rows;
    }

    // Every stored balance of the file as text: each account's Balance and every BalanceInfo row.
    std::string storedFigures()
    {
        QString out;
        std::unique_ptr<db::Recordset> accounts =
            db->OpenRecordset(QStringLiteral("SELECT AccountNumber, Balance FROM Account ORDER BY AccountNumber"));
        for (; !accounts->AtEOF(); accounts->MoveNext())
            out += QStringLiteral("account %1: %2\n").arg(accounts->Fields(0).toLong()).arg(accounts->Fields(1).toCurrency().toString());
        std::unique_ptr<db::Recordset> rows = db->OpenRecordset(
            QStringLiteral("SELECT AccountNumber, TransactionRecordNumber, Balance FROM BalanceInfo "
                           "ORDER BY AccountNumber, TransactionRecordNumber"));
        for (; !rows->AtEOF(); rows->MoveNext()) {
            out += QStringLiteral("  %1/%2: %3\n")
                       .arg(rows->Fields(0).toLong())
                       .arg(rows->Fields(1).toLong())
                       .arg(rows->Fields(2).toCurrency().toString());
        }
        return out.toStdString();
    }

    // What a full recalculation of every fund account in the order stores, worked out in a
    // transaction level that is rolled back: the file stays as it is.
    std::string fullFundRecalculation(qint32 lngFundViewOrderType)
    {
        db::Workspace::BeginTrans();
        qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), Variant::missing(),
                        lngFundViewOrderType);
        const std::string figures = storedFigures();
        db::Workspace::Rollback();
        return figures;
    }

    // The running balances worked out here from the rows alone, in the comparison order of the
    // register grid, not by the engine's walk: the same text as storedFigures. An investment
    // account's Balance is its market value, taken as stored.
    std::string independentFundFigures(qint32 lngFundViewOrderType)
    {
        struct Row {
            qint32 number, type, recordType;
            Variant account, toAccount;
            QDate date;
            QString text;
            Currency total;
        };
        std::map<qint32, Row> rows;
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(QStringLiteral(
            "SELECT TransactionRecordNumber, TransactionType, TransactionRecordType, AccountNumber, "
            "ToOrFundAccountNumber, TransactionDate, TransactionNumber, Total FROM TransactionRecord"));
        for (; !rs->AtEOF(); rs->MoveNext()) {
            const qint32 n = rs->Fields(0).toLong();
            rows[n] = {n, rs->Fields(1).toLong(), rs->Fields(2).toLong(), rs->Fields(3), rs->Fields(4),
                       rs->Fields(5).toDate(), rs->Fields(6).toString(), rs->Fields(7).toCurrency()};
        }
        std::map<qint32, qint32> parentOf;
        std::unique_ptr<db::Recordset> links = db->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber, SplitTransactionRecordNumber FROM SplitTransactionInfo"));
        for (; !links->AtEOF(); links->MoveNext())
            parentOf[links->Fields(1).toLong()] = links->Fields(0).toLong();
        const auto is = [](const Variant &side, qint32 account) { return !side.isNull() && side.toLong() == account; };

        std::map<qint32, Currency> balance;
        std::map<std::pair<qint32, qint32>, Currency> running;   // (account, transaction)
        std::unique_ptr<db::Recordset> accounts = db->OpenRecordset(
            QStringLiteral("SELECT AccountNumber, AccountType, OpeningBalance, Balance FROM Account"));
        for (; !accounts->AtEOF(); accounts->MoveNext()) {
            const qint32 account = accounts->Fields(0).toLong();
            if (accounts->Fields(1).toLong() == qdfATInvestment) {
                balance[account] = accounts->Fields(3).toCurrency();
                continue;
            }
            balance[account] = accounts->Fields(2).toCurrency();
            std::vector<const Row *> counted;
            for (const auto &[n, row] : rows) {
                if (!is(row.account, account) && !is(row.toAccount, account))
                    continue;
                if (row.recordType == qdfTRTCommon ||
                    (row.recordType == qdfTRTSplit && !is(rows.at(parentOf.at(n)).account, account)))
                    counted.push_back(&row);
            }
            std::sort(counted.begin(), counted.end(), [&](const Row *a, const Row *b) {
                return compareFundOrder(lngFundViewOrderType, {a->date, a->text, a->number},
                                        {b->date, b->text, b->number}) < 0;
            });
            for (const Row *row : counted) {
                const bool adds = is(row->account, account)
                                      ? row->type == qdfTTIncrease
                                      : row->type != qdfTTBuy && row->type != qdfTTOtherExpense;
                balance[account] += adds ? row->total : -row->total;
                running[{account, row->number}] = balance[account];
            }
        }

        QString out;
        for (const auto &[account, figure] : balance)
            out += QStringLiteral("account %1: %2\n").arg(account).arg(figure.toString());
        for (const auto &[key, figure] : running)
            out += QStringLiteral("  %1/%2: %3\n").arg(key.first).arg(key.second).arg(figure.toString());
        return out.toStdString();
    }

    TempQdf file;
    std::shared_ptr<db::Database> db;
    clsQdf qdf;
};
