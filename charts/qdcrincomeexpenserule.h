// Which transactions count as income and which as expenses, for the range totals and for the
// category and sub-category totals alike: plain Increase and Decrease rows of fund accounts, and
// the investment income and costs paid through a cash account.
#pragma once

#include "clsqdf.h"

#include "db/database.h"
#include "db/recordset.h"

#include <QDate>
#include <QString>
#include <map>
#include <memory>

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

}  // namespace QdcrIncomeExpense
