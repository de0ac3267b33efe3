// Which balance, price and share-split services a transaction write or delete calls, in which
// order and with which arguments, and which error a call raises when several apply.
#include "transaction_splitbook.h"

#include <functional>

namespace {

using Calls = std::vector<std::string>;

// Runs adds, edits and deletes of transactions and compares the service calls they cause, order
// included, with expected lists. While a step runs inside recorded(), a RecordingServices stands
// in for the balance, price and share-split services and turns each call into a short text; the
// helpers here build the same texts for the expected side. Rows prepared outside recorded() go
// through the services normally in place, so recorded lists hold just the calls of the step
// itself. Two tests record nothing: one compares stored balances after moves, the other checks
// which error is raised and that the database stays as it was.
class TransactionDispatchTest : public TransactionSplitBookTest {
protected:
    // Call texts of RecordingServices.
    static std::string fund(qint32 account, const char *key, qint32 order = qdfFTVOTByDate)
    {
        // Mirrors what calcBalance writes for a one-account recalculation, such as "CB0 a7 o0
        // 2024-03-05" for account 7 and order value 0. The key is the position to start from and
        // its form follows the order: an ISO date, a transaction number, or the row's own number
        // in entry order.
        return "CB0 a" + std::to_string(account) + " o" + std::to_string(order) + " " + key;
    }
    static std::string quantity(qint32 account, const char *change, qint32 item)
    {
        // The change is a signed amount of shares, "-4" when four shares leave the account. No
        // order part appears, because calcBalance writes one for the two fund types alone.
        return "CB3 a" + std::to_string(account) + " " + change + " i" + std::to_string(item);
    }
    static std::string priceOnDay(qint32 item, const char *date)
    {
        // Names the investment and a day but no transaction, so the text has no "t" part. In the
        // edits below this day is the one the row had before the change.
        return "UP1 i" + std::to_string(item) + " " + date;
    }
    static std::string priceOf(qint32 transaction, qint32 type = qdfUPTAutoUpdateByTransaction)
    {
        // The type is a parameter because voiding a buy is expected to pass a different update
        // type than writing or unvoiding it.
        return "UP" + std::to_string(type) + " t" + std::to_string(transaction);
    }
    // These three name no account, investment or transaction. The "o0" is there because
    // calcBalance writes the order for this type too, so the text matches a call that passes order
    // value 0.
    inline static const std::string kAllFund = "CB2 o0";
    inline static const std::string kAllInvestment = "CB7";
    inline static const std::string kAllPrices = "UP4";

    qint32 addBuy(const Variant &date, double shares, qint32 recordType = qdfTRTCommon)
    {
        // Price and total are fixed while the shares vary, so 4 shares at 5 still carry a total of
        // 10. The expected calls contain the shares and never the amount, so the mismatch does not
        // matter to the tests that use this.
        return add({.type = qdfTTBuy, .account = v(broker), .item = v(stock), .recordType = recordType, .date = date,
                    .toAccount = v(brokerCash), .quantity = Variant(shares), .price = Variant(5.0),
                    .total = Variant(money("10"))});
    }

