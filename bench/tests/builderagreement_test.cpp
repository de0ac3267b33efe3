// The report builders that read a range in one pass, held to the engine's lookups of one
// category, payee, fund account or investment type at a time, on a generated book: over the
// whole book (read through the table) and over a month and a year (read through the accounts'
// date indexes).
#include "bookgenerator.h"

#include "clsqdcr.h"
#include "clsqdf.h"
#include "qdfaccesskey.h"
#include "qdfchartenums.h"
#include "qdfenums.h"
#include "qdfrecalculatedbalances.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

class BuilderAgreementTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QDir memory(QStringLiteral("/dev/shm"));
        s_folder = new QTemporaryDir(memory.exists() ? memory.filePath(QStringLiteral("cwl_agree-XXXXXX"))
                                                     : QDir::temp().filePath(QStringLiteral("cwl_agree-XXXXXX")));
        s_path = s_folder->filePath(QStringLiteral("book.cwl"));
        generateBook(s_path, QString(), 20241217, 1500);
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }

    void SetUp() override
    {
        db = qdf.OpenQdf(s_path, QString::fromLatin1(kQdfAccessKey), qdfFTVOTByDate);
        ASSERT_TRUE(db);
    }
    void TearDown() override
    {
        qdf.CloseQdf(db.get());
        db.reset();
    }

    struct Range {
        const char *what;
        QDate from;
        QDate to;
    };
    static std::vector<Range> ranges()
    {
        return {{"the whole book", QDate(2015, 1, 1), QDate(2024, 12, 31)},
                {"a year", QDate(2019, 1, 1), QDate(2019, 12, 31)},
                {"a month", QDate(2021, 11, 1), QDate(2021, 11, 30)}};
    }

    // Name: number, of the rows of the query (number, name).
    std::map<QString, qint32> numbersByName(const QString &sql)
    {
        std::map<QString, qint32> numbers;
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(sql);
        for (; !rs->AtEOF(); rs->MoveNext())
            numbers[rs->Fields(1).toString()] = rs->Fields(0).toLong();
        return numbers;
    }

    static double money(Currency amount) { return amount.toDouble(); }

    static QTemporaryDir *s_folder;
    static QString s_path;
    clsQdf qdf;
    clsQdcr cr;
    std::shared_ptr<db::Database> db;
};

QTemporaryDir *BuilderAgreementTest::s_folder = nullptr;
QString BuilderAgreementTest::s_path;

