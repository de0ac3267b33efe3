// Recalculating every fund account of a book at once (what an open does) must store exactly what
// recalculating each account on its own stores, in every register order, whatever wrong figures
// the file held before; and it must refuse a damaged book the same way, leaving the file alone.
#include "qdfbookfixture.h"

#include "qdfbookpass.h"
#include "qdffundbook.h"

#include <algorithm>

namespace {

class BalanceBookTest : public QdfBookTest, public ::testing::WithParamInterface<qint32> {
protected:
    void SetUp() override
    {
        QdfBookTest::SetUp();
        checking = addAccount("Checking", qdfATChecking, money("1000"));
        savings = addAccount("Savings", qdfATSavings, money("250"));
        card = addAccount("Card", qdfATCreditCard);
        unused = addAccount("Unused", qdfATCash, money("7"));
        broker = addAccount("Broker", qdfATInvestment);

        // Equal dates with numbers that sort differently as text and as numbers, letter case, a
        // transfer each way, a transfer of an account to itself, the cash side of trades, a void
        // and a scheduled row, and a split with a transfer line.
        const QDate d1(2024, 2, 1);
        const QDate d2(2024, 2, 2);
        addTransaction({.type = qdfTTIncrease, .account = v(checking), .date = d2, .number = "99", .total = money("40")});
        addTransaction({.type = qdfTTDecrease, .account = v(checking), .date = d2, .number = "100", .total = money("15")});
        addTransaction({.type = qdfTTDecrease, .account = v(checking), .date = d1, .number = "abc", .total = money("3")});
        addTransaction({.type = qdfTTDecrease, .account = v(checking), .date = d1, .number = "ABC", .total = money("5")});
        addTransaction({.type = qdfTTTransfer, .account = v(checking), .toAccount = v(savings), .date = d1,
                        .total = money("100")});
        addTransaction({.type = qdfTTTransfer, .account = v(savings), .toAccount = v(checking), .date = d2,
                        .number = "1", .total = money("30")});
        addTransaction({.type = qdfTTTransfer, .account = v(card), .toAccount = v(card), .date = d1,
                        .total = money("9")});
        addTransaction({.type = qdfTTBuy, .account = v(broker), .toAccount = v(savings), .date = d2,
                        .total = money("60")});
        addTransaction({.type = qdfTTDivident, .account = v(broker), .toAccount = v(savings), .date = d1,
                        .total = money("2.5")});
        addTransaction({.type = qdfTTDecrease, .account = v(card), .date = d1, .total = money("11"),
                        .recordType = qdfTRTVoid});
        addTransaction({.type = qdfTTDecrease, .account = v(card), .date = d2, .total = money("12"),
                        .recordType = qdfTRTPaymentCalendar});
        addSplit({.type = qdfTTDecrease, .account = v(card), .date = d1, .number = "7", .total = money("50")},
                 {{.type = qdfTTDecrease, .total = money("20")},
                  {.type = qdfTTTransfer, .toAccount = v(checking), .total = money("30")}});
        // Numbers longer than eight bytes (letters of two bytes) that agree in their first eight,
        // entered against their order, beside shorter ones.
        const char *const twoByte = "\u00dc";
        for (const char *tail : {"B", "A", "", "AB", "A1"})
            addTransaction({.type = qdfTTDecrease, .account = v(checking), .date = d1,
                            .number = QString::fromUtf8(twoByte).repeated(4) + QLatin1String(tail), .total = money("1")});
        for (const char *number : {"12345678", "1234567", "\u00dc\u00dc\u00dc1"})
            addTransaction({.type = qdfTTDecrease, .account = v(checking), .date = d1,
                            .number = QString::fromUtf8(number), .total = money("1")});
        // A split whose parent alone was voided: its lines still count, and the parent is no
        // row the recalculation reads for itself.
        const qint32 voided =
            addSplit({.type = qdfTTDecrease, .account = v(savings), .date = d2, .number = "8", .total = money("9")},
                     {{.type = qdfTTTransfer, .toAccount = v(card), .total = money("9")}});
        setRecordType(voided, qdfTRTVoid);
    }

    static Variant v(qint32 account) { return Variant::fromLong(account); }

