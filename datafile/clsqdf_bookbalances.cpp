// The balance of every account of a book at the end of a day at once, for the totals that add
// them all up. The figures are those AccountBalanceAsOfDate gives one account at a time, by the
// same counting and sign rules (qdffundwalk.h, clsqdf_quantity.cpp), but read in four passes
// over the book instead of queries per account and investment: each side's plain rows summed by
// account from the index that holds every column the rules need, the split lines joined once to
// their parents, and the investments' trades once. An account the passes cannot answer for
// exactly (a row the rules refuse, a sum out of range, a price lookup that fails) is left out,
// for AccountBalanceAsOfDate to compute and to raise what is wrong with it.
//
// Just after the open, which has recalculated every fund account's stored balance by the same
// counting and sign rules over all of its rows, a fund account with no counting row after the day
// has that stored balance as its balance of the day: one read instead of its rows. When any fund
// account is not answered so, the passes run as before.
#include "clsqdf.h"
#include "qdfholdingvalue.h"
#include "qdfquantityrule.h"
#include "qdfrecalculatedbalances.h"

#include "db/forwardreader.h"
#include "variant/cwlerror.h"

#include <QHash>
#include <QStringList>

#include <limits>
#include <optional>
#include <vector>

namespace {

// Account numbers are Short fields: this is none of them.
constexpr qint32 kNone = std::numeric_limits<qint32>::min();

qint32 accountCell(const db::ForwardReader &reader, int column)
{
    return reader.IsNull(column) ? kNone : static_cast<qint32>(reader.Integer(column));
}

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

// The sign rule of the walk (FundBalanceWalk::signedTotal) as SQL over the rows' TransactionType:
// the Total, negated or not. A combination the walk refuses gives a fraction, which turns the
// sum it is added to into a real number, as a Total that is no whole number of ten-thousandths
// does: a sum that is not an integer marks an account the walk must look at.
QString signedTotalSql(std::initializer_list<int> adding, std::initializer_list<int> subtracting)
{
    QString sign = QStringLiteral("CASE TransactionType");
    for (const int type : adding)
        sign += QStringLiteral(" WHEN %1 THEN Total").arg(type);
    for (const int type : subtracting)
        sign += QStringLiteral(" WHEN %1 THEN -Total").arg(type);
    return sign + QStringLiteral(" ELSE 0.5 END");
}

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

// Moves a fund account by a sum of rows that count in it; a sum that leaves the range hands the
// account to the one-account path.
void move(BookAccount *account, int sign, qint64 amount)
{
    if (sign > 0 ? __builtin_add_overflow(account->movement, amount, &account->movement)
                 : __builtin_sub_overflow(account->movement, amount, &account->movement))
        account->refused = true;
}

// Reads the sum in column 1 of a query whose column 2 says whether it is an integer; a real sum
// refuses the account.
void moveBySum(BookAccount *account, int sign, const db::ForwardReader &rows)
{
    if (rows.IsNull(1))
        return;
    if (rows.Integer(2) == 0)
        account->refused = true;
    else
        move(account, sign, rows.Integer(1));
}

// One side's plain rows (record type 0) up to the day, summed by the account on that side. Read
// from the side's date-ordered index alone, in account order, so that the grouping sorts
// nothing; a row on both sides is its own side's only. Rows without an account on the side make
// a group that no account takes.
void sumPlainRows(db::Database &database, BookAccounts &accounts, const QDate &dtmToDate, bool ownSide)
{
    const QString side = ownSide ? QStringLiteral("AccountNumber") : QStringLiteral("ToOrFundAccountNumber");
    const QString signedTotal = ownSide ? signedTotalSql(kOwnAdding, kOwnSubtracting)
                                        : signedTotalSql(kOtherAdding, kOtherSubtracting);
    // Most rows have no other side: the range of account numbers (Short fields) passes them by.
    const QString onSide = ownSide ? QString()
                                   : QStringLiteral(" AND ToOrFundAccountNumber>=-32768 AND "
                                                    "AccountNumber IS NOT ToOrFundAccountNumber");
    db::ForwardReader rows(
        database,
        QStringLiteral("SELECT A, S, typeof(S)='integer' FROM (SELECT %1 AS A, SUM(%2) AS S FROM TransactionRecord "
                       "WHERE TransactionDate<=? AND +TransactionRecordType=%3%4 GROUP BY %1)")
            .arg(side, signedTotal)
            .arg(qdfTRTCommon)
            .arg(onSide),
        {Variant(dtmToDate)});
    while (rows.Next()) {
        if (BookAccount *account = accounts.fund(accountCell(rows, 0)))
            moveBySum(account, 1, rows);
    }
}

// The split lines, joined to their parents through their links (read in the links' order, which
// keeps each line beside its parent in the table). A line counts only in an account other than
// its parent's: on its own side, where its parent nearly always stands, it then counts nowhere,
// and only the lines with another side or another parent account are grouped by what the rules
// ask of them. One whose parent or parent's account is missing is refused. A line without a
// link is not met here: when a link names no line, or the links are fewer than the lines, the
// fund accounts are all left to the one-account path, which finds the line.
void sumSplitLines(db::Database &database, BookAccounts &accounts, const QDate &dtmToDate)
{
    bool linksSound = true;
    {
        db::ForwardReader rows(database, QStringLiteral("SELECT (SELECT COUNT(*) FROM SplitTransactionInfo) - "
                                                        "(SELECT COUNT(*) FROM TransactionRecord WHERE "
                                                        "TransactionRecordType=%1)")
                                             .arg(qdfTRTSplit));
        linksSound = rows.Next() && rows.Integer(0) == 0;
    }
    db::ForwardReader rows(
        database,
        QStringLiteral("SELECT O, S, typeof(S)='integer', T, PA, X, B FROM ("
                       "SELECT L.AccountNumber AS O, L.ToOrFundAccountNumber AS X, L.TransactionType AS T, "
                       "P.AccountNumber AS PA, L.TransactionRecordType IS NOT %1 AS B, "
                       "SUM(CASE WHEN L.TransactionDate<=? THEN L.Total END) AS S "
                       "FROM SplitTransactionInfo AS S LEFT JOIN TransactionRecord AS L "
                       "ON L.TransactionRecordNumber=S.SplitTransactionRecordNumber "
                       "LEFT JOIN TransactionRecord AS P ON P.TransactionRecordNumber=S.TransactionRecordNumber "
                       "WHERE L.TransactionRecordType IS NOT %1 OR L.ToOrFundAccountNumber IS NOT NULL "
                       "OR P.AccountNumber IS NOT L.AccountNumber GROUP BY 1, 2, 3, 4, 5)")
            .arg(qdfTRTSplit),
        {Variant(dtmToDate)});
    while (rows.Next()) {
        if (rows.Integer(6) != 0) {
            linksSound = false;   // a link to a row that is no split line
            continue;
        }
        if (rows.IsNull(1))
            continue;   // every line of the group is dated after the day
        const qint32 own = accountCell(rows, 0);
        const qint32 other = accountCell(rows, 5);
        const auto type = static_cast<qint32>(rows.Integer(3));
        const qint32 parentAccount = accountCell(rows, 4);   // none: no parent, or no account
        const auto countIn = [&](qint32 number, int sign) {
            BookAccount *account = accounts.fund(number);
            if (!account || parentAccount == number)
                return;
            if (parentAccount == kNone || sign == 0)
                account->refused = true;
            else
                moveBySum(account, sign, rows);
        };
        countIn(own, signOf(type, kOwnAdding, kOwnSubtracting));
        if (other != own)
            countIn(other, signOf(type, kOtherAdding, kOtherSubtracting));
    }
    rows.Close();
    if (!linksSound) {
        for (BookAccount &account : accounts.all()) {
            if (!account.investment)
                account.refused = true;
        }
    }
}

// The quantities of every investment that each investment account holds by the end of the day,
// with the count of rows behind each. One pass over the trades of every investment, in the
// order of the investment's date index that the one-account query reads them in, so that each
// sum of doubles is added in the same order and comes out the same to the last bit. A column
// pair per account: the rows of the account and their sum.
struct Held {
    qint64 candidates = 0;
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
                held[{investmentAccounts[i], item}] = {rows.Integer(column), rows.Real(column + 1)};
            }
        }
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
    if (!accounts.takeStoredBalances(database, dtmToDate)) {
        sumPlainRows(database, accounts, dtmToDate, true);
        sumPlainRows(database, accounts, dtmToDate, false);
        sumSplitLines(database, accounts, dtmToDate);
    }

    std::vector<qint32> investmentAccounts;
    for (auto it = accounts.all().cbegin(); it != accounts.all().cend(); ++it) {
        if (it->investment)
            investmentAccounts.push_back(it.key());
    }
    Holdings held;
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
