// Transaction type lookups: the activities each account offers, their names, columns and
// captions, directions and reverses, as registers and transaction editors ask for them.
#include "clsqdf.h"
#include "lookups_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace lookuptest;

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees a clsQdf that another one
// has used. None of the tests here creates or opens a data file: every answer expected below must
// come from a default-constructed object.
class TransactionTypeLookups : public ::testing::Test {
protected:
    clsQdf qdf;
};

// Both column tests ask about every name in this list, so an expected set there states the false
// answers as well as the true ones. "date", "Memo" and "" are in no expected set and must answer
// false: names match by case, and the caption "Memo" is not a column name. A column that is added
// to an expected set but not to this list would never be asked about.
const char *const kColumns[] = {"Date", "Number", "Payee", "Category", "Classification",
                                "Total", "Comment", "FromAccount", "ToAccount", "AccountItem",
                                "Quantity", "Price", "Commission", "date", "Memo", ""};

// ---- Fund accounts, by account type ----

TEST_F(TransactionTypeLookups, fundAccountsOfferActivitiesInMenuOrderByType)
{
    // These are raw numbers, not enumerators, so the test fixes the numeric values callers receive
    // as well as their order. Vectors compare position by position, and the same activities in
    // another order would fail.
    const std::vector<Variant> banking = longs({13, 10, 12, 11, 14});
    const std::vector<Variant> debts = longs({15, 16, 11, 10});
    const std::vector<Variant> plain = longs({11, 10, 12});
    const struct {
        qint32 accountType;
        // A reference member avoids copying the three lists into every row. The lists must
        // therefore be declared before the table and live as long as it does.
        const std::vector<Variant> &activities;
    } cases[] = {
        {qdfATSavings, banking},   {qdfATChecking, banking},       {qdfATBank, banking},
        {qdfATCash, plain},        {qdfATCreditCard, plain},       {qdfATAsset, plain},
        {qdfATLiability, debts},   {qdfATCreditorRights, debts},   {qdfATInvestment, plain},
        {qdfATOther, plain},       {qdfATNone, plain},             {-1, plain},
    };
    // One EXPECT_EQ serves all rows, so its line number doesn't tell which row failed. The scoped
    // trace adds the account type to the message, and the longer traces in later tests do the same
    // for several inputs.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.accountType);
        // collectionItems gives nullopt for a null collection or another kind of answer. That
        // never equals a list, so such an answer fails the comparison instead of being
        // dereferenced.
        EXPECT_EQ(collectionItems(qdf.GetFundAccountTransactionTypeInfo(
                      qdfFundAccountTransactionTypeCollection, qdfTTNone, c.accountType)),
                  c.activities);
    }
    // With the activity and account type left out, the answer is the plain list, the same as for
    // qdfATNone and for the unknown type -1. An account type the lookup doesn't know is thus not
    // an error here, while the basic kind lookup answers a null collection when neither of its
    // bits is set.
    EXPECT_EQ(collectionItems(
                  qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeCollection)),
              plain);
}

// The table separates two ways of having no name. An activity that is named for some account types
// only gives Empty for the others, as qdfTTTransferTo does for account type 0. An activity outside
// this lookup, such as qdfTTAny or 17, gives an empty text for every account type. Types 8 and 255
// have no word for increase and decrease, yet still name transfers, checks and ATM.
TEST_F(TransactionTypeLookups, fundActivitiesAreNamedInTheAccountTypesWords)
{
    // Columns: account types 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 and 255; nullptr: Empty.
    const struct {
        qint32 activity;
        // The name at index i belongs to accountTypes[i] below. A row with fewer than eleven
        // entries still compiles: the rest become null pointers, and the test would then expect
        // Empty there.
        const char *names[11];
    } cases[] = {
        {qdfTTIncrease, {"Deposit", "Deposit", "Deposit", "Receive", "Credit", "Increase",
                         "Decrease", "Increase", nullptr, "Receive", nullptr}},
        {qdfTTDecrease, {"Withdrawal", "Withdrawal", "Withdrawal", "Spend", "Charge", "Decrease",
                         "Increase", "Decrease", nullptr, "Spend", nullptr}},
        {qdfTTTransfer, {"Transfer", "Transfer", "Transfer", "Transfer", "Transfer", "Transfer",
                         "Transfer", "Transfer", "Transfer", "Transfer", "Transfer"}},
        {qdfTTCheck, {"Check", "Check", "Check", "Check", "Check", "Check", "Check", "Check",
                      "Check", "Check", "Check"}},
        {qdfTTATM, {"ATM", "ATM", "ATM", "ATM", "ATM", "ATM", "ATM", "ATM", "ATM", "ATM", "ATM"}},
        {qdfTTTransferTo, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Borrow",
                           "Repay", nullptr, nullptr, nullptr}},
        {qdfTTTransferFrom, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "Repay",
                             "Lend", nullptr, nullptr, nullptr}},
        {qdfTTAny, {"", "", "", "", "", "", "", "", "", "", ""}},
        {qdfTTOtherExpense, {"", "", "", "", "", "", "", "", "", "", ""}},
        {17, {"", "", "", "", "", "", "", "", "", "", ""}},
        {qdfTTNone, {"", "", "", "", "", "", "", "", "", "", ""}},
    };
    // The order must stay that of the name columns. For example, i = 6 is account type 6, where
    // qdfTTIncrease is expected as "Decrease" and qdfTTTransferTo as "Borrow"; at i = 7 the same
    // two are "Increase" and "Repay".
    const qint32 accountTypes[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 255};
    for (const auto &c : cases) {
        for (int i = 0; i < 11; ++i) {
            SCOPED_TRACE(testing::Message() << "activity " << c.activity << ", account type "
                                            << accountTypes[i]);
            EXPECT_EQ(qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeName,
                                                            c.activity, accountTypes[i]),
                      textOrEmpty(c.names[i]));
        }
    }
}

