// Opening a file recomputes every stored price and balance from its transactions, so figures left
// stale by an interrupted session are put right before anyone reads them.
#include "masterdata_fixture.h"

#include "ui/messageboxscript.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
