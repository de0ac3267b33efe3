// The balance of every account of a book at the end of a day at once, for the totals that add
// them all up. The figures are those AccountBalanceAsOfDate gives one account at a time, by the
// same counting and sign rules (qdffundwalk.h, clsqdf_quantity.cpp), but read in one pass over
// the book's table instead of queries per account and investment: the fund accounts' rows summed
// in whole ten-thousandths (in any order, to the same sum), the split lines through their links
// to their parents, and the trades kept for the quantities, which are added in the order of the
// investment's date index as the one-account query adds them. An account the pass cannot answer
// for exactly (a row the rules refuse, a sum out of range, a price lookup that fails) is left out,
// for AccountBalanceAsOfDate to compute and to raise what is wrong with it.
//
// Just after the open, which has recalculated every fund account's stored balance by the same
// counting and sign rules over all of its rows, a fund account with no counting row after the day
// has that stored balance as its balance of the day: one read instead of its rows, and the
// quantities are summed from the trades the open read (the first time after it, the home pane's
// figures at start: the open's rows are given up then) or by one query over the trades. When any
// fund account is not answered so, the pass runs.
#include "clsqdf.h"
#include "qdfbookpass.h"
#include "qdfholdingvalue.h"
#include "qdfquantityrule.h"
#include "qdfrecalculatedbalances.h"

#include "db/forwardreader.h"
#include "db/rowvisit.h"
#include "variant/cwlerror.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

#include <optional>
#include <vector>

namespace {

// Account numbers are Short fields: this is none of them.
constexpr qint32 kNone = kBookNoAccount;

struct BookAccount {
    bool investment = false;
    Currency opening;
    qint64 movement = 0;   // ten-thousandths, of a fund account
    bool refused = false;  // left to AccountBalanceAsOfDate
    std::optional<Currency> stored;   // the stored balance, when it is the balance of the day
};

class BookAccounts {
public:
    explicit BookAccounts(db::Database &database)
    {
        db::ForwardReader rows(database, QStringLiteral("SELECT AccountNumber, AccountType, "
                                                        "typeof(OpeningBalance)='integer', OpeningBalance FROM Account"));
        while (rows.Next()) {
            BookAccount account;
            account.investment = rows.Integer(1) == qdfATInvestment;
            // An opening balance that is no whole number of ten-thousandths is the one-account
            // path's to judge.
            account.refused = rows.Integer(2) == 0;
            if (!account.refused)
                account.opening = Currency::fromRaw(rows.Integer(3));
            m_accounts.insert(static_cast<qint32>(rows.Integer(0)), account);
        }
    }

    // A fund account of the book that is still answered for, else null.
    BookAccount *fund(qint32 number)
    {
        if (number == kNone)
            return nullptr;
        const auto found = m_accounts.find(number);
        return found == m_accounts.end() || found->investment || found->refused ? nullptr : &found.value();
    }
    QHash<qint32, BookAccount> &all() { return m_accounts; }