// The same columns apply whatever the account type.
TEST_F(TransactionTypeLookups, fundActivityColumnsApplyByActivityAlone)
{
    // This set has neither account column. Transfers are written out in full below because they
    // lose "Category" and gain "FromAccount", "ToAccount" or both, depending on which side the
    // activity leaves open.
    const std::set<std::string> common = {"Date", "Number", "Payee", "Category",
                                          "Classification", "Total", "Comment"};
    const std::set<std::string> none;
    const struct {
        qint32 activity;
        // The complete set of columns that apply. Any name in kColumns that is not listed must
        // answer false, so an empty set means that the activity has no columns at all.
        std::set<std::string> columns;
    } cases[] = {
        {qdfTTAny, common},
        {qdfTTIncrease, common},
        {qdfTTDecrease, common},
        {qdfTTCheck, common},
        {qdfTTATM, common},
        {qdfTTTransfer, {"Date", "Number", "Payee", "Classification", "Total", "Comment",
                         "FromAccount", "ToAccount"}},
        {qdfTTTransferTo, {"Date", "Number", "Payee", "Classification", "Total", "Comment",
                           "ToAccount"}},
        {qdfTTTransferFrom, {"Date", "Number", "Payee", "Classification", "Total", "Comment",
                             "FromAccount"}},
        {qdfTTSplitShares, none},
        {qdfTTBuy, none},
        {qdfTTOtherExpense, none},
        {17, none},
        {qdfTTNone, none},
        {-1, none},
    };
    for (const auto &c : cases) {
        // The elements of a braced list in a range-for must all have one type, so the account
        // types are cast to the int of the literal 255.
        for (qint32 accountType : {int(qdfATChecking), int(qdfATLiability), int(qdfATInvestment), 255}) {
            for (const char *column : kColumns) {
                SCOPED_TRACE(testing::Message() << "activity " << c.activity << ", account type "
                                                << accountType << ", column " << column);
                // A set counts a name as 0 or 1, and comparing with 1 turns that into a bool. The
                // expected Variant is thus built from a truth value, not from a number.
                EXPECT_EQ(qdf.GetFundAccountTransactionTypeInfo(
                              qdfFundAccountTransactionTypeColumnBoolean, c.activity,
                              accountType, column),
                          Variant(c.columns.count(column) == 1));
            }
        }
    }
}