TEST_F(BuilderAgreementTest, categoryBreakdownsAgreeWithEachCategorysTotal)
{
    const QString kIndent = QStringLiteral("    ");
    for (const bool expenses : {true, false}) {
        const qint32 ownType = expenses ? qdfCTExpense : qdfCTIncome;
        const std::map<QString, qint32> categories = numbersByName(
            QStringLiteral("SELECT CategoryNumber, CategoryName FROM Category WHERE CategoryType=%1").arg(ownType));
        // (category, sub-category name): sub-category number.
        std::map<std::pair<qint32, QString>, qint32> subCategories;
        {
            std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
                QStringLiteral("SELECT CategoryNumber, SubCategoryName, SubCategoryNumber FROM SubCategory"));
            for (; !rs->AtEOF(); rs->MoveNext())
                subCategories[{rs->Fields(0).toLong(), rs->Fields(1).toString()}] = rs->Fields(2).toLong();
        }
        const auto ofCategory = [&](const Range &r, qint32 number, bool unassigned) {
            return expenses ? cr.TotalExpensesOfCategory(db.get(), r.from, r.to, number, unassigned)
                            : cr.TotalIncomeOfCategory(db.get(), r.from, r.to, number, unassigned);
        };
        for (const Range &r : ranges()) {
            SCOPED_TRACE(std::string(r.what) + (expenses ? ", expenses" : ", income"));
            QdcrValues values;
            QdcrLabels labels;
            const Currency total =
                expenses ? cr.GetExpenseCategoriesData(db.get(), r.from, r.to, values, labels, qdfCORTReport)
                         : cr.GetIncomeCategoriesData(db.get(), r.from, r.to, values, labels, qdfCORTReport);
            // Every usable category and the rows without one make up the whole: a split's parent
            // row carries the reserved Split category, which counts for nothing of its own.
            Currency parts = ofCategory(r, 0, true);
            std::unique_ptr<db::Recordset> all = db->OpenRecordset(QStringLiteral("SELECT CategoryNumber FROM Category"));
            for (; !all->AtEOF(); all->MoveNext())
                parts += ofCategory(r, all->Fields(0).toLong(), false);
            EXPECT_EQ(total, parts);
            EXPECT_EQ(total, expenses ? cr.TotalExpenses(db.get(), r.from, r.to) : cr.TotalIncome(db.get(), r.from, r.to));

            int compared = 0;
            qint32 category = 0;
            for (int i = 1; i <= labels.upperBound(); ++i) {
                const QString label = labels(i);
                if (!label.startsWith(kIndent)) {
                    // A category of the other type, or a line of the section's own: not compared.
                    const auto found = categories.find(label);
                    category = found == categories.end() ? 0 : found->second;
                    if (category == 0)
                        continue;
                    EXPECT_EQ(values(1, i), money(ofCategory(r, category, false))) << label.toStdString();
                    ++compared;
                } else if (category != 0) {
                    const QString name = label.mid(kIndent.size());
                    const Currency expected =
                        name == QStringLiteral("Unassigned Subcategory")
                            ? (expenses ? cr.TotalExpensesOfSubCategory(db.get(), r.from, r.to, category, true)
                                        : cr.TotalIncomeOfSubCategory(db.get(), r.from, r.to, category, true))
                            : (expenses ? cr.TotalExpensesOfSubCategory(db.get(), r.from, r.to, subCategories.at({category, name}))
                                        : cr.TotalIncomeOfSubCategory(db.get(), r.from, r.to, subCategories.at({category, name})));
                    EXPECT_EQ(values(1, i), money(expected)) << label.toStdString();
                    ++compared;
                }
            }
            EXPECT_GT(compared, 3);
        }
    }
}

TEST_F(BuilderAgreementTest, cashFlowInvestmentSectionsAgreeWithEachFundAccount)
{
    for (const Range &r : ranges()) {
        SCOPED_TRACE(r.what);
        QdcrValues values;
        QdcrLabels labels;
        const Currency result = cr.GetCashFlowData(db.get(), r.from, r.to, values, labels, qdfCORTReport);
        std::map<QString, double> rows;
        for (int i = 1; i <= labels.upperBound(); ++i)
            rows[labels(i)] = values(1, i);
        const Currency paidIn = cr.InvestmentIncomeOfDateRange(db.get(), r.from, r.to);
        const Currency takenOut = cr.InvestmentExpensesOfDateRange(db.get(), r.from, r.to);
        const auto row = [&](const char *label) {
            const auto found = rows.find(QString::fromLatin1(label));
            return found == rows.end() ? 0.0 : found->second;
        };
        EXPECT_EQ(row("Total Income from Investment Accounts"), money(paidIn));
        EXPECT_EQ(row("Total Expenses on Investment Accounts"), money(takenOut));
        EXPECT_EQ(result, Currency::fromDouble(row("Total Expenses")) - Currency::fromDouble(row("Total Income")) +
                              takenOut - paidIn);
    }
    // The whole book has investment flows both ways, so the comparison above is not of zeros.
    EXPECT_FALSE(cr.InvestmentIncomeOfDateRange(db.get(), QDate(2015, 1, 1), QDate(2024, 12, 31)).isZero());
    EXPECT_FALSE(cr.InvestmentExpensesOfDateRange(db.get(), QDate(2015, 1, 1), QDate(2024, 12, 31)).isZero());
}

