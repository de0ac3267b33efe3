// Investment money flows: what fund accounts paid into investment accounts and received from
// them in a date range, for the investment sections of the cash flow.
#include "clsqdcr.h"
#include "qdcrsqltext.h"

#include "qdfenums.h"

#include <vector>

namespace {

const std::vector<qint32> kExpenseTypes = {qdfTTBuy, qdfTTOtherExpense};
const std::vector<qint32> kIncomeTypes = {qdfTTSell, qdfTTDivident, qdfTTInterest, qdfTTOtherIncome};

// The investment transactions whose own side is an investment account and whose other side is
// the fund account, of the given types, stored (not void, not scheduled) and dated in the range.
Currency SumOfFundAccount(clsQdcr &qdcr, db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                          qint32 lngAccountNumber, const std::vector<qint32> &types)
{
    using qdcrsql::Str;
    // Summed by SQLite: a recordset would hold every row. The unary + keeps SQLite off the
    // record-type index, which nearly every row matches, for the fund account's own index.
    QString sql = QStringLiteral("SELECT COALESCE(SUM(T1.Total), 0) AS Total FROM TransactionRecord AS T1,Account AS T2 "
                                 "WHERE T1.AccountNumber=T2.AccountNumber ") +
                  QStringLiteral("AND T2.AccountType=") + Str(qdfATInvestment) +
                  QStringLiteral(" AND T1.ToOrFundAccountNumber=") + Str(lngAccountNumber) +
                  QStringLiteral(" AND (+T1.TransactionRecordType=") + Str(qdfTRTCommon) +
                  QStringLiteral(" OR +T1.TransactionRecordType=") + Str(qdfTRTSplit) + QStringLiteral(")");
    bool first = true;
    for (qint32 type : types) {
        sql += (first ? QStringLiteral(" AND (T1.TransactionType=") : QStringLiteral(" OR T1.TransactionType=")) +
               Str(type);
        first = false;
    }
    sql += QStringLiteral(") ");
    sql += qdcrsql::DateRangeFilter(qdcr.objQdf(), QStringLiteral("T1.TransactionDate"), dtmFromDate, dtmToDate);

    std::unique_ptr<db::Recordset> recTransaction = dbQdf->OpenRecordset(sql);
    const Currency sum = recTransaction->CurrencyField(QStringLiteral("Total")).toCurrency();
    recTransaction->Close();
    return sum;
}

// Every account that is not an investment account, liability and credit card accounts included.
template <class PerAccount>
Currency SumOverFundAccounts(db::Database *dbQdf, PerAccount perAccount)
{
    std::unique_ptr<db::Recordset> recAccount =
        dbQdf->OpenRecordset(QStringLiteral("SELECT * FROM Account WHERE AccountType<>") + qdcrsql::Str(qdfATInvestment));
    Currency sum;
    for (; !recAccount->AtEOF(); recAccount->MoveNext())
        sum += perAccount(recAccount->Fields(QStringLiteral("AccountNumber")).toLong());
    recAccount->Close();
    return sum;
}

}  // namespace

Currency clsQdcr::InvestmentExpensesOfFundAccount(db::Database *dbQdf, const QDate &dtmFromDate,
                                                  const QDate &dtmToDate, qint32 lngAccountNumber)
{
    return SumOfFundAccount(*this, dbQdf, dtmFromDate, dtmToDate, lngAccountNumber, kExpenseTypes);
}

Currency clsQdcr::InvestmentIncomeOfFundAccount(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                                qint32 lngAccountNumber)
{
    return SumOfFundAccount(*this, dbQdf, dtmFromDate, dtmToDate, lngAccountNumber, kIncomeTypes);
}

Currency clsQdcr::InvestmentExpensesOfDateRange(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    return SumOverFundAccounts(dbQdf, [&](qint32 lngAccountNumber) {
        return InvestmentExpensesOfFundAccount(dbQdf, dtmFromDate, dtmToDate, lngAccountNumber);
    });
}

Currency clsQdcr::InvestmentIncomeOfDateRange(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    return SumOverFundAccounts(dbQdf, [&](qint32 lngAccountNumber) {
        return InvestmentIncomeOfFundAccount(dbQdf, dtmFromDate, dtmToDate, lngAccountNumber);
    });
}
