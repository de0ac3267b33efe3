// The lookup texts as the screen shows them: each misspelt answer of the lookup tables comes out
// corrected, whole words only, while the lookups themselves keep answering as they always have.
#include "clsqdf.h"
#include "qdfshowntext.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class ShownLookupText : public ::testing::Test {
protected:
    clsQdf qdf;

    QString activityName(qint32 type, qint32 basic) const
    {
        return qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, type, basic, QString(), false)
            .toString();
    }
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
        QString stored;
        const char *shown;
    };
    const Case cases[] = {
        {"dividend", activityName(qdfTTDivident, qdfBATInvestment), "Dividend"},
        {"reinvested dividend", activityName(qdfTTReinvestDivident, qdfBATInvestment), "Reinvest Dividend"},
        {"commission's title", columnTitle(qdfTTBuy, QStringLiteral("Commission")), "Commission"},
        {"savings", typeComment(qdfATSavings),
         "It is used to manage your savings account. You should create an individual account corresponding to "
         "each of the bank savings account."},
        {"checking", typeComment(qdfATChecking),
         "It is used to manage your checking account. Each checking account that is corresponding to the bank "
         "account should be created individually."},
        {"bank", typeComment(qdfATBank),
         "It is used to manage other bank accounts except savings and checking accounts."},
        {"credit card", typeComment(qdfATCreditCard),
         "It is used to manage your credit card account. Each credit card account which is corresponding to the "
         "bank account should be created individually. If the credit card account can not be overdrew or you do "
         "not want to track the overdraft situation, please create a savings account, a checking account or a bank "
         "account."},
        {"asset", typeComment(qdfATAsset),
         "It is used to manage your common assets such as house, car, furniture etc. In general, you only need but "
         "must create one common assets account."},
        {"investment", typeComment(qdfATInvestment),
         "It is used to manage your investments such as stocks, bonds, etc. In general, you only need but must "
         "create an investment account to manage your common investments. However you should create an individual "
         "investment account corresponding to each of your security investment account and create an individual "
         "investment account corresponding to each of your bank foreign exchange savings account."},
        // Already right: shown as it stands.
        {"interest", activityName(qdfTTInterest, qdfBATInvestment), "Interest"},
        {"price's title", columnTitle(qdfTTBuy, QStringLiteral("Price")), "Price"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shownLookupText(c.stored).toStdString(), std::string(c.shown));
    }
}

TEST_F(ShownLookupText, lookupsKeepTheirOwnAnswers)
{
    EXPECT_EQ(activityName(qdfTTDivident, qdfBATInvestment), QStringLiteral("Divident"));
    EXPECT_EQ(activityName(qdfTTReinvestDivident, qdfBATInvestment), QStringLiteral("Reinvest Divident"));
    EXPECT_EQ(columnTitle(qdfTTBuy, QStringLiteral("Commission")), QStringLiteral("Commision"));
    EXPECT_TRUE(typeComment(qdfATSavings).contains(QStringLiteral("correponding")));
}

TEST_F(ShownLookupText, leavesNoMisspeltWordInAnyShownAnswer)
{
    const QStringList misspelt{"Divident", "Commision", "correponding", "acccount", "accouts", "acount", "funiture"};
    const QStringList columns{"AccountItem", "Date",     "Number",     "FromAccount", "ToAccount", "Payee",
                              "Category",    "Quantity", "Price",      "Commission",  "Total",     "Comment"};
    QStringList answers;
    for (qint32 type = 0; type <= 20; ++type) {
        answers << typeComment(type);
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
        for (const QString &word : misspelt)
            EXPECT_FALSE(shown.contains(word)) << shown.toStdString();
    }
}

TEST(ShownLookupTextWords, correctsWholeWordsOnly)
{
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