// Only the "Payee" caption varies in this table. For qdfATLiability and qdfATCreditorRights a
// transfer gives "From", and the other activities tried give "Creditor" or "Debtor". For the other
// account types an increase gives "From", qdfTTAny gives "Payee" and the rest give "Pay to", which
// includes qdfTTNone.
TEST_F(TransactionTypeLookups, fundColumnCaptionsNameThePayeeByAccountAndActivity)
{
    // A column that applies need not have a caption: "Classification" is true for a transfer in
    // the column test, but its caption is Empty. Names match by case here too, so "payee" gives
    // Empty where "Payee" gives "Pay to".
    const struct {
        const char *column;
        qint32 accountType;
        qint32 activity;
        const char *caption;   // nullptr: Empty
    } cases[] = {
        {"Date", qdfATSavings, qdfTTCheck, "Date"},
        {"Number", qdfATLiability, qdfTTTransferTo, "Number"},
        {"FromAccount", qdfATCash, qdfTTTransfer, "From"},
        {"ToAccount", qdfATCash, qdfTTTransfer, "To"},
        {"Category", qdfATAsset, qdfTTIncrease, "Category"},
        {"Total", qdfATCreditCard, qdfTTDecrease, "Amount"},
        {"Comment", qdfATOther, qdfTTNone, "Memo"},
        {"Classification", qdfATChecking, qdfTTTransfer, nullptr},
        {"Quantity", qdfATChecking, qdfTTIncrease, nullptr},
        {"payee", qdfATChecking, qdfTTCheck, nullptr},
        {"Payee", qdfATLiability, qdfTTTransfer, "From"},
        {"Payee", qdfATLiability, qdfTTIncrease, "Creditor"},
        {"Payee", qdfATLiability, qdfTTTransferTo, "Creditor"},
        {"Payee", qdfATLiability, qdfTTAny, "Creditor"},
        {"Payee", qdfATCreditorRights, qdfTTTransfer, "From"},
        {"Payee", qdfATCreditorRights, qdfTTTransferFrom, "Debtor"},
        {"Payee", qdfATCreditorRights, qdfTTIncrease, "Debtor"},
        {"Payee", qdfATChecking, qdfTTIncrease, "From"},
        {"Payee", qdfATChecking, qdfTTAny, "Payee"},
        {"Payee", qdfATChecking, qdfTTCheck, "Pay to"},
        {"Payee", qdfATChecking, qdfTTTransfer, "Pay to"},
        {"Payee", qdfATCash, qdfTTDecrease, "Pay to"},
        {"Payee", qdfATNone, qdfTTIncrease, "From"},
        {"Payee", qdfATNone, qdfTTNone, "Pay to"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << ", account type " << c.accountType
                                        << ", activity " << c.activity);
        // The lookup takes the activity before the account type, while the table lists them the
        // other way round. Both are qint32, so swapping them would compile without complaint.
        EXPECT_EQ(qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeColumnString,
                                                        c.activity, c.accountType, c.column),
                  textOrEmpty(c.caption));
    }
}

// Reversing twice does not always lead back. qdfTTCheck and qdfTTATM reverse to qdfTTIncrease,
// whose own reverse is qdfTTDecrease. qdfTTTransferTo and qdfTTTransferFrom reverse into each
// other, and qdfTTTransfer into itself although its direction is a decrease.
TEST_F(TransactionTypeLookups, fundActivitiesHaveADirectionAndAReverse)
{
    const struct {
        qint32 activity;
        qint32 direction;
        qint32 reverse;
    } cases[] = {
        {qdfTTIncrease, qdfIODTIncrease, qdfTTDecrease},
        {qdfTTDecrease, qdfIODTDecrease, qdfTTIncrease},
        {qdfTTTransfer, qdfIODTDecrease, qdfTTTransfer},
        {qdfTTCheck, qdfIODTDecrease, qdfTTIncrease},
        {qdfTTATM, qdfIODTDecrease, qdfTTIncrease},
        {qdfTTTransferTo, qdfIODTDecrease, qdfTTTransferFrom},
        {qdfTTTransferFrom, qdfIODTIncrease, qdfTTTransferTo},
        {qdfTTAny, qdfIODTNone, qdfTTNone},
        {qdfTTBuy, qdfIODTNone, qdfTTNone},
        {qdfTTOtherIncome, qdfIODTNone, qdfTTNone},
        {17, qdfIODTNone, qdfTTNone},
        {qdfTTNone, qdfIODTNone, qdfTTNone},
        {-1, qdfIODTNone, qdfTTNone},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.activity);
        // Direction and reverse must not depend on the account type. The liability account matters
        // most: its words for increase and decrease are swapped in the name test, but the
        // directions are not.
        for (qint32 accountType : {int(qdfATChecking), int(qdfATLiability), 255}) {
            EXPECT_EQ(qdf.GetFundAccountTransactionTypeInfo(
                          qdfFundAccountTransactionTypeIncreaseOrDecreaseType, c.activity,
                          accountType),
                      Variant::fromLong(c.direction));
            EXPECT_EQ(qdf.GetFundAccountTransactionTypeInfo(
                          qdfFundAccountTransactionTypeReverseTransactionType, c.activity,
                          accountType),
                      Variant::fromLong(c.reverse));
        }
    }
}

// ---- Any account, by basic kind ----

