// Activity reports: the signed sums of one payee's, category's, sub-category's or
// classification entry's transactions, month by month.
#include "clsqdcr.h"
#include "qdcrentrylist.h"
#include "qdcrtxnquery.h"
#include "qdcrtxnsign.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"

namespace {

// One query and one pass in date order: each month's rows arrive together.
void monthlyActivity(clsQdcr &cr, db::Database *dbQdf, const QString &strSql, QdcrSignRule rule,
                     const QDate &dtmFromDate, const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels)
{
    clsQdf &objQdf = cr.objQdf();
    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    recAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    std::unique_ptr<db::Recordset> rsTransaction = dbQdf->OpenRecordset(strSql);
    if (rsTransaction->AtEOF())
        throw CwlError(qdfENCancel, QStringLiteral("There is no activity in the date range."));

    QdcrEntryList entries;
    int currentMonth = 0;
    Currency curMonthSum;
    QString strMonthLabel;
    for (; !rsTransaction->AtEOF(); rsTransaction->MoveNext()) {
        const Currency curAmount = QdcrSignedTotal(objQdf, *recAccount, *rsTransaction, rule);
        const QDate dtmDate = rsTransaction->Fields(QStringLiteral("TransactionDate")).toDate();
        const int month = dtmDate.year() * 12 + dtmDate.month();
        if (month != currentMonth) {
            if (currentMonth != 0)
                entries.figure(curMonthSum, strMonthLabel);
            currentMonth = month;
            curMonthSum = Currency();
            strMonthLabel = cr.ReportDateText(dtmDate, dtmFromDate, dtmToDate);
        }
        curMonthSum += curAmount;
    }
    entries.figure(curMonthSum, strMonthLabel);
    entries.storeIn(dblValues, strLabels);
}

// "SELECT * FROM TransactionRecord WHERE " and the record types and the range that the
// category and classification activities count.
QString linesOfRange(const clsQdf &objQdf, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    return QStringLiteral("SELECT * FROM TransactionRecord WHERE (TransactionRecordType=") + QdcrNumText(qdfTRTCommon)
        + QStringLiteral(" OR TransactionRecordType=") + QdcrNumText(qdfTRTSplit) + QStringLiteral(")")
        + QdcrInRange(objQdf, QStringLiteral("TransactionDate"), dtmFromDate, dtmToDate);
}

QString eitherClassification(const QString &strField1, const QString &strField2, qint32 lngNumber)
{
    return QStringLiteral(" AND (") + strField1 + QLatin1Char('=') + QdcrNumText(lngNumber) + QStringLiteral(" OR ")
        + strField2 + QLatin1Char('=') + QdcrNumText(lngNumber) + QStringLiteral(") ORDER BY TransactionDate");
}

}  // namespace

QString clsQdcr::ReportDateText(const QDate &dtmDate, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    clsQdf &qdf = objQdf();
    if (dtmDate == qdf.qdfMinDate() || dtmDate == qdf.qdfMaxDate())
        return QStringLiteral("Unassigned Date");
    QDate dtmFirst(dtmDate.year(), dtmDate.month(), 1);
    if (dtmFirst < dtmFromDate)
        dtmFirst = dtmFromDate;
    QDate dtmLast(dtmDate.year(), dtmDate.month(), dtmDate.daysInMonth());
    if (dtmLast > dtmToDate)
        dtmLast = dtmToDate;
    return qdf.FormatDate(Variant(dtmFirst)) + QLatin1Char('-') + qdf.FormatDate(Variant(dtmLast));
}

void clsQdcr::GetPayeeActivityData(db::Database *dbQdf, qint32 lngNumber, const QDate &dtmFromDate,
                                   const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels)
{
    // Plain transactions only: a split transaction counts once, by its own row.
    const QString strSql = QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType=")
        + QdcrNumText(qdfTRTCommon)
        + QdcrInRange(objQdf(), QStringLiteral("TransactionDate"), dtmFromDate, dtmToDate)
        + QStringLiteral(" AND PayeeNumber=") + QdcrNumText(lngNumber) + QStringLiteral(" ORDER BY TransactionDate");
    monthlyActivity(*this, dbQdf, strSql, QdcrSignRule::Payee, dtmFromDate, dtmToDate, dblValues, strLabels);
}

void clsQdcr::GetCategoryActivityData(db::Database *dbQdf, qint32 lngNumber, const QDate &dtmFromDate,
                                      const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels)
{
    const QString strSql = linesOfRange(objQdf(), dtmFromDate, dtmToDate) + QStringLiteral(" AND CategoryNumber=")
        + QdcrNumText(lngNumber) + QStringLiteral(" ORDER BY TransactionDate");
    monthlyActivity(*this, dbQdf, strSql, QdcrSignRule::Common, dtmFromDate, dtmToDate, dblValues, strLabels);
}

void clsQdcr::GetSubCategoryActivityData(db::Database *dbQdf, qint32 lngNumber, const QDate &dtmFromDate,
                                         const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels)
{
    const QString strSql = linesOfRange(objQdf(), dtmFromDate, dtmToDate) + QStringLiteral(" AND SubCategoryNumber=")
        + QdcrNumText(lngNumber) + QStringLiteral(" ORDER BY TransactionDate");
    monthlyActivity(*this, dbQdf, strSql, QdcrSignRule::Common, dtmFromDate, dtmToDate, dblValues, strLabels);
}

void clsQdcr::GetClassificationItemActivityData(db::Database *dbQdf, qint32 lngNumber, const QDate &dtmFromDate,
                                                const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels)
{
    const QString strSql = linesOfRange(objQdf(), dtmFromDate, dtmToDate)
        + eitherClassification(QStringLiteral("Classification1ItemNumber"), QStringLiteral("Classification2ItemNumber"),
                               lngNumber);
    monthlyActivity(*this, dbQdf, strSql, QdcrSignRule::Common, dtmFromDate, dtmToDate, dblValues, strLabels);
}

void clsQdcr::GetClassificationSubItemActivityData(db::Database *dbQdf, qint32 lngNumber, const QDate &dtmFromDate,
                                                   const QDate &dtmToDate, QdcrValues &dblValues,
                                                   QdcrLabels &strLabels)
{
    const QString strSql = linesOfRange(objQdf(), dtmFromDate, dtmToDate)
        + eitherClassification(QStringLiteral("Classification1SubItemNumber"),
                               QStringLiteral("Classification2SubItemNumber"), lngNumber);
    monthlyActivity(*this, dbQdf, strSql, QdcrSignRule::Common, dtmFromDate, dtmToDate, dblValues, strLabels);
}
