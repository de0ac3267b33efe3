// Account type, basic kind and investment type lookups. Every view that names an account type,
// lists account types, shows an account-type icon or lays out the fields of an account or an
// investment takes its texts and rules from here; the account record operation takes the basic
// kind of a type from GetAccountTypeInfo.
#include "clsqdf.h"
#include "clsqdf_lookups_collection.h"
#include "clsqdf_lookups_account_icons.h"

#include <array>
#include <memory>

namespace {

// The table rows fill these fields by position, so a new or moved field must be matched in each
// row. Exchanging two of the text fields here would still compile and silently swap, say, the
// decrease and increase titles. Plain pointers to literals let the table be constexpr; a QString
// is made only when a text is looked up.
struct AccountTypeRow {
    const char *name;
    // Compared with & in GetBasicAccountTypeInfo, so this is a set of bits rather than a plain
    // ordinal.
    qint32 basicAccountType;
    const char *payeeTitle;
    // Empty in the Investment row, so an empty title does not prove that the account type was
    // invalid.
    const char *decreaseTitle;
    const char *increaseTitle;
    // Not always the display name: "Credit Card" has the key "CreditCard", and "Creditor's Rights"
    // has "CreditorRights". Rewording a name must leave the key alone.
    const char *iconKey;
    const char *comment;
};

// Indexed by AccountTypeConstants 0 to 9. The texts are shown as they stand.
constexpr std::array<AccountTypeRow, 10> kAccountTypes = {{
    {"Savings", qdfBATFundAssets, "Payee", "Payment", "Deposit", "Savings",
     "It is used to manage your savings account. You should create an individual account "
     "correponding to each of the bank savings acccount."},
    {"Checking", qdfBATFundAssets, "Payee", "Payment", "Deposit", "Checking",
     "It is used to manage your checking account. Each checking account that is correponding "
     "to the bank account should be created individually."},
    {"Bank", qdfBATFundAssets, "Payee", "Payment", "Deposit", "Bank",
     "It is used to manage other bank accouts except savings and checking accounts."},
    {"Cash", qdfBATFundAssets, "Payee", "Spend", "Receive", "Cash",
     "It is used to manage your cash. In general you only need but must create one cash "
     "account."},
    {"Credit Card", qdfBATFundLiability, "Payee", "Charge", "Credit", "CreditCard",
     "It is used to manage your credit card account. Each credit card account which is "
     "correponding to the bank account should be created individually. If the credit card "
     "account can not be overdrew or you do not want to track the overdraft situation, please "
     "create a savings account, a checking account or a bank account."},
    {"Asset", qdfBATFundAssets, "Payee", "Decrease", "Increase", "Asset",
     "It is used to manage your common assets such as house, car, funiture etc. In general, "
     "you only need but must create one common assets account."},
    // A liability's balance is a debt, so its columns read the other way round.
    {"Liability", qdfBATFundLiability, "Creditor", "Increase", "Decrease", "Liability",
     "It is used to manage your liabilities such as the money you borrow from others or the "
     "loan you borrow from the bank. In general, you only need but must create one liability "
     "account to manage your personal loan. However you should create an individual liability "
     "account corresponding to each of your loan."},
    {"Creditor's Rights", qdfBATFundAssets, "Debtor", "Decrease", "Increase", "CreditorRights",
     "It is used to manage your creditor's rights such as the money you lend to others. In "
     "general you only need but must create a creditor's rights account."},
    {"Investment", qdfBATInvestmentAssets, "Payee", "", "", "Investment",
     "It is used to manage your investments such as stocks, bonds, etc. In general, you only "
     "need but must create an investment account to manage your common investments. However "
     "you should create an individual investment account corresponding to each of your "
     "security investment account and create an individual investment account corresponding "
     "to each of your bank foreign exchange savings acount."},
    {"Other", qdfBATFundAssets, "Payee", "Spend", "Receive", "Other",
     "It is used to manage income and expenses that are not included in cash, bank or credit "
     "card accounts."},
}};

// The pointer leads into the static table, so it stays valid and must not be deleted. Null stands
// for an invalid type, and callers have to test for it.
const AccountTypeRow *accountTypeRow(qint32 lngAccountType)
{
    // Both bounds are tested before the cast to size_t, where a negative number would become a
    // huge index. With ten rows, 0 to 9 pass, while -1 and 10 give null.
    if (lngAccountType < 0 || lngAccountType >= static_cast<qint32>(kAccountTypes.size()))
        return nullptr;
    return &kAccountTypes[static_cast<size_t>(lngAccountType)];
}

// The pointer to member picks which text of the row is read, so one function serves the name, the
// comment, the three titles and the icon key. An invalid type gives an empty text, not an error.
QString accountTypeText(qint32 lngAccountType, const char *AccountTypeRow::*text)
{
    const AccountTypeRow *row = accountTypeRow(lngAccountType);
    return row ? QString::fromUtf8(row->*text) : QString("");
}

// Investment accounts keep their institution's address instead of an opening balance.
bool accountColumnApplies(qint32 lngAccountType, const QString &strColumnName)
{
    // Built on the first call and kept for later ones. "Balance" is in neither list, so it is
    // answered with false although accountColumnCaption has a caption for it.
    static const QStringList investmentFields = {"BankName", "Accounts", "BankAddress", "PC",
                                                 "Contact", "PhoneNumber", "Comment"};
    static const QStringList otherFields = {"BankName", "AccountNames", "Accounts",
                                            "OpeningDate", "OpeningBalance", "Comment"};
    // Only the investment type is singled out. An out-of-range type such as 42 takes the other
    // list, so "OpeningDate" applies to it.
    const QStringList &fields = lngAccountType == qdfATInvestment ? investmentFields : otherFields;
    return fields.contains(strColumnName, Qt::CaseSensitive);
}

// By field first, by account type second; an invalid type reads like the non-investment ones.
QString accountColumnCaption(qint32 lngAccountType, const QString &strColumnName)
{
    const bool investment = lngAccountType == qdfATInvestment;
    const bool creditCard = lngAccountType == qdfATCreditCard;
    const bool liability = lngAccountType == qdfATLiability;
    if (strColumnName == QLatin1String("BankName"))
        return investment ? "Financial institution" : "Bank name";
    if (strColumnName == QLatin1String("AccountNames"))
        return "Account names";
    if (strColumnName == QLatin1String("Accounts"))
        return "Account number";
    if (strColumnName == QLatin1String("OpeningDate"))
        return "Opening date";
    if (strColumnName == QLatin1String("OpeningBalance"))
        return creditCard ? "Opening overdraft" : liability ? "Opening debts" : "Opening balance";
    // A caption is given whether or not the column applies: a savings account gets "Bank address"
    // here, while accountColumnApplies answers false for the same pair. Callers that lay out
    // fields need both answers.
    if (strColumnName == QLatin1String("BankAddress"))
        return investment ? "Financial institution addr" : "Bank address";
    if (strColumnName == QLatin1String("PC"))
        return "Zip/PC";
    if (strColumnName == QLatin1String("Contact"))
        return "Contact person";
    if (strColumnName == QLatin1String("PhoneNumber"))
        return "Phone number";
    // The same three special types as for the opening balance. A credit card shows "Overdraft" and
    // a liability "Debts" because their balance is money owed; an investment account's balance is
    // the value of its holdings.
    if (strColumnName == QLatin1String("Balance")) {
        return creditCard ? "Overdraft"
            : liability   ? "Debts"
            : investment  ? "Value"
                          : "Balance";
    }
    if (strColumnName == QLatin1String("Comment"))
        return "Memo";
    // An unknown column gets an empty text, unlike GetAccountItemTypeInfo, which answers an
    // unknown column with a default Variant.
    return "";
}

// The list stays shared, not copied. std::any matches types exactly, so whoever unpacks it must
// ask for std::shared_ptr<const KeyedImageList>, const included; changing the parameter type would
// break that cast.
Variant imageListObject(std::shared_ptr<const KeyedImageList> list)
{
    return Variant::fromObject(std::any(std::move(list)));
}

} // namespace