TEST_F(TransactionTypeLookups, basicKindsOfferTypesByInvestmentBitFirst)
{
    // The investment bit is tested before the fund bit, so qdfBATAll, which has both, gets this
    // list and not the fund one.
    const std::vector<Variant> investment = longs({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const std::vector<Variant> fund = longs({11, 10, 12});
    const struct {
        qint32 kind;
        // A pointer, unlike the reference in the fund account table, because a kind with neither
        // bit has no list to name.
        const std::vector<Variant> *types;   // nullptr: a null collection
    } cases[] = {
        {qdfBATInvestment, &investment},   {qdfBATInvestmentAssets, &investment},
        {qdfBATAll, &investment},          {qdfBATFund, &fund},
        {qdfBATFundAssets, &fund},         {qdfBATFundLiability, &fund},
        {qdfBATNone, nullptr},             {qdfBATAssets, nullptr},
        {qdfBATLiability, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const Variant answer = qdf.GetBasicAccountTransactionTypeInfo(
            qdfBasicAccountTransactionTypeCollection, qdfTTNone, c.kind);
        // The null case needs its own check. collectionItems returns nullopt both for a null
        // collection and for an answer that is no collection, whereas isNullCollection accepts
        // only the first.
        if (c.types)
            EXPECT_EQ(collectionItems(answer), *c.types);
        else
            EXPECT_TRUE(isNullCollection(answer)) << answer.debugString().toStdString();
    }
}

// Names here differ from those of the fund account lookup. A decrease of a fund kind is "Bill",
// not "Withdrawal", and qdfTTCheck gives an empty text although the other lookup calls it "Check".
// Increase and decrease give Empty when neither bit is set, since the bits alone choose their
// word.
TEST_F(TransactionTypeLookups, basicKindTypeNamesDependOnTheBitsOnlyForIncreaseAndDecrease)
{
    // Columns: with the investment bit (6, and 15 with both bits), the fund bit alone (5),
    // neither (4); nullptr: Empty.
    const struct {
        qint32 type;
        const char *names[4];
    } cases[] = {
        {qdfTTSplitShares, {"Split Shares", "Split Shares", "Split Shares", "Split Shares"}},
        {qdfTTBuy, {"Buy", "Buy", "Buy", "Buy"}},
        {qdfTTSell, {"Sell", "Sell", "Sell", "Sell"}},
        {qdfTTDivident, {"Divident", "Divident", "Divident", "Divident"}},
        {qdfTTReinvestDivident,
         {"Reinvest Divident", "Reinvest Divident", "Reinvest Divident", "Reinvest Divident"}},
        {qdfTTInterest, {"Interest", "Interest", "Interest", "Interest"}},
        {qdfTTReinvestInterest,
         {"Reinvest Interest", "Reinvest Interest", "Reinvest Interest", "Reinvest Interest"}},
        {qdfTTOtherIncome, {"Other Income", "Other Income", "Other Income", "Other Income"}},
        {qdfTTOtherExpense, {"Other Expense", "Other Expense", "Other Expense", "Other Expense"}},
        {qdfTTIncrease, {"Increase", "Increase", "Deposit", nullptr}},
        {qdfTTDecrease, {"Decrease", "Decrease", "Bill", nullptr}},
        {qdfTTTransfer, {"Transfer", "Transfer", "Transfer", "Transfer"}},
        {qdfTTAny, {"", "", "", ""}},
        {qdfTTCheck, {"", "", "", ""}},
        {qdfTTTransferFrom, {"", "", "", ""}},
        {qdfTTNone, {"", "", "", ""}},
    };
    // The order must match the name columns. The values show the bits: 4 has neither, 5 adds 1 for
    // fund and 6 adds 2 for investment. With 15 both are set, and qdfTTIncrease is still
    // "Increase" and not "Deposit", so the investment bit decides.
    const qint32 kinds[4] = {qdfBATInvestmentAssets, qdfBATAll, qdfBATFundAssets, qdfBATAssets};
    for (const auto &c : cases) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << ", kind " << kinds[i]);
            EXPECT_EQ(qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName,
                                                             c.type, kinds[i]),
                      textOrEmpty(c.names[i]));
        }
    }
}

// One combination of inputs with the complete set of columns that must answer true for it. An
// empty set expects false for every name in kColumns.
struct BasicColumnsCase {
    qint32 type;
    qint32 kind;
    bool hasAccountItem;
    std::set<std::string> columns;
};

