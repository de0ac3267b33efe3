// The sample's investment money reads one amount in every view, to the cent, and each holding's
// row reads as its quantity x its price as shown: each investment account as the program stores it after the open, at the sample's last day, in Account Balances,
// in Investment Value by Investment Account (its total, and the rows of its holdings and cash
// added), and each investment type in Investment Value and Investment Value by Investment Type
// (chart and report) and as the engine values it; Net Worth's line of the investment accounts is
// their sum.
#include "booktestsupport.h"

#include "clsqdcr.h"
#include "clsqdf.h"
#include "qdfaccesskey.h"
#include "qdfchartenums.h"
#include "qdfenums.h"

#include "db/recordset.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Figures = std::map<std::string, std::string>;

std::string text(Currency amount)
{
    return amount.format(2).toStdString();
}

std::string text(double amount)
{
    return text(Currency::fromDouble(amount));
}

// A figure as shown ("1,234.5678"): its digits as a whole number and the count of its decimals.
struct Shown {
    __int128 digits = 0;
    int decimals = 0;
};
Shown shown(const QString &text)
{
    Shown figure;
    bool afterPoint = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            afterPoint = true;
        else if (c.isDigit()) {
            figure.digits = figure.digits * 10 + c.digitValue();
            figure.decimals += afterPoint ? 1 : 0;
        }
    }
    return figure;
}

// What a person reckons from a row: its quantity x its price as shown, to the cent, a half up.
std::string reckoned(const QString &quantity, const QString &price)
{
    const Shown q = shown(quantity);
    const Shown p = shown(price);
    __int128 unit = 1;
    for (int k = 2; k < q.decimals + p.decimals; ++k)
        unit *= 10;
    __int128 cents = q.digits * p.digits;
    if (q.decimals + p.decimals >= 2)
        cents = (cents + unit / 2) / unit;
    else
        cents *= q.decimals + p.decimals == 1 ? 10 : 100;
    return text(Currency::fromRaw(qint64(cents) * 100));
}

// The label's figure among a builder's rows; "" when it has none.
std::string figureOf(const QdcrValues &values, const QdcrLabels &labels, const QString &label)
{
    for (int i = 1; i <= labels.upperBound(); ++i)
        if (labels(i) == label)
            return text(values(1, i));
    return {};
}

