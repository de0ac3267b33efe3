// Upcoming bills and deposits: the scheduled transactions that fall due in a date range.
#include "clsqdcr.h"
#include "qdcrsqltext.h"

#include "qdfenums.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <vector>

namespace {

// The name field of the row with the number, sought on the table's primary key. A number that
// no row has leaves no current row, and reading the name raises the database's error.
QString nameOf(db::TableCursor &recTable, const Variant &varNumber, const QString &strNameField)
{
    // A transaction may lack a payee or a category. A null number gives an empty name without a
    // seek, and the cursor then stays where it was.
    if (varNumber.isNull())
        return QString();
    // The seek moves the caller's cursor. Whatever is still needed from its former row must be
    // read before this call.
    recTable.Seek({varNumber});
    return recTable.Fields(strNameField).toString();
}

// Opens a table ready for Seek. The index has to be chosen first, since a seek compares its key
// with the current index. The caller owns the cursor.
std::unique_ptr<db::TableCursor> openOnKey(db::Database *dbQdf, const QString &strTable)
{
    std::unique_ptr<db::TableCursor> cursor = dbQdf->OpenTable(strTable);
    cursor->SetIndex(QStringLiteral("PrimaryIndex"));
    return cursor;
}

// One finished line of the list. Rows are gathered first because the output lists can be sized
// only once the number of kept rows is known.
struct DueRow {
    QString date, frequency, payee, account, category;
    Currency amount;
};

}  // namespace