// When the investment bit is set and no investment is named, only the item, date and comment
// remain, even if the fund bit is set as well; other income and other expense are the exception.
// For increase, decrease and transfer with an investment named, each bit adds its own columns to
// "Date" and "Comment".
TEST_F(TransactionTypeLookups, basicKindColumnsFollowTheTypeTheBitsAndTheInvestment)
{
    const std::set<std::string> itemOnly = {"AccountItem", "Date", "Comment"};
    // Reinvesting uses these columns as they are. A buy adds "FromAccount" and a sale "ToAccount",
    // in line with the direction test, where a buy takes money from the cash account and a sale
    // brings money to it.
    const std::set<std::string> tradeColumns = {"AccountItem", "Date", "Quantity", "Price",
                                                "Commission", "Total", "Comment"};
    // The set is taken by value, so each call extends a copy and the shared base sets stay
    // unchanged for the rows that follow.
    auto with = [](std::set<std::string> columns, std::initializer_list<const char *> more) {
        for (const char *column : more)
            columns.insert(column);
        return columns;
    };
    // Despite its name it serves increase and decrease alike. For qdfTTDecrease with qdfBATAll and
    // an investment, its 7 columns plus "AccountItem" and "Quantity" make 9; without an investment
    // the same type and kind drop to the 3 of itemOnly.
    const std::set<std::string> fundIncrease = {"Date", "Comment", "Number", "Payee",
                                                "Category", "Classification", "Total"};
    // Compared with fundIncrease, "Category" gives way to the two account columns, which makes 8.
    // A transfer with both bits and an investment adds 2 more, so 10 in all.
    const std::set<std::string> fundTransfer = {"Date", "Comment", "FromAccount", "ToAccount",
                                                "Number", "Payee", "Classification", "Total"};
    const BasicColumnsCase cases[] = {
        // Investment trades show their details only once an investment is named.
        {qdfTTBuy, qdfBATInvestmentAssets, true, with(tradeColumns, {"FromAccount"})},
        {qdfTTBuy, qdfBATInvestmentAssets, false, itemOnly},
        {qdfTTSell, qdfBATInvestmentAssets, true, with(tradeColumns, {"ToAccount"})},
        {qdfTTSell, qdfBATFundAssets, true, with(tradeColumns, {"ToAccount"})},
        {qdfTTSell, qdfBATNone, false, itemOnly},
        {qdfTTDivident, qdfBATInvestmentAssets, true,
         {"AccountItem", "Date", "ToAccount", "Total", "Comment"}},
        {qdfTTDivident, qdfBATInvestmentAssets, false, itemOnly},
        {qdfTTInterest, qdfBATInvestmentAssets, true,
         {"AccountItem", "Date", "ToAccount", "Total", "Comment"}},
        {qdfTTReinvestDivident, qdfBATInvestmentAssets, true, tradeColumns},
        {qdfTTReinvestInterest, qdfBATInvestmentAssets, false, itemOnly},
        // Income and expense of the account as a whole need no investment.
        {qdfTTOtherIncome, qdfBATInvestmentAssets, false,
         {"AccountItem", "Date", "Category", "Total", "Comment", "ToAccount"}},
        {qdfTTOtherExpense, qdfBATInvestmentAssets, false,
         {"AccountItem", "Date", "Category", "Total", "Comment", "FromAccount"}},
        {qdfTTOtherExpense, qdfBATInvestmentAssets, true,
         {"AccountItem", "Date", "Category", "Total", "Comment", "FromAccount"}},
        {qdfTTIncrease, qdfBATInvestmentAssets, true, {"Date", "Comment", "AccountItem", "Quantity"}},
        {qdfTTIncrease, qdfBATInvestmentAssets, false, itemOnly},
        {qdfTTIncrease, qdfBATFundAssets, false, fundIncrease},
        {qdfTTDecrease, qdfBATFundLiability, true, fundIncrease},
        {qdfTTDecrease, qdfBATAll, true, with(fundIncrease, {"AccountItem", "Quantity"})},
        {qdfTTDecrease, qdfBATAll, false, itemOnly},
        {qdfTTDecrease, qdfBATAssets, false, {"Date", "Comment"}},
        {qdfTTTransfer, qdfBATFundAssets, false, fundTransfer},
        {qdfTTTransfer, qdfBATInvestmentAssets, true,
         {"Date", "Comment", "FromAccount", "ToAccount", "AccountItem", "Quantity"}},
        {qdfTTTransfer, qdfBATInvestmentAssets, false, itemOnly},
        {qdfTTTransfer, qdfBATAll, true,
         with(fundTransfer, {"AccountItem", "Quantity"})},
        {qdfTTNone, qdfBATInvestmentAssets, false, itemOnly},
        {qdfTTNone, qdfBATInvestmentAssets, true, itemOnly},
        {qdfTTNone, qdfBATFundAssets, true, {}},
        {qdfTTAny, qdfBATFundAssets, true, {}},
        {qdfTTSplitShares, qdfBATInvestmentAssets, true, {}},
        {qdfTTCheck, qdfBATFundAssets, true, {}},
        {qdfTTTransferFrom, qdfBATFundLiability, true, {}},
        {-1, qdfBATAll, true, {}},
    };
    for (const BasicColumnsCase &c : cases) {
        for (const char *column : kColumns) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << ", kind " << c.kind
                                            << ", has investment " << c.hasAccountItem
                                            << ", column " << column);
            // Whether an investment is named is the last argument, after the column, so a caller
            // that needs it must pass a column too.
            EXPECT_EQ(qdf.GetBasicAccountTransactionTypeInfo(
                          qdfBasicAccountTransactionTypeColumnBoolean, c.type, c.kind, column,
                          c.hasAccountItem),
                      Variant(c.columns.count(column) == 1));
        }
    }
}

