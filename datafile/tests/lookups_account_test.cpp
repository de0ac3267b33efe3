// Account type, basic kind and investment type lookups, checked value by value against their
// tables: the texts are the program's own and must come back exactly, misspellings included.
#include "clsqdf.h"
#include "keyedimagelist.h"
#include "lookups_test_support.h"

#include <gtest/gtest.h>

#include <QColor>
#include <memory>

using namespace lookuptest;

namespace {

// Checks the answers of the account type, basic kind and investment type lookups of clsQdf. Most
// tests walk a table of expected rows, ask the engine once per info type and compare whole
// Variants, so an empty string, an Empty and a number are different answers. Invalid numbers sit
// in the tables beside the valid ones, because their fallback answers are part of what is checked.
// The icon tests unwrap the picture lists with iconListOf before looking inside them, and the
// collection tests also check which answers are shared between calls and which are made anew.
class AccountTypeLookups : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no test sees an engine object that
    // another one has used. No data file is opened on it here.
    clsQdf qdf;
};

// One row holds all the text and number answers for one account type. The texts are compared with
// what the lookup returns, so a change of wording in the engine needs the same change here.
struct AccountTypeCase {
    qint32 type;
    const char *name;
    // Compared as a Long. The two types with 9, credit card and liability, are the same two that
    // the liability kind lists in the basic kinds table further down.
    qint32 basic;
    const char *payeeTitle;
    // The liability row has "Increase" here and "Decrease" in the next field, the reverse of the
    // asset row. That is the expected answer and not a slip in the table. Investments have no word
    // for either.
    const char *decreaseTitle;
    const char *increaseTitle;
    // Also the key under which the icon lists hold the type's picture. It differs from the name
    // where that has a space or an apostrophe: "Credit Card" has the key "CreditCard".
    const char *iconKey;
};

// The last three rows are numbers that are no account type. They must give empty strings and the
// kind 0, not Empty, so a caller can use the answer as text or number without checking it first.
const AccountTypeCase kAccountTypeCases[] = {
    {qdfATSavings, "Savings", 5, "Payee", "Payment", "Deposit", "Savings"},
    {qdfATChecking, "Checking", 5, "Payee", "Payment", "Deposit", "Checking"},
    {qdfATBank, "Bank", 5, "Payee", "Payment", "Deposit", "Bank"},
    {qdfATCash, "Cash", 5, "Payee", "Spend", "Receive", "Cash"},
    {qdfATCreditCard, "Credit Card", 9, "Payee", "Charge", "Credit", "CreditCard"},
    {qdfATAsset, "Asset", 5, "Payee", "Decrease", "Increase", "Asset"},
    {qdfATLiability, "Liability", 9, "Creditor", "Increase", "Decrease", "Liability"},
    {qdfATCreditorRights, "Creditor's Rights", 5, "Debtor", "Decrease", "Increase",
     "CreditorRights"},
    {qdfATInvestment, "Investment", 6, "Payee", "", "", "Investment"},
    {qdfATOther, "Other", 5, "Payee", "Spend", "Receive", "Other"},
    {qdfATNone, "", 0, "", "", "", ""},
    {10, "", 0, "", "", "", ""},
    {-1, "", 0, "", "", "", ""},
};

// Asks six info types per row. The checks are EXPECTs, so one wrong text does not hide the others
// of the same type or of later types.
TEST_F(AccountTypeLookups, namesKindsTitlesAndIconKeysOfEveryType)
{
    for (const AccountTypeCase &c : kAccountTypeCases) {
        // Every row runs through the same lines, so without this trace a failure would not tell
        // which account type it belongs to.
        SCOPED_TRACE(c.type);
        EXPECT_EQ(qdf.GetAccountTypeInfo(qdfAccountTypeName, c.type), Variant(c.name));
        EXPECT_EQ(qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, c.type),
                  Variant::fromLong(c.basic));
        EXPECT_EQ(qdf.GetAccountTypeInfo(qdfAccountTypePayeeTitle, c.type),
                  Variant(c.payeeTitle));
        EXPECT_EQ(qdf.GetAccountTypeInfo(qdfAccountTypeDecreaseTitle, c.type),
                  Variant(c.decreaseTitle));
        EXPECT_EQ(qdf.GetAccountTypeInfo(qdfAccountTypeIncreaseTitle, c.type),
                  Variant(c.increaseTitle));
        EXPECT_EQ(qdf.GetAccountTypeInfo(qdfAccountTypeIconKey, c.type), Variant(c.iconKey));
    }
}