    // What recalculating each fund account on its own stores, in a level that is rolled back.
    std::string eachAccountRecalculated(qint32 order)
    {
        db::Workspace::BeginTrans();
        for (const qint32 account : {checking, savings, card, unused})
            qdf.CalcBalance(qdfCBTFundReCalcAllTransaction, db.get(), v(account), order);
        const std::string figures = storedFigures();
        db::Workspace::Rollback();
        return figures;
    }

    // Wrong figures of every kind: a moved balance, a missing row, a row for a transaction that
    // does not count (the void one), wrong account balances.
    void spoilStoredFigures()
    {
        qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), Variant::missing(), qdfFTVOTByDate);
        exec("UPDATE BalanceInfo SET Balance=Balance+12345 WHERE TransactionRecordNumber=1");
        exec("DELETE FROM BalanceInfo WHERE TransactionRecordNumber=5 AND AccountNumber=?", {v(savings)});
        exec("INSERT INTO BalanceInfo (TransactionRecordNumber, AccountNumber, Balance) VALUES (10, ?, 1)", {v(card)});
        exec("UPDATE Account SET Balance=0");
    }

    qint32 checking = 0;
    qint32 savings = 0;
    qint32 card = 0;
    qint32 unused = 0;
    qint32 broker = 0;
};

TEST_P(BalanceBookTest, storesWhatEachAccountsOwnRecalculationStores)
{
    const qint32 order = GetParam();
    spoilStoredFigures();
    const std::string expected = eachAccountRecalculated(order);
    ASSERT_NE(storedFigures(), expected) << "the spoilt figures should need repair";

    EXPECT_TRUE(qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), Variant::missing(), order));
    EXPECT_EQ(storedFigures(), expected);
    EXPECT_EQ(accountBalance(unused), money("7"));   // no transactions: its opening balance
    EXPECT_EQ(runningBalances(card).count(10), 0u);  // the void row's stored balance went

    // Figures that are right are left as they are: a second pass writes nothing.
    db::TestHooks::failWriteAt(1);
    EXPECT_EQ(raisedBy([&] {
                  qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), Variant::missing(), order);
              }),
              "ok");
    db::TestHooks::failWriteAt(0);
}

// An open reads the whole table once for every recalculation, in record number order, and keeps
// each row's number in short (its first eight bytes, the rest of a longer one aside): what its
// rows give is what each account's own recalculation gives, the long numbers and the split whose
// parent alone was voided included.
TEST_P(BalanceBookTest, theOpensOneReadingStoresWhatEachAccountsOwnRecalculationStores)
{
    const qint32 order = GetParam();
    // A voided parent followed by another account's row, and then its transfer line: the line's
    // parent is looked up, never taken for the row after it.
    const QDate day(2024, 2, 3);
    const qint32 parent = addTransaction({.type = qdfTTDecrease, .account = v(checking), .date = day,
                                          .total = money("25"), .recordType = qdfTRTVoid});
    addTransaction({.type = qdfTTDecrease, .account = v(card), .date = day, .total = money("4")});
    const qint32 line = addTransaction({.type = qdfTTTransfer, .account = v(checking), .toAccount = v(savings),
                                        .date = day, .total = money("25"), .recordType = qdfTRTSplit});
    exec("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, SplitTransactionRecordNumber) VALUES (?, ?)",
         {v(parent), v(line)});
    spoilStoredFigures();
    const std::string expected = eachAccountRecalculated(order);
    BookTransactions book = ReadBookTransactions(*db, BookFundRows | BookPricedTrades | BookHoldingRows);
    ASSERT_FALSE(book.fundRows.longNumbers.empty());
    db::Workspace::BeginTrans();
    RecalcFundBalancesOfBook(*db, order, std::move(book.fundRows));
    db::Workspace::CommitTrans();
    EXPECT_EQ(storedFigures(), expected);
}

// A change of the register's order moves nearly every running balance by an amount of its own;
// each is written, and what is stored is what the rows alone give in the new order.
TEST_P(BalanceBookTest, aChangeOfOrderThatMovesEveryBalanceByItsOwnAmountStoresEachOne)
{
    const qint32 order = GetParam();
    for (int i = 1; i <= 150; ++i) {
        addTransaction({.type = i % 3 == 0 ? qdfTTIncrease : qdfTTDecrease, .account = v(i % 2 == 0 ? checking : card),
                        .date = QDate(2024, 3, 1).addDays((i * 37) % 101), .number = QString::number((i * 53) % 97),
                        .total = Currency::fromRaw(qint64(i) * 10007)});
    }
    for (const qint32 first : {qdfFTVOTByDate, qdfFTVOTByNumber, qdfFTVOTByEntryOrder}) {
        if (first == order)
            continue;
        SCOPED_TRACE(first);
        qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), Variant::missing(), first);
        qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), Variant::missing(), order);
        EXPECT_EQ(storedFigures(), independentFundFigures(order));
    }
}

