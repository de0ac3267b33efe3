// Books for the tests of split transactions and the split editor: fund accounts A, B and C, an
// investment account with its cash account and one stock, the reserved Split category and two
// ordinary ones. Rows are written through the record operations, so every rule applies as in use.
#pragma once

#include "transaction_fixture.h"

#include <QStringList>

#include <string>
#include <vector>

class TransactionSplitBookTest : public QdfTransactionTest {
protected:
    static constexpr qint32 kSplit = 1;
    static constexpr qint32 kFood = 2;
    static constexpr qint32 kSalary = 3;

    void SetUp() override
    {
        QdfTransactionTest::SetUp();
        exec("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) "
             "VALUES (1, 9, 2, 'Split'), (2, 0, 1, 'Food'), (3, 0, 0, 'Salary')");
        a = addAccount(QStringLiteral("A"), qdfATChecking, money("500"));
        b = addAccount(QStringLiteral("B"), qdfATSavings, money("200"));
        c = addAccount(QStringLiteral("C"), qdfATCash, money("50"));
        broker = addInvestmentAccount(QStringLiteral("Broker"));
        brokerCash = cashAccountOf(broker);
        stock = addInvestment(QStringLiteral("Stock"));
    }

    static Variant v(qint32 number) { return Variant::fromLong(number); }

    // A split parent: a Decrease with the Split category.
    qint32 addParent(qint32 account, const Variant &date, const char *number, qint32 flag,
                     qint32 recordType = qdfTRTCommon)
    {
        return add({.type = qdfTTDecrease, .account = v(account), .recordType = recordType, .date = date,
                    .number = Variant(QString::fromLatin1(number)), .category = Variant(kSplit), .flag = flag,
                    .total = Variant(money("-100")), .frequency = recordType == qdfTRTPaymentCalendar ? 5 : 255,
                    .order = recordType == qdfTRTPaymentCalendar ? qint32(qdfFTVOTNone) : qint32(qdfFTVOTByDate)});
    }

    // A line of the parent: the arguments as given, with the record type that fits the parent.
    qint32 addLine(qint32 parent, TxnArgs args)
    {
        args.recordType = field(parent, "TransactionRecordType").toLong() + qdfTRTSplit;
        args.parent = v(parent);
        return add(args);
    }

    // A line of the split editor (record type 32).
    qint32 addTempLine(TxnArgs args)
    {
        args.recordType = qdfTRTTempSplit;
        args.order = qdfFTVOTNone;
        return add(args);
    }

    void tempSplit(qint32 operation, const Variant &parent = Variant::missing(),
                   const Variant &oldAccount = Variant::missing(), const Variant &newAccount = Variant::missing(),
                   qint32 order = qdfFTVOTByDate)
    {
        qdf.ModifyTempSplitTransactionRecord(operation, db.get(), parent, oldAccount, newAccount, order);
    }

    // "type rt<record type> own->other c<category> f<flag byte>", numbers as stored ("-" for Null).
    std::string lineState(qint32 line)
    {
        const auto num = [&](const char *name) {
            const Variant value = field(line, name);
            return value.isNull() ? std::string("-") : std::to_string(value.toLong());
        };
        return num("TransactionType") + " rt" + num("TransactionRecordType") + " " + num("AccountNumber") + "->"
               + num("ToOrFundAccountNumber") + " c" + num("CategoryNumber") + " f" + num("TransactionFlagType");
    }

    // The rows of one record type, in entry order.
    std::vector<qint32> rowsOf(qint32 recordType)
    {
        std::vector<qint32> rows;
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType=? "
                           "ORDER BY TransactionRecordNumber"),
            {v(recordType)});
        for (; !rs->AtEOF(); rs->MoveNext())
            rows.push_back(rs->Fields(0).toLong());
        return rows;
    }

    // The parent's lines in entry order.
    std::vector<qint32> linesOf(qint32 parent)
    {
        std::vector<qint32> rows;
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT SplitTransactionRecordNumber FROM SplitTransactionInfo "
                           "WHERE TransactionRecordNumber=? ORDER BY SplitTransactionRecordNumber"),
            {v(parent)});
        for (; !rs->AtEOF(); rs->MoveNext())
            rows.push_back(rs->Fields(0).toLong());
        return rows;
    }

    // What a line says, without its number and record type: a copy says the same.
    std::string content(qint32 row)
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT TransactionType, AccountNumber, AccountItemNumber, TransactionDate, "
                           "TransactionNumber, ToOrFundAccountNumber, PayeeNumber, CategoryNumber, "
                           "SubCategoryNumber, TransactionFlagType, Quantity, Price, Total, Comment "
                           "FROM TransactionRecord WHERE TransactionRecordNumber=?"),
            {v(row)});
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i)
            values << rs->Fields(i).debugString();
        return values.join(QStringLiteral(" | ")).toStdString();
    }
    std::vector<std::string> contents(const std::vector<qint32> &rows)
    {
        std::vector<std::string> out;
        for (const qint32 row : rows)
            out.push_back(content(row));
        return out;
    }

    std::string nextCheckNumber(qint32 account)
    {
        const Variant next = value("SELECT NextCheckNumber FROM Account WHERE AccountNumber=?", {v(account)});
        return next.isNull() ? std::string("Null") : next.toString().toStdString();
    }

    // Stored balances and prices equal a full recomputation, and no row is left marked for
    // deletion.
    void expectConsistent(const std::string &step, qint32 order = qdfFTVOTByDate)
    {
        EXPECT_EQ(storedFigures(), fullFundRecalculation(order)) << step;
        EXPECT_EQ(priceFigureFaults(), QStringList()) << step;
        EXPECT_EQ(value("SELECT COUNT(*) FROM TransactionRecord WHERE TransactionRecordType=128").toLong(), 0)
            << step;
    }

    qint32 a = 0, b = 0, c = 0, broker = 0, brokerCash = 0, stock = 0;
};
