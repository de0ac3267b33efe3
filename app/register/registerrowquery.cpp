#include "register/registerrowquery.h"

#include "shell/globals.h"

#include "qdfenums.h"
#include "db/database.h"
#include "db/forwardreader.h"
#include "variant/cwlerror.h"

#include <QHash>

#include <algorithm>
#include <utility>


namespace RegisterRowQuery {

namespace {

// The columns in the order the reader takes them. The subqueries name their tables in full, so
// that a condition on the bare columns keeps meaning TransactionRecord.
QByteArray selectList(bool withBalance = true, bool withOwnerType = true)
{
    const QByteArray ownerType =
        withOwnerType
            ? QByteArrayLiteral(
                  "(SELECT o.AccountType FROM Account o WHERE o.AccountNumber = TransactionRecord.AccountNumber), ")
            : QByteArrayLiteral("NULL, ");
    const QByteArray balance = withBalance ? QByteArrayLiteral(
                                                 "(SELECT b.Balance FROM BalanceInfo b WHERE b.TransactionRecordNumber = "
                                                 "TransactionRecord.TransactionRecordNumber AND b.AccountNumber = ?1), ")
                                           : QByteArrayLiteral("NULL, ");
    return QByteArrayLiteral(
               "SELECT TransactionRecordNumber, TransactionType, TransactionRecordType, TransactionFlagType, "
               "TransactionDate, TransactionNumber, Total, Quantity, Price, Comment, AccountNumber, "
               "ToOrFundAccountNumber, AccountItemNumber, PayeeNumber, CategoryNumber, SubCategoryNumber, "
               "Classification1ItemNumber, Classification1SubItemNumber, Classification2ItemNumber, "
               "Classification2SubItemNumber, ") +
           ownerType + balance + QByteArrayLiteral("CASE WHEN (TransactionRecordType & ") +
           QByteArray::number(qdfTRTSplit) +
           QByteArrayLiteral(
               ") <> 0 THEN (SELECT p.AccountNumber FROM TransactionRecord p WHERE p.TransactionRecordNumber = "
               "(SELECT s.TransactionRecordNumber FROM SplitTransactionInfo s WHERE s.SplitTransactionRecordNumber = "
               "TransactionRecord.TransactionRecordNumber ORDER BY s.rowid LIMIT 1)) END, CASE WHEN "
               "(TransactionRecordType & ") +
           QByteArray::number(qdfTRTSplit) +
           QByteArrayLiteral(
               ") <> 0 THEN (SELECT s.TransactionRecordNumber FROM SplitTransactionInfo s WHERE "
               "s.SplitTransactionRecordNumber = TransactionRecord.TransactionRecordNumber ORDER BY s.rowid LIMIT 1) "
               "END FROM TransactionRecord WHERE ");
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
        const std::optional<qint64> value = m_reader.OptionalInteger(column);
        return value ? std::optional<qint32>(static_cast<qint32>(*value)) : std::nullopt;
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

void readRow(const Reader &r, RegisterRowData &row)
{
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
    row.parentRecordNumber = r.optionalInteger(23);
}

RegisterRowData rowOf(const Reader &r)
{
    RegisterRowData row;
    readRow(r, row);
    return row;
}

std::vector<RegisterRowData> readAll(Reader &reader, size_t expected = 0)
{
    std::vector<RegisterRowData> rows;
    rows.reserve(expected);
    // Each row is read where it stays: a row made aside and moved in was written twice.
    while (reader.step())
        readRow(reader, rows.emplace_back());
    return rows;
}

// How many transaction rows name the account on either side: at least as many as its register
// reads. Counted through the two account indexes alone, so that the rows are read into room made
// once: grown as they come, tens of thousands of them were moved again and again.
size_t accountRowCount(qint32 lngAccountNumber)
{
    Reader count(QByteArrayLiteral("SELECT (SELECT count(*) FROM TransactionRecord WHERE AccountNumber = ?1) + "
                                   "(SELECT count(*) FROM TransactionRecord WHERE ToOrFundAccountNumber = ?1)"),
                 {Variant::fromLong(lngAccountNumber)});
    return count.step() ? static_cast<size_t>(std::max<qint64>(0, count.integer64(0))) : 0;
}

// The classification of every classification item: a few rows, read whole.
QHash<qint32, qint32> itemClassifications()
{
    QHash<qint32, qint32> classifications;
    Reader items(QByteArrayLiteral("SELECT ClassificationItemNumber, ClassificationNumber FROM ClassificationItem"),
                 {});
    while (items.step())
        classifications.insert(items.integer(0), items.integer(1));
    return classifications;
}

// For each split transaction among the rows, the classifications its lines use, from its lines
// among the same rows: a register reads an account's split lines with its split transactions
// (both are the account's, on the same day).
void attachSplitLineClassifications(std::vector<RegisterRowData> &rows)
{
    const QHash<qint32, qint32> classifications = itemClassifications();
    if (classifications.isEmpty())
        return;
    QHash<qint32, std::vector<qint32>> used;
    for (const RegisterRowData &row : rows) {
        if (!row.parentRecordNumber)
            continue;
        for (const std::optional<qint32> &item : {row.classification1Item, row.classification2Item}) {
            const auto found = item ? classifications.constFind(*item) : classifications.constEnd();
            if (found != classifications.constEnd())
                used[*row.parentRecordNumber].push_back(*found);
        }
    }
    if (used.isEmpty())
        return;
    for (RegisterRowData &row : rows) {
        const auto found = used.find(row.recordNumber);
        if (found == used.end())
            continue;
        std::vector<qint32> &numbers = *found;
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        row.splitLineClassifications = std::move(numbers);
    }
}

// The same for one split transaction read alone, from its lines in the file.
void attachSplitLineClassifications(RegisterRowData &row)
{
    Reader lines(QByteArrayLiteral("SELECT DISTINCT i.ClassificationNumber FROM SplitTransactionInfo s JOIN "
                                   "TransactionRecord l ON l.TransactionRecordNumber = s.SplitTransactionRecordNumber "
                                   "JOIN ClassificationItem i ON i.ClassificationItemNumber IN "
                                   "(l.Classification1ItemNumber, l.Classification2ItemNumber) "
                                   "WHERE s.TransactionRecordNumber = ?1 ORDER BY 1"),
                 {Variant::fromLong(row.recordNumber)});
    while (lines.step())
        row.splitLineClassifications.push_back(lines.integer(0));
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

void ReadListing(qint32 lngAccountNumber, const QDate &dtmFromDate, const QDate &dtmToDate,
                 const std::function<void(const RegisterRowData &row)> &listed)
{
    // The register's condition (RegisterRows::RegisterSQL). The unary plus changes no result; it
    // keeps SQLite from reading every date or nearly every row through the date or record-type
    // index instead of the account's own two indexes.
    Reader reader(QByteArrayLiteral("SELECT TransactionRecordNumber, TransactionType, TransactionRecordType, "
                                    "TransactionFlagType, TransactionDate, TransactionNumber, AccountNumber, "
                                    "ToOrFundAccountNumber, (SELECT o.AccountType FROM Account o WHERE o.AccountNumber = "
                                    "TransactionRecord.AccountNumber), CASE WHEN (TransactionRecordType & ") +
                      QByteArray::number(qdfTRTSplit) +
                      QByteArrayLiteral(
                          ") <> 0 THEN (SELECT p.AccountNumber FROM TransactionRecord p WHERE p.TransactionRecordNumber "
                          "= (SELECT s.TransactionRecordNumber FROM SplitTransactionInfo s WHERE "
                          "s.SplitTransactionRecordNumber = TransactionRecord.TransactionRecordNumber ORDER BY s.rowid "
                          "LIMIT 1)) END FROM TransactionRecord WHERE +TransactionDate>=?2 AND +TransactionDate<=?3 AND "
                          "(AccountNumber=?1 OR ToOrFundAccountNumber=?1) AND +TransactionType<>?4 AND "
                          "+TransactionRecordType IN (?5, ?6, ?7, ?8)"),
                  {Variant::fromLong(lngAccountNumber), Variant(dayText(dtmFromDate)), Variant(dayText(dtmToDate)),
                   Variant::fromLong(qdfTTSplitShares), Variant::fromLong(qdfTRTCommon), Variant::fromLong(qdfTRTVoid),
                   Variant::fromLong(qdfTRTSplit), Variant::fromLong(qdfTRTVoidSplit)});
    RegisterRowData row;
    while (reader.step()) {
        row.recordNumber = reader.integer(0);
        row.transactionType = reader.integer(1);
        row.recordType = reader.integer(2);
        row.flag = reader.integer(3);
        row.date = reader.date(4);
        row.number = reader.text(5);
        row.accountNumber = reader.optionalInteger(6);
        row.toOrFundAccountNumber = reader.optionalInteger(7);
        row.ownerAccountType = reader.optionalInteger(8);
        row.parentAccountNumber = reader.optionalInteger(9);
        listed(row);
    }
}

size_t AccountRowCount(qint32 lngAccountNumber)
{
    return accountRowCount(lngAccountNumber);
}

std::optional<RegisterRowData> ReadOne(qint32 lngRecordNumber, qint32 lngViewingAccount)
{
    Reader reader(selectList() + QByteArrayLiteral("TransactionRecordNumber=?2"),
                  {Variant::fromLong(lngViewingAccount), Variant::fromLong(lngRecordNumber)});
    if (!reader.step())
        return std::nullopt;
    RegisterRowData row = rowOf(reader);
    attachSplitLineClassifications(row);
    return row;
}

std::vector<RegisterRowData> ReadSome(const std::vector<qint32> &lngRecordNumbers, qint32 lngViewingAccount)
{
    // A set of numbers at a time, always as many parameters (the last number repeated), so that
    // the statements are prepared once and kept by the connection.
    constexpr size_t kNumbersPerRead = 64;
    const auto placeholders = [](int first) {
        QByteArray list;
        for (size_t i = 0; i < kNumbersPerRead; ++i) {
            if (i > 0)
                list += ',';
            list += '?' + QByteArray::number(first + static_cast<int>(i));
        }
        return list;
    };
    static const QByteArray rowsSql = selectList() + QByteArrayLiteral("TransactionRecordNumber IN (") +
                                      placeholders(2) + ')';
    // The classifications of the split transactions' lines, read from the lines in the file, as
    // for one transaction read alone.
    static const QByteArray linesSql =
        QByteArrayLiteral("SELECT DISTINCT s.TransactionRecordNumber, i.ClassificationNumber FROM SplitTransactionInfo "
                          "s JOIN TransactionRecord l ON l.TransactionRecordNumber = s.SplitTransactionRecordNumber "
                          "JOIN ClassificationItem i ON i.ClassificationItemNumber IN (l.Classification1ItemNumber, "
                          "l.Classification2ItemNumber) WHERE s.TransactionRecordNumber IN (") +
        placeholders(1) + QByteArrayLiteral(") ORDER BY 1, 2");
    std::vector<RegisterRowData> rows;
    rows.reserve(lngRecordNumbers.size());
    for (size_t from = 0; from < lngRecordNumbers.size(); from += kNumbersPerRead) {
        db::Params numbers;
        for (size_t i = 0; i < kNumbersPerRead; ++i)
            numbers.push_back(Variant::fromLong(lngRecordNumbers[std::min(from + i, lngRecordNumbers.size() - 1)]));
        db::Params withAccount{Variant::fromLong(lngViewingAccount)};
        withAccount.insert(withAccount.end(), numbers.begin(), numbers.end());
        const size_t before = rows.size();
        {
            Reader reader(rowsSql, withAccount);
            while (reader.step())
                readRow(reader, rows.emplace_back());
        }
        QHash<qint32, std::vector<qint32>> used;
        {
            Reader lines(linesSql, numbers);
            while (lines.step())
                used[lines.integer(0)].push_back(lines.integer(1));
        }
        if (used.isEmpty())
            continue;
        for (size_t i = before; i < rows.size(); ++i) {
            const auto found = used.find(rows[i].recordNumber);
            if (found != used.end())
                rows[i].splitLineClassifications = std::move(*found);
        }
    }
    return rows;
}

std::vector<RegisterRowData> ReadAccount(qint32 lngAccountNumber)
{
    Reader reader(selectList() + QByteArrayLiteral("AccountNumber=?1 OR ToOrFundAccountNumber=?1"),
                  {Variant::fromLong(lngAccountNumber)});
    std::vector<RegisterRowData> rows = readAll(reader);
    attachSplitLineClassifications(rows);
    return rows;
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
