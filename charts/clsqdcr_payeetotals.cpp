// Who the money goes to: the net amount paid to each payee over a date range.
#include "clsqdcr.h"
#include "qdcrrows.h"
#include "qdcrsqltext.h"
#include "qdcrtxnsign.h"
#include "qdfenums.h"

#include "db/forwardreader.h"
#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

// The plain transactions of the range: void rows, split lines and scheduled rows are left out,
// so a split transaction counts once, with the Total and the payee of its parent row. Rows that
// agree in everything the sign rule reads come summed, one group each: a recordset holds every
// row it selects, and a ten-year book has tens of thousands of them. A group's rows all fail or
// all pass the rule's account tests, so taking the groups by their first date fails on the same
// row as taking the rows by date would.
QString rangeRows(clsQdf &objQdf, const QDate &dtmFromDate, const QDate &dtmToDate, const QString &strCondition)
{
    // The unary + keeps SQLite off the record-type index, which nearly every row matches.
    return QStringLiteral("SELECT MIN(TransactionDate) AS FirstDate, TransactionType, AccountNumber, "
                          "ToOrFundAccountNumber, PayeeNumber, SUM(Total) AS Total "
                          "FROM TransactionRecord WHERE +TransactionRecordType=")
        + qdcrsql::Str(qdfTRTCommon)
        + qdcrsql::DateRangeFilter(objQdf, QStringLiteral("TransactionDate"), dtmFromDate, dtmToDate) + strCondition
        + QStringLiteral(" GROUP BY PayeeNumber, AccountNumber, ToOrFundAccountNumber, TransactionType"
                         " ORDER BY FirstDate");
}

// A share split belongs to the investment, not to an account, and moves no money: it is stored
// without an account and is nobody's payment, so it must not fail the report.
bool isShareSplitWithoutAccount(const db::Recordset &row)
{
    return row.Fields(QStringLiteral("AccountNumber")).isNull()
        && row.Fields(QStringLiteral("TransactionType")).toLong() == qdfTTSplitShares;
}

// The net amount received over the plain transactions of the range that meet strCondition
// (SQL text after the date conditions, with its leading " AND").
Currency netReceived(clsQdf &objQdf, db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                     const QString &strCondition)
{
    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    recAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    QdcrAccountTypes accountTypes(*recAccount);
    std::unique_ptr<db::Recordset> rsTransaction =
        dbQdf->OpenRecordset(rangeRows(objQdf, dtmFromDate, dtmToDate, strCondition));
    Currency curResult;
    for (; !rsTransaction->AtEOF(); rsTransaction->MoveNext()) {
        if (!isShareSplitWithoutAccount(*rsTransaction))
            curResult += QdcrSignedTotal(objQdf, accountTypes, *rsTransaction, QdcrSignRule::Payee);
    }
    return curResult;
}

// What PayeeTotalOfDateRange answers for every payee of the file and for the rows without
// payee, from one pass over the range instead of a query per payee. Rows that name a payee the
// file does not have count for nobody and are not read further, as no per-payee query would
// find them (told apart here rather than in SQL, where the test costs more than the pass).
struct PayeeSums {
    std::unordered_map<qint32, Currency> byPayee;
    Currency unassigned;
};

std::unordered_set<qint32> payeeNumbers(db::Database *dbQdf)
{
    std::unordered_set<qint32> payees;
    db::ForwardReader rsPayee(*dbQdf, QStringLiteral("SELECT PayeeNumber FROM Payee"));
    while (rsPayee.Next())
        payees.insert(static_cast<qint32>(rsPayee.Integer(0)));
    return payees;
}

// The rows read one by one as they are stored, each row's sign taken once per account, cash
// account and transaction type.
PayeeSums netReceivedByPayeeInOnePass(clsQdf &objQdf, db::Database *dbQdf, const QDate &dtmFromDate,
                                      const QDate &dtmToDate)
{
    const std::unordered_set<qint32> payees = payeeNumbers(dbQdf);
    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    recAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    QdcrAccountTypes accountTypes(*recAccount);
    // Key: account, cash account (-1 for none) and transaction type; value: whether the row's
    // Total counts negative.
    std::map<std::tuple<qint64, qint64, qint64>, bool> negated;
    // The unary + keeps SQLite off the record-type index, which nearly every row matches.
    db::ForwardReader row(*dbQdf,
                          QStringLiteral("SELECT PayeeNumber, AccountNumber, ToOrFundAccountNumber, TransactionType, "
                                         "Total FROM TransactionRecord WHERE +TransactionRecordType=")
                              + qdcrsql::Str(qdfTRTCommon)
                              + qdcrsql::DateRangeFilter(objQdf, QStringLiteral("TransactionDate"), dtmFromDate,
                                                         dtmToDate));
    PayeeSums sums;
    while (row.Next()) {
        const bool hasPayee = !row.IsNull(0);
        const qint32 payee = hasPayee ? static_cast<qint32>(row.Integer(0)) : 0;
        if (hasPayee && !payees.contains(payee))
            continue;
        const qint64 transactionType = row.Integer(3);
        if (row.IsNull(1)) {
            // A share split is stored without an account; any other row without one fails.
            if (transactionType == qdfTTSplitShares)
                continue;
            throw CwlError(qdfENCancel, QStringLiteral("A transaction has no account."));
        }
        const qint64 account = row.Integer(1);
        const qint64 cashAccount = row.IsNull(2) ? -1 : row.Integer(2);
        const auto key = std::make_tuple(account, cashAccount, transactionType);
        auto sign = negated.find(key);
        if (sign == negated.end()) {
            const Currency one = QdcrSignedTotal(
                objQdf, accountTypes, Currency::fromLong(1), Variant::fromLong(static_cast<qint32>(account)),
                static_cast<qint32>(transactionType),
                cashAccount < 0 ? Variant::null() : Variant::fromLong(static_cast<qint32>(cashAccount)),
                QdcrSignRule::Payee);
            sign = negated.emplace(key, one < Currency()).first;
        }
        const Currency total = row.CurrencyValue(4);
        const Currency amount = sign->second ? -total : total;
        if (hasPayee)
            sums.byPayee[payee] += amount;
        else
            sums.unassigned += amount;
    }
    return sums;
}