// A stored running balance whose row id is beyond a Long (as another program may have numbered
// the rows) moves as every other one does.
TEST_P(BalanceBookTest, aRunningBalanceWithARowIdBeyondALongMovesAsTheOthers)
{
    const qint32 order = GetParam();
    for (int i = 1; i <= 80; ++i) {
        addTransaction({.type = qdfTTDecrease, .account = v(i % 2 == 0 ? checking : savings),
                        .date = QDate(2024, 3, 1).addDays((i * 37) % 101), .number = QString::number((i * 53) % 97),
                        .total = Currency::fromRaw(qint64(i) * 10007)});
    }
    const qint32 first = order == qdfFTVOTByDate ? qdfFTVOTByNumber : qdfFTVOTByDate;
    qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), Variant::missing(), first);
    exec("UPDATE BalanceInfo SET rowid=rowid+4294967296 WHERE rowid IN (SELECT rowid FROM BalanceInfo WHERE "
         "AccountNumber=? ORDER BY rowid DESC LIMIT 20)",
         {v(checking)});
    ASSERT_EQ(value("SELECT COUNT(*) FROM BalanceInfo WHERE rowid>2147483647").toLong(), 20);

    qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), Variant::missing(), order);
    EXPECT_EQ(storedFigures(), independentFundFigures(order));
}

TEST_P(BalanceBookTest, refusesADamagedBookAsEachAccountDoesAndChangesNothing)
{
    const qint32 order = GetParam();
    const struct {
        const char *what;
        const char *damage;
    } cases[] = {
        {"a split line with no split transaction",
         "DELETE FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=(SELECT MAX(TransactionRecordNumber) "
         "FROM TransactionRecord)"},
        {"a type that cannot move a fund balance", "UPDATE TransactionRecord SET TransactionType=7 WHERE "
                                                   "TransactionRecordNumber=1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db::Workspace::BeginTrans();
        spoilStoredFigures();
        exec(c.damage);
        const std::string before = dump();
        // The first refusal of the accounts one by one (the others' writes are rolled back).
        std::string eachAccount = "ok";
        db::Workspace::BeginTrans();
        for (const qint32 account : {checking, savings, card, unused}) {
            const std::string outcome =
                raisedBy([&] { qdf.CalcBalance(qdfCBTFundReCalcAllTransaction, db.get(), v(account), order); });
            if (outcome != "ok" && eachAccount == "ok")
                eachAccount = outcome;
        }
        db::Workspace::Rollback();
        ASSERT_NE(eachAccount, "ok");
        EXPECT_EQ(raisedBy([&] {
                      qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), Variant::missing(), order);
                  }),
                  eachAccount);
        EXPECT_EQ(dump(), before);
        db::Workspace::Rollback();
    }
}

// The open's one reading sorts each row of the table into its parts by the row's own cells: a
// row is taken for a part exactly when that part's query would select it, whatever a cell holds
// (a real where a whole number belongs, a Null, a number at the edge of its range).
class BookPassTest : public QdfBookTest {};

