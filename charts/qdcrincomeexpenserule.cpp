// The queries and the account test of the income and expense rule.
#include "qdcrincomeexpenserule.h"
#include "qdcrsqltext.h"

#include "qdfenums.h"

#include "variant/cwlerror.h"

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

QString summed(const QString &query)
{
    return QStringLiteral("SELECT AccountNumber, CategoryNumber, SubCategoryNumber, SUM(Total) AS Total FROM (") + query
        + QStringLiteral(") GROUP BY AccountNumber, CategoryNumber, SubCategoryNumber");
}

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

CategorySums::CategorySums(const clsQdf &objQdf, db::Database &dbQdf, Flow flow, const QDate &dtmFromDate,
                           const QDate &dtmToDate, InvestmentRows investmentRows)
{
    FundAccounts accounts(objQdf, dbQdf);
    {
        std::unique_ptr<db::TableCursor> category = dbQdf.OpenTable(QStringLiteral("Category"));
        category->SetIndex(QStringLiteral("PrimaryIndex"));
        std::map<qint32, bool> isSplitCategory;
        std::unique_ptr<db::Recordset> rows = dbQdf.OpenRecordset(summed(fundQuery(objQdf, flow, dtmFromDate, dtmToDate)));
        for (; !rows->AtEOF(); rows->MoveNext()) {
            // An investment account's own Increase or Decrease is no income or expense.
            if (!accounts.isFund(rows->Fields(QStringLiteral("AccountNumber"))))
                continue;
            count(*rows);
            // The parent row of a split carries the Split category; its lines count instead.
            const Variant categoryNumber = rows->Fields(QStringLiteral("CategoryNumber"));
            if (!categoryNumber.isNull()) {
                const qint32 number = categoryNumber.toLong();
                auto known = isSplitCategory.find(number);
                if (known == isSplitCategory.end()) {
                    category->Seek({Variant::fromLong(number)});
                    const bool split = category->Fields(QStringLiteral("CategoryAttr")).toLong() == qdfCAReservedSplit;
                    known = isSplitCategory.emplace(number, split).first;
                }
                if (known->second)
                    continue;
            }
            m_total += rows->CurrencyField(QStringLiteral("Total")).toCurrency();
        }
    }
    // Investment income and costs through a cash account count without further test.
    std::unique_ptr<db::Recordset> investment =
        dbQdf.OpenRecordset(summed(investmentQuery(objQdf, flow, dtmFromDate, dtmToDate)));
    for (; !investment->AtEOF(); investment->MoveNext()) {
        if (investmentRows == InvestmentRows::Apart && !accounts.isFund(investment->Fields(QStringLiteral("AccountNumber"))))
            continue;
        count(*investment);
        m_total += investment->CurrencyField(QStringLiteral("Total")).toCurrency();
    }
}

void CategorySums::count(const db::Recordset &row)
{
    const Currency total = row.CurrencyField(QStringLiteral("Total")).toCurrency();
    const Variant category = row.Fields(QStringLiteral("CategoryNumber"));
    const Variant subCategory = row.Fields(QStringLiteral("SubCategoryNumber"));
    if (!subCategory.isNull())
        m_subCategory[subCategory.toLong()] += total;
    if (category.isNull()) {
        m_withoutCategory += total;
        return;
    }
    m_category[category.toLong()] += total;
    if (subCategory.isNull())
        m_categoryOnly[category.toLong()] += total;
}

Currency CategorySums::find(const std::map<qint32, Currency> &sums, qint32 key)
{
    const auto found = sums.find(key);
    return found == sums.end() ? Currency() : found->second;
}

}  // namespace QdcrIncomeExpense