TEST_F(BuilderAgreementTest, payeeTotalsAgreeWithEachPayeesTotal)
{
    const std::map<QString, qint32> payees =
        numbersByName(QStringLiteral("SELECT PayeeNumber, PayeeName FROM Payee"));
    for (const Range &r : ranges()) {
        SCOPED_TRACE(r.what);
        QdcrValues values;
        QdcrLabels labels;
        const Currency paid = cr.GetPayeeTotalsData(db.get(), r.from, r.to, values, labels, qdfCORTReport);
        EXPECT_EQ(paid, -cr.NetTotalOfDateRange(db.get(), r.from, r.to));
        int compared = 0;
        for (int i = 1; i <= labels.upperBound(); ++i) {
            const auto found = payees.find(labels(i));
            const Currency received =
                found != payees.end() ? cr.PayeeTotalOfDateRange(db.get(), r.from, r.to, found->second, false)
                : labels(i) == QStringLiteral("Unassigned Payee") ? cr.PayeeTotalOfDateRange(db.get(), r.from, r.to, 0, true)
                                                                   : Currency();
            if (labels(i).isEmpty())
                continue;
            EXPECT_EQ(values(1, i), -money(received)) << labels(i).toStdString();
            ++compared;
        }
        EXPECT_GT(compared, 3);
    }
}

TEST_F(BuilderAgreementTest, investmentTypeFiguresAgreeWithEachTypesLookups)
{
    QdcrValues values;
    QdcrLabels labels, quantity, price, value;
    cr.GetPortfolioValueByTypeData(db.get(), values, labels, quantity, price, value, qdfCORTChart);
    QdcrValues yields;
    QdcrLabels yieldLabels, gain, yield;
    Currency totalYield;
    cr.GetPerformanceByTypeData(db.get(), yields, yieldLabels, gain, yield, qdfCORTChart, totalYield);

    std::map<QString, double> valueOf, yieldOf;
    for (int i = 1; i <= labels.upperBound(); ++i)
        valueOf[labels(i)] = values(1, i);
    for (int i = 1; i <= yieldLabels.upperBound(); ++i)
        yieldOf[yieldLabels(i)] = yields(1, i);

    int compared = 0;
    std::unique_ptr<db::Recordset> types = db->OpenRecordset(
        QStringLiteral("SELECT AccountItemTypeNumber, AccountItemTypeName FROM AccountItemType WHERE BasicAccountType=%1")
            .arg(qdfBATInvestment));
    for (; !types->AtEOF(); types->MoveNext()) {
        const qint32 type = types->Fields(0).toLong();
        const QString name = types->Fields(1).toString();
        // Each holding is worth its quantity x price to the cent, and a type the sum of its
        // holdings: the builders and the engine's lookup read the same figure.
        const Currency typeValue = cr.AccountItemTypeValue(db.get(), type);
        const Currency shownValue = Currency::fromDouble(valueOf[name]);
        if (!typeValue.isZero()) {
            EXPECT_EQ(shownValue, typeValue) << name.toStdString();
            ++compared;
        }
        const Currency cost = cr.InvestmentCostOfItemType(db.get(), type);
        if (cost.isZero())
            continue;
        const Currency gainOrLoss = shownValue + cr.InvestmentReturnOfItemType(db.get(), type) - cost;
        const Currency expected = Currency::fromDouble(gainOrLoss.toDouble() / cost.toDouble() * 100.0);
        EXPECT_EQ(yieldOf[name + QStringLiteral(" Investment Yield")], money(expected)) << name.toStdString();
        ++compared;
    }
    EXPECT_GT(compared, 1);
}

}  // namespace

// Every account's balance of a day at once, held to each account's own sum: on the last day,
// where the open's stored balances answer, on a day in the middle, where rows come after it,
// and on the last day again after a write that the stored balances do not follow.
TEST_F(BuilderAgreementTest, balancesOfTheDayAgreeWithEachAccountsOwnSum)
{
    const auto expectAgreement = [&](const char *when, const QDate &day) {
        SCOPED_TRACE(when);
        const std::map<qint32, Currency> book = qdf.AccountBalancesAsOfDate(db.get(), day);
        std::unique_ptr<db::Recordset> accounts = db->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account"));
        std::size_t count = 0;
        for (; !accounts->AtEOF(); accounts->MoveNext(), ++count) {
            const qint32 account = accounts->Fields(0).toLong();
            SCOPED_TRACE(account);
            ASSERT_EQ(book.count(account), 1u);
            EXPECT_EQ(book.at(account), qdf.AccountBalanceAsOfDate(db.get(), account, day));
        }
        EXPECT_EQ(book.size(), count);
    };
    // The open leaves its stored balances standing for the last day.
    EXPECT_TRUE(fundBalancesRecalculated(*db));
    const QDate lastDay(2024, 12, 31);
    expectAgreement("the last day", lastDay);
    expectAgreement("a day in the middle", QDate(2020, 6, 15));

    db::Transaction undone;   // rolled back at the end: the book is shared
    db->Execute(QStringLiteral("UPDATE TransactionRecord SET Total=Total+10000 WHERE TransactionRecordNumber="
                               "(SELECT MIN(TransactionRecordNumber) FROM TransactionRecord WHERE "
                               "TransactionRecordType=%1 AND AccountNumber IS NOT NULL)")
                    .arg(qdfTRTCommon));
    expectAgreement("after a write", lastDay);
}

