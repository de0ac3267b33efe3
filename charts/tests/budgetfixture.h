// A data file with a budget, for the tests of the budget figures: the categories of QdcrTest and,
// in the system budget (number 0), monthly amounts written through the data file engine's budget
// record operations. A second, user budget holds amounts that must never count.
//
// System budget, by month (blank: no amount, so 0):
//                            Jan     Feb     Mar     Apr-Oct  Nov     Dec      year
//   Car (no subs)            100     100     100     100      200     300      1,500      = 100*10 + 200 + 300
//   Food own                 10.25   10.25   10.25   -        -       -        30.75      = 10.25*3
//     Dining Out             -       -       50      -        -       75.5     125.5      = 50 + 75.5
//     Groceries              300     300     300     300      300     300      3,600      = 300*12
//   Food whole               310.25  310.25  360.25  300      300     375.5    3,756.25   = 30.75 + 125.5 + 3,600
//   Housing own              (no row)
//     Rent                   1200    1200    1200    1200     1200    1200     14,400     = 1,200*12
//   Xfer to Deleted Account  (no row)
//   Expense total            1610.25 1610.25 1660.25 1600     1700    1875.5   19,656.25  = 1,500 + 3,756.25 + 14,400
//
//   Interest Income (no subs) 12.34  12.34   12.34   12.34    12.34   12.34    148.08     = 12.34*12
//   Salary own               -       -       -       -        -       1000.5   1,000.5
//     Bonus                  -       -       500     -        -       2500     3,000
//     Regular                3000    3000    3000    3000     3000    3000     36,000
//   Salary whole             3000    3000    3500    3000     3000    6500.5   40,000.5   = 1,000.5 + 3,000 + 36,000
//   Xfer from Deleted Account (no row)
//   Income total             3012.34 3012.34 3512.34 3012.34  3012.34 6512.84  40,148.58  = 148.08 + 40,000.5
//
// User budget 1 ("Other"): 999 in every month for Car, Food, Groceries and Salary.
#pragma once

#include "qdcrfixture.h"

#include <QStringList>

#include <initializer_list>

// The rows of parallel text columns as "cell|cell|...".
inline std::vector<std::string> budgetTableRows(std::initializer_list<const QdcrLabels *> columns)
{
    std::vector<std::string> rows;
    const QdcrLabels &first = **columns.begin();
    for (int i = 1; i <= first.upperBound(); ++i) {
        QStringList cells;
        for (const QdcrLabels *column : columns)
            cells << (*column)(i);
        rows.push_back(cells.join(QLatin1Char('|')).toStdString());
    }
    return rows;
}

class BudgetBookTest : public QdcrTest {
protected:
    static constexpr int kSystemBudget = 0;
    static constexpr int kUserBudget = 1;

    void SetUp() override
    {
        QdcrTest::SetUp();
        exec("INSERT INTO Budget (BudgetNumber, BudgetAttr, BudgetName, Comment) VALUES (1, 0, 'Other', '')");
        setCategoryBudget(car, {"100", "100", "100", "100", "100", "100", "100", "100", "100", "100", "200", "300"});
        setCategoryBudget(food, {"10.25", "10.25", "10.25"});
        setSubCategoryBudget(dining, {nullptr, nullptr, "50", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, "75.5"});
        setSubCategoryBudget(groceries, everyMonth("300"));
        setSubCategoryBudget(rent, everyMonth("1200"));
        setCategoryBudget(interest, everyMonth("12.34"));
        setCategoryBudget(salary, {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, "1000.5"});
        setSubCategoryBudget(bonus, {nullptr, nullptr, "500", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, "2500"});
        setSubCategoryBudget(regular, everyMonth("3000"));

        for (qint32 category : {car, food, salary})
            setCategoryBudget(category, everyMonth("999"), kUserBudget);
        setSubCategoryBudget(groceries, everyMonth("999"), kUserBudget);
    }

    // ---- Writing amounts ----

    using Months = std::vector<const char *>;   // Jan first; nullptr or a short list: no amount

    static Months everyMonth(const char *amount) { return Months(12, amount); }

    void setCategoryBudget(qint32 category, const Months &months, int budget = kSystemBudget)
    {
        std::unique_ptr<db::TableCursor> rec = db->OpenTable(QStringLiteral("CategoryBudgetInfo"));
        const std::vector<Variant> m = amounts(months);
        ASSERT_TRUE(qdf.ModifyCategoryBudgetInfoTableRecord(qdfMTRTEdit, db.get(), rec.get(), Variant(budget),
                                                            Variant(category), m[0], m[1], m[2], m[3], m[4], m[5],
                                                            m[6], m[7], m[8], m[9], m[10], m[11]));
    }
    void setSubCategoryBudget(qint32 subCategory, const Months &months, int budget = kSystemBudget)
    {
        std::unique_ptr<db::TableCursor> rec = db->OpenTable(QStringLiteral("SubCategoryBudgetInfo"));
        const std::vector<Variant> m = amounts(months);
        ASSERT_TRUE(qdf.ModifySubCategoryBudgetInfoTableRecord(qdfMTRTEdit, db.get(), rec.get(), Variant(budget),
                                                               Variant(subCategory), m[0], m[1], m[2], m[3], m[4],
                                                               m[5], m[6], m[7], m[8], m[9], m[10], m[11]));
    }

    // ---- Reading figures ----

    // Twelve amounts as "Jan Feb ... Dec", each in its shortest form.
    static std::string monthsText(const QdcrArray1<Currency> &amounts)
    {
        QStringList texts;
        for (int m = 1; m <= 12; ++m)
            texts << amounts(m).toString();
        return texts.join(QLatin1Char(' ')).toStdString();
    }

private:
    static std::vector<Variant> amounts(const Months &months)
    {
        std::vector<Variant> values(12, Variant::missing());
        for (std::size_t i = 0; i < months.size() && i < values.size(); ++i)
            if (months[i])
                values[i] = Variant(money(months[i]));
        return values;
    }
};

// The fourteen columns of the monthly budget report, filled by one call.
struct BudgetTable {
    QdcrLabels strCategory, strJan, strFeb, strMar, strApr, strMay, strJun, strJul, strAug, strSep, strOct, strNov,
        strDec, strAnnual;

    void fill(clsQdcr &cr, db::Database *dbQdf)
    {
        cr.GetBudgetData(dbQdf, strCategory, strJan, strFeb, strMar, strApr, strMay, strJun, strJul, strAug, strSep,
                         strOct, strNov, strDec, strAnnual);
    }
    std::vector<std::string> rows() const
    {
        return budgetTableRows({&strCategory, &strJan, &strFeb, &strMar, &strApr, &strMay, &strJun, &strJul,
                                          &strAug, &strSep, &strOct, &strNov, &strDec, &strAnnual});
    }
};

// The four columns of the budget-against-actual report, filled by one call.
struct VsActualTable {
    QdcrLabels strCategory, strActual, strBudget, strDifference;

    void fill(clsQdcr &cr, db::Database *dbQdf, const QDate &from, const QDate &to)
    {
        cr.GetBudgetVsActualData(dbQdf, from, to, strCategory, strActual, strBudget, strDifference);
    }
    std::vector<std::string> rows() const
    {
        return budgetTableRows({&strCategory, &strActual, &strBudget, &strDifference});
    }
};