// Leaving out the type must answer like the qdfATNone row of the table above, with an empty name
// and the kind 0, and not like type 0, which is savings.
TEST_F(AccountTypeLookups, typeLeftOutIsNoType)
{
    EXPECT_EQ(qdf.GetAccountTypeInfo(qdfAccountTypeName), Variant(""));
    EXPECT_EQ(qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType), Variant::fromLong(0));
}

TEST_F(AccountTypeLookups, describesEveryTypeInItsOwnWords)
{
    // Neighbouring string literals are joined as they stand, so the space at the end of a broken
    // line is part of the expected text. The last two rows, 255 and -5, are no types and give an
    // empty string, not Empty.
    const struct {
        qint32 type;
        const char *comment;
    } cases[] = {
        {0, "It is used to manage your savings account. You should create an individual account "
            "correponding to each of the bank savings acccount."},
        {1, "It is used to manage your checking account. Each checking account that is "
            "correponding to the bank account should be created individually."},
        {2, "It is used to manage other bank accouts except savings and checking accounts."},
        {3, "It is used to manage your cash. In general you only need but must create one cash "
            "account."},
        {4, "It is used to manage your credit card account. Each credit card account which is "
            "correponding to the bank account should be created individually. If the credit "
            "card account can not be overdrew or you do not want to track the overdraft "
            "situation, please create a savings account, a checking account or a bank account."},
        {5, "It is used to manage your common assets such as house, car, funiture etc. In "
            "general, you only need but must create one common assets account."},
        {6, "It is used to manage your liabilities such as the money you borrow from others or "
            "the loan you borrow from the bank. In general, you only need but must create one "
            "liability account to manage your personal loan. However you should create an "
            "individual liability account corresponding to each of your loan."},
        {7, "It is used to manage your creditor's rights such as the money you lend to others. "
            "In general you only need but must create a creditor's rights account."},
        {8, "It is used to manage your investments such as stocks, bonds, etc. In general, you "
            "only need but must create an investment account to manage your common "
            "investments. However you should create an individual investment account "
            "corresponding to each of your security investment account and create an "
            "individual investment account corresponding to each of your bank foreign "
            "exchange savings acount."},
        {9, "It is used to manage income and expenses that are not included in cash, bank or "
            "credit card accounts."},
        {255, ""},
        {-5, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(qdf.GetAccountTypeInfo(qdfAccountTypeComment, c.type), Variant(c.comment));
    }
}

// Expected answers for one field name over all account types. Whether the field applies and how it
// is captioned are separate questions, so a row can have captions for types to which the field
// does not apply.
struct AccountColumnCase {
    const char *column;
    bool appliesToInvestment;
    // Used for every type other than investment, the invalid numbers included.
    bool appliesToOthers;
    const char *caption;              // for every type not named below
    const char *investmentCaption;    // nullptr: as caption
    const char *creditCardCaption;
    const char *liabilityCaption;
};

// The "Balance" row applies to no type and still has four captions, such as "Debts" for a
// liability. The last three rows are names the lookup does not know: they apply nowhere and have
// an empty caption for every type.
const AccountColumnCase kAccountColumnCases[] = {
    {"BankName", true, true, "Bank name", "Financial institution", nullptr, nullptr},
    {"AccountNames", false, true, "Account names", nullptr, nullptr, nullptr},
    {"Accounts", true, true, "Account number", nullptr, nullptr, nullptr},
    {"OpeningDate", false, true, "Opening date", nullptr, nullptr, nullptr},
    {"OpeningBalance", false, true, "Opening balance", nullptr, "Opening overdraft",
     "Opening debts"},
    {"BankAddress", true, false, "Bank address", "Financial institution addr", nullptr, nullptr},
    {"PC", true, false, "Zip/PC", nullptr, nullptr, nullptr},
    {"Contact", true, false, "Contact person", nullptr, nullptr, nullptr},
    {"PhoneNumber", true, false, "Phone number", nullptr, nullptr, nullptr},
    {"Balance", false, false, "Balance", "Value", "Overdraft", "Debts"},
    {"Comment", true, true, "Memo", nullptr, nullptr, nullptr},
    // Field names are compared exactly: another case is another name.
    {"bankname", false, false, "", nullptr, nullptr, nullptr},
    {"AccountName", false, false, "", nullptr, nullptr, nullptr},
    {"", false, false, "", nullptr, nullptr, nullptr},
};

// An invalid type follows the rules of the non-investment types.
TEST_F(AccountTypeLookups, accountFieldsApplyAndAreCaptionedByType)
{
    // The ten valid types and two invalid numbers. With the 14 field names this makes 168 pairs,
    // each asked for both the flag and the caption.
    const qint32 types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 255, -1};
    for (const AccountColumnCase &c : kAccountColumnCases) {
        for (qint32 type : types) {
            SCOPED_TRACE(testing::Message() << c.column << " / type " << type);
            // The general caption stands unless the type has one of its own, and at most one of
            // the three tests can match. For "OpeningBalance", type 4 gives "Opening overdraft",
            // type 6 "Opening debts" and type 8 keeps "Opening balance", although the field does
            // not apply there.
            const char *caption = c.caption;
            if (type == qdfATInvestment && c.investmentCaption)
                caption = c.investmentCaption;
            if (type == qdfATCreditCard && c.creditCardCaption)
                caption = c.creditCardCaption;
            if (type == qdfATLiability && c.liabilityCaption)
                caption = c.liabilityCaption;
            // "BankAddress" is true for type 8 alone, while "OpeningDate" is false for type 8 and
            // true for the other eleven numbers.
            const bool applies =
                type == qdfATInvestment ? c.appliesToInvestment : c.appliesToOthers;
            EXPECT_EQ(qdf.GetAccountTypeInfo(qdfAccountTypeColumnBoolean, type, c.column),
                      Variant(applies));
            EXPECT_EQ(qdf.GetAccountTypeInfo(qdfAccountTypeColumnString, type, c.column),
                      Variant(caption));
        }
    }
}