// The first balances of a day after the open, where the stored balances answer, sum the holdings
// from the trades the open read, and take them: the same figures, to the cent, as the summing
// query gives the next time and as each account's own sum, on the book's last day and years on.
TEST_F(BuilderAgreementTest, firstBalancesOfTheDayFromTheOpensTradesAgreeWithTheSummingQuery)
{
    const QString counted = QStringLiteral("TransactionRecordType IN (%1,%2)").arg(qdfTRTCommon).arg(qdfTRTSplit);
    for (const QDate &day : {QDate(2024, 12, 31), QDate(2031, 3, 1)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        TearDown();
        SetUp();
        const std::map<qint32, Currency> first = qdf.AccountBalancesAsOfDate(db.get(), day);
        EXPECT_FALSE(takeRecalculatedHoldingRows(*db)) << "the open's trades were not taken";
        EXPECT_EQ(first, qdf.AccountBalancesAsOfDate(db.get(), day));
        std::unique_ptr<db::Recordset> accounts = db->OpenRecordset(
            QStringLiteral("SELECT AccountNumber FROM Account WHERE AccountType=%1").arg(qdfATInvestment));
        int held = 0;
        for (; !accounts->AtEOF(); accounts->MoveNext()) {
            const qint32 account = accounts->Fields(0).toLong();
            SCOPED_TRACE(account);
            ASSERT_EQ(first.count(account), 1u);
            EXPECT_EQ(first.at(account), qdf.AccountBalanceAsOfDate(db.get(), account, day));
            held += first.at(account).isZero() ? 0 : 1;
        }
        EXPECT_GT(held, 0);
    }
    // A fresh open keeps every trade of the book, one for each row of an investment.
    TearDown();
    SetUp();
    const std::optional<std::vector<BookHoldingRow>> kept = takeRecalculatedHoldingRows(*db);
    ASSERT_TRUE(kept);
    std::unique_ptr<db::Recordset> trades = db->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM TransactionRecord WHERE %1 AND AccountItemNumber IS NOT NULL").arg(counted));
    EXPECT_EQ(static_cast<long>(kept->size()), trades->Fields(0).toLong());
    EXPECT_GT(kept->size(), 0u);
}

// The first balances of a day after the open where rows come after the day, so that the stored
// balances do not answer and the pass reads the trades itself, give up the trades the open kept
// all the same: they are not held until a write. The figures are each account's own sum.
TEST_F(BuilderAgreementTest, firstBalancesOfADayInTheMiddleGiveUpTheOpensTrades)
{
    const QDate day(2020, 6, 15);
    ASSERT_TRUE(fundBalancesRecalculated(*db));
    const std::map<qint32, Currency> first = qdf.AccountBalancesAsOfDate(db.get(), day);
    EXPECT_TRUE(fundBalancesRecalculated(*db)) << "nothing was written";
    EXPECT_FALSE(takeRecalculatedHoldingRows(*db)) << "the open's trades were kept";
    EXPECT_EQ(first, qdf.AccountBalancesAsOfDate(db.get(), day));
    std::unique_ptr<db::Recordset> accounts = db->OpenRecordset(QStringLiteral("SELECT AccountNumber FROM Account"));
    int held = 0;
    for (; !accounts->AtEOF(); accounts->MoveNext()) {
        const qint32 account = accounts->Fields(0).toLong();
        SCOPED_TRACE(account);
        ASSERT_EQ(first.count(account), 1u);
        EXPECT_EQ(first.at(account), qdf.AccountBalanceAsOfDate(db.get(), account, day));
        held += first.at(account).isZero() ? 0 : 1;
    }
    EXPECT_GT(held, 0);
}
