// Transaction type lookups: how each activity looks in a given kind of account. Registers and
// transaction editors take from here which activities an account offers and in which order,
// their names, which columns apply and their captions, whether an activity raises or lowers the
// balance, which activity a negative amount turns it into, and the size of the edit area.
#include "clsqdf.h"
#include "clsqdf_lookups_collection.h"

#include <memory>

namespace {

// The match is exact and case-sensitive over the whole name: "Total" is found in a list holding
// "Total", "total" is not. A name in no list gives false, so an unknown or empty column name
// counts as not applying wherever the answer is a plain list test.
bool isOneOf(const QString &strColumnName, std::initializer_list<const char *> columns)
{
    for (const char *column : columns) {
        if (strColumnName == QLatin1String(column))
            return true;
    }
    return false;
}

// The basic kind is a set of bits, so the test masks rather than compares. A kind of 0 fails both
// this and hasFundBit, and a kind with both bits set passes both; callers that must choose one
// test the investment bit first.
bool hasInvestmentBit(qint32 lngBasicAccountType)
{
    return (lngBasicAccountType & qdfBATInvestment) != 0;
}

bool hasFundBit(qint32 lngBasicAccountType)
{
    return (lngBasicAccountType & qdfBATFund) != 0;
}

// ---- Fund accounts, by account type ----

Variant fundActivityCollection(qint32 lngAccountType)
{
    switch (lngAccountType) {
    case qdfATSavings:
    case qdfATChecking:
    case qdfATBank:
        return newLongCollection({qdfTTCheck, qdfTTIncrease, qdfTTTransfer, qdfTTDecrease, qdfTTATM});
    // Debts and loans get the two directed transfers in place of plain Transfer, because each
    // direction has its own word there.
    case qdfATLiability:
    case qdfATCreditorRights:
        return newLongCollection({qdfTTTransferTo, qdfTTTransferFrom, qdfTTDecrease, qdfTTIncrease});
    // Cash, credit card, asset and other accounts land here, and so does an account type the
    // switch does not know.
    default:
        return newLongCollection({qdfTTDecrease, qdfTTIncrease, qdfTTTransfer});
    }
}

// Increase and Decrease take the words of the account type's own register; Transfer To and
// Transfer From exist only for debts (borrow, repay) and loans (repay, lend).
Variant fundActivityName(qint32 lngTransactionType, qint32 lngAccountType)
{
    switch (lngTransactionType) {
    case qdfTTIncrease:
    case qdfTTDecrease: {
        // Both activities share one table of account types, and this flag picks the word. For a
        // checking account, Increase gives "Deposit" and Decrease gives "Withdrawal".
        const bool increase = lngTransactionType == qdfTTIncrease;
        switch (lngAccountType) {
        case qdfATSavings:
        case qdfATChecking:
        case qdfATBank:
            return increase ? "Deposit" : "Withdrawal";
        case qdfATCash:
        case qdfATOther:
            return increase ? "Receive" : "Spend";
        case qdfATCreditCard:
            return increase ? "Credit" : "Charge";
        case qdfATAsset:
        case qdfATCreditorRights:
            return increase ? "Increase" : "Decrease";
        // The words are swapped on purpose. A debt lowers the balance, so the activity that raises
        // the balance makes the debt smaller and is called "Decrease". This agrees with
        // fundDirection, where borrowing (Transfer To) lowers the balance and repaying (Transfer
        // From) raises it.
        case qdfATLiability:
            return increase ? "Decrease" : "Increase";
        default:
            return Variant();
        }
    }
    case qdfTTTransfer:
        return "Transfer";
    case qdfTTCheck:
        return "Check";
    case qdfTTATM:
        return "ATM";
    // The same activity reads differently from each side: money going out to another account's
    // column is "Borrow" on a debt but "Repay" on a loan. Transfer From below has the mirrored
    // pair, "Repay" and "Lend".
    case qdfTTTransferTo:
        if (lngAccountType == qdfATLiability)
            return "Borrow";
        if (lngAccountType == qdfATCreditorRights)
            return "Repay";
        return Variant();
    case qdfTTTransferFrom:
        if (lngAccountType == qdfATLiability)
            return "Repay";
        if (lngAccountType == qdfATCreditorRights)
            return "Lend";
        return Variant();
    default:
        return "";
    }
}

// The account type plays no part: a check has the same columns in any account. Activities outside
// the switch have no columns at all, so a new activity stays blank in the register until it is
// added here.
bool fundColumnApplies(qint32 lngTransactionType, const QString &strColumnName)
{
    switch (lngTransactionType) {
    case qdfTTAny:
    case qdfTTIncrease:
    case qdfTTDecrease:
    case qdfTTCheck:
    case qdfTTATM:
        return isOneOf(strColumnName, {"Date", "Number", "Payee", "Category", "Classification",
                                       "Total", "Comment"});
    // A transfer moves money between accounts instead of spending or earning it, so it has account
    // columns where the payments above have Category.
    case qdfTTTransfer:
        return isOneOf(strColumnName, {"Date", "Number", "Payee", "Classification", "Total",
                                       "Comment", "FromAccount", "ToAccount"});
    // A directed transfer shows just the account at the other end: ToAccount here, FromAccount in
    // the next case. The account being viewed is the unnamed end.
    case qdfTTTransferTo:
        return isOneOf(strColumnName, {"Date", "Number", "Payee", "Classification", "Total",
                                       "Comment", "ToAccount"});
    case qdfTTTransferFrom:
        return isOneOf(strColumnName, {"Date", "Number", "Payee", "Classification", "Total",
                                       "Comment", "FromAccount"});
    default:
        return false;
    }
}

// Payee is the one caption that depends on the activity and the account type; the others are fixed
// by column name. The function does not check whether the column applies, so ask fundColumnApplies
// for that. A column name without a caption gives an empty Variant.
Variant fundColumnCaption(qint32 lngTransactionType, qint32 lngAccountType,
                          const QString &strColumnName)
{
    if (strColumnName == QLatin1String("Payee")) {
        // A transfer names the other account, so its payee column says where the money came from.
        if (lngAccountType == qdfATLiability)
            return lngTransactionType == qdfTTTransfer ? "From" : "Creditor";
        // The debt and loan tests must stay ahead of the activity tests below. An Increase on a
        // loan is captioned "Debtor"; with the order reversed it would become "From".
        if (lngAccountType == qdfATCreditorRights)
            return lngTransactionType == qdfTTTransfer ? "From" : "Debtor";
        if (lngTransactionType == qdfTTIncrease)
            return "From";
        // With no single activity chosen, the caption has to fit money going either way, so it is
        // the neutral "Payee".
        if (lngTransactionType == qdfTTAny)
            return "Payee";
        return "Pay to";
    }
    if (strColumnName == QLatin1String("Date"))
        return "Date";
    if (strColumnName == QLatin1String("Number"))
        return "Number";
    if (strColumnName == QLatin1String("FromAccount"))
        return "From";
    if (strColumnName == QLatin1String("ToAccount"))
        return "To";
    if (strColumnName == QLatin1String("Category"))
        return "Category";
    if (strColumnName == QLatin1String("Total"))
        return "Amount";
    if (strColumnName == QLatin1String("Comment"))
        return "Memo";
    return Variant();
}

// A plain Transfer is always reported as a decrease, that is, as seen from the account the money
// leaves. The result is the same for each account type, since the type is not an argument.
qint32 fundDirection(qint32 lngTransactionType)
{
    switch (lngTransactionType) {
    case qdfTTIncrease:
    case qdfTTTransferFrom:
        return qdfIODTIncrease;
    case qdfTTDecrease:
    case qdfTTTransfer:
    case qdfTTCheck:
    case qdfTTATM:
    case qdfTTTransferTo:
        return qdfIODTDecrease;
    default:
        return qdfIODTNone;
    }
}

// Reversing twice need not lead back to the start. A check of -50 becomes an Increase, and an
// Increase reverses to Decrease, not to Check. The two directed transfers do reverse into each
// other, and a plain Transfer stays a Transfer.
qint32 fundReverse(qint32 lngTransactionType)
{
    switch (lngTransactionType) {
    case qdfTTIncrease:
        return qdfTTDecrease;
    case qdfTTDecrease:
    case qdfTTCheck:
    case qdfTTATM:
        return qdfTTIncrease;
    case qdfTTTransfer:
        return qdfTTTransfer;
    case qdfTTTransferTo:
        return qdfTTTransferFrom;
    case qdfTTTransferFrom:
        return qdfTTTransferTo;
    default:
        return qdfTTNone;
    }
}

// ---- Any account, by basic kind ----

Variant basicTypeName(qint32 lngTransactionType, qint32 lngBasicAccountType)
{
    const bool investment = hasInvestmentBit(lngBasicAccountType);
    const bool fund = hasFundBit(lngBasicAccountType);
    switch (lngTransactionType) {
    case qdfTTSplitShares:
        return "Split Shares";
    case qdfTTBuy:
        return "Buy";
    case qdfTTSell:
        return "Sell";
    case qdfTTDivident:
        return "Divident";
    case qdfTTReinvestDivident:
        return "Reinvest Divident";
    case qdfTTInterest:
        return "Interest";
    case qdfTTReinvestInterest:
        return "Reinvest Interest";
    case qdfTTOtherIncome:
        return "Other Income";
    case qdfTTOtherExpense:
        return "Other Expense";
    case qdfTTIncrease:
        // The investment bit is tested first, so it wins if both bits are set; a kind with neither
        // gets an empty Variant. The strings are wrapped in Variant because both arms of the
        // conditional need one common type.
        return investment ? Variant("Increase") : fund ? Variant("Deposit") : Variant();
    case qdfTTDecrease:
        return investment ? Variant("Decrease") : fund ? Variant("Bill") : Variant();
    case qdfTTTransfer:
        return "Transfer";
    default:
        return "";
    }
}

// While an investment transaction names no investment yet, only the investment, its date and
// the memo can be filled in.
bool basicColumnApplies(qint32 lngTransactionType, qint32 lngBasicAccountType,
                        const QString &strColumnName, bool blnHasAccountItem)
{
    const bool investment = hasInvestmentBit(lngBasicAccountType);
    const bool fund = hasFundBit(lngBasicAccountType);
    // These three columns stay open before an investment is chosen. The cases below test this flag
    // first, so that AccountItem itself is never locked and the user can always supply what is
    // missing.
    const bool itemColumn = isOneOf(strColumnName, {"AccountItem", "Date", "Comment"});

    switch (lngTransactionType) {
    case qdfTTBuy:
    case qdfTTSell:
        // This gate comes before the column tests, so it overrides them. For a Buy without an
        // investment, "Quantity" stops here with false although the list below contains it, while
        // "Date" passes on and gives true.
        if (!blnHasAccountItem && !itemColumn)
            return false;
        // Cash leaves an account for a buy and reaches one for a sale, so each shows one of the
        // two account columns. basicDirections gives the matching cash directions, and the two
        // must agree.
        if (strColumnName == QLatin1String("FromAccount"))
            return lngTransactionType == qdfTTBuy;
        if (strColumnName == QLatin1String("ToAccount"))
            return lngTransactionType == qdfTTSell;
        return isOneOf(strColumnName, {"AccountItem", "Date", "Quantity", "Price", "Commission",
                                       "Total", "Comment"});
    case qdfTTDivident:
    case qdfTTInterest:
        if (!blnHasAccountItem && !itemColumn)
            return false;
        return isOneOf(strColumnName, {"AccountItem", "Date", "ToAccount", "Total", "Comment"});
    // Reinvested income buys more of the investment at once, so it has quantity, price and
    // commission but no cash account column.
    case qdfTTReinvestDivident:
    case qdfTTReinvestInterest:
        if (!blnHasAccountItem && !itemColumn)
            return false;
        return isOneOf(strColumnName, {"AccountItem", "Date", "Quantity", "Price", "Commission",
                                       "Total", "Comment"});
    // There is no gate for a missing investment here, because basicCanOK accepts these two
    // activities without one. Adding the gate would lock the Total of an entry that is allowed to
    // be saved.
    case qdfTTOtherIncome:
    case qdfTTOtherExpense:
        if (strColumnName == QLatin1String("ToAccount"))
            return lngTransactionType == qdfTTOtherIncome;
        if (strColumnName == QLatin1String("FromAccount"))
            return lngTransactionType == qdfTTOtherExpense;
        return isOneOf(strColumnName, {"AccountItem", "Date", "Category", "Total", "Comment"});
    case qdfTTIncrease:
    case qdfTTDecrease:
        // Increase and Decrease exist in both kinds of account, so the gate applies only with the
        // investment bit. A fund account has no investment to choose, and without that condition
        // its Payee and Total would stay locked.
        if (investment && !blnHasAccountItem && !itemColumn)
            return false;
        if (isOneOf(strColumnName, {"Date", "Comment"}))
            return true;
        // Investment accounts record a change in quantity, fund accounts a change in money. With
        // an investment chosen, "Quantity" applies and "Total" does not; in a fund account it is
        // the other way round.
        if (isOneOf(strColumnName, {"AccountItem", "Quantity"}))
            return investment;
        if (isOneOf(strColumnName, {"Number", "Payee", "Category", "Classification", "Total"}))
            return fund;
        return false;
    case qdfTTTransfer:
        if (investment && !blnHasAccountItem && !itemColumn)
            return false;
        if (isOneOf(strColumnName, {"Date", "Comment", "FromAccount", "ToAccount"}))
            return true;
        if (isOneOf(strColumnName, {"AccountItem", "Quantity"}))
            return investment;
        if (isOneOf(strColumnName, {"Number", "Payee", "Classification", "Total"}))
            return fund;
        return false;
    // Before an activity is chosen, an investment account already takes the investment, date and
    // memo. A fund account shows nothing until there is an activity.
    case qdfTTNone:
        return investment && itemColumn;
    default:
        return false;
    }
}

// Captions are given whether or not the column applies, which basicColumnApplies decides. The one
// exception is AccountItem, which has a caption only with the investment bit.
Variant basicColumnCaption(qint32 lngTransactionType, qint32 lngBasicAccountType,
                           const QString &strColumnName)
{
    const bool investment = hasInvestmentBit(lngBasicAccountType);
    const bool fund = hasFundBit(lngBasicAccountType);
    // An investment transaction's other account is its cash account.
    const bool namesOtherAccount = fund || lngTransactionType == qdfTTTransfer;

    if (strColumnName == QLatin1String("AccountItem"))
        return investment ? Variant("Investment") : Variant();
    if (strColumnName == QLatin1String("Date"))
        return "Date";
    if (strColumnName == QLatin1String("Number"))
        return "Number";
    // In an investment account a Buy captions this column "Cash acct" and a Transfer captions it
    // "From". In a fund account it is "From" for every activity.
    if (strColumnName == QLatin1String("FromAccount"))
        return namesOtherAccount ? "From" : "Cash acct";
    if (strColumnName == QLatin1String("ToAccount"))
        return namesOtherAccount ? "To" : "Cash acct";
    if (strColumnName == QLatin1String("Payee"))
        return lngTransactionType == qdfTTIncrease ? "From" : "Pay to";
    if (strColumnName == QLatin1String("Category"))
        return "Category";
    if (strColumnName == QLatin1String("Quantity"))
        return "Quantity";
    if (strColumnName == QLatin1String("Price"))
        return "Price";
    if (strColumnName == QLatin1String("Commission"))
        return "Commision";
    if (strColumnName == QLatin1String("Total"))
        return fund ? "Amount" : "Total";
    if (strColumnName == QLatin1String("Comment"))
        return "Memo";
    return Variant();
}

// An investment transaction without an investment can only be an income or expense of the
// account as a whole.
bool basicCanOK(qint32 lngTransactionType, qint32 lngBasicAccountType, bool blnHasAccountItem)
{
    if (lngTransactionType == qdfTTNone)
        return false;
    if (hasInvestmentBit(lngBasicAccountType) && !blnHasAccountItem)
        return lngTransactionType == qdfTTOtherIncome || lngTransactionType == qdfTTOtherExpense;
    return true;
}

// One switch fills both halves, so the two effects of an activity are decided together. The
// initialisers in basicDirections rely on the field order: exchanging the fields would silently
// exchange the answers.
struct Directions {
    qint32 account;       // the account itself: the investment's quantity or the fund balance
    qint32 cashAccount;   // the cash account that pays for or receives an investment transaction
};

// For the fund activities, the account half must match fundDirection, which answers the same
// question through the other lookup.
Directions basicDirections(qint32 lngTransactionType)
{
    switch (lngTransactionType) {
    case qdfTTBuy:
        return {qdfIODTIncrease, qdfIODTDecrease};
    case qdfTTSell:
        return {qdfIODTDecrease, qdfIODTIncrease};
    // Income paid out leaves the quantity alone and raises the cash account. Reinvested income, in
    // the next case, does the opposite: the quantity rises and no cash moves.
    case qdfTTDivident:
    case qdfTTInterest:
    case qdfTTOtherIncome:
        return {qdfIODTNone, qdfIODTIncrease};
    case qdfTTReinvestDivident:
    case qdfTTReinvestInterest:
        return {qdfIODTIncrease, qdfIODTNone};
    case qdfTTOtherExpense:
        return {qdfIODTNone, qdfIODTDecrease};
    case qdfTTIncrease:
    case qdfTTTransferFrom:
        return {qdfIODTIncrease, qdfIODTNone};
    case qdfTTDecrease:
    case qdfTTTransfer:
    case qdfTTCheck:
    case qdfTTATM:
    case qdfTTTransferTo:
        return {qdfIODTDecrease, qdfIODTNone};
    default:
        return {qdfIODTNone, qdfIODTNone};
    }
}

// Only fund accounts turn a negative amount into another activity; an investment account gets none
// for every activity. The switch covers the three activities the basic lookup offers for a fund
// account, so Check and ATM give none here although fundReverse handles them.
qint32 basicReverse(qint32 lngTransactionType, qint32 lngBasicAccountType)
{
    if (!hasFundBit(lngBasicAccountType))
        return qdfTTNone;
    switch (lngTransactionType) {
    case qdfTTIncrease:
        return qdfTTDecrease;
    case qdfTTDecrease:
        return qdfTTIncrease;
    case qdfTTTransfer:
        return qdfTTTransfer;
    default:
        return qdfTTNone;
    }
}

} // namespace