    // Takes each fund account's stored balance where it is the balance of the day: the stored
    // balances are the open's full recalculation, untouched since, and no row that could count
    // in the account (record type 0 or 4, on either side) is dated after the day.
    // A stored or opening balance that is no whole number of ten-thousandths is not taken.
    // Returns whether every fund account is answered so.
    bool takeStoredBalances(db::Database &database, const QDate &dtmToDate)
    {
        if (!fundBalancesRecalculated(database))
            return false;
        // Each side's date-ordered index gives the rows after the day as a short range of its
        // own (a row kept with a time of day on the day itself is among them, as it is left out
        // of the day's sum). Every row has a date: the column is required.
        const auto later = [](const char *side) {
            return QStringLiteral("EXISTS (SELECT 1 FROM TransactionRecord WHERE %1=A.AccountNumber AND "
                                  "TransactionDate>?1 AND +TransactionRecordType IN (%2,%3))")
                .arg(QLatin1String(side))
                .arg(qdfTRTCommon)
                .arg(qdfTRTSplit);
        };
        db::ForwardReader rows(
            database,
            QStringLiteral("SELECT A.AccountNumber, A.Balance FROM Account AS A WHERE A.AccountType<>%1 AND "
                           "typeof(A.Balance)='integer' AND typeof(A.OpeningBalance)='integer' AND NOT (%2) AND "
                           "NOT (%3)")
                .arg(qdfATInvestment)
                .arg(later("AccountNumber"), later("ToOrFundAccountNumber")),
            {Variant(dtmToDate)});
        while (rows.Next()) {
            const auto found = m_accounts.find(static_cast<qint32>(rows.Integer(0)));
            if (found != m_accounts.end() && !found->investment)
                found->stored = Currency::fromRaw(rows.Integer(1));
        }
        for (const BookAccount &account : std::as_const(m_accounts)) {
            if (!account.investment && !account.stored)
                return false;
        }
        return true;
    }

private:
    QHash<qint32, BookAccount> m_accounts;
};

int signOf(qint32 transactionType, std::initializer_list<int> adding, std::initializer_list<int> subtracting)
{
    for (const int type : adding) {
        if (type == transactionType)
            return 1;
    }
    for (const int type : subtracting) {
        if (type == transactionType)
            return -1;
    }
    return 0;
}

const std::initializer_list<int> kOwnAdding = {qdfTTIncrease};
const std::initializer_list<int> kOwnSubtracting = {qdfTTDecrease, qdfTTTransfer};
const std::initializer_list<int> kOtherAdding = {qdfTTTransfer, qdfTTSell, qdfTTDivident, qdfTTInterest,
                                                 qdfTTOtherIncome};
const std::initializer_list<int> kOtherSubtracting = {qdfTTBuy, qdfTTOtherExpense};

// A row's Total as the sums take it: Null counts nowhere, and one that is no whole number of
// ten-thousandths (a real, a text) leaves the account it would count in to the one-account path.
struct Total {
    bool null = true;
    bool whole = false;
    qint64 raw = 0;
};

// Moves a fund account by a Total that counts in it with the sign given (0: a type that does
// not fit its side, which the one-account path refuses); a sum that leaves the range hands the
// account to the one-account path too. Money is summed in whole ten-thousandths, so the order
// of the rows changes nothing.
void count(BookAccount *account, int sign, const Total &total)
{
    if (sign == 0 || !total.whole) {
        account->refused = true;
        return;
    }
    if (sign > 0 ? __builtin_add_overflow(account->movement, total.raw, &account->movement)
                 : __builtin_sub_overflow(account->movement, total.raw, &account->movement))
        account->refused = true;
}

// What the fund sums need of a row that a split link names, as a line or as a parent.
struct LinkedRow {
    qint32 record = 0;
    bool read = false;   // the row exists
    qint32 recordType = 0;
    qint32 type = 0;
    qint32 own = kNone;
    qint32 other = kNone;
    bool inDay = false;
    Total total;
};

// The fund accounts' movements up to the day and the rows of the trades, from one pass over the
// table in entry order: the plain rows (record type 0) on each side, the split lines through
// their links and their parents' accounts, by the same rules as the walk (qdffundwalk.h). A row
// on both sides of one account counts on its own side only; a split line counts only in an
// account other than its parent's, and one whose parent or parent's account is missing is
// refused. When the links do not pair with the split lines one to one (a link naming no line, a
// line with no link), or a row's kinds or accounts are no integers, every fund account is left
// to the one-account path, which finds what is wrong.
// The trades (record type 0 or 4 with an investment) are kept for sumHeld (below), in record
// order, as the open keeps them; tradesSound is false when a quantity is neither a real nor Null,
// or a row cannot be told, for the summing query to take.
struct BookPass {
    std::vector<BookHoldingRow> trades;
    bool tradesSound = true;
};

BookPass sumBookRows(db::Database &database, BookAccounts &accounts, const QDate &dtmToDate)
{
    using Kind = db::ForwardReader::CellKind;
    std::vector<std::pair<qint32, qint32>> links;   // split line, its parent
    bool linksSound = true;
    {
        db::ForwardReader rows(
            database, QStringLiteral("SELECT SplitTransactionRecordNumber, TransactionRecordNumber FROM SplitTransactionInfo"));
        while (linksSound && rows.Next()) {
            linksSound = rows.Kind(0) == Kind::Integer && rows.Kind(1) == Kind::Integer;
            if (linksSound)
                links.emplace_back(static_cast<qint32>(rows.Integer(0)), static_cast<qint32>(rows.Integer(1)));
        }
    }
    // Every row a link names, in record order, met as the pass comes to it.
    std::vector<LinkedRow> linked;
    linked.reserve(2 * links.size());
    for (const auto &[line, parent] : links) {
        for (const qint32 record : {line, parent}) {
            LinkedRow row;
            row.record = record;
            linked.push_back(row);
        }
    }
    std::sort(linked.begin(), linked.end(), [](const LinkedRow &a, const LinkedRow &b) { return a.record < b.record; });
    linked.erase(std::unique(linked.begin(), linked.end(),
                             [](const LinkedRow &a, const LinkedRow &b) { return a.record == b.record; }),
                 linked.end());
    const auto linkedRow = [&](qint32 record) -> const LinkedRow & {
        return *std::lower_bound(linked.cbegin(), linked.cend(), record,
                                 [](const LinkedRow &row, qint32 number) { return row.record < number; });
    };

    BookPass pass;
    std::size_t split = 0;
    qint64 splitLines = 0;
    auto nextLinked = linked.begin();
    // Once a row cannot be told, the rest of the pass is of no use.
    bool told = true;
    // Each cell's kind is asked once, and its value read only when it is an integer.
    const auto visit = [&](const db::RowCells &cells) {
        if (!told)
            return;
        const auto integerOrNone = [&cells](int cell, qint32 &value) {
            qint64 integer = 0;
            const Kind kind = cells.Kind(cell, &integer);
            value = kind == Kind::Integer ? static_cast<qint32>(integer) : kNone;
            return kind == Kind::Integer || kind == Kind::Null;
        };
        qint32 recordType = kNone;
        qint32 type = kNone;
        qint32 own = kNone;
        qint32 other = kNone;
        qint32 item = kNone;
        if (!integerOrNone(1, recordType) || !integerOrNone(2, type) || recordType == kNone || type == kNone
            || !integerOrNone(3, own) || !integerOrNone(4, other) || !integerOrNone(7, item)) {
            linksSound = false;   // no row of the book can be told for certain
            pass.tradesSound = false;
            told = false;
            return;
        }
        qint64 number = 0;
        cells.Kind(0, &number);
        const auto record = static_cast<qint32>(number);
        qint64 inDay = 0;   // 1, 0, or Null for a row without a date
        cells.Kind(6, &inDay);
        Total total;
        const Kind totalKind = cells.Kind(5, &total.raw);
        total.null = totalKind == Kind::Null;
        total.whole = totalKind == Kind::Integer;
        if (recordType == qdfTRTSplit)
            ++splitLines;
        if (recordType == qdfTRTCommon && inDay != 0) {
            if (BookAccount *account = accounts.fund(own)) {
                const int sign = signOf(type, kOwnAdding, kOwnSubtracting);
                if (sign == 0 || !total.null)
                    count(account, sign, total);
            }
            if (other != own) {
                if (BookAccount *account = accounts.fund(other)) {
                    const int sign = signOf(type, kOtherAdding, kOtherSubtracting);
                    if (sign == 0 || !total.null)
                        count(account, sign, total);
                }
            }
        }
        while (nextLinked != linked.end() && nextLinked->record < record)
            ++nextLinked;
        if (nextLinked != linked.end() && nextLinked->record == record) {
            nextLinked->read = true;
            nextLinked->recordType = recordType;
            nextLinked->type = type;
            nextLinked->own = own;
            nextLinked->other = other;
            nextLinked->inDay = inDay != 0;
            nextLinked->total = total;
        }
        if ((recordType == qdfTRTCommon || recordType == qdfTRTSplit) && item != kNone) {
            BookHoldingRow trade;
            trade.recordNumber = record;
            trade.item = item;
            trade.type = type;
            trade.accountNumber = own;
            trade.toOrFundAccountNumber = other;
            const Kind kind = cells.Kind(8);
            if (kind == Kind::Real) {
                trade.hasQuantity = true;
                trade.quantity = cells.Real(8);
            } else if (kind != Kind::Null) {
                pass.tradesSound = false;
            }
            pass.trades.push_back(trade);
        }
    };
    // Each row's cells are handed over inside the query's step: handing every row back through the
    // statement and asking it for each cell was about a fifth of the pass.
    db::VisitTableRows(database, QStringLiteral("TransactionRecord"),
                       {QStringLiteral("TransactionRecordNumber"), QStringLiteral("TransactionRecordType"),
                        QStringLiteral("TransactionType"), QStringLiteral("AccountNumber"),
                        QStringLiteral("ToOrFundAccountNumber"), QStringLiteral("Total"),
                        QStringLiteral("TransactionDate<=?1"), QStringLiteral("AccountItemNumber"),
                        QStringLiteral("Quantity")},
                       {Variant(dtmToDate)}, visit);

    linksSound = linksSound && splitLines == static_cast<qint64>(links.size());
    for (; linksSound && split < links.size(); ++split) {
        const LinkedRow &line = linkedRow(links[split].first);
        if (!line.read || line.recordType != qdfTRTSplit) {
            linksSound = false;   // a link to a row that is no split line
            break;
        }
        if (!line.inDay || line.total.null)
            continue;
        const LinkedRow &parent = linkedRow(links[split].second);
        const qint32 parentAccount = parent.read ? parent.own : kNone;   // none: no parent, or no account
        const auto countIn = [&](qint32 number, int sign) {
            BookAccount *account = accounts.fund(number);
            if (!account || parentAccount == number)
                return;
            if (parentAccount == kNone)
                account->refused = true;
            else
                count(account, sign, line.total);
        };
        countIn(line.own, signOf(line.type, kOwnAdding, kOwnSubtracting));
        if (line.other != line.own)
            countIn(line.other, signOf(line.type, kOtherAdding, kOtherSubtracting));
    }
    if (!linksSound) {
        for (BookAccount &account : accounts.all()) {
            if (!account.investment)
                account.refused = true;
        }
    }
    return pass;
}

// The quantities of every investment that each investment account holds by the end of the day:
// a holding is there when a row of the account's trades of the investment is, whatever it moves.
// One pass over the trades of every investment, in the order of the investment's date index that
// the one-account query reads them in, so that each sum of doubles is added in the same order and
// comes out the same to the last bit. A column pair per account: the rows of the account and
// their sum.
struct Held {
    double quantity = 0;
};
using Holdings = std::map<std::pair<qint32, qint32>, Held>;   // account, investment

void sumQuantities(const clsQdf &objQdf, db::Database &database, const std::vector<qint32> &investmentAccounts,
                   const QDate &dtmToDate, Holdings &held)
{
    // A few hundred accounts to a query keeps it well inside SQLite's limits.
    constexpr std::size_t kAccountsPerQuery = 200;
    for (std::size_t first = 0; first < investmentAccounts.size(); first += kAccountsPerQuery) {
        const std::size_t last = std::min(investmentAccounts.size(), first + kAccountsPerQuery);
        QStringList columns;
        for (std::size_t i = first; i < last; ++i) {
            // Our own numbers, written into the statement as the one-account query writes them.
            const QString account = QString::number(investmentAccounts[i]);
            const QString mine = QStringLiteral("(AccountNumber=%1 OR ToOrFundAccountNumber=%1)").arg(account);
            columns << QStringLiteral("SUM(%1)").arg(mine)
                    << QStringLiteral("SUM(CASE WHEN %1 THEN %2 END)").arg(mine, QuantityMovedSql(account));
        }
        db::ForwardReader rows(
            database,
            QStringLiteral("SELECT AccountItemNumber, %1 FROM TransactionRecord "
                           "WHERE AccountItemNumber IN (SELECT AccountItemNumber FROM AccountItem) "
                           "AND (+TransactionRecordType=%2 OR +TransactionRecordType=%3) AND TransactionDate<=%4 "
                           "GROUP BY AccountItemNumber")
                .arg(columns.join(QLatin1Char(',')))
                .arg(qdfTRTCommon)
                .arg(qdfTRTSplit)
                .arg(objQdf.DateStr(dtmToDate).toString()));
        while (rows.Next()) {
            const auto item = static_cast<qint32>(rows.Integer(0));
            for (std::size_t i = first; i < last; ++i) {
                const int column = 1 + 2 * static_cast<int>(i - first);
                if (rows.IsNull(column) || rows.Integer(column) == 0)
                    continue;
                held[{investmentAccounts[i], item}] = {rows.Real(column + 1)};
            }
        }
    }
}

// The same quantities as sumQuantities from the trades of the pass or of the open, added in the
// same order: the investment's date index gives the order (read alone, it holds all the order
// needs), and each account's sum is the one that SUM makes of QuantityMovedSql, added up from 0 in
// that order. A trade counts for its own side's account and for the other side's, once when both
// are one account; a holding of an account that is no investment account is never looked up.
void sumHeld(const clsQdf &objQdf, db::Database &database, const QDate &dtmToDate,
             const std::vector<BookHoldingRow> &trades, Holdings &held)
{
    db::ForwardReader rows(database,
                           QStringLiteral("SELECT AccountItemNumber, TransactionRecordNumber FROM TransactionRecord "
                                          "WHERE AccountItemNumber IN (SELECT AccountItemNumber FROM AccountItem) "
                                          "AND TransactionDate<=%1 ORDER BY AccountItemNumber, TransactionDate, "
                                          "TransactionRecordNumber")
                               .arg(objQdf.DateStr(dtmToDate).toString()));
    while (rows.Next()) {
        const auto record = static_cast<qint32>(rows.Integer(1));
        const auto found =
            std::lower_bound(trades.cbegin(), trades.cend(), record,
                             [](const BookHoldingRow &row, qint32 number) { return row.recordNumber < number; });
        if (found == trades.cend() || found->recordNumber != record)
            continue;   // a row of another record type
        const BookHoldingRow &trade = *found;
        const auto item = static_cast<qint32>(rows.Integer(0));
        // The type as the pass reads a row's kinds, in 32 bits.
        const auto type = static_cast<qint32>(trade.type);
        // A Null quantity adds nothing, and neither does the 0 of a type that moves none: a sum
        // that starts from 0 is never -0, so adding 0 leaves it as it is. The holding is there
        // either way, as the summing query has it.
        const auto add = [&](qint32 account, bool ownSide) {
            Held &holding = held[{account, item}];
            if (trade.hasQuantity)
                holding.quantity += QuantityMoved(type, ownSide, trade.quantity);
        };
        if (trade.accountNumber != kNone)
            add(trade.accountNumber, true);
        if (trade.toOrFundAccountNumber != kNone && trade.toOrFundAccountNumber != trade.accountNumber)
            add(trade.toOrFundAccountNumber, false);
    }
}

}  // namespace