// The kind of information asked for decides the type held by the result: text, number, boolean or
// image list. strColumnName is read only by the two column cases, and an unknown kind gives a
// default Variant.
Variant clsQdf::GetAccountTypeInfo(qint32 lngGetInfoType, qint32 lngAccountType,
                                   const QString &strColumnName) const
{
    switch (lngGetInfoType) {
    case qdfAccountTypeName:
        return accountTypeText(lngAccountType, &AccountTypeRow::name);
    case qdfAccountTypeBasicAccountType: {
        const AccountTypeRow *row = accountTypeRow(lngAccountType);
        // An invalid type is reported as qdfBATNone, so the caller gets a number in either case.
        return Variant::fromLong(row ? row->basicAccountType : qdfBATNone);
    }
    case qdfAccountTypeComment:
        return accountTypeText(lngAccountType, &AccountTypeRow::comment);
    case qdfAccountTypeColumnBoolean:
        return Variant(accountColumnApplies(lngAccountType, strColumnName));
    case qdfAccountTypeColumnString:
        return accountColumnCaption(lngAccountType, strColumnName);
    case qdfAccountTypePayeeTitle:
        return accountTypeText(lngAccountType, &AccountTypeRow::payeeTitle);
    case qdfAccountTypeDecreaseTitle:
        return accountTypeText(lngAccountType, &AccountTypeRow::decreaseTitle);
    case qdfAccountTypeIncreaseTitle:
        return accountTypeText(lngAccountType, &AccountTypeRow::increaseTitle);
    case qdfAccountTypeIconKey:
        return accountTypeText(lngAccountType, &AccountTypeRow::iconKey);
    // Neither image list depends on lngAccountType; the icon key is what differs from type to
    // type.
    case qdfAccountTypeLargeIconImageList:
        return imageListObject(accountTypeLargeIcons());
    case qdfAccountTypeSmallIconImageList:
        return imageListObject(accountTypeSmallIcons());
    default:
        return Variant();
    }
}

