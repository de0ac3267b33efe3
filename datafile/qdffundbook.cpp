#include "qdffundbook.h"

#include "qdfbookpass.h"

#include "qdfenums.h"
#include "qdferrors.h"
#include "qdffundwalk.h"

#include "db/forwardreader.h"
#include "variant/cwlerror.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using BookRow = BookFundRow;
constexpr qint32 kNone = kBookNoAccount;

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

// A row's place in the register order, compact enough to be sorted without visiting the rows:
// only rows whose numbers agree in their first eight bytes and are both longer look at the whole
// texts.
struct OrderKey {
    qint64 date;
    quint64 numberHead;
    qint16 numberSize;   // -1 for Null
    qint32 recordNumber;
    qint32 index;        // into the book's rows
};

OrderKey orderKeyOf(const BookRow &row, qint32 index)
{
    return {row.date, row.numberHead, row.numberSize, row.recordNumber, index};
}

// As compareBookNumberText of the rows' numbers. When the first eight bytes agree and one number
// has no more than eight, it is the start of the other (the zeros after it are the other's bytes),
// so the shorter comes first.
int compareNumbers(const OrderKey &a, const OrderKey &b, const BookFunds &book)
{
    if (a.numberSize < 0 || b.numberSize < 0)
        return int(b.numberSize < 0) - int(a.numberSize < 0);
    if (a.numberHead != b.numberHead)
        return a.numberHead < b.numberHead ? -1 : 1;
    if (a.numberSize <= 8 || b.numberSize <= 8)
        return (a.numberSize > b.numberSize) - (a.numberSize < b.numberSize);
    const auto whole = [&](const OrderKey &key) -> const BookNumberText & {
        return book.longNumbers[static_cast<std::size_t>(book.rows[static_cast<std::size_t>(key.index)].longNumber)];
    };
    return compareBookNumberText(whole(a), whole(b));
}

// True when a comes before b in the register order (the same terms as fundOrderBySql).
bool keyBefore(qint32 order, const OrderKey &a, const OrderKey &b, const BookFunds &book)
{
    switch (order) {
    case qdfFTVOTByDate:
        if (a.date != b.date)
            return a.date < b.date;
        if (const int byNumber = compareNumbers(a, b, book); byNumber != 0)
            return byNumber < 0;
        return a.recordNumber < b.recordNumber;
    case qdfFTVOTByNumber:
        if (const int byNumber = compareNumbers(a, b, book); byNumber != 0)
            return byNumber < 0;
        if (a.date != b.date)
            return a.date < b.date;
        return a.recordNumber < b.recordNumber;
    default:
        return a.recordNumber < b.recordNumber;
    }
}

struct FundAccount {
    qint32 number = 0;
    Currency opening;
    qint64 storedBalance = 0;
    std::vector<qint32> rows;   // indexes into the book's rows
    FundBalanceRows stored;
};

// A stored running balance that moves, and by how much.
struct BookMove {
    qint32 account;
    qint32 recordNumber;
    qint64 change;
    bool operator<(const BookMove &other) const
    {
        return std::tie(account, recordNumber) < std::tie(other.account, other.recordNumber);
    }
};