// "Cash acct" appears for a trade whose kind has the investment bit without the fund bit. With
// qdfBATAll a buy says "From", so here the fund bit prevails, unlike in the type lists and names.
// A transfer says "From" or "To" even in an investment account.
TEST_F(TransactionTypeLookups, basicKindCaptionsCallTheOtherAccountOfATradeTheCashAccount)
{
    // A caption does not show that the column applies: "FromAccount" has one for an increase of a
    // fund kind, where the column test expects false. "Classification" is the reverse case.
    // Callers have to ask both questions.
    const struct {
        const char *column;
        qint32 type;
        qint32 kind;
        const char *caption;   // nullptr: Empty
    } cases[] = {
        {"AccountItem", qdfTTBuy, qdfBATInvestmentAssets, "Investment"},
        {"AccountItem", qdfTTIncrease, qdfBATFundAssets, nullptr},
        {"Date", qdfTTBuy, qdfBATNone, "Date"},
        {"Number", qdfTTIncrease, qdfBATFundAssets, "Number"},
        {"FromAccount", qdfTTIncrease, qdfBATFundAssets, "From"},
        {"FromAccount", qdfTTBuy, qdfBATInvestmentAssets, "Cash acct"},
        {"FromAccount", qdfTTTransfer, qdfBATInvestmentAssets, "From"},
        {"FromAccount", qdfTTBuy, qdfBATAll, "From"},
        {"ToAccount", qdfTTSell, qdfBATInvestmentAssets, "Cash acct"},
        {"ToAccount", qdfTTTransfer, qdfBATNone, "To"},
        {"ToAccount", qdfTTOtherIncome, qdfBATFund, "To"},
        {"Payee", qdfTTIncrease, qdfBATFundAssets, "From"},
        {"Payee", qdfTTDecrease, qdfBATFundAssets, "Pay to"},
        {"Payee", qdfTTNone, qdfBATNone, "Pay to"},
        {"Category", qdfTTOtherIncome, qdfBATInvestmentAssets, "Category"},
        {"Quantity", qdfTTBuy, qdfBATInvestmentAssets, "Quantity"},
        {"Price", qdfTTSell, qdfBATInvestmentAssets, "Price"},
        {"Commission", qdfTTSell, qdfBATInvestmentAssets, "Commision"},
        {"Total", qdfTTIncrease, qdfBATFundAssets, "Amount"},
        {"Total", qdfTTBuy, qdfBATInvestmentAssets, "Total"},
        {"Total", qdfTTBuy, qdfBATNone, "Total"},
        {"Comment", qdfTTBuy, qdfBATInvestmentAssets, "Memo"},
        {"Classification", qdfTTTransfer, qdfBATFundAssets, nullptr},
        {"total", qdfTTIncrease, qdfBATFundAssets, nullptr},
        {"", qdfTTIncrease, qdfBATFundAssets, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << ", type " << c.type << ", kind " << c.kind);
        EXPECT_EQ(qdf.GetBasicAccountTransactionTypeInfo(
                      qdfBasicAccountTransactionTypeColumnString, c.type, c.kind, c.column),
                  textOrEmpty(c.caption));
    }
}

// The type is looked at first: qdfTTNone is refused whatever the kind, even with an investment
// named. After that, only a kind with the investment bit and no investment is refused, unless the
// type is other income or other expense. This does not check that the type exists or suits the
// kind, as 100 with qdfBATNone is accepted.
TEST_F(TransactionTypeLookups, investmentTransactionsWithoutAnInvestmentConfirmOnlyAsIncomeOrExpense)
{
    const struct {
        qint32 type;
        qint32 kind;
        bool hasAccountItem;
        bool canOK;
    } cases[] = {
        {qdfTTOtherIncome, qdfBATInvestmentAssets, false, true},
        {qdfTTOtherExpense, qdfBATInvestment, false, true},
        {qdfTTBuy, qdfBATInvestmentAssets, false, false},
        {qdfTTIncrease, qdfBATInvestmentAssets, false, false},
        {qdfTTTransfer, qdfBATAll, false, false},
        {qdfTTBuy, qdfBATInvestmentAssets, true, true},
        {qdfTTTransfer, qdfBATInvestmentAssets, true, true},
        {qdfTTIncrease, qdfBATFundAssets, false, true},
        {qdfTTAny, qdfBATFundAssets, false, true},
        {qdfTTCheck, qdfBATFundAssets, false, true},
        {100, qdfBATNone, false, true},
        {qdfTTNone, qdfBATFundAssets, true, false},
        {qdfTTNone, qdfBATInvestmentAssets, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", kind " << c.kind
                                        << ", has investment " << c.hasAccountItem);
        // The empty column name only fills the place before the investment argument.
        EXPECT_EQ(qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIfCanOK,
                                                         c.type, c.kind, "", c.hasAccountItem),
                  Variant(c.canOK));
    }
    // Left out, the type is none.
    EXPECT_EQ(qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIfCanOK),
              Variant(false));
}

