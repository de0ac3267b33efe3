// The queries and the account test of the income and expense rule.
#include "qdcrincomeexpenserule.h"
#include "qdcrsqltext.h"

#include "qdfenums.h"

#include "db/forwardreader.h"
#include "variant/cwlerror.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace QdcrIncomeExpense {

namespace {

QString countedRows()
{
    // The unary + keeps SQLite off the record-type index, which nearly every row matches. Every
    // account number names an account (a reference the file enforces), so asking for the
    // accounts' numbers instead of any number lets SQLite read each account's rows of the
    // period from its date-ordered index instead of every row of the file.
    return QStringLiteral(" AND (+TransactionRecordType=%1 OR +TransactionRecordType=%2)"
                          " AND AccountNumber IN (SELECT AccountNumber FROM Account)")
        .arg(qdfTRTCommon)
        .arg(qdfTRTSplit);
}

const QString kColumns = QStringLiteral("SELECT AccountNumber, CategoryNumber, SubCategoryNumber, TransactionDate, Total "
                                        "FROM TransactionRecord WHERE ");

}  // namespace

QString fundQuery(const clsQdf &objQdf, Flow flow, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    const int type = flow == Flow::Income ? qdfTTIncrease : qdfTTDecrease;
    return kColumns + QStringLiteral("TransactionType=%1").arg(type) +
           qdcrsql::DateRangeFilter(objQdf, QStringLiteral("TransactionDate"), dtmFromDate, dtmToDate) + countedRows();
}

QString investmentQuery(const clsQdf &objQdf, Flow flow, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    const QString types =
        flow == Flow::Income
            ? QStringLiteral("TransactionType IN (%1, %2, %3)")
                  .arg(qdfTTOtherIncome)
                  .arg(qdfTTDivident)
                  .arg(qdfTTInterest)
            : QStringLiteral("TransactionType=%1").arg(qdfTTOtherExpense);
    return kColumns + types +
           qdcrsql::DateRangeFilter(objQdf, QStringLiteral("TransactionDate"), dtmFromDate, dtmToDate) + countedRows() +
           QStringLiteral(" AND (ToOrFundAccountNumber IS NOT NULL)");
}

FundAccounts::FundAccounts(const clsQdf &objQdf, db::Database &dbQdf)
    : m_objQdf(objQdf), m_account(dbQdf.OpenTable(QStringLiteral("Account")))
{
    m_account->SetIndex(QStringLiteral("PrimaryIndex"));
}

bool FundAccounts::isFund(const Variant &accountNumber)
{
    const qint32 number = accountNumber.toLong();
    const auto known = m_known.find(number);
    if (known != m_known.end())
        return known->second;
    m_account->Seek({Variant::fromLong(number)});
    // Reading the missing row raises the database's no-current-record error.
    const qint32 accountType = m_account->Fields(QStringLiteral("AccountType")).toLong();
    const qint32 basic =
        m_objQdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, accountType, QString()).toLong();
    const bool fund = (basic & qdfBATFund) != 0;
    m_known.emplace(number, fund);
    return fund;
}