// Reads the due transactions in date order, settles for each whether money leaves or arrives,
// looks up its names, and copies the kept rows to the output lists at the end. An error before
// that point leaves the output lists unchanged.
void clsQdcr::GetUpcomingBillsData(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                   QdcrLabels &strDates, QdcrLabels &strFrequencies, QdcrLabels &strPayees,
                                   QdcrLabels &strAccounts, QdcrLabels &strCategories, QdcrLabels &strAmounts,
                                   bool blnBills, bool blnDeposits)
{
    clsQdf &qdf = objQdf();
    std::unique_ptr<db::TableCursor> recAccount = openOnKey(dbQdf, QStringLiteral("Account"));
    std::unique_ptr<db::TableCursor> recCategory = openOnKey(dbQdf, QStringLiteral("Category"));
    std::unique_ptr<db::TableCursor> recPayee = openOnKey(dbQdf, QStringLiteral("Payee"));
    std::unique_ptr<db::TableCursor> recSubCategory = openOnKey(dbQdf, QStringLiteral("SubCategory"));

    // Only scheduled transactions have a PaymentCalendar row, so each is listed once, on its
    // next due date.
    const QString strSql =
        QStringLiteral("SELECT T1.FrequencyType,T1.FrequencyExtInfo,T2.* FROM PaymentCalendar AS T1,"
                       "TransactionRecord AS T2 WHERE ")
        + QStringLiteral("T1.TransactionRecordNumber=T2.TransactionRecordNumber")
        + qdcrsql::DateRangeFilter(qdf, QStringLiteral("T2.TransactionDate"), dtmFromDate, dtmToDate)
        + QStringLiteral(" ORDER BY T2.TransactionDate,T2.TransactionRecordNumber");
    // The date filter is appended directly to the join condition, so its text must bring its own
    // AND. The record number in the ORDER BY gives transactions of the same day a fixed order.
    std::unique_ptr<db::Recordset> rsDue = dbQdf->OpenRecordset(strSql);

    std::vector<DueRow> rows;
    for (; !rsDue->AtEOF(); rsDue->MoveNext()) {
        DueRow row;
        row.amount = rsDue->CurrencyField(QStringLiteral("Total")).toCurrency();
        const qint32 lngTransactionType = rsDue->Fields(QStringLiteral("TransactionType")).toLong();

        // The cursor must stay on this account until its type and, for a fund account, its name
        // have been read. Later name lookups move it.
        recAccount->Seek({rsDue->Fields(QStringLiteral("AccountNumber"))});
        const qint32 lngAccountType = recAccount->Fields(QStringLiteral("AccountType")).toLong();
        const qint32 lngBasicType =
            qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType, QString()).toLong();
        bool blnBill = false;
        // The basic type is tested as a bit flag. Both branches settle the same two things:
        // whether money decreases, which makes the row a bill, and which account name is shown.
        if (lngBasicType & qdfBATFund) {
            blnBill = qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                            lngTransactionType, lngAccountType, QString())
                          .toLong()
                == qdfIODTDecrease;
            row.account = recAccount->Fields(QStringLiteral("AccountName")).toString();
        } else {
            // An investment transaction's money leaves or reaches its cash account.
            blnBill = qdf.GetBasicAccountTransactionTypeInfo(
                              qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, lngTransactionType,
                              lngBasicType, QString(), false)
                          .toLong()
                == qdfIODTDecrease;
            // This moves recAccount to the cash account, which is fine here because the type of
            // the first account has already been read.
            row.account = nameOf(*recAccount, rsDue->Fields(QStringLiteral("ToOrFundAccountNumber")),
                                 QStringLiteral("AccountName"));
        }
        // A bill with a Total of 50 is listed as -50, while a deposit of 50 keeps its sign.
        if (blnBill)
            row.amount = -row.amount;

        // These lookups run before the test for bills and deposits, so a number without a row
        // raises the error even for a transaction that would then be left out.
        row.payee = nameOf(*recPayee, rsDue->Fields(QStringLiteral("PayeeNumber")), QStringLiteral("PayeeName"));
        const QString strCategory =
            nameOf(*recCategory, rsDue->Fields(QStringLiteral("CategoryNumber")), QStringLiteral("CategoryName"));
        const QString strSubCategory = nameOf(*recSubCategory, rsDue->Fields(QStringLiteral("SubCategoryNumber")),
                                              QStringLiteral("SubCategoryName"));
        // The row's direction picks the flag that applies to it. With both flags false no row is
        // kept, and the call ends in the error below.
        if (!(blnBill ? blnBills : blnDeposits))
            continue;

        if (lngTransactionType == qdfTTTransfer) {
            // A transfer has no category of its own: it says where the money goes, as the
            // register does.
            row.category = QStringLiteral("Transfer to ")
                           + nameOf(*recAccount, rsDue->Fields(QStringLiteral("ToOrFundAccountNumber")),
                                    QStringLiteral("AccountName"));
        } else {
            row.category = strCategory;
            // Category "Food" with sub-category "Dining" gives "Food:Dining". A sub-category
            // without a category is not shown.
            if (!strCategory.isEmpty() && !strSubCategory.isEmpty())
                row.category += QLatin1Char(':') + strSubCategory;
        }
        const QDate dtmDue = rsDue->Fields(QStringLiteral("TransactionDate")).toDate();
        // The minimum and maximum dates are not printed. Such a row stays in the list with an
        // empty date.
        if (dtmDue != qdf.qdfMinDate() && dtmDue != qdf.qdfMaxDate())
            row.date = qdf.FormatDate(Variant(dtmDue));
        row.frequency = FrequencyText(rsDue->Fields(QStringLiteral("FrequencyType")).toLong(),
                                      rsDue->Fields(QStringLiteral("FrequencyExtInfo")).toLong());
        rows.push_back(row);
    }

    // An empty result is reported as an error instead of as empty lists, so from here on n is at
    // least 1.
    if (rows.empty())
        throw CwlError(VbErr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));

    const int n = static_cast<int>(rows.size());
    // The amounts form one row of n columns counted from 1, while the vector counts from 0: column
    // 1 takes rows[0].
    QdcrValues dblAmounts(1, n);
    for (int k = 1; k <= n; ++k)
        dblAmounts(1, k) = rows[static_cast<std::size_t>(k - 1)].amount.toDouble();
    QdcrTexts strAmountTexts;
    FormatNumberArray(dblAmounts, strAmountTexts, QStringLiteral("#,##0.00"));

    // The output lists all get the same length, so that entry k of each describes the same
    // transaction.
    strDates.redim(n);
    strFrequencies.redim(n);
    strPayees.redim(n);
    strAccounts.redim(n);
    strCategories.redim(n);
    strAmounts.redim(n);
    for (int k = 1; k <= n; ++k) {
        const DueRow &row = rows[static_cast<std::size_t>(k - 1)];
        strDates(k) = row.date;
        strFrequencies(k) = row.frequency;
        strPayees(k) = row.payee;
        strAccounts(k) = row.account;
        strCategories(k) = row.category;
        strAmounts(k) = strAmountTexts(1, k);
    }
}