// All the other arguments are valid ones, so the Empty can only come from the info type. This
// differs from an invalid account type with a known info type, which gives an empty string or 0.
TEST_F(AccountTypeLookups, unknownInfoTypesGiveEmpty)
{
    for (qint32 info : {11, -1, 100}) {
        SCOPED_TRACE(info);
        EXPECT_EQ(qdf.GetAccountTypeInfo(info, qdfATSavings, "BankName"), Variant());
        EXPECT_EQ(qdf.GetBasicAccountTypeInfo(info, qdfBATAll), Variant());
        EXPECT_EQ(qdf.GetAccountItemTypeInfo(info, qdfAITAInvestmentBond, "ParValue"), Variant());
    }
}

// ---- Icons ----

std::shared_ptr<const KeyedImageList> iconListOf(const Variant &answer)
{
    // Answers that are not an object give a null pointer, so the calling test fails at its own
    // check instead of in the conversion.
    if (!answer.isObject())
        return nullptr;
    // The pointer form of any_cast returns null on a type mismatch where the reference form would
    // throw. The stored type must match exactly, down to the const of KeyedImageList.
    const auto *list = std::any_cast<std::shared_ptr<const KeyedImageList>>(&answer.toObject());
    return list ? *list : nullptr;
}

// True as soon as one pixel is not fully transparent. A null image has no rows to visit and gives
// false, so a picture that failed to load does not pass as visible.
bool hasVisiblePixels(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

// Ties each list to the type numbers in three ways: the key at index type, the picture found by
// that key, and the picture at position type + 1 must all belong together.
TEST_F(AccountTypeLookups, iconListsHoldOneDistinctPictureForEachTypeInTypeOrder)
{
    const struct {
        qint32 info;
        int pixels;
    } lists[] = {{qdfAccountTypeSmallIconImageList, 16}, {qdfAccountTypeLargeIconImageList, 32}};
    for (const auto &l : lists) {
        SCOPED_TRACE(l.pixels);
        const auto icons = iconListOf(qdf.GetAccountTypeInfo(l.info));
        // An ASSERT, because the lines below dereference the pointer.
        ASSERT_NE(icons, nullptr);
        EXPECT_EQ(icons->ImageSize(), QSize(l.pixels, l.pixels));
        // Also an ASSERT: the loop below reads the keys at indexes 0 to 9 and must not run on a
        // shorter list.
        ASSERT_EQ(icons->Count(), 10);
        // Relies on the valid types being consecutive numbers from savings to other.
        for (qint32 type = qdfATSavings; type <= qdfATOther; ++type) {
            SCOPED_TRACE(type);
            const QString key = qdf.GetAccountTypeInfo(qdfAccountTypeIconKey, type).toString();
            EXPECT_EQ(icons->Keys().at(type).toStdString(), key.toStdString());
            const QImage picture = icons->Image(key);
            EXPECT_EQ(picture.size(), QSize(l.pixels, l.pixels));
            // Keys() counts from 0 but Image() counts its positions from 1, so savings, type 0, is
            // picture 1.
            EXPECT_EQ(picture, icons->Image(type + 1));
            EXPECT_TRUE(hasVisiblePixels(picture));
            // Compares with the earlier types only, which covers each pair once: 45 pairs in a
            // list of ten. It catches a picture that was entered twice under different keys.
            for (qint32 other = qdfATSavings; other < type; ++other)
                EXPECT_NE(picture, icons->Image(other + 1)) << "same picture as type " << other;
        }
    }
}

// Compares shared pointers, so the calls must return the very same list object. A copy with equal
// pictures would fail.
TEST_F(AccountTypeLookups, iconListsAreSharedByEveryCallAndEveryObject)
{
    const clsQdf another;
    for (qint32 info : {qdfAccountTypeSmallIconImageList, qdfAccountTypeLargeIconImageList}) {
        SCOPED_TRACE(info);
        const auto first = iconListOf(qdf.GetAccountTypeInfo(info));
        // Without this check two failed lookups would both be null, compare equal and let the test
        // pass.
        ASSERT_NE(first, nullptr);
        // The account type does not matter, not even an invalid one.
        EXPECT_EQ(iconListOf(qdf.GetAccountTypeInfo(info, qdfATCash)), first);
        EXPECT_EQ(iconListOf(qdf.GetAccountTypeInfo(info, 255)), first);
        EXPECT_EQ(iconListOf(another.GetAccountTypeInfo(info, qdfATInvestment)), first);
    }
    // Guards against one list being handed out for both sizes.
    EXPECT_NE(iconListOf(qdf.GetAccountTypeInfo(qdfAccountTypeSmallIconImageList)),
              iconListOf(qdf.GetAccountTypeInfo(qdfAccountTypeLargeIconImageList)));
}

// ---- Basic kinds ----

struct BasicKindCase {
    // A combination of kinds has a row of its own beside the single kinds that it is made of.
    qint32 kind;
    bool hasName;                          // "" rather than Empty
    std::vector<Variant> accountTypes;
    bool hasAssociated;                    // savings, checking, bank; else a null collection
    // This limit and the three below are 16 bits wide because they are expected as Integers, not
    // as Longs like the kind of an account type.
    qint16 maxPayeeTitleLen;
    qint16 maxTransactionTypeCount;
    qint16 maxTransactionTypeNameLen;
    qint16 maxTransactionEditAreaRows;
};

// A combined kind lists the account types of all its parts: investment with assets adds type 8 to
// a list that already has it, and no type appears twice. The four limits come from one part only.
// With both fund and investment present, as in qdfBATAll, they are the fund's 8, 5, 8, 5 and not
// the investment's 0, 11, 30, 5.
TEST_F(AccountTypeLookups, basicKindsAnswerByTheirBitsWithFundBeforeInvestment)
{
    // The last row, 16, is outside the known kinds and must answer exactly like qdfBATNone.
    const std::vector<BasicKindCase> cases = {
        {qdfBATNone, false, longs({}), false, 0, 0, 0, 0},
        {qdfBATFund, true, longs({0, 1, 2, 3, 4, 5, 6, 7, 9}), false, 8, 5, 8, 5},
        {qdfBATInvestment, true, longs({8}), true, 0, 11, 30, 5},
        {qdfBATAssets, true, longs({0, 1, 2, 3, 5, 7, 8, 9}), false, 0, 0, 0, 0},
        {qdfBATLiability, true, longs({4, 6}), false, 0, 0, 0, 0},
        {qdfBATFundAssets, true, longs({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), false, 8, 5, 8, 5},
        {qdfBATInvestmentAssets, true, longs({0, 1, 2, 3, 5, 7, 8, 9}), true, 0, 11, 30, 5},
        {qdfBATFundLiability, true, longs({0, 1, 2, 3, 4, 5, 6, 7, 9}), false, 8, 5, 8, 5},
        {qdfBATAll, true, longs({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), true, 8, 5, 8, 5},
        {16, false, longs({}), false, 0, 0, 0, 0},
    };
    for (const BasicKindCase &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeName, c.kind),
                  c.hasName ? Variant("") : Variant());
        EXPECT_EQ(collectionItems(qdf.GetBasicAccountTypeInfo(
                      qdfBasicAccountTypeAccountTypeCollection, c.kind)),
                  c.accountTypes);
        const Variant associated =
            qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeAssociatedAccountTypeCollection, c.kind);
        // Follows the investment part even where the fund part sets the limits, so qdfBATAll has
        // the collection. The others must give a null collection here, which a caller has to check
        // for before reading items.
        if (c.hasAssociated)
            EXPECT_EQ(collectionItems(associated), longs({0, 1, 2}));
        else
            EXPECT_TRUE(isNullCollection(associated)) << associated.debugString().toStdString();
        // The answer does not depend on the kind: even qdfBATNone and 16 give the one investment
        // kind.
        EXPECT_EQ(collectionItems(qdf.GetBasicAccountTypeInfo(
                      qdfBasicAccountTypeHasAccountItemBasicAccountTypeCollection, c.kind)),
                  longs({qdfBATInvestment}));
        EXPECT_EQ(qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxPayeeTitleLen, c.kind),
                  Variant::fromInteger(c.maxPayeeTitleLen));
        EXPECT_EQ(qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxTransactionTypeCount, c.kind),
                  Variant::fromInteger(c.maxTransactionTypeCount));
        EXPECT_EQ(qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxTransactionTypeNameLen,
                                              c.kind),
                  Variant::fromInteger(c.maxTransactionTypeNameLen));
        EXPECT_EQ(qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxTransactionEditAreaRows,
                                              c.kind),
                  Variant::fromInteger(c.maxTransactionEditAreaRows));
    }
}

