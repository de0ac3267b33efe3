#include "qdffundbook.h"

#include "qdfenums.h"
#include "qdferrors.h"
#include "qdffundwalk.h"

#include "db/forwardreader.h"
#include "variant/cwlerror.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

// A short text kept in the row itself: the keys of a few hundred thousand rows are compared
// often while they are sorted, and a transaction number is never long.
struct ShortText {
    char bytes[32] = {};   // a transaction number: eight characters of up to four bytes
    qint8 size = -1;   // -1 for Null

    void assign(const db::ForwardReader &reader, int column, qint32 recordNumber)
    {
        if (reader.IsNull(column)) {
            size = -1;
            return;
        }
        const QByteArrayView text = reader.Utf8(column);
        if (text.size() > qsizetype(sizeof bytes))
            throw CwlError(qdfENFatalErr, QStringLiteral("The transaction %1 has a number that is too long.")
                                              .arg(recordNumber));
        std::memcpy(bytes, text.data(), static_cast<size_t>(text.size()));
        size = static_cast<qint8>(text.size());
    }
};

// As SQLite's BINARY collation orders them, a Null before every text.
int compareShortText(const ShortText &a, const ShortText &b)
{
    if (a.size < 0 || b.size < 0)
        return int(b.size < 0) - int(a.size < 0);
    const int common = std::min(a.size, b.size);
    const int r = common > 0 ? std::memcmp(a.bytes, b.bytes, static_cast<size_t>(common)) : 0;
    if (r != 0)
        return r < 0 ? -1 : 1;
    return (a.size > b.size) - (a.size < b.size);
}

// A candidate row with its keys in the register orders, compared as SQLite's ORDER BY compares
// them: the date as its text, the number's UTF-8 bytes, then the record number, which makes
// every order total.
struct BookRow {
    qint64 date = 0;   // dateKey()
    ShortText number;
    qint32 recordNumber = 0;
    qint32 recordType = 0;
    qint32 transactionType = 0;
    qint32 accountNumber = 0;          // kNone when Null
    qint32 toOrFundAccountNumber = 0;  // kNone when Null
    qint64 total = 0;
};

// The date as a number that orders as its stored text does ("YYYY-MM-DD", with " HH:MM:SS" when
// it keeps a time of day other than midnight; Null first), without keeping the text.
qint64 dateKey(const db::ForwardReader &reader, int column, qint32 recordNumber)
{
    if (reader.IsNull(column))
        return std::numeric_limits<qint64>::min();
    const QByteArrayView text = reader.Utf8(column);
    const auto digits = [&](int from, int count, qint64 *value) {
        for (int i = from; i < from + count; ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return false;
            *value = *value * 10 + (c - '0');
        }
        return true;
    };
    qint64 day = 0;
    qint64 time = 0;
    const bool isDate = (text.size() == 10 || text.size() == 19) && digits(0, 4, &day) && text[4] == '-' &&
                        digits(5, 2, &day) && text[7] == '-' && digits(8, 2, &day);
    const bool isTime = isDate && (text.size() == 10 || (text[10] == ' ' && digits(11, 2, &time) && text[13] == ':' &&
                                              digits(14, 2, &time) && text[16] == ':' && digits(17, 2, &time)));
    if (!isDate || !isTime)
        throw CwlError(qdfENFatalErr, QStringLiteral("The transaction %1 has no valid date.").arg(recordNumber));
    // A date alone comes before the same date with a time, as the shorter text does.
    return day * 10000000 + (text.size() == 19 ? 1 + time : 0);
}

// Account numbers are Short fields: this is none of them.
constexpr qint32 kNone = std::numeric_limits<qint32>::min();

qint32 accountCell(const db::ForwardReader &reader, int column)
{
    return reader.IsNull(column) ? kNone : reader.LongOrNull(column).toLong();
}

// The fund accounts' places by account number (a Short field), -1 for every other number.
class AccountPlaces {
public:
    void add(qint32 account, int place)
    {
        if (account >= std::numeric_limits<qint16>::min() && account <= std::numeric_limits<qint16>::max())
            m_places[static_cast<std::size_t>(account - std::numeric_limits<qint16>::min())] = place;
    }
    int find(qint64 account) const
    {
        if (account < std::numeric_limits<qint16>::min() || account > std::numeric_limits<qint16>::max())
            return -1;
        return m_places[static_cast<std::size_t>(account - std::numeric_limits<qint16>::min())];
    }

private:
    std::vector<int> m_places = std::vector<int>(65536, -1);
};

