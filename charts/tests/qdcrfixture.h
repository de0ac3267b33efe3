// A data file for the tests of the chart and report engine: made the way the program makes one
// (the reserved categories included), with a few accounts, categories with sub-categories and
// payees, and, on request, a small month of books (March 2024) whose figures are worked out below.
//
// Master rows of every test:
//   accounts    checking "Checking" (opening 1,000), savings "Savings" (opening 500),
//               visa "Visa" (credit card, opening 0), brokerage "Brokerage" (investment) settling
//               through brokerageCash "Brokerage Cash" (checking type, opening 0)
//   income      salary "Salary" (subs bonus "Bonus", regular "Regular"), interest "Interest Income"
//   expense     food "Food" (subs dining "Dining Out", groceries "Groceries"),
//               housing "Housing" (sub rent "Rent"), car "Car" (no subs)
//   payees      acme "Acme Corp", market "Corner Market", landlord "Landlord"
//
// addStandardMonth() writes, with the net change of each account:
//   1 Mar  Increase  Checking  3,000.00  Salary/Regular   Acme Corp
//   15 Mar Increase  Checking    500.00  Salary/Bonus     Acme Corp
//   2 Mar  Decrease  Checking  1,200.00  Housing/Rent     Landlord
//   5 Mar  Decrease  Visa        150.00  Food/Groceries   Corner Market
//   20 Mar Decrease  Visa         80.00  Food/Dining Out  Corner Market
//   10 Mar Decrease  Checking     40.00  Food (no sub)    -
//   12 Mar Decrease  Checking     30.00  no category      -
//   25 Mar Transfer  Checking -> Savings 200.00
//   28 Mar Decrease  Checking    100.00  split: 60.00 Food/Groceries, 40.00 Car
//   31 Mar Dividend  Brokerage into Brokerage Cash 25.00 Interest Income
//   29 Feb Decrease  Checking     99.00  Car              (before the month)
//   1 Apr  Increase  Checking     77.00  Salary           (after the month)
// March: income 3,000 + 500 + 25 = 3,525.00; expenses 1,200 + 150 + 80 + 40 + 30 + 60 + 40 = 1,600.00.
// Balances at 31 Mar: Checking 1,000 - 99 + 3,000 + 500 - 1,200 - 40 - 30 - 200 - 100 = 2,831.00;
// Savings 700.00; Visa -230.00; Brokerage Cash 25.00; Brokerage 0 (no holdings).
#pragma once

#include "masterdata_fixture.h"
#include "qdfbookfixture.h"   // day(), shared with the data file engine's tests
#include "qdcrtestsupport.h"

#include "clsqdcr.h"
#include "qdfchartenums.h"

#include <QLocale>

// "ok" when the call returned, else the name of the error it raised.
template <class Call>
std::string qdcrOutcome(Call &&call)
{
    try {
        call();
        return "ok";
    } catch (const CwlError &e) {
        return errorName(e.number());
    }
}

class QdcrTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        checking = addAccount("Checking", qdfATChecking, "1000");
        savings = addAccount("Savings", qdfATSavings, "500");
        visa = addAccount("Visa", qdfATCreditCard);
        brokerageCash = addAccount("Brokerage Cash", qdfATChecking);
        brokerage = addAccount("Brokerage", qdfATInvestment);
        exec("INSERT INTO AssociatedAccountInfo (AccountNumber, AssociatedAccountNumber) VALUES (?, ?)",
             {Variant(brokerage), Variant(brokerageCash)});

        salary = addCategory("Salary", qdfCTIncome);
        bonus = addSubCategory(salary, "Bonus");
        regular = addSubCategory(salary, "Regular");
        interest = addCategory("Interest Income", qdfCTIncome);
        food = addCategory("Food", qdfCTExpense);
        dining = addSubCategory(food, "Dining Out");
        groceries = addSubCategory(food, "Groceries");
        housing = addCategory("Housing", qdfCTExpense);
        rent = addSubCategory(housing, "Rent");
        car = addCategory("Car", qdfCTExpense);

        acme = addPayee("Acme Corp");
        market = addPayee("Corner Market");
        landlord = addPayee("Landlord");
    }

    void TearDown() override
    {
        QLocale::setDefault(savedLocale);
        MasterDataTest::TearDown();
    }

    // ---- Master rows ----

    qint32 addAccount(const char *name, qint32 accountType, const char *opening = "0")
    {
        const qint32 number = count("SELECT COALESCE(MAX(AccountNumber), 0) + 1 FROM Account");
        exec("INSERT INTO Account (AccountNumber, AccountType, AccountName, OpeningBalance, Balance) "
             "VALUES (?, ?, ?, ?, ?)",
             {Variant(number), Variant(accountType), Variant(name), Variant(money(opening)), Variant(money(opening))});
        return number;
    }
    qint32 addCategory(const char *name, qint32 categoryType)
    {
        const qint32 number = count("SELECT MAX(CategoryNumber) + 1 FROM Category");
        exec("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName, Comment) "
             "VALUES (?, 0, ?, ?, '')",
             {Variant(number), Variant(categoryType), Variant(name)});
        return number;
    }
    qint32 addSubCategory(qint32 category, const char *name)
    {
        const qint32 number = count("SELECT COALESCE(MAX(SubCategoryNumber), 0) + 1 FROM SubCategory");
        exec("INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, SubCategoryName, Comment) "
             "VALUES (?, ?, ?, '')",
             {Variant(number), Variant(category), Variant(name)});
        return number;
    }
    qint32 addPayee(const char *name)
    {
        const qint32 number = count("SELECT COALESCE(MAX(PayeeNumber), 0) + 1 FROM Payee");
        exec("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (?, ?)", {Variant(number), Variant(name)});
        return number;
    }
    qint32 reservedCategory(qint32 categoryAttr)
    {
        return count("SELECT CategoryNumber FROM Category WHERE CategoryAttr=?", {Variant(categoryAttr)});
    }

    // ---- Transactions ----

    // A plain row of a fund account: an expense (Decrease) unless another type is given.
    qint32 spend(qint32 account, const QDate &date, const char *total, const Variant &category = Variant::null(),
                 const Variant &subCategory = Variant::null(), const Variant &payee = Variant::null())
    {
        return addTxn({.type = qdfTTDecrease, .account = Variant(account), .date = date, .total = total,
                       .payee = payee, .category = category, .subCategory = subCategory});
    }
    qint32 earn(qint32 account, const QDate &date, const char *total, const Variant &category = Variant::null(),
                const Variant &subCategory = Variant::null(), const Variant &payee = Variant::null())
    {
        return addTxn({.type = qdfTTIncrease, .account = Variant(account), .date = date, .total = total,
                       .payee = payee, .category = category, .subCategory = subCategory});
    }
    // A split transaction: the parent carries the whole total and the Split category, each line
    // its own part, category and sub-category. Returns the parent.
    struct SplitLine {
        const char *total;
        Variant category = Variant::null();
        Variant subCategory = Variant::null();
    };
    qint32 addSplit(qint32 type, qint32 account, const QDate &date, const char *total,
                    const std::vector<SplitLine> &lines, qint32 recordType = qdfTRTCommon)
    {
        const qint32 parent = addTxn({.type = type, .account = Variant(account), .recordType = recordType,
                                      .date = date, .total = total,
                                      .category = Variant(reservedCategory(qdfCAReservedSplit))});
        for (const SplitLine &line : lines) {
            const qint32 number =
                addTxn({.type = type, .account = Variant(account), .recordType = recordType + qdfTRTSplit,
                        .date = date, .total = line.total, .category = line.category,
                        .subCategory = line.subCategory});
            linkSplitLine(parent, number);
        }
        return parent;
    }

    void addStandardMonth()
    {
        earn(checking, day(3, 1), "3000", Variant(salary), Variant(regular), Variant(acme));
        earn(checking, day(3, 15), "500", Variant(salary), Variant(bonus), Variant(acme));
        spend(checking, day(3, 2), "1200", Variant(housing), Variant(rent), Variant(landlord));
        spend(visa, day(3, 5), "150", Variant(food), Variant(groceries), Variant(market));
        spend(visa, day(3, 20), "80", Variant(food), Variant(dining), Variant(market));
        spend(checking, day(3, 10), "40", Variant(food));
        spend(checking, day(3, 12), "30");
        addTxn({.type = qdfTTTransfer, .account = Variant(checking), .toAccount = Variant(savings),
                .date = day(3, 25), .total = "200"});
        addSplit(qdfTTDecrease, checking, day(3, 28), "100",
                 {{"60", Variant(food), Variant(groceries)}, {"40", Variant(car)}});
        addTxn({.type = qdfTTDivident, .account = Variant(brokerage), .toAccount = Variant(brokerageCash),
                .date = day(3, 31), .total = "25", .category = Variant(interest)});
        spend(checking, day(2, 29), "99", Variant(car));
        earn(checking, day(4, 1), "77", Variant(salary));
    }

    // ---- Reading builders' rows ----

    // The rows of a builder as "value|label" texts, headings and blanks marked by their kind.
    static std::vector<std::string> rowsOf(const QdcrValues &values, const QdcrLabels &labels,
                                           const QdcrKinds *kinds = nullptr)
    {
        std::vector<std::string> out;
        for (int i = 1; i <= labels.upperBound(); ++i) {
            QString kind;
            if (kinds && i <= kinds->upperBound())
                kind = (*kinds)(i) == QdcrEntryKind::Heading ? QStringLiteral("H ")
                       : (*kinds)(i) == QdcrEntryKind::Blank ? QStringLiteral("B ")
                                                              : QString();
            out.push_back((kind + QString::number(values(1, i), 'f', 2) + QLatin1Char('|') + labels(i)).toStdString());
        }
        return out;
    }

    static QDate march1() { return day(3, 1); }
    static QDate march31() { return day(3, 31); }

    clsQdcr cr;
    QLocale savedLocale;

    qint32 checking = 0, savings = 0, visa = 0, brokerageCash = 0, brokerage = 0;
    qint32 salary = 0, bonus = 0, regular = 0, interest = 0, food = 0, dining = 0, groceries = 0, housing = 0,
           rent = 0, car = 0;
    qint32 acme = 0, market = 0, landlord = 0;
};