// Without a kind the name is Empty, whereas the name of an account type left out is an empty
// string. The list of account types has no items.
TEST_F(AccountTypeLookups, kindLeftOutIsNoKind)
{
    EXPECT_EQ(qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeName), Variant());
    EXPECT_EQ(collectionItems(qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeAccountTypeCollection)),
              longs({}));
}

TEST_F(AccountTypeLookups, collectionsAreNewOnEveryCall)
{
    for (qint32 info : {qdfBasicAccountTypeAccountTypeCollection,
                        qdfBasicAccountTypeAssociatedAccountTypeCollection,
                        qdfBasicAccountTypeHasAccountItemBasicAccountTypeCollection}) {
        SCOPED_TRACE(info);
        // Passes the call itself and not its result, so that the helper can make it more than
        // once. qdfBATAll is used because it has a real associated collection, where other kinds
        // may have a null one.
        expectFreshCollectionOnEveryCall(
            [&] { return qdf.GetBasicAccountTypeInfo(info, qdfBATAll); });
    }
}

// ---- Investment types ----

TEST_F(AccountTypeLookups, everyInvestmentTypeButTheUsersOwnIsReserved)
{
    // Only qdfAITAUser is not reserved. Numbers that are no investment type, such as -1 and 11,
    // count as reserved too.
    const struct {
        qint32 attr;
        bool reserved;
    } cases[] = {{qdfAITAUser, false}, {qdfAITACommon, true}, {qdfAITAInvestmentStock, true},
                 {qdfAITAInvestmentBond, true}, {qdfAITAInvestmentGoods, true},
                 {qdfAITANone, true}, {-1, true}, {11, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.attr);
        EXPECT_EQ(qdf.GetAccountItemTypeInfo(qdfAccountItemTypeIfIsReserved, c.attr),
                  Variant(c.reserved));
    }
}

