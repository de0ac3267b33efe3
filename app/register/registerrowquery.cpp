#include "registerrowquery.h"

#include "globals.h"

#include "qdfenums.h"
#include "db/database.h"
#include "db/forwardreader.h"
#include "variant/cwlerror.h"


namespace RegisterRowQuery {

namespace {

// The columns in the order the reader takes them. The subqueries name their tables in full, so
// that a condition on the bare columns keeps meaning TransactionRecord.
QByteArray selectList()
{
    return QByteArrayLiteral(
               "SELECT TransactionRecordNumber, TransactionType, TransactionRecordType, TransactionFlagType, "
               "TransactionDate, TransactionNumber, Total, Quantity, Price, Comment, AccountNumber, "
               "ToOrFundAccountNumber, AccountItemNumber, PayeeNumber, CategoryNumber, SubCategoryNumber, "
               "Classification1ItemNumber, Classification1SubItemNumber, Classification2ItemNumber, "
               "Classification2SubItemNumber, "
               "(SELECT o.AccountType FROM Account o WHERE o.AccountNumber = TransactionRecord.AccountNumber), "
               "(SELECT b.Balance FROM BalanceInfo b WHERE b.TransactionRecordNumber = "
               "TransactionRecord.TransactionRecordNumber AND b.AccountNumber = ?1), "
               "CASE WHEN (TransactionRecordType & ") +
           QByteArray::number(qdfTRTSplit) +
           QByteArrayLiteral(
               ") <> 0 THEN (SELECT p.AccountNumber FROM TransactionRecord p WHERE p.TransactionRecordNumber = "
               "(SELECT s.TransactionRecordNumber FROM SplitTransactionInfo s WHERE s.SplitTransactionRecordNumber = "
               "TransactionRecord.TransactionRecordNumber ORDER BY s.rowid LIMIT 1)) END "
               "FROM TransactionRecord WHERE ");
}

// One pass over a query's rows as they come: the register reads tens of thousands of rows, and a
// recordset's typed snapshot of every cell costs several times the read itself.
class Reader {
public:
    Reader(const QByteArray &sql, const db::Params &params) : m_reader(*gdbQdf, QString::fromUtf8(sql), params) {}