// The kind of account does not matter to the directions.
TEST_F(TransactionTypeLookups, typesMoveTheAccountAndItsCashAccountEachTheirOwnWay)
{
    // A type can move one side alone. Reinvesting raises the account and leaves cash untouched,
    // while a dividend or interest raises cash only. Increase, decrease, checks and transfers
    // report nothing for the cash account. qdfTTBuy has a direction here, although the fund
    // account lookup gives qdfIODTNone for it.
    const struct {
        qint32 type;
        qint32 account;
        qint32 cashAccount;
    } cases[] = {
        {qdfTTBuy, qdfIODTIncrease, qdfIODTDecrease},
        {qdfTTSell, qdfIODTDecrease, qdfIODTIncrease},
        {qdfTTDivident, qdfIODTNone, qdfIODTIncrease},
        {qdfTTReinvestDivident, qdfIODTIncrease, qdfIODTNone},
        {qdfTTInterest, qdfIODTNone, qdfIODTIncrease},
        {qdfTTReinvestInterest, qdfIODTIncrease, qdfIODTNone},
        {qdfTTOtherIncome, qdfIODTNone, qdfIODTIncrease},
        {qdfTTOtherExpense, qdfIODTNone, qdfIODTDecrease},
        {qdfTTIncrease, qdfIODTIncrease, qdfIODTNone},
        {qdfTTDecrease, qdfIODTDecrease, qdfIODTNone},
        {qdfTTTransfer, qdfIODTDecrease, qdfIODTNone},
        {qdfTTCheck, qdfIODTDecrease, qdfIODTNone},
        {qdfTTATM, qdfIODTDecrease, qdfIODTNone},
        {qdfTTTransferTo, qdfIODTDecrease, qdfIODTNone},
        {qdfTTTransferFrom, qdfIODTIncrease, qdfIODTNone},
        {qdfTTAny, qdfIODTNone, qdfIODTNone},
        {qdfTTSplitShares, qdfIODTNone, qdfIODTNone},
        {17, qdfIODTNone, qdfIODTNone},
        {qdfTTNone, qdfIODTNone, qdfIODTNone},
    };
    for (const auto &c : cases) {
        // These kinds cover the fund bit, the investment bit and neither; all three must give the
        // same pair of directions.
        for (qint32 kind : {qdfBATFundAssets, qdfBATInvestmentAssets, qdfBATNone}) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << ", kind " << kind);
            EXPECT_EQ(qdf.GetBasicAccountTransactionTypeInfo(
                          qdfBasicAccountTransactionTypeIncreaseOrDecreaseType, c.type, kind),
                      Variant::fromLong(c.account));
            EXPECT_EQ(qdf.GetBasicAccountTransactionTypeInfo(
                          qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, c.type,
                          kind),
                      Variant::fromLong(c.cashAccount));
        }
    }
}

