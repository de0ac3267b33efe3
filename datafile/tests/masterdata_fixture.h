// A data file made the way the program makes one (CreateQdf, without the default categories), for
// the record operations of accounts, investment types, price types and investments: the reserved
// rows these operations meet are the real ones. Rows the record operations of later tables would
// write (transactions, split links, schedules, running balances, prices) are written with SQL.
#pragma once

#include "recordop_fixture.h"

#include "qdfaccesskey.h"

#include "ui/messageboxscript.h"
#include "variant/currency.h"

#include <QStringList>

#include <map>
#include <set>
#include <utility>

// One TransactionRecord row; the defaults are those of a plain row of a fund account.
struct Txn {
    qint32 type = qdfTTDecrease;
    Variant account = Variant::null();       // AccountNumber, the own side
    Variant toAccount = Variant::null();     // ToOrFundAccountNumber, the other side
    qint32 recordType = qdfTRTCommon;
    QDate date = QDate(2024, 1, 1);
    const char *total = "0";
    Variant payee = Variant::null();
    Variant category = Variant::null();
    Variant subCategory = Variant::null();
    Variant accountItem = Variant::null();
    double quantity = 0;
    double price = 0;
    qint32 flag = qdfTFTUnreconciled;
};

class MasterDataTest : public RecordOpTest {
protected:
    // Numbers of reserved rows of every new file.
    static constexpr int kSystemPriceType = 0;
    static constexpr int kStock = 0;              // the first built-in investment type
    static constexpr int kBuiltInItemTypes = 10;

    void SetUp() override
    {
        MessageBoxScript noMessages;
        db = qdf.CreateQdf(file.path(), QString::fromLatin1(kQdfAccessKey), false);
        ASSERT_EQ(noMessages.asked().size(), 0) << noMessages.lastText().toStdString();
        ASSERT_TRUE(db);
    }

    static Currency money(const char *amount) { return Currency::parse(QString::fromLatin1(amount)); }

    qint32 addTxn(const Txn &row)
    {
        exec("INSERT INTO TransactionRecord (TransactionType, AccountNumber, ToOrFundAccountNumber, "
             "TransactionRecordType, TransactionDate, TransactionNumber, PayeeNumber, CategoryNumber, "
             "SubCategoryNumber, AccountItemNumber, TransactionFlagType, Quantity, Price, Total, Comment) "
             "VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, 'memo')",
             {Variant(row.type), row.account, row.toAccount, Variant(row.recordType), Variant(row.date), row.payee,
              row.category, row.subCategory, row.accountItem, Variant(row.flag), Variant(row.quantity),
              Variant(row.price), Variant(money(row.total))});
        return count("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord");
    }
    void linkSplitLine(qint32 parent, qint32 line)
    {
        exec("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, SplitTransactionRecordNumber) VALUES (?, ?)",
             {Variant(parent), Variant(line)});
    }
    void addBalanceRow(qint32 transaction, qint32 account, const char *balance = "0")
    {
        exec("INSERT INTO BalanceInfo (TransactionRecordNumber, AccountNumber, Balance) VALUES (?, ?, ?)",
             {Variant(transaction), Variant(account), Variant(money(balance))});
    }
    void addPrice(qint32 item, const QDate &date, qint32 priceType, qint32 source, double price)
    {
        exec("INSERT INTO PriceRecord (AccountItemNumber, PriceDate, PriceTypeNumber, PriceSourceType, Price) "
             "VALUES (?, ?, ?, ?, ?)",
             {Variant(item), Variant(date), Variant(priceType), Variant(source), Variant(price)});
    }
    void addLatestPrice(qint32 item, double price)
    {
        exec("INSERT INTO LatestPriceInfo (AccountItemNumber, LatestPrice) VALUES (?, ?)",
             {Variant(item), Variant(price)});
    }

    // Every field of the row whose key field equals number, by field name.
    std::map<std::string, std::string> rowOf(const char *table, qint32 number)
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM %1 WHERE %1Number=?").arg(QLatin1String(table)), {Variant(number)});
        std::map<std::string, std::string> fields;
        if (rs->AtEOF())
            return fields;
        for (int i = 0; i < rs->FieldCount(); ++i)
            fields[rs->FieldName(i).toStdString()] = rs->Fields(i).debugString().toStdString();
        return fields;
    }

    // The rows of a query as "a|b|c" texts, in the query's order.
    std::vector<std::string> rows(const char *sql, const db::Params &params = {})
    {
        std::vector<std::string> out;
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(QString::fromUtf8(sql), params);
        for (; !rs->AtEOF(); rs->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs->FieldCount(); ++i)
                values << (rs->Fields(i).isNull() ? QStringLiteral("Null") : rs->Fields(i).toString());
            out.push_back(values.join(QLatin1Char('|')).toStdString());
        }
        return out;
    }
};