    // Runs one step with the services recorded and returns their calls.
    template <class Step>
    Calls recorded(Step &&step)
    {
        // The recorder is active from its construction to the end of this function, so the step
        // has to run in between. The list is copied into the return value before the destructor
        // takes the recorder out, and the destructor also runs if the step throws.
        RecordingServices services;
        step();
        return services.calls;
    }
};

// A share split yields three calls: rescale, reprice the investment, then recalculate the
// investment accounts. The ratio is written before/after. Adding 1-for-2 gives 1/2; changing it to
// 1-for-3 gives 2/1 times 1/3, which is 2/3; deleting it then swaps the ratio to 3/1.
TEST_F(TransactionDispatchTest, shareSplitsRescaleThenRepriceTheInvestment)
{
    // The leading space lets the text follow "SS" and "UP3" directly.
    const std::string item = " i" + std::to_string(stock);
    qint32 split = 0;
    EXPECT_EQ(recorded([&] {
                  // For a split row the quantity holds the shares before and the price the shares
                  // after, hence "1/2" in the recorded call.
                  split = add({.type = qdfTTSplitShares, .item = v(stock), .date = dateOf(3, 1),
                               .quantity = Variant(1), .price = Variant(2), .order = qdfFTVOTNone});
              }),
              (Calls{"SS" + item + " 2024-03-01 1/2", "UP3" + item, kAllInvestment}));
    // 1-for-2 becomes 1-for-3: the old ratio is undone and the new one applied in one pass.
    EXPECT_EQ(recorded([&] { edit(split, {.price = Variant(3), .order = qdfFTVOTNone}); }),
              (Calls{"SS" + item + " 2024-03-01 2/3", "UP3" + item, kAllInvestment}));
    // The ratio undone is the edited one, 1/3, and not the 1/2 the row was created with.
    EXPECT_EQ(recorded([&] { remove(split, qdfFTVOTNone); }),
              (Calls{"SS" + item + " 2024-03-01 3/1", "UP3" + item, kAllInvestment}));

    // A damaged ratio cannot be undone; the row still goes and the prices are derived again.
    const qint32 damaged = addTransaction({.type = qdfTTSplitShares, .date = day(3, 2), .accountItem = v(stock),
                                           .quantity = 0, .price = 2});
    // With a quantity of 0 the swapped ratio would be 2/0, so no "SS" call is expected, while the
    // other two calls still are.
    EXPECT_EQ(recorded([&] { remove(damaged, qdfFTVOTNone); }), (Calls{"UP3" + item, kAllInvestment}));
    // The query asks for the row's own number, so an empty answer means that the row is gone.
    EXPECT_TRUE(field(damaged, "TransactionRecordNumber").isEmpty());
}

// Contrasts the two ways a split with a buy line is repriced. A change of date or shares reprices
// the stock from the old day and then the buy itself, while voiding, unvoiding or ending the split
// updates all prices. Both are followed by the full fund and investment recalculations, even for
// an edit that passes no change.
TEST_F(TransactionDispatchTest, anEditOfAnyPartOfASplitRecalculatesEverything)
{
    const qint32 parent = addParent(a, dateOf(3, 5), "", qdfTFTUnreconciled);
    const qint32 food = addLine(parent, {.type = qdfTTDecrease, .account = v(a), .total = Variant(money("-5"))});
    const qint32 toB = addLine(parent, {.type = qdfTTTransfer, .account = v(a), .toAccount = v(b),
                                        .total = Variant(money("-6"))});
    // This line is why the edits below involve prices: re-dating the parent or a sibling line also
    // moves this buy, so its number appears in their expected calls.
    const qint32 buy = addLine(parent, {.type = qdfTTBuy, .account = v(broker), .item = v(stock),
                                        .toAccount = v(a), .quantity = Variant(2.0), .price = Variant(3.0),
                                        .total = Variant(money("6"))});
    // The steps run in order on the same rows, and each starts from the state the one before left.
    // The price day shows it: the parent moves from March 5 to 7, the transfer line then moves the
    // whole split from 7 to 9, and the buy line's edit therefore starts at 9. Inserting or
    // reordering a step changes the expected days after it.
    struct Step {
        const char *what;
        qint32 row;
        TxnArgs args;
        Calls expected;
    } steps[] = {
        {"parent unchanged", parent, {}, {kAllFund, kAllInvestment}},
        {"parent re-dated", parent, {.date = dateOf(3, 7)},
         {priceOnDay(stock, "2024-03-05"), priceOf(buy), kAllFund, kAllInvestment}},
        {"parent voided", parent, {.recordType = qdfTRTVoid}, {kAllPrices, kAllFund, kAllInvestment}},
        {"parent unvoided", parent, {.recordType = qdfTRTCommon}, {kAllPrices, kAllFund, kAllInvestment}},
        // A category line changes no figure, but voiding it voids the whole split.
        {"category line changed", food, {.total = Variant(money("-4"))}, {}},
        {"category line voided", food, {.recordType = qdfTRTVoidSplit}, {kAllPrices, kAllFund, kAllInvestment}},
        {"category line unvoided", food, {.recordType = qdfTRTSplit}, {kAllPrices, kAllFund, kAllInvestment}},
        {"transfer line re-dated", toB, {.date = dateOf(3, 9)},
         {priceOnDay(stock, "2024-03-07"), priceOf(buy), kAllFund, kAllInvestment}},
        {"buy line changed", buy, {.quantity = Variant(3.0)},
         {priceOnDay(stock, "2024-03-09"), priceOf(buy), kAllFund, kAllInvestment}},
        {"parent no longer split", parent, {.category = Variant(kFood)}, {kAllPrices, kAllFund, kAllInvestment}},
    };
    // A failed expectation does not stop the loop, so one step that goes wrong can make later ones
    // fail too; the first name reported is the one to look at.
    for (const Step &s : steps)
        EXPECT_EQ(recorded([&] { edit(s.row, s.args); }), s.expected) << s.what;
}

// Unlike an edit inside a split, these writes recalculate single accounts from a position. The
// steps share rows, so their order matters: voiding the 4-share buy takes off 4, and unvoiding it
// with 6 shares adds the full 6 rather than the difference of 2, because the void row counted for
// nothing in between.
TEST_F(TransactionDispatchTest, writesRecalculateWhatTheRowTouches)
{
    // A second investment account gives the share transfer somewhere to go, so that the loss in
    // one and the gain in the other show as separate calls.
    const qint32 broker2 = addInvestmentAccount(QStringLiteral("Broker 2"));
    const qint32 parent = addParent(a, dateOf(3, 5), "", qdfTFTUnreconciled);
    const qint32 buy = addBuy(dateOf(3, 2), 4);
    // Filled in by the third step while the loop runs and read again after it, so the last check
    // has to stay below the loop.
    qint32 withdrawal = 0;
    struct Step {
        const char *what;
        // The closures capture by reference and do nothing when the table is built. The writes
        // happen once the loop passes each closure to recorded(), which is what gets their calls
        // recorded.
        std::function<void()> call;
        Calls expected;
    } steps[] = {
        {"new category line",
         [&] { addLine(parent, {.type = qdfTTDecrease, .account = v(a), .total = Variant(money("-1"))}); }, {}},
        {"new transfer line",
         [&] {
             // No date is passed for the line, yet both accounts are recalculated from March 5: a
             // line takes its position from its parent.
             addLine(parent, {.type = qdfTTTransfer, .account = v(a), .toAccount = v(b), .total = Variant(money("-1"))});
         },
         {fund(a, "2024-03-05"), fund(b, "2024-03-05")}},
        {"new withdrawal in number order",
         [&] {
             // In number order the position is the text "123" and the row's date does not appear
             // in the call.
             withdrawal = add({.type = qdfTTCheck, .account = v(a), .date = dateOf(3, 6), .number = Variant("123"),
                               .total = Variant(money("-2")), .order = qdfFTVOTByNumber});
         },
         {fund(a, "123", qdfFTVOTByNumber)}},
        {"buy voided", [&] { edit(buy, {.recordType = qdfTRTVoid}); },
         {quantity(broker, "-4", stock), fund(brokerCash, "2024-03-02"), priceOnDay(stock, "2024-03-02"),
          priceOf(buy, qdfUPTAutoUpdateByVoidTransaction)}},
        {"buy unvoided with more shares", [&] { edit(buy, {.recordType = qdfTRTCommon, .quantity = Variant(6.0)}); },
         {quantity(broker, "6", stock), fund(brokerCash, "2024-03-02"), priceOnDay(stock, "2024-03-02"),
          priceOf(buy)}},
        {"shares moved to another broker",
         [&] {
             // Shares change hands without money or a price, so two quantity calls are expected,
             // first the giving account and then the receiving one, and neither a fund nor a price
             // call.
             add({.type = qdfTTTransfer, .account = v(broker), .item = v(stock), .date = dateOf(3, 8),
                  .toAccount = v(broker2), .quantity = Variant(1.0)});
         },
         {quantity(broker, "-1", stock), quantity(broker2, "1", stock)}},
        {"scheduled transaction",
         [&] {
             // A scheduled row is a plan and not yet a movement, so adding one must leave balances
             // and prices alone.
             add({.type = qdfTTDecrease, .account = v(a), .recordType = qdfTRTPaymentCalendar, .date = dateOf(4, 1),
                  .total = Variant(money("-3")), .frequency = qdfFTMonthly, .order = qdfFTVOTNone});
         },
         {}},
    };
    for (const Step &s : steps)
        EXPECT_EQ(recorded(s.call), s.expected) << s.what;

    // In entry order both positions are the row's own number.
    const std::string key = std::to_string(withdrawal);
    // The account changes here, so two accounts need work: the old one loses the row and the new
    // one gains it, in that order. Both start from the same key because an edit does not change
    // the row's number.
    EXPECT_EQ(recorded([&] { edit(withdrawal, {.account = v(b), .order = qdfFTVOTByEntryOrder}); }),
              (Calls{fund(a, key.c_str(), qdfFTVOTByEntryOrder), fund(b, key.c_str(), qdfFTVOTByEntryOrder)}));
}

// Recalculating an account from a position rewrites everything after it, so an edit that keeps an
// account walks it once, from the earlier of the row's old and new positions in the register order.
TEST_F(TransactionDispatchTest, anAccountKeptByAnEditIsRecalculatedOnceFromTheEarlierKey)
{
    // These four are templates. Each case adds its own copy, so a change made in one case does not
    // reach the next.
    const TxnArgs withdrawal{.type = qdfTTDecrease, .account = v(a), .date = dateOf(3, 6),
                             .total = Variant(money("-2"))};
    const TxnArgs check{.type = qdfTTCheck, .account = v(a), .date = dateOf(3, 6), .number = Variant("150"),
                        .total = Variant(money("-2"))};
    const TxnArgs transfer{.type = qdfTTTransfer, .account = v(a), .date = dateOf(3, 4), .toAccount = v(b),
                           .total = Variant(money("-3"))};
    // The dividend belongs to the broker account but its money goes to the cash account, so the
    // cash account is the one whose fund balance is recalculated.
    const TxnArgs dividend{.type = qdfTTDivident, .account = v(broker), .date = dateOf(3, 10),
                           .toAccount = v(brokerCash), .total = Variant(money("4"))};
    // An account that is kept starts from the earlier key, one that is left from the old key, and
    // one that is joined from the new key. For the transfer from a to b on March 4 that becomes a
    // to c on March 1, this gives a from March 1, b from March 4 and c from March 1. The accounts
    // of the old row come first, also when the edit swaps the two sides.
    struct Case {
        const char *what;
        TxnArgs row;
        TxnArgs change;
        Calls expected;
    } cases[] = {
        {"amount changed", withdrawal, {.total = Variant(money("-3"))}, {fund(a, "2024-03-06")}},
        {"moved later", withdrawal, {.date = dateOf(3, 20)}, {fund(a, "2024-03-06")}},
        {"moved earlier", withdrawal, {.date = dateOf(3, 1)}, {fund(a, "2024-03-01")}},
        {"renumbered earlier", check, {.number = Variant("120"), .order = qdfFTVOTByNumber},
         {fund(a, "120", qdfFTVOTByNumber)}},
        // Numbers compare as text: "99" comes after "150".
        {"renumbered later", check, {.number = Variant("99"), .order = qdfFTVOTByNumber},
         {fund(a, "150", qdfFTVOTByNumber)}},
        {"transfer moved later", transfer, {.date = dateOf(3, 15)}, {fund(a, "2024-03-04"), fund(b, "2024-03-04")}},
        {"transfer reversed and moved earlier", transfer, {.account = v(b), .date = dateOf(3, 2), .toAccount = v(a)},
         {fund(a, "2024-03-02"), fund(b, "2024-03-02")}},
        {"transfer to another account, moved earlier", transfer, {.date = dateOf(3, 1), .toAccount = v(c)},
         {fund(a, "2024-03-01"), fund(b, "2024-03-04"), fund(c, "2024-03-01")}},
        {"dividend moved earlier", dividend, {.date = dateOf(3, 3)}, {fund(brokerCash, "2024-03-03")}},
    };
    for (const Case &k : cases) {
        // Added outside recorded(), so the calls for the new row stay out of the list that is
        // compared.
        const qint32 row = add(k.row);
        EXPECT_EQ(recorded([&] { edit(row, k.change); }), k.expected) << k.what;
    }

    // In entry order both positions are the row's own number.
    const qint32 row = add(withdrawal);
    // Changing the date does not move a row in entry order, so old and new key are equal and one
    // call is enough.
    const std::string key = std::to_string(row);
    EXPECT_EQ(recorded([&] { edit(row, {.date = dateOf(3, 9), .order = qdfFTVOTByEntryOrder}); }),
              (Calls{fund(a, key.c_str(), qdfFTVOTByEntryOrder)}));
}

// The one recalculation from the earlier position leaves every running balance between the old and
// the new position as a full recalculation does, whichever way the row moves.
TEST_F(TransactionDispatchTest, aRowMovedLaterOrEarlierLeavesTheFiguresOfAFullRecalculation)
{
    // Number order differs from date order, so a move shifts rows in both.
    for (int d = 1; d <= 12; ++d) {
        // Days 1 to 12 get the numbers 187, 174 and so on down to 44. Days divisible by 3 go to b
        // and the other eight to a, so both sides of the transfer below have rows to pass.
        add({.type = qdfTTDecrease, .account = v(d % 3 == 0 ? b : a), .date = dateOf(3, d),
             .number = Variant(QString::number(200 - 13 * d)), .total = Variant(money("-1"))});
    }
    // Its position lies inside both orders: by date next to the row of day 5, by number between
    // "135" and "148".
    const qint32 moved = add({.type = qdfTTTransfer, .account = v(a), .date = dateOf(3, 5), .number = Variant("140"),
                              .toAccount = v(b), .total = Variant(money("-30"))});
    const qint32 dividend = add({.type = qdfTTDivident, .account = v(broker), .date = dateOf(3, 6),
                                 .toAccount = v(brokerCash), .total = Variant(money("4"))});
    // Together with the expense on March 9 this gives the cash account rows on both sides of the
    // dividend, which first moves past the expense to March 10 and then ahead of this income to
    // March 1.
    add({.type = qdfTTOtherIncome, .account = v(broker), .date = dateOf(3, 2), .toAccount = v(brokerCash),
         .total = Variant(money("7"))});
    add({.type = qdfTTOtherExpense, .account = v(broker), .date = dateOf(3, 9), .toAccount = v(brokerCash),
         .total = Variant(money("-2"))});
    // Each change sets a date and a number, so the same steps move the row in either order. The
    // numbers sort as text, which puts "60" behind "190".
    struct Step {
        const char *what;
        qint32 row;
        TxnArgs change;
    } steps[] = {
        {"transfer moved later", moved, {.date = dateOf(3, 11), .number = Variant("60")}},
        {"transfer moved earlier", moved, {.date = dateOf(3, 1), .number = Variant("190")}},
        {"transfer moved later with a new amount", moved,
         {.date = dateOf(3, 8), .number = Variant("100"), .total = Variant(money("-45"))}},
        {"dividend moved later", dividend, {.date = dateOf(3, 10), .number = Variant("90")}},
        {"dividend moved earlier", dividend, {.date = dateOf(3, 1), .number = Variant("195")}},
    };
    // The second pass uses the rows as the first one left them, with the transfer on March 8 under
    // "100" and the dividend on March 1 under "195".
    for (const qint32 order : {qint32(qdfFTVOTByDate), qint32(qdfFTVOTByNumber)}) {
        // Running balances depend on the order they were built in. An edit recalculates from a
        // position onward, so without this full pass the rows before it would still hold the
        // balances of another order.
        qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, db.get(), Variant::missing(), order);
        for (const Step &s : steps) {
            // The table is shared by both passes, so the order is set on a copy.
            TxnArgs change = s.change;
            change.order = order;
            // No recorder is in place here, so the edit really rewrites the stored balances that
            // the next line checks.
            edit(s.row, change);
            expectConsistent(std::string(s.what) + " in order " + std::to_string(order), order);
        }
    }
}

