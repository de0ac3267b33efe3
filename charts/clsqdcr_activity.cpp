// Activity reports: the signed sums of one payee's, category's, sub-category's or
// classification entry's transactions, month by month.
#include "clsqdcr.h"
#include "qdcrrows.h"
#include "qdcrsqltext.h"
#include "qdcrtxnsign.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"

namespace {

// Only the columns the sign rule and the months read: a recordset holds every row it selects.
const QString kActivityRows = QStringLiteral(
    "SELECT TransactionDate, TransactionType, AccountNumber, ToOrFundAccountNumber, Total FROM TransactionRecord WHERE ");

// One query and one pass in date order: each month's rows arrive together.
void monthlyActivity(clsQdcr &cr, db::Database *dbQdf, const QString &strSql, QdcrSignRule rule,
                     const QDate &dtmFromDate, const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels)
{
    clsQdf &objQdf = cr.objQdf();
    // One Account cursor is opened and put on its primary index before the loop, so the sign of
    // each row is worked out without opening the table again per transaction.
    std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
    recAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    QdcrAccountTypes accountTypes(*recAccount);
    std::unique_ptr<db::Recordset> rsTransaction = dbQdf->OpenRecordset(strSql);
    // An empty range ends here with qdfENCancel, before dblValues or strLabels is touched. The
    // code after the loop relies on this check: it closes a last month without asking whether one
    // was ever begun.
    if (rsTransaction->AtEOF())
        throw CwlError(qdfENCancel, QStringLiteral("There is no activity in the date range."));

    QdcrRows entries;
    // Zero means that no month has begun; the key computed below is at least 13 for a date from
    // year 1 on.
    int currentMonth = 0;
    Currency curMonthSum;
    QString strMonthLabel;
    for (; !rsTransaction->AtEOF(); rsTransaction->MoveNext()) {
        const Currency curAmount = QdcrSignedTotal(objQdf, accountTypes, *rsTransaction, rule);
        const QDate dtmDate = rsTransaction->Fields(QStringLiteral("TransactionDate")).toDate();
        // The year is part of the key, so the same month of two years stays apart, and
        // neighbouring months never collide: December 2023 gives 2023 * 12 + 12 = 24288 and
        // January 2024 gives 24289.
        const int month = dtmDate.year() * 12 + dtmDate.month();
        // A change of key closes the month before it, which is right only because every query
        // passed in ends with ORDER BY TransactionDate; unsorted rows would split a month into
        // several entries. A month without transactions gets no entry, not a zero one.
        if (month != currentMonth) {
            if (currentMonth != 0)
                entries.figure(curMonthSum, strMonthLabel);
            currentMonth = month;
            curMonthSum = Currency();
            // The label comes from the month's first row and is kept until the month is closed.
            strMonthLabel = cr.ReportDateText(dtmDate, dtmFromDate, dtmToDate);
        }
        // Added after the change of month is handled, so that a month's first row counts in its
        // own sum and not in the one before.
        curMonthSum += curAmount;
    }
    // No later row closes the last month, so it is handed over here.
    entries.figure(curMonthSum, strMonthLabel);
    entries.deliver(dblValues, strLabels);
}

// The rows of the record types and the range that the category and classification activities
// count. The unary + keeps SQLite off the record-type index, which nearly every row matches, for
// the index of the category or classification asked for.
QString linesOfRange(const clsQdf &objQdf, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    // The parentheses keep the OR together: AND binds tighter in SQL, so without them the date
    // range and the condition a caller appends would restrict split rows only. The text has no
    // ORDER BY yet; each caller has to end it with one.
    return kActivityRows + QStringLiteral("(+TransactionRecordType=") + qdcrsql::Str(qdfTRTCommon)
        + QStringLiteral(" OR +TransactionRecordType=") + qdcrsql::Str(qdfTRTSplit) + QStringLiteral(")")
        + qdcrsql::DateRangeFilter(objQdf, QStringLiteral("TransactionDate"), dtmFromDate, dtmToDate);
}

// Matches an entry in either of a transaction's two classification fields. A row that carries
// entry 7 in both is still one row of the result and is summed once. This also ends the statement
// with its ORDER BY, so nothing may be appended after it.
QString eitherClassification(const QString &strField1, const QString &strField2, qint32 lngNumber)
{
    return QStringLiteral(" AND (") + strField1 + QLatin1Char('=') + qdcrsql::Str(lngNumber) + QStringLiteral(" OR ")
        + strField2 + QLatin1Char('=') + qdcrsql::Str(lngNumber) + QStringLiteral(") ORDER BY TransactionDate");
}

}  // namespace

// Labels a date with the part of its month that lies inside the range. For a range from 15 January
// to 10 March 2024, a January date gives 15 to 31 January, a February date 1 to 29 February and a
// March date 1 to 10 March. The date itself is expected to lie in the range; otherwise the clipped
// ends could come out reversed.
QString clsQdcr::ReportDateText(const QDate &dtmDate, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    clsQdf &qdf = objQdf();
    // The two limit dates stand for no real date, so they are caught before a month is built from
    // them.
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
    const QString strSql = kActivityRows + QStringLiteral("+TransactionRecordType=")
        + qdcrsql::Str(qdfTRTCommon)
        + qdcrsql::DateRangeFilter(objQdf(), QStringLiteral("TransactionDate"), dtmFromDate, dtmToDate)
        + QStringLiteral(" AND PayeeNumber=") + qdcrsql::Str(lngNumber) + QStringLiteral(" ORDER BY TransactionDate");
    // The payee rule applies here, while the four activities below use the common one.
    monthlyActivity(*this, dbQdf, strSql, QdcrSignRule::Payee, dtmFromDate, dtmToDate, dblValues, strLabels);
}

void clsQdcr::GetCategoryActivityData(db::Database *dbQdf, qint32 lngNumber, const QDate &dtmFromDate,
                                      const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels)
{
    const QString strSql = linesOfRange(objQdf(), dtmFromDate, dtmToDate) + QStringLiteral(" AND CategoryNumber=")
        + qdcrsql::Str(lngNumber) + QStringLiteral(" ORDER BY TransactionDate");
    monthlyActivity(*this, dbQdf, strSql, QdcrSignRule::Common, dtmFromDate, dtmToDate, dblValues, strLabels);
}

void clsQdcr::GetSubCategoryActivityData(db::Database *dbQdf, qint32 lngNumber, const QDate &dtmFromDate,
                                         const QDate &dtmToDate, QdcrValues &dblValues, QdcrLabels &strLabels)
{
    const QString strSql = linesOfRange(objQdf(), dtmFromDate, dtmToDate) + QStringLiteral(" AND SubCategoryNumber=")
        + qdcrsql::Str(lngNumber) + QStringLiteral(" ORDER BY TransactionDate");
    monthlyActivity(*this, dbQdf, strSql, QdcrSignRule::Common, dtmFromDate, dtmToDate, dblValues, strLabels);
}

// The number is looked for in both item fields, so an entry's activity does not depend on which of
// the two classifications it was filed under.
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