// Writes the moved balances of the whole book in the table's order (by row id), a few dozen rows
// to each run of one prepared statement. Every write statement inside a transaction first copies
// each page it changes to the statement's journal, encrypted: a statement per row copies a page
// per row, where a run over neighbouring rows copies each of their few pages once. In row id
// order each page of the table is changed by one or two runs, and the key index is not read at
// all (sought by their keys, account by account, the rows of different accounts that share pages
// came to them again and again). The row ids are read again here rather than kept with the
// stored balances, so that a recalculation that moves nothing (as at an open) holds no more
// memory. Each balance moves by Balance+change, as where it is written by its keys.
void writeMovesInTableOrder(db::Database &database, std::vector<BookMove> moves)
{
    if (moves.empty())
        return;
    std::sort(moves.begin(), moves.end());
    std::vector<std::pair<qint64, std::size_t>> byRowId;   // row id, index into moves
    byRowId.reserve(moves.size());
    {
        db::ForwardReader rows(database,
                               QStringLiteral("SELECT rowid, AccountNumber, TransactionRecordNumber FROM BalanceInfo"));
        while (rows.Next()) {
            const BookMove key{static_cast<qint32>(rows.Integer(1)), static_cast<qint32>(rows.Integer(2)), 0};
            const auto found = std::lower_bound(moves.cbegin(), moves.cend(), key);
            if (found != moves.cend() && !(key < *found))
                byRowId.emplace_back(rows.Integer(0), static_cast<std::size_t>(found - moves.cbegin()));
        }
    }
    // Every moved row was read from the table in this transaction and none of them deleted.
    if (byRowId.size() != moves.size())
        throw CwlError(qdfENFatalErr, QStringLiteral("A running balance of the file was not found again."));
    std::sort(byRowId.begin(), byRowId.end());

    // A row id beyond a Long (never made by the program's own inserts, which number the rows from
    // one) is written by its keys.
    std::vector<std::pair<qint32, qint64>> byId;   // row id, change
    std::vector<db::Params> byKeys;
    byId.reserve(byRowId.size());
    for (const auto &[rowId, index] : byRowId) {
        const BookMove &move = moves[index];
        if (rowId >= std::numeric_limits<qint32>::min() && rowId <= std::numeric_limits<qint32>::max()) {
            byId.emplace_back(static_cast<qint32>(rowId), move.change);
        } else {
            byKeys.push_back({Variant(Currency::fromRaw(move.change)), Variant::fromLong(move.recordNumber),
                              Variant::fromLong(move.account)});
        }
    }

    // kRun rows to a run: "Balance+CASE rowid WHEN ? THEN ? ... END WHERE rowid IN (?, ...)". The
    // last run repeats its last row to fill the statement; the CASE takes the first that fits,
    // and a row is written once however often the list names it.
    constexpr std::size_t kRun = 64;
    QString cases;
    QStringList ids;
    for (std::size_t i = 0; i < kRun; ++i) {
        cases += QStringLiteral(" WHEN ? THEN ?");
        ids << QStringLiteral("?");
    }
    std::vector<db::Params> runs;
    runs.reserve((byId.size() + kRun - 1) / kRun);
    for (std::size_t first = 0; first < byId.size(); first += kRun) {
        db::Params run;
        run.reserve(3 * kRun);
        const auto rowAt = [&](std::size_t i) { return byId[std::min(first + i, byId.size() - 1)]; };
        for (std::size_t i = 0; i < kRun; ++i) {
            run.push_back(Variant::fromLong(rowAt(i).first));
            run.push_back(Variant(Currency::fromRaw(rowAt(i).second)));
        }
        for (std::size_t i = 0; i < kRun; ++i)
            run.push_back(Variant::fromLong(rowAt(i).first));
        runs.push_back(std::move(run));
    }
    database.ExecuteEach(QStringLiteral("UPDATE BalanceInfo SET Balance=Balance+CASE rowid%1 END WHERE rowid IN (%2)")
                             .arg(cases, ids.join(QLatin1Char(','))),
                         runs);
    database.ExecuteEach(QStringLiteral("UPDATE BalanceInfo SET Balance=Balance+? WHERE TransactionRecordNumber=? "
                                        "AND AccountNumber=?"),
                         byKeys);
}

}  // namespace

void RecalcFundBalancesOfBook(db::Database &database, qint32 lngFundViewOrderType)
{
    RecalcFundBalancesOfBook(database, lngFundViewOrderType, ReadBookTransactions(database, BookFundRows).fundRows);
}

