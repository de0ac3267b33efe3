// Opening a file recomputes every stored price and balance from its transactions, so figures left
// stale by an interrupted session are put right before anyone reads them.
#include "masterdata_fixture.h"

#include "qdfschema.h"
#include "tempqdf.h"

#include "ui/messageboxscript.h"

#include <QFile>
#include <QStringList>

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

// What a recalculation writes, as text: accounts' balances, running balances, prices, current
// prices and the trades' price marks.
std::string figuresOf(db::Database &database)
{
    QString out;
    for (const char *sql : {"SELECT AccountNumber, Balance FROM Account ORDER BY 1",
                            "SELECT AccountNumber, TransactionRecordNumber, Balance FROM BalanceInfo ORDER BY 1, 2",
                            "SELECT AccountItemNumber, PriceDate, PriceTypeNumber, PriceSourceType, Price "
                            "FROM PriceRecord ORDER BY 1, 2, 3",
                            "SELECT AccountItemNumber, LatestPrice FROM LatestPriceInfo ORDER BY 1",
                            "SELECT TransactionRecordNumber, TransactionFlagType FROM TransactionRecord ORDER BY 1"}) {
        std::unique_ptr<db::Recordset> rows = database.OpenRecordset(QString::fromLatin1(sql));
        for (; !rows->AtEOF(); rows->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rows->FieldCount(); ++i)
                values << rows->Fields(i).debugString();
            out += values.join(QStringLiteral(" | ")) + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    return out.toStdString();
}

class RecalcOnOpenTest : public MasterDataTest {
protected:
    // Closes the fixture's file and opens it again the way the program does.
    void reopen(qint32 order = qdfFTVOTByDate)
    {
        qdf.CloseQdf(db.get());
        db.reset();
        MessageBoxScript noMessages;
        db = qdf.OpenQdf(file.path(), QString::fromLatin1(kQdfAccessKey), order);
        ASSERT_EQ(noMessages.asked().size(), 0) << noMessages.lastText().toStdString();
        ASSERT_TRUE(db);
    }
    Currency balanceOf(qint32 account)
    {
        return value("SELECT Balance FROM Account WHERE AccountNumber=?", {Variant(account)}).toCurrency();
    }
};

TEST_F(RecalcOnOpenTest, staleFundBalancesAreRecomputedInTheGivenOrder)
{
    exec("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance) "
         "VALUES (1, 1, 'Checking', ?, 0)",
         {Variant(money("100"))});
    // Entered out of date order: by date the later-entered row comes first.
    Txn rent;
    rent.account = Variant(1);
    rent.date = QDate(2024, 3, 1);
    rent.total = "30";
    const qint32 first = addTxn(rent);
    Txn pay;
    pay.type = qdfTTIncrease;
    pay.account = Variant(1);
    pay.date = QDate(2024, 2, 1);
    pay.total = "50";
    const qint32 second = addTxn(pay);
    addBalanceRow(first, 1, "999");   // stale

    reopen(qdfFTVOTByDate);

    EXPECT_EQ(balanceOf(1), money("120"));
    EXPECT_EQ(value("SELECT Balance FROM BalanceInfo WHERE TransactionRecordNumber=?", {Variant(second)}).toCurrency(),
              money("150"));
    EXPECT_EQ(value("SELECT Balance FROM BalanceInfo WHERE TransactionRecordNumber=?", {Variant(first)}).toCurrency(),
              money("120"));

    reopen(qdfFTVOTByEntryOrder);
    EXPECT_EQ(value("SELECT Balance FROM BalanceInfo WHERE TransactionRecordNumber=?", {Variant(first)}).toCurrency(),
              money("70"));
}

TEST_F(RecalcOnOpenTest, staleLatestPriceAndInvestmentValueAreRecomputed)
{
    exec("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance) "
         "VALUES (1, 1, 'Cash', 0, 0), (2, 8, 'Broker', 0, 0)");
    exec("INSERT INTO AccountItem (AccountItemNumber, AccountItemTypeNumber, AccountItemName) VALUES (1, ?, 'Acme')",
         {Variant(kStock)});
    Txn buy;
    buy.type = qdfTTBuy;
    buy.account = Variant(2);
    buy.toAccount = Variant(1);
    buy.accountItem = Variant(1);
    buy.date = QDate(2024, 1, 10);
    buy.quantity = 10;
    buy.price = 12.5;
    buy.total = "125";
    addTxn(buy);
    // The buy's price as the transaction operation records it, and a latest price left stale.
    addPrice(1, QDate(2024, 1, 10), kSystemPriceType, 0 /* from a buy */, 12.5);
    exec("INSERT INTO LatestPriceInfo (AccountItemNumber, LatestPrice) VALUES (1, 99)");

    reopen();

    EXPECT_EQ(value("SELECT LatestPrice FROM LatestPriceInfo WHERE AccountItemNumber=1").toDouble(), 12.5);
    EXPECT_EQ(balanceOf(2), money("125"));
}

// A file written when an investment account's value kept four decimals (48.2 x 62.38 + 1 x
// 10.006 stored as 3,016.722) opens with the sum of its holdings to the cent: 3,006.72 + 10.01.
TEST_F(RecalcOnOpenTest, anOlderFilesInvestmentValueOfFourDecimalsOpensAsTheSumOfItsHoldingsToTheCent)
{
    exec("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance) "
         "VALUES (1, 1, 'Cash', 0, 0), (2, 8, 'Broker', 0, ?)",
         {Variant(money("3016.722"))});
    exec("INSERT INTO AccountItem (AccountItemNumber, AccountItemTypeNumber, AccountItemName) "
         "VALUES (1, ?, 'Acme'), (2, ?, 'Globex')",
         {Variant(kStock), Variant(kStock)});
    const struct {
        qint32 item;
        double quantity;
        double price;
        const char *total;
    } buys[] = {{1, 48.2, 62.38, "3006.716"}, {2, 1, 10.006, "10.006"}};
    for (const auto &b : buys) {
        Txn buy;
        buy.type = qdfTTBuy;
        buy.account = Variant(2);
        buy.toAccount = Variant(1);
        buy.accountItem = Variant(b.item);
        buy.date = QDate(2024, 1, 10);
        buy.quantity = b.quantity;
        buy.price = b.price;
        buy.total = b.total;
        addTxn(buy);
        addPrice(b.item, QDate(2024, 1, 10), kSystemPriceType, 0 /* from a buy */, b.price);
        exec("INSERT INTO LatestPriceInfo (AccountItemNumber, LatestPrice) VALUES (?, ?)",
             {Variant(b.item), Variant(b.price)});
    }

    reopen();

    EXPECT_EQ(balanceOf(2), money("3016.73"));
}

// The open reads the transactions once for the prices, the fund balances and the holdings. Its
// figures must be those of the operations that work each price history, fund account and
// investment account out on its own, on a book whose stored figures are all wrong.
TEST_F(RecalcOnOpenTest, oneReadingGivesTheFiguresOfEachAccountAndInvestmentWorkedOutAlone)
{
    exec("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance) VALUES "
         "(1, 1, 'Checking', ?, 7), (2, 1, 'Savings', ?, 7), (3, 1, 'Broker Cash', 0, 7), "
         "(4, 8, 'Broker', 0, 7), (5, 8, 'Retirement', 0, 7)",
         {Variant(money("1000")), Variant(money("250"))});
    exec("INSERT INTO AccountItem (AccountItemNumber, AccountItemTypeNumber, AccountItemName) VALUES "
         "(1, ?, 'Acme'), (2, ?, 'Beta'), (3, ?, 'Gamma')",
         {Variant(kStock), Variant(kStock), Variant(kStock)});
    const auto add = [&](qint32 type, qint32 account, const Variant &to, QDate date, const char *total,
                         qint32 recordType = qdfTRTCommon, qint32 item = 0, double quantity = 0, double price = 0,
                         qint32 flag = qdfTFTUnreconciled) {
        Txn row;
        row.type = type;
        row.account = Variant(account);
        row.toAccount = to;
        row.date = date;
        row.total = total;
        row.recordType = recordType;
        row.accountItem = item != 0 ? Variant(item) : Variant::null();
        row.quantity = quantity;
        row.price = price;
        row.flag = flag;
        return addTxn(row);
    };
    const Variant none = Variant::null();
    const QDate a(2024, 1, 10), b(2024, 2, 12), c(2024, 3, 14), d(2024, 4, 16);
    add(qdfTTIncrease, 1, none, QDate(2024, 1, 5), "2000");
    add(qdfTTTransfer, 1, Variant(2), QDate(2024, 1, 6), "300");
    add(qdfTTTransfer, 1, Variant(3), QDate(2024, 1, 7), "1500");
    // A split from checking: a spending line and a transfer line into savings.
    const qint32 split = add(qdfTTDecrease, 1, none, QDate(2024, 1, 8), "100");
    linkSplitLine(split, add(qdfTTDecrease, 1, none, QDate(2024, 1, 8), "60", qdfTRTSplit));
    linkSplitLine(split, add(qdfTTTransfer, 1, Variant(2), QDate(2024, 1, 8), "40", qdfTRTSplit));
    // Two buys on one day, the later one marked as the day's price; the marked one was voided
    // once and a live one must take its place.
    add(qdfTTBuy, 4, Variant(3), a, "125", qdfTRTCommon, 1, 10, 12.5);
    add(qdfTTBuy, 4, Variant(3), a, "130", qdfTRTVoid, 1, 10, 13, qdfTFTPriceRecordTransaction);
    add(qdfTTBuy, 5, Variant(3), a, "3.3333", qdfTRTCommon, 2, 1.0 / 3.0, 10.0);
    // A day whose only trade is void gives that trade's price.
    add(qdfTTBuy, 4, Variant(3), b, "60", qdfTRTVoid, 2, 4, 15);
    add(qdfTTReinvestDivident, 5, none, b, "11.1", qdfTRTCommon, 2, 0.7, 15.857);
    // Acme sold to nothing; Beta moved between the two investment accounts.
    add(qdfTTSell, 4, Variant(3), c, "140", qdfTRTCommon, 1, 10, 14);
    add(qdfTTTransfer, 5, Variant(4), c, "0", qdfTRTCommon, 2, 0.5);
    add(qdfTTBuy, 5, Variant(3), d, "66", qdfTRTCommon, 3, 6, 11);
    add(qdfTTDivident, 4, Variant(3), d, "2.5", qdfTRTCommon, 2);
    // Stored figures that are all stale: prices from trades that no longer hold, a typed price
    // that stays, a latest price and running balances that are wrong, a day without any trade.
    addPrice(1, a, kSystemPriceType, qdfPSTBuy, 99);
    addPrice(2, b, kSystemPriceType, qdfPSTBuy, 1);
    addPrice(1, c, kSystemPriceType, qdfPSTSell, 2);
    addPrice(2, d, kSystemPriceType, qdfPSTUpdate, 16.25);
    addPrice(3, QDate(2024, 4, 20), kSystemPriceType, qdfPSTBuy, 5);
    addLatestPrice(1, 77);
    addLatestPrice(2, 3);
    addBalanceRow(split, 1, "5");
    addBalanceRow(2, 2, "5");

    qdf.CloseQdf(db.get());
    db.reset();
    const QString alone = file.path() + QStringLiteral(".alone.cwl");
    ASSERT_TRUE(QFile::copy(file.path(), alone));

    // Each price history, fund account and investment account on its own, on the copy.
    std::string expected;
    {
        std::shared_ptr<db::Database> copy = db::Database::Open(alone, TempQdf::newFileKey(), &QdfSchema());
        const std::string stale = figuresOf(*copy);
        for (const qint32 item : {1, 2, 3})
            qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransaction, copy.get(), Variant::missing(), Variant(item));
        for (const qint32 account : {1, 2, 3})
            qdf.CalcBalance(qdfCBTFundReCalcAllTransaction, copy.get(), Variant(account), qdfFTVOTByNumber);
        for (const qint32 account : {4, 5})
            qdf.CalcBalance(qdfCBTInvestmentReCalcBalanceByAllTransaction, copy.get(), Variant(account));
        expected = figuresOf(*copy);
        EXPECT_NE(expected, stale);
        copy->Close();
    }
    QFile::remove(alone);

    reopen(qdfFTVOTByNumber);
    EXPECT_EQ(figuresOf(*db), expected);
    // Beta's day of a void trade and a reinvestment takes the newer; its latest price is typed.
    EXPECT_EQ(value("SELECT Price FROM PriceRecord WHERE AccountItemNumber=2 AND PriceDate=?", {Variant(b)}).toDouble(),
              15.857);
    EXPECT_EQ(value("SELECT LatestPrice FROM LatestPriceInfo WHERE AccountItemNumber=2").toDouble(), 16.25);
}

}  // namespace