// Each case deletes a different row, and the kind of row decides the work. Deleting a single
// transfer line recalculates just its two accounts from the parent's date, whereas deleting a
// split parent recalculates everything.
TEST_F(TransactionDispatchTest, deletesRecalculateWhatTheRowTouched)
{
    const qint32 parent = addParent(a, dateOf(3, 5), "", qdfTFTUnreconciled);
    const qint32 categoryLine = addLine(parent, {.type = qdfTTDecrease, .account = v(a), .total = Variant(money("-1"))});
    const qint32 transferLine = addLine(parent, {.type = qdfTTTransfer, .account = v(a), .toAccount = v(c),
                                                 .total = Variant(money("-2"))});
    const qint32 otherParent = addParent(b, dateOf(3, 6), "", qdfTFTUnreconciled);
    addLine(otherParent, {.type = qdfTTDecrease, .account = v(b), .total = Variant(money("-1"))});
    const qint32 transfer = add({.type = qdfTTTransfer, .account = v(a), .date = dateOf(3, 4), .toAccount = v(b),
                                 .total = Variant(money("-3"))});
    // A void row counts for nothing in the balance, so its removal changes no figure and no call
    // is expected.
    const qint32 voidWithdrawal = add({.type = qdfTTDecrease, .account = v(a), .recordType = qdfTRTVoid,
                                       .date = dateOf(3, 4), .total = Variant(money("-3"))});
    const qint32 scheduled = add({.type = qdfTTDecrease, .account = v(a), .recordType = qdfTRTPaymentCalendar,
                                  .date = dateOf(4, 1), .total = Variant(money("-3")), .frequency = qdfFTMonthly});
    const qint32 temp = addTempLine({.type = qdfTTTransfer, .account = v(a), .toAccount = v(b),
                                     .total = Variant(money("-1"))});
    const qint32 dividend = add({.type = qdfTTDivident, .account = v(broker), .date = dateOf(3, 10),
                                 .toAccount = v(brokerCash), .total = Variant(money("4"))});
    // The dividend is turned into shares and names no cash account, so deleting it takes back 2
    // shares and reprices the stock from that day without any fund call.
    const qint32 reinvested = add({.type = qdfTTReinvestDivident, .account = v(broker), .item = v(stock),
                                   .date = dateOf(3, 11), .quantity = Variant(2.0), .price = Variant(2.0),
                                   .total = Variant(money("4"))});
    // Its shares are already out of the position, so no quantity call is expected, but the stock
    // is still repriced from the day of the row.
    const qint32 voidBuy = addBuy(dateOf(3, 12), 1, qdfTRTVoid);
    struct Case {
        const char *what;
        qint32 row;
        Calls expected;
    } cases[] = {
        {"category line", categoryLine, {}},
        {"transfer line", transferLine, {fund(a, "2024-03-05"), fund(c, "2024-03-05")}},
        {"split parent", otherParent, {kAllPrices, kAllFund, kAllInvestment}},
        {"transfer", transfer, {fund(a, "2024-03-04"), fund(b, "2024-03-04")}},
        {"void withdrawal", voidWithdrawal, {}},
        {"scheduled transaction", scheduled, {}},
        {"working copy", temp, {}},
        {"dividend paid into cash", dividend, {fund(brokerCash, "2024-03-10")}},
        {"reinvested dividend", reinvested, {quantity(broker, "-2", stock), priceOnDay(stock, "2024-03-11")}},
        {"void buy", voidBuy, {priceOnDay(stock, "2024-03-12")}},
    };
    for (const Case &k : cases)
        EXPECT_EQ(recorded([&] { remove(k.row); }), k.expected) << k.what;
    // Both lines of this parent were among the cases above, so none may be left, and removing the
    // last one must not take the parent along.
    EXPECT_EQ(linesOf(parent), std::vector<qint32>{}) << "the lines went one by one";
    EXPECT_EQ(field(parent, "TransactionRecordNumber").toLong(), parent) << "their parent stays";
}