TEST_F(BookPassTest, eachPartTakesTheRowsItsOwnQuerySelects)
{
    const Variant broker = Variant::fromLong(addAccount("Broker", qdfATInvestment));
    const Variant cash = Variant::fromLong(addAccount("Cash", qdfATChecking));
    exec("INSERT INTO AccountItemType (AccountItemTypeNumber, AccountItemTypeAttr, BasicAccountType, "
         "AccountItemTypeName) VALUES (1, 2, 6, 'Stock')");
    exec("INSERT INTO AccountItem (AccountItemNumber, AccountItemTypeNumber, AccountItemName) VALUES (1, 1, 'Acme'), "
         "(-32768, 1, 'Lowest')");
    const Variant acme = Variant::fromLong(1);
    const Variant lowest = Variant::fromLong(-32768);
    const struct {
        qint32 type;
        qint32 recordType;
        Variant item;
        const char *typeCell;   // written over the type when given
    } cases[] = {
        {qdfTTBuy, qdfTRTCommon, acme, nullptr},
        {qdfTTSell, qdfTRTSplit, lowest, nullptr},
        {qdfTTReinvestDivident, qdfTRTVoid, acme, nullptr},
        {qdfTTReinvestInterest, qdfTRTVoidSplit, acme, nullptr},
        {qdfTTBuy, qdfTRTVoid, Variant::null(), nullptr},
        {qdfTTBuy, qdfTRTVoid, acme, "2.5"},
        {qdfTTSell, qdfTRTVoidSplit, acme, "3.000001"},
        {qdfTTTransfer, qdfTRTCommon, acme, nullptr},
        {qdfTTDivident, qdfTRTCommon, Variant::null(), nullptr},
        {qdfTTBuy, qdfTRTPaymentCalendar, acme, nullptr},
        {qdfTTDecrease, qdfTRTCommon, Variant::null(), nullptr},
    };
    for (const auto &c : cases) {
        const qint32 row = addTransaction({.type = c.type, .account = broker, .toAccount = cash,
                                           .total = Currency::fromRaw(10000), .recordType = c.recordType,
                                           .accountItem = c.item, .quantity = 1, .price = 10});
        if (c.typeCell)
            exec(QStringLiteral("UPDATE TransactionRecord SET TransactionType=%1 WHERE TransactionRecordNumber=?")
                     .arg(QLatin1String(c.typeCell)),
                 {Variant::fromLong(row)});
    }
    const auto selected = [&](const QString &condition) {
        std::vector<qint32> rows;
        std::unique_ptr<db::Recordset> found = db->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE %1 ORDER BY 1").arg(condition));
        for (; !found->AtEOF(); found->MoveNext())
            rows.push_back(found->Fields(0).toLong());
        return rows;
    };
    const QString fundRow = QStringLiteral("TransactionRecordType IN (%1,%2)").arg(qdfTRTCommon).arg(qdfTRTSplit);
    const QString pricedTrade =
        QStringLiteral("TransactionType IN (%1,%2,%3,%4) AND TransactionRecordType IN (%5,%6,%7,%8) AND "
                       "AccountItemNumber IS NOT NULL")
            .arg(qdfTTBuy)
            .arg(qdfTTSell)
            .arg(qdfTTReinvestDivident)
            .arg(qdfTTReinvestInterest)
            .arg(qdfTRTCommon)
            .arg(qdfTRTSplit)
            .arg(qdfTRTVoid)
            .arg(qdfTRTVoidSplit);
    const QString holdingRow = fundRow + QStringLiteral(" AND AccountItemNumber>=-32768");

    const auto numbersOf = [](const auto &rows) {
        std::vector<qint32> numbers;
        for (const auto &row : rows)
            numbers.push_back(row.recordNumber);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    };
    const BookTransactions all = ReadBookTransactions(*db, BookFundRows | BookPricedTrades | BookHoldingRows);
    EXPECT_EQ(numbersOf(all.fundRows.rows), selected(fundRow));
    EXPECT_EQ(numbersOf(all.pricedTrades), selected(pricedTrade));
    EXPECT_EQ(numbersOf(all.holdingRows), selected(holdingRow));
    // Each part read alone takes the same rows.
    EXPECT_EQ(numbersOf(ReadBookTransactions(*db, BookFundRows).fundRows.rows), selected(fundRow));
    EXPECT_EQ(numbersOf(ReadBookTransactions(*db, BookPricedTrades).pricedTrades), selected(pricedTrade));
    EXPECT_EQ(numbersOf(ReadBookTransactions(*db, BookHoldingRows).holdingRows), selected(holdingRow));
}

std::string orderName(const ::testing::TestParamInfo<qint32> &info)
{
    static const char *const orders[] = {"ByDate", "ByNumber", "ByEntryOrder"};
    return orders[info.param];
}

INSTANTIATE_TEST_SUITE_P(Orders, BalanceBookTest,
                         ::testing::Values(qdfFTVOTByDate, qdfFTVOTByNumber, qdfFTVOTByEntryOrder), orderName);

}  // namespace