Variant accountVariant(qint32 account)
{
    return account == kNone ? Variant::null() : Variant::fromLong(account);
}

// True when a comes before b in the register order (the same terms as fundOrderBySql).
bool before(qint32 order, const BookRow &a, const BookRow &b)
{
    const auto byRecord = [&] { return a.recordNumber < b.recordNumber; };
    const int byDate = (a.date > b.date) - (a.date < b.date);
    const int byNumber = compareShortText(a.number, b.number);
    switch (order) {
    case qdfFTVOTByDate:
        if (byDate != 0)
            return byDate < 0;
        if (byNumber != 0)
            return byNumber < 0;
        return byRecord();
    case qdfFTVOTByNumber:
        if (byNumber != 0)
            return byNumber < 0;
        if (byDate != 0)
            return byDate < 0;
        return byRecord();
    default:
        return byRecord();
    }
}

struct FundAccount {
    qint32 number = 0;
    Currency opening;
    qint64 storedBalance = 0;
    std::vector<qint32> rows;   // indexes into the book's rows
    FundBalanceRows stored;
};

}  // namespace

void RecalcFundBalancesOfBook(db::Database &database, qint32 lngFundViewOrderType)
{
    // The fund accounts, in number order.
    std::vector<FundAccount> accounts;
    AccountPlaces accountAt;
    {
        db::ForwardReader rows(database,
                               QStringLiteral("SELECT AccountNumber, OpeningBalance, Balance FROM Account "
                                              "WHERE AccountType<>%1 ORDER BY AccountNumber")
                                   .arg(qdfATInvestment));
        while (rows.Next()) {
            FundAccount account;
            account.number = static_cast<qint32>(rows.Integer(0));
            account.opening = rows.CurrencyValue(1);
            account.storedBalance = rows.Integer(2);
            accountAt.add(account.number, static_cast<int>(accounts.size()));
            accounts.push_back(std::move(account));
        }
    }

    // Every candidate of every account in one pass, each handed to the fund accounts on its
    // sides (once when both sides are the same account, as the account's own query finds it).
    std::vector<BookRow> book;
    {
        // Room for every row at once (the highest number bounds their count).
        db::ForwardReader last(database, QStringLiteral("SELECT MAX(TransactionRecordNumber) FROM TransactionRecord"));
        if (last.Next() && !last.IsNull(0))
            book.reserve(static_cast<std::size_t>(std::clamp<qint64>(last.Integer(0), 0, qint64(1) << 22)));
    }
    {
        db::ForwardReader rows(
            database, QStringLiteral("SELECT TransactionRecordNumber,TransactionRecordType,TransactionType,"
                                     "AccountNumber,ToOrFundAccountNumber,TransactionDate,TransactionNumber,Total "
                                     "FROM TransactionRecord WHERE +TransactionRecordType IN (%1,%2)")
                          .arg(qdfTRTCommon)
                          .arg(qdfTRTSplit));
        while (rows.Next()) {
            BookRow row;
            row.recordNumber = static_cast<qint32>(rows.Integer(0));
            row.recordType = static_cast<qint32>(rows.Integer(1));
            row.transactionType = static_cast<qint32>(rows.Integer(2));
            row.accountNumber = accountCell(rows, 3);
            row.toOrFundAccountNumber = accountCell(rows, 4);
            row.date = dateKey(rows, 5, row.recordNumber);
            row.number.assign(rows, 6, row.recordNumber);
            row.total = rows.Integer(7);
            const auto index = static_cast<qint32>(book.size());
            if (const int own = accountAt.find(row.accountNumber); own >= 0)
                accounts[static_cast<std::size_t>(own)].rows.push_back(index);
            if (row.toOrFundAccountNumber != row.accountNumber) {
                if (const int other = accountAt.find(row.toOrFundAccountNumber); other >= 0)
                    accounts[static_cast<std::size_t>(other)].rows.push_back(index);
            }
            book.push_back(std::move(row));
        }
    }

    // The book's rows by record number, for the split lines and their parents.
    std::vector<std::pair<qint32, qint32>> byNumber;   // record number, index into the book
    byNumber.reserve(book.size());
    for (std::size_t i = 0; i < book.size(); ++i)
        byNumber.emplace_back(book[i].recordNumber, static_cast<qint32>(i));
    std::sort(byNumber.begin(), byNumber.end());
    const auto bookRow = [&](qint32 recordNumber) -> const BookRow * {
        const auto found = std::lower_bound(byNumber.begin(), byNumber.end(), std::make_pair(recordNumber, qint32(0)));
        return found != byNumber.end() && found->first == recordNumber ? &book[static_cast<std::size_t>(found->second)]
                                                                       : nullptr;
    };

    // The parent of every split line that may be walked. A parent is a counting row itself
    // nearly always and is then read already; reading the links alone, not joined to their
    // parents, spares decrypting the table's pages for them.
    FundSplitParents parents;
    std::vector<qint32> parentsUnread;   // split lines whose parent is not among the book's rows
    {
        db::ForwardReader rows(
            database, QStringLiteral("SELECT SplitTransactionRecordNumber, TransactionRecordNumber FROM SplitTransactionInfo"));
        while (rows.Next()) {
            const auto line = static_cast<qint32>(rows.Integer(0));
            const BookRow *lineRow = bookRow(line);
            if (!lineRow || lineRow->recordType != qdfTRTSplit)
                continue;   // never asked for
            FundSplitParent parent;
            parent.parent = static_cast<qint32>(rows.Integer(1));
            if (const BookRow *parentRow = bookRow(parent.parent)) {
                parent.parentFound = true;
                parent.parentAccount = accountVariant(parentRow->accountNumber);
            } else {
                parentsUnread.push_back(line);
            }
            parents.insert(line, parent);
        }
    }
    for (const qint32 line : parentsUnread) {
        FundSplitParent &parent = parents[line];
        db::ForwardReader row(database,
                              QStringLiteral("SELECT AccountNumber FROM TransactionRecord WHERE TransactionRecordNumber=?"),
                              {Variant::fromLong(parent.parent)});
        parent.parentFound = row.Next();
        if (parent.parentFound)
            parent.parentAccount = row.LongOrNull(0);
    }

    {
        db::ForwardReader rows(database,
                               QStringLiteral("SELECT AccountNumber, TransactionRecordNumber, Balance FROM BalanceInfo"));
        while (rows.Next()) {
            if (const int account = accountAt.find(rows.Integer(0)); account >= 0)
                accounts[static_cast<std::size_t>(account)].stored.emplace_back(static_cast<qint32>(rows.Integer(1)), rows.Integer(2));
        }
    }

    // Everything is read: now each account is walked in its order and its changes written.
    for (FundAccount &account : accounts) {
        std::sort(account.rows.begin(), account.rows.end(), [&](qint32 a, qint32 b) {
            return before(lngFundViewOrderType, book[static_cast<std::size_t>(a)], book[static_cast<std::size_t>(b)]);
        });
        FundBalanceWalk walk(parents, account.number, account.opening);
        FundBalanceRows walked;
        walked.reserve(account.rows.size());
        for (const qint32 index : account.rows) {
            const BookRow &row = book[static_cast<std::size_t>(index)];
            FundCandidate candidate;
            candidate.recordNumber = row.recordNumber;
            candidate.recordType = row.recordType;
            candidate.transactionType = row.transactionType;
            candidate.accountNumber = accountVariant(row.accountNumber);
            candidate.toOrFundAccountNumber = accountVariant(row.toOrFundAccountNumber);
            candidate.total = Currency::fromRaw(row.total);
            if (walk.step(candidate))
                walked.emplace_back(row.recordNumber, walk.balance().raw());
        }
        writeFundBalanceChanges(database, account.number, std::move(account.stored), std::move(walked));
        if (walk.balance().raw() != account.storedBalance) {
            database.Execute(QStringLiteral("UPDATE Account SET Balance=? WHERE AccountNumber=?"),
                             {Variant(walk.balance()), Variant::fromLong(account.number)});
        }
    }
}