std::map<qint32, Currency> clsQdf::AccountBalancesAsOfDate(db::Database *dbQdf, const QDate &dtmToDate) const
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    if (!dtmToDate.isValid())
        throw CwlError(qdfENInvalidPara, QStringLiteral("The date is not a valid date."));
    db::Database &database = *dbQdf;
    BookAccounts accounts(database);
    const bool stored = accounts.takeStoredBalances(database, dtmToDate);
    // The first balances of the day after the open have the trades the open read, unchanged
    // since. They are taken then whether or not they serve, so that they are not held until a
    // write: when the stored balances do not answer, the pass reads the trades itself.
    std::optional<std::vector<BookHoldingRow>> openedTrades = takeRecalculatedHoldingRows(database);
    std::optional<BookPass> pass;
    if (!stored) {
        openedTrades.reset();
        pass = sumBookRows(database, accounts, dtmToDate);
    }

    std::vector<qint32> investmentAccounts;
    for (auto it = accounts.all().cbegin(); it != accounts.all().cend(); ++it) {
        if (it->investment)
            investmentAccounts.push_back(it.key());
    }
    Holdings held;
    if (pass && pass->tradesSound)
        sumHeld(*this, database, dtmToDate, pass->trades, held);
    else if (openedTrades)
        sumHeld(*this, database, dtmToDate, *openedTrades, held);
    else
        sumQuantities(*this, database, investmentAccounts, dtmToDate, held);

    // The investments in key order, as each account's value adds them up.
    std::vector<qint32> investments;
    {
        db::ForwardReader rows(database, QStringLiteral("SELECT AccountItemNumber FROM AccountItem ORDER BY AccountItemNumber"));
        while (rows.Next())
            investments.push_back(static_cast<qint32>(rows.Integer(0)));
    }
    std::map<qint32, std::optional<double>> prices;   // none: worth nothing
    const auto priceOf = [&](qint32 item) {
        auto found = prices.find(item);
        if (found == prices.end()) {
            std::optional<double> price;
            try {
                price = LatestPriceAsOfDate(dbQdf, item, dtmToDate);
            } catch (const CwlError &e) {
                if (e.number() != qdfENHasNotLatestPrice && e.number() != qdfENHasNotTransaction)
                    throw;
            }
            found = prices.emplace(item, price).first;
        }
        return found->second;
    };

    std::map<qint32, Currency> balances;
    for (auto it = accounts.all().cbegin(); it != accounts.all().cend(); ++it) {
        const BookAccount &account = it.value();
        if (account.refused)
            continue;
        try {
            if (account.stored) {
                balances.emplace(it.key(), *account.stored);
                continue;
            }
            if (!account.investment) {
                balances.emplace(it.key(), account.opening + Currency::fromRaw(account.movement));
                continue;
            }
            Currency value;
            for (const qint32 item : investments) {
                const auto trades = held.find({it.key(), item});
                if (trades == held.end())
                    continue;
                if (const std::optional<double> price = priceOf(item))
                    value += holdingValue(trades->second.quantity, *price);
            }
            balances.emplace(it.key(), value);
        } catch (const CwlError &) {
            // Out of range, or a price that cannot be read: the one-account path raises it.
        }
    }
    return balances;
}
