#include "qdffundhistory.h"

#include "qdfenums.h"

#include "db/forwardreader.h"
#include "variant/currency.h"
#include "variant/variant.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Account numbers are Short fields: this is none of them.
constexpr qint32 kNone = std::numeric_limits<qint32>::min();

// A candidate as read, with its keys in the date order as SQLite's ORDER BY compares them. Plain
// values, its texts kept in one buffer for all rows: tens of thousands of rows are read and sorted.
struct OrderedRow {
    qint32 recordNumber = 0;
    qint32 recordType = 0;
    qint32 transactionType = 0;
    qint32 accountNumber = kNone;
    qint32 toOrFundAccountNumber = kNone;
    qint64 total = 0;
    QDate date;
    qint32 dateAt = 0;         // the date as stored
    qint32 dateSize = 0;
    qint32 numberAt = 0;       // the number's UTF-8, compared by its bytes (BINARY)
    qint32 numberSize = -1;    // -1 for Null, which comes before every text
};

class RowTexts {
public:
    // Keeps the text; its place and size go to the row.
    void keep(QByteArrayView text, qint32 &at, qint32 &size)
    {
        at = static_cast<qint32>(m_bytes.size());
        size = static_cast<qint32>(text.size());
        m_bytes.append(text.data(), std::size_t(text.size()));
    }
    std::string_view text(qint32 at, qint32 size) const
    {
        return std::string_view(m_bytes).substr(std::size_t(at), std::size_t(std::max(size, 0)));
    }

private:
    std::string m_bytes;
};

bool before(const RowTexts &texts, const OrderedRow &a, const OrderedRow &b)
{
    if (const int byDate = texts.text(a.dateAt, a.dateSize).compare(texts.text(b.dateAt, b.dateSize)); byDate != 0)
        return byDate < 0;
    if ((a.numberSize < 0) != (b.numberSize < 0))
        return a.numberSize < 0;
    const int byNumber = texts.text(a.numberAt, a.numberSize).compare(texts.text(b.numberAt, b.numberSize));
    if (byNumber != 0)
        return byNumber < 0;
    return a.recordNumber < b.recordNumber;
}

// The day of a stored date, "YYYY-MM-DD" with " HH:MM:SS" where a time is kept, read from its
// digits; any other text converts as the recordset's field would, which holds such a text as it
// is stored.
QDate storedDay(const db::ForwardReader &reader, int column)
{
    const QByteArrayView text = reader.Utf8(column);
    const auto number = [&](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            const char ch = text[i];
            if (ch < '0' || ch > '9')
                return -1;
            value = value * 10 + (ch - '0');
        }
        return value;
    };
    const bool dateShape = (text.size() == 10 || text.size() == 19) && text[4] == '-' && text[7] == '-';
    const bool timeShape = text.size() == 10 ||
                           (text.size() == 19 && text[10] == ' ' && text[13] == ':' && text[16] == ':' &&
                            QTime(number(11, 2), number(14, 2), number(17, 2)).isValid());
    const QDate day = dateShape && timeShape ? QDate(number(0, 4), number(5, 2), number(8, 2)) : QDate();
    return day.isValid() ? day : Variant(reader.Text(column)).toDate();
}

qint32 accountCell(const db::ForwardReader &reader, int column)
{
    return reader.IsNull(column) ? kNone : static_cast<qint32>(reader.Integer(column));
}

Variant accountVariant(qint32 account)
{
    return account == kNone ? Variant::null() : Variant::fromLong(account);
}

// The candidates' columns on one side of the account, dated up to the day ?2. A row on both sides is the own side's only, as the query on either side finds it.
QString sideSql(bool ownSide)
{
    return QStringLiteral("SELECT TransactionRecordNumber,TransactionRecordType,TransactionType,AccountNumber,"
                          "ToOrFundAccountNumber,TransactionDate,Total,TransactionNumber FROM TransactionRecord WHERE %1 "
                          "AND TransactionDate<=?2 AND +TransactionRecordType IN (%2,%3)")
        .arg(ownSide ? QStringLiteral("AccountNumber=?1")
                     : QStringLiteral("ToOrFundAccountNumber=?1 AND AccountNumber IS NOT ?1"))
        .arg(qdfTRTCommon)
        .arg(qdfTRTSplit);
}

// Runs the statement for the numbers, a few hundred to a statement (they are the file's own
// record numbers, written into its text).
template <class Visit>
void forNumbers(db::Database &database, const std::vector<qint32> &numbers, const QString &sqlWithList, Visit visit)
{
    constexpr std::size_t kChunk = 400;
    for (std::size_t i = 0; i < numbers.size(); i += kChunk) {
        QStringList list;
        for (std::size_t j = i; j < std::min(numbers.size(), i + kChunk); ++j)
            list << QString::number(numbers[j]);
        db::ForwardReader rows(database, sqlWithList.arg(list.join(QLatin1Char(','))));
        while (rows.Next())
            visit(rows);
    }
}

}  // namespace