// The same from the rows grouped and taken by their first date: a row that cannot be read as a
// payment fails here on the earliest such row, as it always has.
PayeeSums netReceivedByPayeeInDateOrder(clsQdf &objQdf, db::Database *dbQdf, const QDate &dtmFromDate,
                                        const QDate &dtmToDate)
{
    const std::unordered_set<qint32> payees = payeeNumbers(dbQdf);
    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    recAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    QdcrAccountTypes accountTypes(*recAccount);
    std::unique_ptr<db::Recordset> rsTransaction =
        dbQdf->OpenRecordset(rangeRows(objQdf, dtmFromDate, dtmToDate, QString()));
    PayeeSums sums;
    for (; !rsTransaction->AtEOF(); rsTransaction->MoveNext()) {
        const Variant payee = rsTransaction->Fields(QStringLiteral("PayeeNumber"));
        if (!payee.isNull() && !payees.contains(payee.toLong()))
            continue;
        if (isShareSplitWithoutAccount(*rsTransaction))
            continue;
        const Currency amount = QdcrSignedTotal(objQdf, accountTypes, *rsTransaction, QdcrSignRule::Payee);
        if (payee.isNull())
            sums.unassigned += amount;
        else
            sums.byPayee[payee.toLong()] += amount;
    }
    return sums;
}

PayeeSums netReceivedByPayee(clsQdf &objQdf, db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    try {
        return netReceivedByPayeeInOnePass(objQdf, dbQdf, dtmFromDate, dtmToDate);
    } catch (const CwlError &) {
        // Which row's fault is reported must not depend on the order rows are stored in.
        return netReceivedByPayeeInDateOrder(objQdf, dbQdf, dtmFromDate, dtmToDate);
    }
}

}  // namespace

Currency clsQdcr::PayeeTotalOfDateRange(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                        qint32 lngPayeeNumber, bool blnCalcAllUnassigned)
{
    const QString strCondition = blnCalcAllUnassigned
        ? QStringLiteral(" AND PayeeNumber IS NULL")
        : QStringLiteral(" AND PayeeNumber=") + qdcrsql::Str(lngPayeeNumber);
    return netReceived(objQdf(), dbQdf, dtmFromDate, dtmToDate, strCondition);
}

Currency clsQdcr::NetTotalOfDateRange(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    return netReceived(objQdf(), dbQdf, dtmFromDate, dtmToDate, QString());
}

Currency clsQdcr::GetPayeeTotalsData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                     QdcrValues &dblValues, QdcrLabels &strLabels, qint32 lngChartOrReportType,
                                     QdcrKinds *kinds)
{
    QdcrRows entries;
    Currency curSum;
    const PayeeSums sums = netReceivedByPayee(objQdf(), dbQdf, dtmFromDate, dtmToDate);

    {
        std::unique_ptr<db::Recordset> rsPayee =
            dbQdf->OpenRecordset(QStringLiteral("SELECT * FROM Payee ORDER BY PayeeName"));
        for (; !rsPayee->AtEOF(); rsPayee->MoveNext()) {
            const auto found = sums.byPayee.find(rsPayee->Fields(QStringLiteral("PayeeNumber")).toLong());
            const Currency curReceived = found == sums.byPayee.end() ? Currency() : found->second;
            if (curReceived.isZero())
                continue;
            curSum += curReceived;
            // The entry shows what was paid to the payee: the opposite of what came from it.
            entries.figure(-curReceived, rsPayee->Fields(QStringLiteral("PayeeName")).toString());
        }
    }

    const Currency curUnassigned = sums.unassigned;
    if (!curUnassigned.isZero()) {
        curSum += curUnassigned;
        if (lngChartOrReportType == qdfCORTReport)
            entries.spacer();
        entries.figure(-curUnassigned, QStringLiteral("Unassigned Payee"));
    }

    entries.deliver(dblValues, strLabels, kinds);
    return -curSum;
}
