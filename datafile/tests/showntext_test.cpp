// The lookup texts as the screen shows them: each misspelt answer of the lookup tables comes out
// corrected, whole words only, a few titles and each account type's description reworded, while
// the lookups themselves keep answering as they always have.
#include "clsqdf.h"
#include "qdfshowntext.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The helpers return the lookups' own answers, and the tests pass these through shownLookupText.
// Corrections are thus checked against the text the engine really gives, without opening a data
// file.
class ShownLookupText : public ::testing::Test {
protected:
    clsQdf qdf;

    QString activityName(qint32 type, qint32 basic) const
    {
        return qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, type, basic, QString(), false)
            .toString();
    }
    // The basic type is fixed to investment, so these are the titles an investment account gives
    // its columns; the activity type still matters, as a buy and a transfer can title the same
    // column differently.
    QString columnTitle(qint32 type, const QString &column) const
    {
        return qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeColumnString, type,
                                                      qdfBATInvestment, column, true)
            .toString();
    }
    QString typeComment(qint32 type) const
    {
        return qdf.GetAccountTypeInfo(qdfAccountTypeComment, type).toString();
    }
};

TEST_F(ShownLookupText, showsEachMisspeltAnswerCorrected)
{
    struct Case {
        const char *what;
        // Filled from the lookup when the table is built, not typed in as a literal. If a lookup's
        // answer changes so that its correction no longer matches, the case fails.
        QString stored;
        const char *shown;
    };
    const Case cases[] = {
        {"dividend", activityName(qdfTTDivident, qdfBATInvestment), "Dividend"},
        {"reinvested dividend", activityName(qdfTTReinvestDivident, qdfBATInvestment), "Reinvest Dividend"},
        {"commission's title", columnTitle(qdfTTBuy, QStringLiteral("Commission")), "Commission"},
        {"savings", typeComment(qdfATSavings),
         "Use it for a savings account. Create one account for each savings account you have at a bank."},
        {"checking", typeComment(qdfATChecking),
         "Use it for a checking account. Create one account for each checking account you have at a bank."},
        {"bank", typeComment(qdfATBank), "Use it for bank accounts other than savings and checking accounts."},
        {"credit card", typeComment(qdfATCreditCard),
         "Use it for a credit card account. Create one account for each credit card you have at a bank. If the card "
         "cannot be overdrawn, or you do not want to track its overdraft, create a savings, checking or bank account "
         "instead."},
        {"asset", typeComment(qdfATAsset),
         "Use it for your assets, such as a house, a car or furniture. You need one asset account, and one is "
         "usually enough."},
        {"investment", typeComment(qdfATInvestment),
         "Use it for your investments, such as stocks and bonds. You need one investment account for your common "
         "investments; create a separate investment account for each securities account and each foreign currency "
         "savings account you have."},
        // Already right: shown as it stands.
        {"interest", activityName(qdfTTInterest, qdfBATInvestment), "Interest"},
        {"price's title", columnTitle(qdfTTBuy, QStringLiteral("Price")), "Price"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides are compared as std::string, which lets a failure print the two texts
        // readably.
        EXPECT_EQ(shownLookupText(c.stored).toStdString(), std::string(c.shown));
    }
}

// Titles that the lookups answer in an abbreviation, or that call a credit card's balance its
// overdraft, show in plain words; the others as they stand.
TEST_F(ShownLookupText, showsTitlesInPlainWords)
{
    // Takes the account type as well as the column, because the same column can have different
    // titles: "Balance" ends up as "Balance" for a credit card but as "Debts" for a liability.
    const auto accountColumn = [this](qint32 type, const char *column) {
        return qdf.GetAccountTypeInfo(qdfAccountTypeColumnString, type, QString::fromLatin1(column)).toString();
    };
    struct Case {
        const char *what;
        QString stored;
        const char *shown;
    };
    // The replacement depends on the answer, not on the column asked for. FromAccount shows as
    // "Cash account" for a buy but stays "From" for a transfer, and BankAddress shows as
    // "Financial institution address" for an investment account but stays "Bank address" for a
    // checking account.
    const Case cases[] = {
        {"investment's cash account, buying", columnTitle(qdfTTBuy, QStringLiteral("FromAccount")), "Cash account"},
        {"investment's cash account, selling", columnTitle(qdfTTSell, QStringLiteral("ToAccount")), "Cash account"},
        {"credit card's balance", accountColumn(qdfATCreditCard, "Balance"), "Balance"},
        {"credit card's opening balance", accountColumn(qdfATCreditCard, "OpeningBalance"), "Opening balance"},
        {"postal code", accountColumn(qdfATInvestment, "PC"), "ZIP/Postal code"},
        {"names on the account", accountColumn(qdfATChecking, "AccountNames"), "Account holder"},
        {"institution's address", accountColumn(qdfATInvestment, "BankAddress"), "Financial institution address"},
        // Already plain: shown as they stand.
        {"liability's balance", accountColumn(qdfATLiability, "Balance"), "Debts"},
        {"liability's opening balance", accountColumn(qdfATLiability, "OpeningBalance"), "Opening debts"},
        {"bank's address", accountColumn(qdfATChecking, "BankAddress"), "Bank address"},
        {"the other account of a transfer", columnTitle(qdfTTTransfer, QStringLiteral("FromAccount")), "From"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shownLookupText(c.stored).toStdString(), std::string(c.shown));
    }
}

// Each account type's description is shown in its plain wording: a key that does not match the
// lookup's answer to the letter would leave the old wording on the screen.
TEST_F(ShownLookupText, showsEveryAccountTypeDescriptionReworded)
{
    // Relies on the account types being consecutive numbers from qdfATSavings to qdfATOther. A
    // type numbered outside that range would not be checked here.
    for (qint32 type = qdfATSavings; type <= qdfATOther; ++type) {
        const QString shown = shownLookupText(typeComment(type));
        SCOPED_TRACE(type);
        // The common opening is enough to tell that a description was replaced. The full wording
        // of six types is compared in showsEachMisspeltAnswerCorrected.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Use it for "))) << shown.toStdString();
    }
}

TEST_F(ShownLookupText, lookupsKeepTheirOwnAnswers)
{
    // The misspellings are expected on purpose. Correcting them in the lookups would change what
    // the engine answers and would leave the corrections in shownLookupText without the text they
    // look for.
    EXPECT_EQ(activityName(qdfTTDivident, qdfBATInvestment), QStringLiteral("Divident"));
    EXPECT_EQ(activityName(qdfTTReinvestDivident, qdfBATInvestment), QStringLiteral("Reinvest Divident"));
    EXPECT_EQ(columnTitle(qdfTTBuy, QStringLiteral("Commission")), QStringLiteral("Commision"));
    EXPECT_TRUE(typeComment(qdfATSavings).contains(QStringLiteral("correponding")));
}

TEST_F(ShownLookupText, leavesNoMisspeltWordInAnyShownAnswer)
{
    const QStringList misspelt{"Divident", "Commision", "correponding", "acccount", "accouts", "acount", "funiture"};
    // These are the keys the lookup is asked with, not titles, so "Commission" is spelt correctly
    // here although its title comes back as "Commision".
    const QStringList columns{"AccountItem", "Date",     "Number",     "FromAccount", "ToAccount", "Payee",
                              "Category",    "Quantity", "Price",      "Commission",  "Total",     "Comment"};
    QStringList answers;
    // One number serves both as account type and as activity type. Each pass collects 1
    // description and, for 5 basic types, 1 name and 12 titles: 1 + 5 * 13 = 66 answers, or 1386
    // for the 21 numbers.
    for (qint32 type = 0; type <= 20; ++type) {
        answers << typeComment(type);
        // A braced list in a range-based for needs elements of one type; the casts see to that
        // whatever type the constants have.
        for (qint32 basic : {qint32(qdfBATFund), qint32(qdfBATInvestment), qint32(qdfBATFundAssets),
                             qint32(qdfBATFundLiability), qint32(qdfBATInvestmentAssets)}) {
            answers << activityName(type, basic);
            for (const QString &column : columns)
                answers << qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeColumnString, type,
                                                                  basic, column, true)
                               .toString();
        }
    }
    for (const QString &answer : answers) {
        const QString shown = shownLookupText(answer);
        // contains looks inside words too, so this is stricter than the correction itself.
        // "Dividents" passes through shownLookupText unchanged and would be caught here if a
        // lookup ever answered it.
        for (const QString &word : misspelt)
            EXPECT_FALSE(shown.contains(word)) << shown.toStdString();
    }
}

// Uses literals and no lookup, so it needs no fixture and can try texts that the lookups may not
// give.
TEST(ShownLookupTextWords, correctsWholeWordsOnly)
{
    // Brackets, spaces, full stops and the ends of the text bound a word, and repeated words are
    // all corrected. A letter directly before or after prevents the match, as in "ReDivident" and
    // "Dividents", and so does different case, as in "divident". In the last case the first word
    // changes while the longer one beside it stays.
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"Divident", "Dividend"},
        {"(Divident) Divident.", "(Dividend) Dividend."},
        {"Dividents", "Dividents"},
        {"ReDivident", "ReDivident"},
        {"divident", "divident"},
        {"Commision Commisioner", "Commission Commisioner"},
    };
    for (const auto &[stored, shown] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(shownLookupText(QString::fromUtf8(stored)).toStdString(), std::string(shown));
    }
}

}  // namespace