    bool step() { return m_reader.Next(); }
    bool isNull(int column) const { return m_reader.IsNull(column); }
    qint32 integer(int column) const { return static_cast<qint32>(m_reader.Integer(column)); }
    qint64 integer64(int column) const { return m_reader.Integer(column); }
    double real(int column) const { return m_reader.Real(column); }
    std::optional<qint32> optionalInteger(int column) const
    {
        return isNull(column) ? std::nullopt : std::optional<qint32>(integer(column));
    }
    QString text(int column) const { return m_reader.Text(column); }
    // A stored day, "yyyy-mm-dd" with any time after it.
    QDate date(int column) const
    {
        const QByteArrayView d = m_reader.Utf8(column);
        if (d.size() < 10)
            return QDate();
        const auto digits = [d](int from, int count) {
            int value = 0;
            for (int i = from; i < from + count; ++i)
                value = value * 10 + (d[i] - '0');
            return value;
        };
        return QDate(digits(0, 4), digits(5, 2), digits(8, 2));
    }

private:
    db::ForwardReader m_reader;
};

RegisterRowData rowOf(const Reader &r)
{
    RegisterRowData row;
    row.recordNumber = r.integer(0);
    row.transactionType = r.integer(1);
    row.recordType = r.integer(2);
    row.flag = r.integer(3);
    row.date = r.date(4);
    row.number = r.text(5);
    row.total = Currency::fromRaw(r.integer64(6));
    row.quantity = r.real(7);
    row.price = r.real(8);
    row.comment = r.text(9);
    row.accountNumber = r.optionalInteger(10);
    row.toOrFundAccountNumber = r.optionalInteger(11);
    row.accountItemNumber = r.optionalInteger(12);
    row.payeeNumber = r.optionalInteger(13);
    row.categoryNumber = r.optionalInteger(14);
    row.subCategoryNumber = r.optionalInteger(15);
    row.classification1Item = r.optionalInteger(16);
    row.classification1SubItem = r.optionalInteger(17);
    row.classification2Item = r.optionalInteger(18);
    row.classification2SubItem = r.optionalInteger(19);
    row.ownerAccountType = r.optionalInteger(20);
    if (!r.isNull(21))
        row.balance = Currency::fromRaw(r.integer64(21));
    row.parentAccountNumber = r.optionalInteger(22);
    return row;
}

std::vector<RegisterRowData> readAll(Reader &reader)
{
    std::vector<RegisterRowData> rows;
    while (reader.step())
        rows.push_back(rowOf(reader));
    return rows;
}

// A day as the file stores it.
QString dayText(const QDate &day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace

std::vector<RegisterRowData> ReadRegister(qint32 lngAccountNumber, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    // The register's own condition (RegisterRows::RegisterSQL). The unary plus changes no
    // result; it keeps SQLite from reading every date or nearly every row through the date or
    // record-type index instead of the account's own two indexes.
    Reader reader(selectList() +
                  QByteArrayLiteral("+TransactionDate>=?2 AND +TransactionDate<=?3 AND (AccountNumber=?1 OR "
                                    "ToOrFundAccountNumber=?1) AND +TransactionType<>?4 AND "
                                    "+TransactionRecordType IN (?5, ?6, ?7, ?8)"),
                  {Variant::fromLong(lngAccountNumber), Variant(dayText(dtmFromDate)), Variant(dayText(dtmToDate)),
                   Variant::fromLong(qdfTTSplitShares), Variant::fromLong(qdfTRTCommon), Variant::fromLong(qdfTRTVoid),
                   Variant::fromLong(qdfTRTSplit), Variant::fromLong(qdfTRTVoidSplit)});
    return readAll(reader);
}

std::optional<RegisterRowData> ReadOne(qint32 lngRecordNumber, qint32 lngViewingAccount)
{
    Reader reader(selectList() + QByteArrayLiteral("TransactionRecordNumber=?2"),
                  {Variant::fromLong(lngViewingAccount), Variant::fromLong(lngRecordNumber)});
    if (!reader.step())
        return std::nullopt;
    return rowOf(reader);
}

std::vector<RegisterRowData> ReadAccount(qint32 lngAccountNumber)
{
    Reader reader(selectList() + QByteArrayLiteral("AccountNumber=?1 OR ToOrFundAccountNumber=?1"),
                  {Variant::fromLong(lngAccountNumber)});
    return readAll(reader);
}

std::vector<RegisterBalance> ReadBalances(qint32 lngAccountNumber)
{
    std::vector<RegisterBalance> balances;
    // The account's running balances through its own index, and its few void transactions
    // through the record-type index: each transaction joined to its balance would cost a
    // lookup per row.
    Reader stored(QByteArrayLiteral("SELECT TransactionRecordNumber, Balance FROM BalanceInfo WHERE AccountNumber = ?1"),
                  {Variant::fromLong(lngAccountNumber)});
    while (stored.step()) {
        RegisterBalance row;
        row.recordNumber = stored.integer(0);
        if (!stored.isNull(1))
            row.balance = Currency::fromRaw(stored.integer64(1));
        balances.push_back(row);
    }
    Reader voids(QByteArrayLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType "
                                   "IN (?2, ?3) AND (+AccountNumber = ?1 OR +ToOrFundAccountNumber = ?1)"),
                 {Variant::fromLong(lngAccountNumber), Variant::fromLong(qdfTRTVoid), Variant::fromLong(qdfTRTVoidSplit)});
    while (voids.step()) {
        RegisterBalance row;
        row.recordNumber = voids.integer(0);
        row.isVoid = true;
        balances.push_back(row);
    }
    return balances;
}

}  // namespace RegisterRowQuery