// The request code decides the type of the answer: a collection, a text, a boolean or a number. It
// also decides which arguments count; the directions, for example, need only the activity. An
// unknown request gives an empty Variant, which differs from false or none.
Variant clsQdf::GetFundAccountTransactionTypeInfo(qint32 lngGetInfoType,
                                                  qint32 lngTransactionType,
                                                  qint32 lngAccountType,
                                                  const QString &strColumnName) const
{
    switch (lngGetInfoType) {
    case qdfFundAccountTransactionTypeCollection:
        return fundActivityCollection(lngAccountType);
    case qdfFundAccountTransactionTypeName:
        return fundActivityName(lngTransactionType, lngAccountType);
    case qdfFundAccountTransactionTypeColumnBoolean:
        return Variant(fundColumnApplies(lngTransactionType, strColumnName));
    case qdfFundAccountTransactionTypeColumnString:
        return fundColumnCaption(lngTransactionType, lngAccountType, strColumnName);
    case qdfFundAccountTransactionTypeIncreaseOrDecreaseType:
        return Variant::fromLong(fundDirection(lngTransactionType));
    case qdfFundAccountTransactionTypeReverseTransactionType:
        return Variant::fromLong(fundReverse(lngTransactionType));
    default:
        return Variant();
    }
}

// Works like the fund lookup but takes the basic kind, a set of bits, where that one takes an
// account type. The two must not be mixed up, as both are plain qint32 and the compiler accepts
// either. The last argument matters only for the column test and the can-OK test.
Variant clsQdf::GetBasicAccountTransactionTypeInfo(qint32 lngGetInfoType,
                                                   qint32 lngTransactionType,
                                                   qint32 lngBasicAccountType,
                                                   const QString &strColumnName,
                                                   bool blnHasAccountItem) const
{
    switch (lngGetInfoType) {
    case qdfBasicAccountTransactionTypeCollection:
        if (hasInvestmentBit(lngBasicAccountType)) {
            return newLongCollection({qdfTTSplitShares, qdfTTBuy, qdfTTSell, qdfTTDivident,
                                  qdfTTReinvestDivident, qdfTTInterest, qdfTTReinvestInterest,
                                  qdfTTOtherIncome, qdfTTOtherExpense, qdfTTIncrease,
                                  qdfTTDecrease, qdfTTTransfer});
        }
        if (hasFundBit(lngBasicAccountType))
            return newLongCollection({qdfTTDecrease, qdfTTIncrease, qdfTTTransfer});
        // A kind with neither bit still gets a collection-typed answer, built from an empty
        // CollectionPtr, so callers must check the pointer before going through it.
        return Variant(CollectionPtr());
    case qdfBasicAccountTransactionTypeName:
        return basicTypeName(lngTransactionType, lngBasicAccountType);
    case qdfBasicAccountTransactionTypeColumnBoolean:
        return Variant(basicColumnApplies(lngTransactionType, lngBasicAccountType, strColumnName,
                                          blnHasAccountItem));
    case qdfBasicAccountTransactionTypeColumnString:
        return basicColumnCaption(lngTransactionType, lngBasicAccountType, strColumnName);
    case qdfBasicAccountTransactionTypeIfCanOK:
        return Variant(basicCanOK(lngTransactionType, lngBasicAccountType, blnHasAccountItem));
    case qdfBasicAccountTransactionTypeIncreaseOrDecreaseType:
        // This request and the next read the two halves of one Directions value. For a Buy, this
        // one answers increase for the quantity and the next answers decrease for the cash
        // account.
        return Variant::fromLong(basicDirections(lngTransactionType).account);
    case qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType:
        return Variant::fromLong(basicDirections(lngTransactionType).cashAccount);
    case qdfBasicAccountTransactionTypeReverseTransactionType:
        return Variant::fromLong(basicReverse(lngTransactionType, lngBasicAccountType));
    case qdfBasicAccountTransactionTypeCategoryReservedType:
        // A buy is filed under the reserved category Buy Investment.
        return Variant::fromLong(hasInvestmentBit(lngBasicAccountType)
                                         && lngTransactionType == qdfTTBuy
                                     ? qdfCAReservedBuyInvestment
                                     : qdfCANone);
    default:
        return Variant();
    }
}

qint32 clsQdf::GetTransactionEditAreaInfo(qint32 lngGetInfoType,
                                          qint32 lngBasicAccountType) const
{
    // An investment account needs five rows whatever is asked, so this returns before the request
    // is looked at, and even an unknown request gets 5. In other accounts an unknown request gets
    // 0.
    if (hasInvestmentBit(lngBasicAccountType))
        return 5;
    switch (lngGetInfoType) {
    case qdfTransactionEditAreaRows0:
    case qdfTransactionEditAreaRows1:
        return 4;
    case qdfTransactionEditAreaRows2:
        return 5;   // a second classification needs a row of its own
    default:
        return 0;
    }
}