// lngBasicAccountType is a mask and may combine several kinds. Where the numbers below differ
// between fund and investment, fund is tested first: a mask with both gives 5 transaction types,
// not 11, and a mask with neither gives 0.
Variant clsQdf::GetBasicAccountTypeInfo(qint32 lngGetInfoType, qint32 lngBasicAccountType) const
{
    const bool fund = (lngBasicAccountType & qdfBATFund) != 0;
    const bool investment = (lngBasicAccountType & qdfBATInvestment) != 0;
    switch (lngGetInfoType) {
    case qdfBasicAccountTypeName:
        // Basic kinds have no display names; only a kind with some bit set answers at all.
        return (lngBasicAccountType & qdfBATAll) != 0 ? Variant("") : Variant();
    case qdfBasicAccountTypeAccountTypeCollection: {
        auto collection = std::make_shared<Collection>();
        // Relies on the type constants being consecutive from qdfATSavings to qdfATOther. Each
        // kind is asked of GetAccountTypeInfo, so the table remains the only place that assigns
        // it, and the collection comes out in ascending type order.
        for (qint32 lngAccountType = qdfATSavings; lngAccountType <= qdfATOther; ++lngAccountType) {
            const qint32 basic =
                GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType).toLong();
            // One shared bit is enough. Asking for qdfBATFundLiability brings in types 4 and 6,
            // Credit Card and Liability; a mask of 0 matches nothing and leaves the collection
            // empty.
            if ((basic & lngBasicAccountType) != 0)
                collection->Add(Variant::fromLong(lngAccountType));
        }
        return Variant(collection);
    }
    case qdfBasicAccountTypeAssociatedAccountTypeCollection:
        // The account types an investment account's cash account may have.
        if (investment)
            return newLongCollection({qdfATSavings, qdfATChecking, qdfATBank});
        // Made from a null CollectionPtr, not from an empty collection as the previous case may
        // return, so a caller must check the pointer before walking it.
        return Variant(CollectionPtr());
    // The answer is the same one-element list whatever lngBasicAccountType is.
    case qdfBasicAccountTypeHasAccountItemBasicAccountTypeCollection:
        return newLongCollection({qdfBATInvestment});
    case qdfBasicAccountTypeMaxPayeeTitleLen:
        // Written by hand, not measured from the table: a payee title longer than 8 characters
        // needs this number raised too.
        return Variant::fromInteger(fund ? 8 : 0);   // the length of "Creditor"
    case qdfBasicAccountTypeMaxTransactionTypeCount:
        return Variant::fromInteger(fund ? 5 : investment ? 11 : 0);
    case qdfBasicAccountTypeMaxTransactionTypeNameLen:
        return Variant::fromInteger(fund ? 8 : investment ? 30 : 0);
    case qdfBasicAccountTypeMaxTransactionEditAreaRows:
        return Variant::fromInteger(fund || investment ? 5 : 0);
    default:
        return Variant();
    }
}

// Only the reserved and column-applies answers depend on lngAccountItemTypeAttr; the captions are
// the same for each investment type.
Variant clsQdf::GetAccountItemTypeInfo(qint32 lngGetInfoType, qint32 lngAccountItemTypeAttr,
                                       const QString &strColumnName) const
{
    switch (lngGetInfoType) {
    case qdfAccountItemTypeIfIsReserved:
        // Any value other than qdfAITAUser counts as reserved, an unknown one included.
        return Variant(lngAccountItemTypeAttr != qdfAITAUser);
    case qdfAccountItemTypeColumnBoolean: {
        const bool bond = lngAccountItemTypeAttr == qdfAITAInvestmentBond;
        const bool stamp = lngAccountItemTypeAttr == qdfAITAInvestmentStamp;
        if (strColumnName == QLatin1String("AccountItemName")
            || strColumnName == QLatin1String("AccountItemCode")
            || strColumnName == QLatin1String("Comment"))
            return Variant(true);
        // Bonds and stamps have a par value, but only bonds also have a maturity date.
        if (strColumnName == QLatin1String("ParValue"))
            return Variant(bond || stamp);
        if (strColumnName == QLatin1String("MaturityDate"))
            return Variant(bond);
        // Unknown columns end here as well, so a misspelt name reads as a column that does not
        // apply.
        return Variant(false);
    }
    // Does not check whether the column applies: a stamp still gets "Maturity date", though the
    // boolean case answers false for it.
    case qdfAccountItemTypeColumnString:
        if (strColumnName == QLatin1String("AccountItemName"))
            return "Name";
        if (strColumnName == QLatin1String("AccountItemCode"))
            return "Symbol";
        if (strColumnName == QLatin1String("ParValue"))
            return "Par value";
        if (strColumnName == QLatin1String("MaturityDate"))
            return "Maturity date";
        if (strColumnName == QLatin1String("Comment"))
            return "Memo";
        return Variant();
    default:
        return Variant();
    }
}