namespace {

// Whether the range holds at least half of the file's span of dates. Such a range is read
// through the table itself; a shorter one through each account's date index, which costs a row
// lookup per row but leaves the other days unread. Either way the same rows are read.
bool coversMostOfTheFile(db::Database &dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    db::ForwardReader span(dbQdf,
                           QStringLiteral("SELECT MIN((SELECT MIN(TransactionDate) FROM TransactionRecord AS T "
                                          "WHERE T.AccountNumber=A.AccountNumber)), "
                                          "MAX((SELECT MAX(TransactionDate) FROM TransactionRecord AS T "
                                          "WHERE T.AccountNumber=A.AccountNumber)) FROM Account AS A"));
    if (!span.Next() || span.IsNull(0) || span.IsNull(1))
        return false;
    const QDate first = QDate::fromString(span.Text(0).left(10), Qt::ISODate);
    const QDate last = QDate::fromString(span.Text(1).left(10), Qt::ISODate);
    if (!first.isValid() || !last.isValid())
        return false;
    const QDate from = std::max(first, dtmFromDate);
    const QDate to = std::min(last, dtmToDate);
    if (to < from)
        return false;
    return 2 * (from.daysTo(to) + 1) >= first.daysTo(last) + 1;
}

constexpr qint64 kNone = -65536;

std::optional<qint32> optionalNumber(const db::ForwardReader &row, int column)
{
    const qint64 number = row.Integer(column);
    if (number == kNone)
        return std::nullopt;
    return static_cast<qint32>(number);
}

[[noreturn]] void raiseNoCurrentRecord()
{
    throw CwlError(db::Err::NoCurrentRecord, QStringLiteral("No current record."));
}

// The accounts' types and the split categories, each read once. A number that no row has
// raises the database's no-current-record error, as reading it from a cursor would.
class Lookups {
public:
    Lookups(const clsQdf &objQdf, db::Database &dbQdf) : m_objQdf(objQdf)
    {
        db::ForwardReader accounts(dbQdf, QStringLiteral("SELECT AccountNumber, AccountType FROM Account"));
        while (accounts.Next())
            m_accountType.emplace(static_cast<qint32>(accounts.Integer(0)), static_cast<qint32>(accounts.Integer(1)));
        db::ForwardReader categories(dbQdf, QStringLiteral("SELECT CategoryNumber, CategoryAttr FROM Category"));
        while (categories.Next())
            m_splitCategory.emplace(static_cast<qint32>(categories.Integer(0)),
                                    categories.Integer(1) == qdfCAReservedSplit);
    }

    bool hasAccount(qint32 account) const { return m_accountType.contains(account); }

    qint32 accountType(qint32 account) const
    {
        const auto found = m_accountType.find(account);
        if (found == m_accountType.end())
            raiseNoCurrentRecord();
        return found->second;
    }

    bool isFund(qint32 account)
    {
        auto known = m_fundAccount.find(account);
        if (known == m_fundAccount.end()) {
            const qint32 basic =
                m_objQdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, accountType(account), QString()).toLong();
            known = m_fundAccount.emplace(account, (basic & qdfBATFund) != 0).first;
        }
        return known->second;
    }

    bool isSplitCategory(qint32 category) const
    {
        const auto found = m_splitCategory.find(category);
        if (found == m_splitCategory.end())
            raiseNoCurrentRecord();
        return found->second;
    }

private:
    const clsQdf &m_objQdf;
    std::unordered_map<qint32, qint32> m_accountType;
    std::unordered_map<qint32, bool> m_fundAccount;
    std::unordered_map<qint32, bool> m_splitCategory;
};

bool isInvestmentIncome(qint32 type)
{
    return type == qdfTTOtherIncome || type == qdfTTDivident || type == qdfTTInterest;
}

}  // namespace