void RecalcFundBalancesOfBook(db::Database &database, qint32 lngFundViewOrderType, BookFunds funds)
{
    const std::vector<BookRow> &book = funds.rows;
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

    // Each candidate is handed to the fund accounts on its sides (once when both sides are the
    // same account, as the account's own query finds it).
    for (std::size_t i = 0; i < book.size(); ++i) {
        const BookRow &row = book[i];
        const auto index = static_cast<qint32>(i);
        if (const int own = accountAt.find(row.accountNumber); own >= 0)
            accounts[static_cast<std::size_t>(own)].rows.push_back(index);
        if (row.toOrFundAccountNumber != row.accountNumber) {
            if (const int other = accountAt.find(row.toOrFundAccountNumber); other >= 0)
                accounts[static_cast<std::size_t>(other)].rows.push_back(index);
        }
    }

    // The book's rows by record number, for the split lines and their parents. Rows read in
    // record number order (an open's) are looked up where they are; others through a sorted index.
    const auto numberBefore = [](const BookRow &a, const BookRow &b) { return a.recordNumber < b.recordNumber; };
    const bool inNumberOrder = std::is_sorted(book.begin(), book.end(), numberBefore);
    std::vector<std::pair<qint32, qint32>> byNumber;   // record number, index into the book
    if (!inNumberOrder) {
        byNumber.reserve(book.size());
        for (std::size_t i = 0; i < book.size(); ++i)
            byNumber.emplace_back(book[i].recordNumber, static_cast<qint32>(i));
        std::sort(byNumber.begin(), byNumber.end());
    }
    const auto bookRow = [&](qint32 recordNumber) -> const BookRow * {
        if (inNumberOrder) {
            BookRow probe;
            probe.recordNumber = recordNumber;
            const auto found = std::lower_bound(book.begin(), book.end(), probe, numberBefore);
            return found != book.end() && found->recordNumber == recordNumber ? &*found : nullptr;
        }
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
        // An account holds a stored balance for nearly every row it walks.
        for (FundAccount &account : accounts)
            account.stored.reserve(account.rows.size());
        db::ForwardReader rows(database,
                               QStringLiteral("SELECT AccountNumber, TransactionRecordNumber, Balance FROM BalanceInfo"));
        while (rows.Next()) {
            if (const int account = accountAt.find(rows.Integer(0)); account >= 0)
                accounts[static_cast<std::size_t>(account)].stored.emplace_back(static_cast<qint32>(rows.Integer(1)), rows.Integer(2));
        }
    }

    // Everything is read: now each account is walked in its order and its changes written, the
    // moved balances of all accounts together at the end.
    std::vector<BookMove> moves;
    for (FundAccount &account : accounts) {
        {
            std::vector<OrderKey> keys;
            keys.reserve(account.rows.size());
            for (const qint32 index : account.rows)
                keys.push_back(orderKeyOf(book[static_cast<std::size_t>(index)], index));
            std::sort(keys.begin(), keys.end(), [&](const OrderKey &a, const OrderKey &b) {
                return keyBefore(lngFundViewOrderType, a, b, funds);
            });
            for (std::size_t i = 0; i < keys.size(); ++i)
                account.rows[i] = keys[i].index;
        }
        FundBalanceWalk walk(parents, account.number, account.opening);
        FundBalanceRows walked;
        walked.reserve(account.rows.size());
        // One candidate for the whole walk: its sides are made again only when they change, as
        // most rows of an account share them.
        FundCandidate candidate;
        qint32 own = kNone;
        qint32 other = kNone;
        for (const qint32 index : account.rows) {
            const BookRow &row = book[static_cast<std::size_t>(index)];
            candidate.recordNumber = row.recordNumber;
            candidate.recordType = row.recordType;
            candidate.transactionType = row.transactionType;
            if (row.accountNumber != own || candidate.accountNumber.isEmpty()) {
                own = row.accountNumber;
                candidate.accountNumber = accountVariant(own);
            }
            if (row.toOrFundAccountNumber != other || candidate.toOrFundAccountNumber.isEmpty()) {
                other = row.toOrFundAccountNumber;
                candidate.toOrFundAccountNumber = accountVariant(other);
            }
            candidate.total = Currency::fromRaw(row.total);
            if (walk.step(candidate))
                walked.emplace_back(row.recordNumber, walk.balance().raw());
        }
        FundBalanceChanges changes = compareFundBalances(std::move(account.stored), std::move(walked));
        writeFundBalancesGone(database, account.number, changes.gone);
        writeFundBalancesAdded(database, account.number, changes.added);
        for (const auto &[recordNumber, change] : changes.moved)
            moves.push_back({account.number, recordNumber, change});
        if (walk.balance().raw() != account.storedBalance) {
            database.Execute(QStringLiteral("UPDATE Account SET Balance=? WHERE AccountNumber=?"),
                             {Variant(walk.balance()), Variant::fromLong(account.number)});
        }
    }
    writeMovesInTableOrder(database, std::move(moves));
}
