// Which transactions count as income and which as expenses, for the range totals and for the
// category and sub-category totals alike: plain Increase and Decrease rows of fund accounts, and
// the investment income and costs paid through a cash account.
#pragma once

#include "clsqdf.h"

#include "db/database.h"
#include "db/recordset.h"
#include "variant/currency.h"

#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace QdcrIncomeExpense {

enum class Flow { Income, Expenses };

// Rows of common and split records with an own account, Increase (income) or Decrease
// (expenses), dated in the range; the fund-account and category tests are the caller's.
QString fundQuery(const clsQdf &objQdf, Flow flow, const QDate &dtmFromDate, const QDate &dtmToDate);
// Investment income (other income, dividends, interest) or costs (other expenses) of common and
// split records that name both an account and a cash account, dated in the range.
QString investmentQuery(const clsQdf &objQdf, Flow flow, const QDate &dtmFromDate, const QDate &dtmToDate);

// Whether an account is a fund account (not an investment account), read once per account. An
// account number that no row has raises the database's no-current-record error.
class FundAccounts {
public:
    FundAccounts(const clsQdf &objQdf, db::Database &dbQdf);
    bool isFund(const Variant &accountNumber);

private:
    const clsQdf &m_objQdf;
    std::unique_ptr<db::TableCursor> m_account;
    std::map<qint32, bool> m_known;
};

// The totals of one flow over a range, read in one pass over the range: the whole (what
// TotalIncome and TotalExpenses answer: the parent row of a split does not count, its lines do),
// and, for every category and sub-category that exists and is not reserved, what
// TotalIncomeOfCategory, TotalExpensesOfSubCategory and the like answer, without a query for
// each of them.
//
// The cash flow shows what investment accounts pay into fund accounts, and receive from them,
// in sections of their own: there the investment rows of investment accounts stay out of the
// category sums (InvestmentRows::Apart), so that each such movement counts once.
enum class InvestmentRows { Counted, Apart };

class CategorySums {
public:
    CategorySums() = default;
    CategorySums(const clsQdf &objQdf, db::Database &dbQdf, Flow flow, const QDate &dtmFromDate,
                 const QDate &dtmToDate, InvestmentRows investmentRows = InvestmentRows::Counted);
    Currency total() const { return m_total; }
    Currency ofCategory(qint32 category) const { return find(m_category, category); }
    Currency withoutCategory() const { return m_withoutCategory; }
    Currency ofSubCategory(qint32 subCategory) const { return find(m_subCategory, subCategory); }
    Currency ofCategoryWithoutSubCategory(qint32 category) const { return find(m_categoryOnly, category); }

private:
    friend class RangeFlows;
    // A row's amount under its category and sub-category (either may be absent).
    void count(const std::optional<qint32> &category, const std::optional<qint32> &subCategory, Currency total);
    static Currency find(const std::unordered_map<qint32, Currency> &sums, qint32 key);

    std::unordered_map<qint32, Currency> m_category;
    std::unordered_map<qint32, Currency> m_subCategory;
    std::unordered_map<qint32, Currency> m_categoryOnly;
    Currency m_withoutCategory;
    Currency m_total;
};

// Both flows of a range from one pass over its rows, and, when asked, what investment accounts
// paid into each fund account (sells, dividends, interest, other income) and took from it (buys,
// other expenses): InvestmentIncomeOfFundAccount and InvestmentExpensesOfFundAccount for every
// fund account at once.
class RangeFlows {
public:
    struct Wanted {
        bool income = true;
        bool expenses = true;
        bool fundAccountFlows = false;
    };
    RangeFlows(const clsQdf &objQdf, db::Database &dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
               InvestmentRows investmentRows, Wanted wanted);
    const CategorySums &income() const { return m_income; }
    const CategorySums &expenses() const { return m_expenses; }
    Currency investmentIncomeOf(qint32 fundAccount) const { return CategorySums::find(m_paidIn, fundAccount); }
    Currency investmentExpensesOf(qint32 fundAccount) const { return CategorySums::find(m_takenOut, fundAccount); }

private:
    CategorySums m_income;
    CategorySums m_expenses;
    std::unordered_map<qint32, Currency> m_paidIn;
    std::unordered_map<qint32, Currency> m_takenOut;
};

}  // namespace QdcrIncomeExpense