RangeFlows::RangeFlows(const clsQdf &objQdf, db::Database &dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                       InvestmentRows investmentRows, Wanted wanted)
{
    // The transaction types any of the wanted figures reads; every other row stays unread.
    std::vector<qint32> types;
    if (wanted.income)
        types.insert(types.end(), {qdfTTIncrease, qdfTTOtherIncome, qdfTTDivident, qdfTTInterest});
    if (wanted.expenses)
        types.insert(types.end(), {qdfTTDecrease, qdfTTOtherExpense});
    if (wanted.fundAccountFlows)
        types.insert(types.end(), {qdfTTBuy, qdfTTSell, qdfTTDivident, qdfTTInterest, qdfTTOtherIncome,
                                   qdfTTOtherExpense});
    std::sort(types.begin(), types.end());
    types.erase(std::unique(types.begin(), types.end()), types.end());
    if (types.empty())
        return;
    QStringList typeList;
    for (qint32 type : types)
        typeList << QString::number(type);

    Lookups lookups(objQdf, dbQdf);
    // The unary + on the type and record type keeps SQLite off indexes that nearly every row
    // matches. Only rows of an account count. Asking for the accounts' numbers lets SQLite read
    // each account's rows of a short range through its date index; a long range is read
    // through the table, and a row whose account is not there is passed over here.
    const bool scan = coversMostOfTheFile(dbQdf, dtmFromDate, dtmToDate);
    // A category or sub-category number is a Short: kNone, outside that range, stands for none,
    // so that each cell is read with one call.
    const QString sql =
        QStringLiteral("SELECT AccountNumber, ToOrFundAccountNumber, TransactionType, IFNULL(CategoryNumber, %2), "
                       "IFNULL(SubCategoryNumber, %2), Total FROM TransactionRecord WHERE +TransactionType IN (%1)")
            .arg(typeList.join(QLatin1Char(',')))
            .arg(kNone)
        + qdcrsql::DateRangeFilter(objQdf, QStringLiteral("TransactionDate"), dtmFromDate, dtmToDate)
        + QStringLiteral(" AND (+TransactionRecordType=%1 OR +TransactionRecordType=%2)")
              .arg(qdfTRTCommon)
              .arg(qdfTRTSplit)
        + (scan ? QStringLiteral(" AND +AccountNumber IS NOT NULL")
                : QStringLiteral(" AND AccountNumber IN (SELECT AccountNumber FROM Account)"));

    db::ForwardReader row(dbQdf, sql);
    while (row.Next()) {
        const qint32 account = static_cast<qint32>(row.Integer(0));
        if (scan && !lookups.hasAccount(account))
            continue;
        const qint32 type = static_cast<qint32>(row.Integer(2));
        const Currency total = row.CurrencyValue(5);
        if (type == qdfTTIncrease || type == qdfTTDecrease) {
            const bool income = type == qdfTTIncrease;
            if (income ? !wanted.income : !wanted.expenses)
                continue;
            // An investment account's own Increase or Decrease is no income or expense.
            if (!lookups.isFund(account))
                continue;
            CategorySums &sums = income ? m_income : m_expenses;
            const std::optional<qint32> category = optionalNumber(row, 3);
            sums.count(category, optionalNumber(row, 4), total);
            // The parent row of a split carries the Split category; its lines count instead.
            if (category && lookups.isSplitCategory(*category))
                continue;
            sums.m_total += total;
            continue;
        }
        if (row.IsNull(1))
            continue;
        // Investment income and costs through a cash account.
        const bool income = isInvestmentIncome(type);
        if ((income && wanted.income) || (type == qdfTTOtherExpense && wanted.expenses)) {
            if (investmentRows == InvestmentRows::Counted || lookups.isFund(account)) {
                CategorySums &sums = income ? m_income : m_expenses;
                sums.count(optionalNumber(row, 3), optionalNumber(row, 4), total);
                sums.m_total += total;
            }
        }
        // What an investment account paid into the fund account on the other side, or took from it.
        if (wanted.fundAccountFlows && lookups.accountType(account) == qdfATInvestment) {
            const qint32 fundAccount = static_cast<qint32>(row.Integer(1));
            if (income || type == qdfTTSell)
                m_paidIn[fundAccount] += total;
            else if (type == qdfTTBuy || type == qdfTTOtherExpense)
                m_takenOut[fundAccount] += total;
        }
    }
}

CategorySums::CategorySums(const clsQdf &objQdf, db::Database &dbQdf, Flow flow, const QDate &dtmFromDate,
                           const QDate &dtmToDate, InvestmentRows investmentRows)
{
    RangeFlows::Wanted wanted;
    wanted.income = flow == Flow::Income;
    wanted.expenses = flow == Flow::Expenses;
    const RangeFlows flows(objQdf, dbQdf, dtmFromDate, dtmToDate, investmentRows, wanted);
    *this = flow == Flow::Income ? flows.income() : flows.expenses();
}

void CategorySums::count(const std::optional<qint32> &category, const std::optional<qint32> &subCategory,
                         Currency total)
{
    if (subCategory)
        m_subCategory[*subCategory] += total;
    if (!category) {
        m_withoutCategory += total;
        return;
    }
    m_category[*category] += total;
    if (!subCategory)
        m_categoryOnly[*category] += total;
}

Currency CategorySums::find(const std::unordered_map<qint32, Currency> &sums, qint32 key)
{
    const auto found = sums.find(key);
    return found == sums.end() ? Currency() : found->second;
}

}  // namespace QdcrIncomeExpense