// The fund bit is enough for a reverse, so qdfBATAll reverses an increase while
// qdfBATInvestmentAssets gives qdfTTNone. Only increase, decrease and transfer reverse here;
// qdfTTCheck gives qdfTTNone, though the fund account lookup turns it into an increase. The
// reserved category needs both qdfTTBuy and the investment bit, and a sale has none.
TEST_F(TransactionTypeLookups, onlyFundKindsReverseAndOnlyInvestmentBuysCarryAReservedCategory)
{
    const struct {
        qint32 type;
        qint32 kind;
        qint32 reverse;
        qint32 reservedCategory;
    } cases[] = {
        {qdfTTIncrease, qdfBATFundAssets, qdfTTDecrease, qdfCANone},
        {qdfTTDecrease, qdfBATFundLiability, qdfTTIncrease, qdfCANone},
        {qdfTTTransfer, qdfBATFund, qdfTTTransfer, qdfCANone},
        {qdfTTCheck, qdfBATFundAssets, qdfTTNone, qdfCANone},
        {qdfTTTransferTo, qdfBATFundLiability, qdfTTNone, qdfCANone},
        {qdfTTBuy, qdfBATFundAssets, qdfTTNone, qdfCANone},
        {qdfTTIncrease, qdfBATInvestmentAssets, qdfTTNone, qdfCANone},
        {qdfTTIncrease, qdfBATNone, qdfTTNone, qdfCANone},
        {qdfTTIncrease, qdfBATAll, qdfTTDecrease, qdfCANone},
        {qdfTTBuy, qdfBATInvestmentAssets, qdfTTNone, qdfCAReservedBuyInvestment},
        {qdfTTBuy, qdfBATInvestment, qdfTTNone, qdfCAReservedBuyInvestment},
        {qdfTTBuy, qdfBATAll, qdfTTNone, qdfCAReservedBuyInvestment},
        {qdfTTSell, qdfBATInvestmentAssets, qdfTTNone, qdfCANone},
        {qdfTTReinvestDivident, qdfBATInvestmentAssets, qdfTTNone, qdfCANone},
        {qdfTTNone, qdfBATFundAssets, qdfTTNone, qdfCANone},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", kind " << c.kind);
        EXPECT_EQ(qdf.GetBasicAccountTransactionTypeInfo(
                      qdfBasicAccountTransactionTypeReverseTransactionType, c.type, c.kind),
                  Variant::fromLong(c.reverse));
        EXPECT_EQ(qdf.GetBasicAccountTransactionTypeInfo(
                      qdfBasicAccountTransactionTypeCategoryReservedType, c.type, c.kind),
                  Variant::fromLong(c.reservedCategory));
    }
}

TEST_F(TransactionTypeLookups, unknownInfoTypesGiveEmpty)
{
    // The other arguments are valid, so only the info type can cause the Empty answer. An info
    // type later given the number 9 here, or 6 in the fund account loop, would need these lists
    // changed.
    for (qint32 info : {-1, 9, 100}) {
        SCOPED_TRACE(info);
        EXPECT_EQ(qdf.GetBasicAccountTransactionTypeInfo(info, qdfTTBuy, qdfBATInvestmentAssets,
                                                         "Date", true),
                  Variant());
    }
    for (qint32 info : {-1, 6, 100}) {
        SCOPED_TRACE(info);
        EXPECT_EQ(qdf.GetFundAccountTransactionTypeInfo(info, qdfTTIncrease, qdfATChecking, "Date"),
                  Variant());
    }
}

// ---- Edit area ----

TEST_F(TransactionTypeLookups, editAreaRowsGrowWithASecondClassificationOutsideInvestments)
{
    // The kind is decided before the info. With the investment bit the answer is 5 rows for every
    // info, even for 3 and -1, which are 0 rows for other kinds. Without it, the first two infos
    // give 4 rows and qdfTransactionEditAreaRows2 gives 5.
    const struct {
        qint32 info;
        qint32 kind;
        qint32 rows;
    } cases[] = {
        {qdfTransactionEditAreaRows0, qdfBATFundAssets, 4},
        {qdfTransactionEditAreaRows1, qdfBATFundAssets, 4},
        {qdfTransactionEditAreaRows2, qdfBATFundAssets, 5},
        {3, qdfBATFundAssets, 0},
        {-1, qdfBATNone, 0},
        {qdfTransactionEditAreaRows0, qdfBATNone, 4},
        {qdfTransactionEditAreaRows2, qdfBATLiability, 5},
        {qdfTransactionEditAreaRows0, qdfBATInvestmentAssets, 5},
        {qdfTransactionEditAreaRows1, qdfBATInvestment, 5},
        {qdfTransactionEditAreaRows2, qdfBATAll, 5},
        {3, qdfBATInvestmentAssets, 5},
        {-1, qdfBATInvestment, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "info " << c.info << ", kind " << c.kind);
        // This lookup is compared with a plain number, not with a Variant, so an unknown info
        // shows as 0 and not as Empty.
        EXPECT_EQ(qdf.GetTransactionEditAreaInfo(c.info, c.kind), c.rows);
    }
}

TEST_F(TransactionTypeLookups, collectionsAreNewOnEveryCall)
{
    // The helper adds an item to the first answer and then asks again, so a list shared between
    // calls would show up as an extra -999. Its ASSERT leaves only the helper when it fails, and
    // the second lookup is still checked.
    expectFreshCollectionOnEveryCall([&] {
        return qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeCollection,
                                                     qdfTTNone, qdfATChecking);
    });
    expectFreshCollectionOnEveryCall([&] {
        return qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeCollection,
                                                      qdfTTNone, qdfBATInvestmentAssets);
    });
}

} // namespace