FundHistoryRows readFundHistoryRows(db::Database &database, qint32 lngAccountNumber, const QDate &dtmToDate)
{
    std::vector<OrderedRow> read;
    RowTexts texts;
    QDate lastDate;
    QByteArray lastDateText;
    for (const bool ownSide : {true, false}) {
        db::ForwardReader rows(database, sideSql(ownSide), {Variant::fromLong(lngAccountNumber), Variant(dtmToDate)});
        while (rows.Next()) {
            OrderedRow row;
            row.recordNumber = static_cast<qint32>(rows.Integer(0));
            row.recordType = static_cast<qint32>(rows.Integer(1));
            row.transactionType = static_cast<qint32>(rows.Integer(2));
            row.accountNumber = accountCell(rows, 3);
            row.toOrFundAccountNumber = accountCell(rows, 4);
            const QByteArrayView date = rows.Utf8(5);
            texts.keep(date, row.dateAt, row.dateSize);
            // A side's rows come day by day: each day is read once.
            if (date != lastDateText) {
                lastDateText = date.toByteArray();
                lastDate = storedDay(rows, 5);
            }
            row.date = lastDate;
            row.total = rows.CurrencyValue(6).raw();
            if (!rows.IsNull(7))
                texts.keep(rows.Utf8(7), row.numberAt, row.numberSize);
            read.push_back(row);
        }
    }
    std::vector<qint32> order(read.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<qint32>(i);
    std::sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
        return before(texts, read[std::size_t(a)], read[std::size_t(b)]);
    });

    FundHistoryRows history;
    history.rows.reserve(read.size());
    std::vector<std::pair<qint32, qint32>> accountOf;   // record number, account, of every row read
    accountOf.reserve(read.size());
    std::vector<qint32> lines;
    for (const qint32 index : order) {
        const OrderedRow &row = read[std::size_t(index)];
        FundCandidate c;
        c.recordNumber = row.recordNumber;
        c.recordType = row.recordType;
        c.transactionType = row.transactionType;
        c.accountNumber = accountVariant(row.accountNumber);
        c.toOrFundAccountNumber = accountVariant(row.toOrFundAccountNumber);
        c.date = row.date;
        c.total = Currency::fromRaw(row.total);
        history.rows.push_back(std::move(c));
        accountOf.emplace_back(row.recordNumber, row.accountNumber);
        if (row.recordType == qdfTRTSplit)
            lines.push_back(row.recordNumber);
    }
    if (lines.empty())
        return history;
    std::sort(accountOf.begin(), accountOf.end());
    const auto readAccount = [&](qint32 recordNumber) -> const qint32 * {
        const auto found =
            std::lower_bound(accountOf.begin(), accountOf.end(), std::make_pair(recordNumber, std::numeric_limits<qint32>::min()));
        return found != accountOf.end() && found->first == recordNumber ? &found->second : nullptr;
    };

    // The lines' links; a parent is nearly always a row of the account read already, else it is
    // read on its own. A line without a link, or whose parent is gone, is left for the walk to
    // name when it meets it.
    std::vector<qint32> unread;
    forNumbers(database, lines,
               QStringLiteral("SELECT SplitTransactionRecordNumber, TransactionRecordNumber FROM SplitTransactionInfo "
                              "WHERE SplitTransactionRecordNumber IN (%1)"),
               [&](const db::ForwardReader &link) {
                   const auto line = static_cast<qint32>(link.Integer(0));
                   FundSplitParent parent;
                   if (link.IsNull(1)) {   // a link to no transaction: its parent does not exist
                       history.parents.insert(line, parent);
                       return;
                   }
                   parent.parent = static_cast<qint32>(link.Integer(1));
                   if (const qint32 *account = readAccount(parent.parent)) {
                       parent.parentFound = true;
                       parent.parentAccount = accountVariant(*account);
                   } else {
                       unread.push_back(parent.parent);
                   }
                   history.parents.insert(line, parent);
               });
    if (unread.empty())
        return history;
    QHash<qint32, Variant> unreadAccounts;
    forNumbers(database, unread,
               QStringLiteral("SELECT TransactionRecordNumber, AccountNumber FROM TransactionRecord "
                              "WHERE TransactionRecordNumber IN (%1)"),
               [&](const db::ForwardReader &parentRow) {
                   unreadAccounts.insert(static_cast<qint32>(parentRow.Integer(0)), parentRow.LongOrNull(1));
               });
    for (FundSplitParent &parent : history.parents) {
        if (parent.parentFound)
            continue;
        const auto found = unreadAccounts.constFind(parent.parent);
        if (found != unreadAccounts.constEnd()) {
            parent.parentFound = true;
            parent.parentAccount = found.value();
        }
    }
    return history;
}