TEST_P(SampleBookTest, investmentAccountsAndTypesReadOneAmountInEveryView)
{
    // A copy, opened as the program opens it (every figure recomputed), so that the shared sample
    // stays as it was made.
    const std::unique_ptr<QTemporaryDir> folder = booktest::testFolder();
    const QString copy = folder->filePath(QStringLiteral("Sample.cwl"));
    ASSERT_TRUE(QFile::copy(path(), copy));
    clsQdf qdf;
    std::shared_ptr<db::Database> book = qdf.OpenQdf(copy, QString::fromLatin1(kQdfAccessKey), qdfFTVOTByDate);
    ASSERT_TRUE(book);
    clsQdcr cr;
    const QDate day = lastDay();

    std::map<std::string, Figures> accountViews;
    Currency investmentAccounts;
    {
        QdcrValues values, chartData;
        QdcrLabels labels, investment, quantity, price, value;
        cr.GetAssetsAndLiabilitiesData(book.get(), day, values, labels, qdfCORTReport);
        cr.GetPortfolioValueByAccountData(book.get(), chartData, investment, quantity, price, value, qdfCORTReport);
        std::map<QString, Currency> rowsOf;   // the rows under each account's heading, added
        std::map<std::string, std::string> totalOf;
        QString heading;
        for (int i = 1; i <= investment.upperBound(); ++i) {
            if (value(i).isEmpty() && !investment(i).isEmpty())
                heading = investment(i);
            else if (investment(i).startsWith(QStringLiteral("Total ")))
                totalOf[investment(i).mid(6).toStdString()] = value(i).toStdString();
            else if (!value(i).isEmpty()) {
                rowsOf[heading] += Currency::parse(value(i));
                // A holding's row reads right: its value is its quantity x its price.
                if (!quantity(i).isEmpty())
                    EXPECT_EQ(value(i).toStdString(), reckoned(quantity(i), price(i)))
                        << heading.toStdString() << ": " << investment(i).toStdString() << " " << quantity(i).toStdString()
                        << " @ " << price(i).toStdString();
            }
        }
        std::unique_ptr<db::Recordset> accounts = book->OpenRecordset(
            QStringLiteral("SELECT A.AccountNumber, A.AccountName, A.Balance, C.Balance FROM Account A "
                           "LEFT JOIN AssociatedAccountInfo I ON I.AccountNumber=A.AccountNumber "
                           "LEFT JOIN Account C ON C.AccountNumber=I.AssociatedAccountNumber WHERE A.AccountType=%1")
                .arg(qdfATInvestment));
        for (; !accounts->AtEOF(); accounts->MoveNext()) {
            const QString name = accounts->Fields(1).toString();
            const std::string key = name.toStdString();
            const Currency stored = accounts->Fields(2).toCurrency();
            const Variant cashBalance = accounts->Fields(3);
            const Currency cash = cashBalance.isNull() ? Currency() : cashBalance.toCurrency().roundedAsShown(2);
            investmentAccounts += stored;
            accountViews["stored"][key] = text(stored);
            accountViews["at the last day"][key] = text(qdf.AccountBalanceAsOfDate(book.get(), accounts->Fields(0).toLong(), day));
            accountViews["Account Balances"][key] = figureOf(values, labels, QStringLiteral("Investment:") + name);
            accountViews["Investment Value by Investment Account, its total less cash"][key] =
                text(Currency::parse(QString::fromStdString(totalOf[key])) - cash);
            accountViews["Investment Value by Investment Account, its rows less cash"][key] = text(rowsOf[name] - cash);
        }
    }
    ASSERT_FALSE(accountViews["stored"].empty());
    for (const auto &[view, figures] : accountViews)
        EXPECT_EQ(figures, accountViews["stored"]) << view;

    {
        QdcrValues values;
        QdcrLabels labels;
        cr.GetNetWorthByAccountTypeData(book.get(), day, values, labels, qdfCORTReport);
        EXPECT_EQ(figureOf(values, labels, QStringLiteral("Investment Accounts")), text(investmentAccounts));
    }

    std::map<std::string, Figures> typeViews;
    {
        QdcrValues summary, byTypeChart, byTypeReport;
        QdcrLabels summaryLabels, chartLabels, investment, quantity, price, value;
        cr.GetPortfolioValueData(book.get(), summary, summaryLabels, qdfCORTChart);
        cr.GetPortfolioValueByTypeData(book.get(), byTypeChart, chartLabels, quantity, price, value, qdfCORTChart);
        cr.GetPortfolioValueByTypeData(book.get(), byTypeReport, investment, quantity, price, value, qdfCORTReport);
        std::unique_ptr<db::Recordset> types = book->OpenRecordset(
            QStringLiteral("SELECT AccountItemTypeNumber, AccountItemTypeName FROM AccountItemType WHERE BasicAccountType=%1")
                .arg(qdfBATInvestment));
        for (; !types->AtEOF(); types->MoveNext()) {
            const Currency worth = cr.AccountItemTypeValue(book.get(), types->Fields(0).toLong());
            if (worth.isZero())
                continue;
            const QString name = types->Fields(1).toString();
            const std::string key = name.toStdString();
            typeViews["the engine's type value"][key] = text(worth);
            typeViews["Investment Value"][key] = figureOf(summary, summaryLabels, name);
            typeViews["Investment Value by Investment Type, chart"][key] = figureOf(byTypeChart, chartLabels, name);
            for (int i = 1; i <= investment.upperBound(); ++i)
                if (investment(i) == QStringLiteral("Total ") + name)
                    typeViews["Investment Value by Investment Type, report"][key] = value(i).toStdString();
        }
    }
    ASSERT_FALSE(typeViews["the engine's type value"].empty());
    for (const auto &[view, figures] : typeViews)
        EXPECT_EQ(figures, typeViews["the engine's type value"]) << view;

    qdf.CloseQdf(book.get());
}

}  // namespace