// The checks run in a fixed order; the first that fails names the error and nothing is written.
TEST_F(TransactionDispatchTest, theFirstFailingCheckNamesTheError)
{
    // A transfer between these two kinds of account is refused, which makes the pair a handy
    // second mistake to combine with others.
    const qint32 loan = addAccount(QStringLiteral("Loan"), qdfATLiability);
    const qint32 lent = addAccount(QStringLiteral("Lent"), qdfATCreditorRights);
    // An ordinary row, offered below as the parent of a split line, which breaks the rules for
    // parents.
    const qint32 plain = add({.type = qdfTTDecrease, .account = v(a), .date = dateOf(3, 1),
                              .total = Variant(money("-1"))});
    // A quantity of 0 makes the stored row itself unusable, so an edit fails on reading it, before
    // its arguments are judged.
    const qint32 damagedSplit = addTransaction({.type = qdfTTSplitShares, .date = day(3, 2),
                                                .accountItem = v(stock), .quantity = 0, .price = 2});
    // A known counter value shows at the end that the failed check with number 301 did not leave
    // the counter moved.
    exec("UPDATE Account SET NextCheckNumber='300' WHERE AccountNumber=?", {v(a)});
    // Expected errors come in two forms: names for some, and for these two the numeric code as
    // text.
    const std::string dataTooBig = std::to_string(qdfENDataIsTooBig);
    const std::string debtToDebt = std::to_string(qdfENLiaOrCRAccountCannotTransferToLiaOrCRAccount);
    const std::string fatal = "qdfENFatalErr";
    // Most cases carry two mistakes at once, so the error raised tells which check comes first. An
    // edit without a number and with type 99, for example, must complain about the number.
    // Swapping two checks in the operation changes the outcome here even though both still work.
    struct Case {
        const char *what;
        qint32 mode;
        Variant number;
        TxnArgs args;
        std::string expected;
    } cases[] = {
        {"bad mode before a missing number", 3, Variant::missing(), {}, "qdfENInvalidPara"},
        {"missing number before bad arguments", qdfMTRTEdit, Variant::missing(), {.type = 99}, "qdfENWantingPara"},
        {"damaged row before bad arguments", qdfMTRTEdit, v(damagedSplit), {.flag = 3}, fatal},
        {"a dry run looks at no stored row", qdfMTRTIfCanEdit, v(damagedSplit), {.flag = 3}, "ok"},
        {"a dry run of New looks at no argument", qdfMTRTIfCanNew, Variant::missing(), {.flag = 3}, "ok"},
        {"missing type before missing account", qdfMTRTNew, Variant::missing(), {.flag = 3}, "qdfENInvalidPara"},
        {"missing account before missing parent", qdfMTRTNew, Variant::missing(),
         {.type = qdfTTDecrease, .recordType = qdfTRTSplit}, "qdfENWantingPara"},
        // The number field refuses a text too long as it is set, before the later fields.
        {"a number too long before a bad flag", qdfMTRTNew, Variant::missing(),
         {.type = qdfTTDecrease, .account = v(a), .number = Variant("123456789"), .flag = 3}, dataTooBig},
        {"a number too long before the debt accounts", qdfMTRTNew, Variant::missing(),
         {.type = qdfTTTransfer, .account = v(loan), .number = Variant("123456789"), .toAccount = v(lent)},
         dataTooBig},
        {"a bad date before the debt accounts", qdfMTRTNew, Variant::missing(),
         {.type = qdfTTTransfer, .account = v(loan), .date = Variant::null(), .toAccount = v(lent)},
         "qdfENInvalidPara"},
        {"the row's rules before its parent's", qdfMTRTNew, Variant::missing(),
         {.type = qdfTTTransfer, .account = v(loan), .recordType = qdfTRTSplit, .toAccount = v(lent),
          .parent = v(plain)},
         debtToDebt},
        {"a number too long before the parent's rules", qdfMTRTNew, Variant::missing(),
         {.type = qdfTTDecrease, .account = v(a), .recordType = qdfTRTSplit, .number = Variant("123456789"),
          .parent = v(plain)},
         dataTooBig},
        {"a check written before the balances fail is undone", qdfMTRTNew, Variant::missing(),
         {.type = qdfTTCheck, .account = v(a), .date = dateOf(3, 3), .number = Variant("301"),
          .order = qdfFTVOTNone},
         "qdfENInvalidPara"},
    };
    for (const Case &k : cases) {
        // The whole dump is compared per case, so the dry runs that end in "ok" are also held to
        // writing nothing.
        const std::string before = dump();
        Variant number = k.number;
        // A missing number is passed as a null pointer rather than as a pointer to a missing
        // value. The copy above is needed because the call takes a pointer it may write through.
        EXPECT_EQ(raisedBy([&] { call(k.mode, number.isMissing() ? nullptr : &number, k.args); }), k.expected)
            << k.what;
        EXPECT_EQ(dump(), before) << k.what;
    }
    EXPECT_EQ(nextCheckNumber(a), "300");
}

}  // namespace
