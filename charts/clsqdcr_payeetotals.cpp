// Who the money goes to: the net amount paid to each payee over a date range.
#include "clsqdcr.h"
#include "qdcrentrylist.h"
#include "qdcrtxnquery.h"
#include "qdcrtxnsign.h"

#include "db/recordset.h"

namespace {

// The net amount received over the plain transactions of the range that meet strCondition
// (SQL text after the date conditions, with its leading " AND").
Currency netReceived(clsQdf &objQdf, db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                     const QString &strCondition)
{
    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    recAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    // Void rows, split lines and scheduled rows are left out: a split transaction counts once,
    // with the Total and the payee of its parent row.
    const QString strSql = QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType=")
        + QdcrNumText(qdfTRTCommon)
        + QdcrInRange(objQdf, QStringLiteral("TransactionDate"), dtmFromDate, dtmToDate) + strCondition
        + QStringLiteral(" ORDER BY TransactionDate");
    std::unique_ptr<db::Recordset> rsTransaction = dbQdf->OpenRecordset(strSql);
    Currency curResult;
    for (; !rsTransaction->AtEOF(); rsTransaction->MoveNext())
        curResult += QdcrSignedTotal(objQdf, *recAccount, *rsTransaction, QdcrSignRule::Payee);
    return curResult;
}

}  // namespace

Currency clsQdcr::PayeeTotalOfDateRange(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                        qint32 lngPayeeNumber, bool blnCalcAllUnassigned)
{
    const QString strCondition = blnCalcAllUnassigned
        ? QStringLiteral(" AND PayeeNumber IS NULL")
        : QStringLiteral(" AND PayeeNumber=") + QdcrNumText(lngPayeeNumber);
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
    QdcrEntryList entries;
    Currency curSum;

    {
        std::unique_ptr<db::Recordset> rsPayee =
            dbQdf->OpenRecordset(QStringLiteral("SELECT * FROM Payee ORDER BY PayeeName"));
        for (; !rsPayee->AtEOF(); rsPayee->MoveNext()) {
            const Currency curReceived = PayeeTotalOfDateRange(
                dbQdf, dtmFromDate, dtmToDate, rsPayee->Fields(QStringLiteral("PayeeNumber")).toLong(), false);
            if (curReceived.isZero())
                continue;
            curSum += curReceived;
            // The entry shows what was paid to the payee: the opposite of what came from it.
            entries.figure(-curReceived, rsPayee->Fields(QStringLiteral("PayeeName")).toString());
        }
    }

    const Currency curUnassigned = PayeeTotalOfDateRange(dbQdf, dtmFromDate, dtmToDate, 0, true);
    if (!curUnassigned.isZero()) {
        curSum += curUnassigned;
        if (lngChartOrReportType == qdfCORTReport)
            entries.spacer();
        entries.figure(-curUnassigned, QStringLiteral("Unassigned Payee"));
    }

    entries.storeIn(dblValues, strLabels, kinds);
    return -curSum;
}