TEST_F(AccountTypeLookups, investmentFieldsApplyByTypeWithOneCaptionEach)
{
    // The caption depends on the field name alone: "MaturityDate" is captioned for every attribute
    // although it applies only to bonds. An unknown name gives Empty here, unlike the account
    // fields, where it gives an empty string.
    const struct {
        const char *column;
        bool bond;
        bool stamp;
        bool others;
        const char *caption;   // nullptr: Empty
    } cases[] = {
        {"AccountItemName", true, true, true, "Name"},
        {"AccountItemCode", true, true, true, "Symbol"},
        {"ParValue", true, true, false, "Par value"},
        {"MaturityDate", true, false, false, "Maturity date"},
        {"Comment", true, true, true, "Memo"},
        {"parvalue", false, false, false, nullptr},
        {"AccountItemTypeNumber", false, false, false, nullptr},
        {"", false, false, false, nullptr},
    };
    const qint32 attrs[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 255, -1};
    for (const auto &c : cases) {
        for (qint32 attr : attrs) {
            SCOPED_TRACE(testing::Message() << c.column << " / attribute " << attr);
            // Bonds and stamps have columns of their own, and every other attribute, valid or not,
            // uses the third. "ParValue" is therefore true for exactly two of the thirteen
            // attributes.
            const bool applies = attr == qdfAITAInvestmentBond    ? c.bond
                : attr == qdfAITAInvestmentStamp                  ? c.stamp
                                                                  : c.others;
            EXPECT_EQ(qdf.GetAccountItemTypeInfo(qdfAccountItemTypeColumnBoolean, attr, c.column),
                      Variant(applies));
            EXPECT_EQ(qdf.GetAccountItemTypeInfo(qdfAccountItemTypeColumnString, attr, c.column),
                      textOrEmpty(c.caption));
        }
    }
}

} // namespace
