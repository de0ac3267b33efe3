/*
 * Decides which transactions move a fund account's balance and by how much, and writes the
 * resulting balances back. FundBalanceWalk takes candidates one at a time: step asks counts
 * whether the row matters, then adds signedTotal to the balance it carries. fundBalanceSumSql
 * states the same rules as one query for callers that need only the sum. On the writing side,
 * compareFundBalances sorts out what differs between stored and walked balances, and
 * writeFundBalanceChanges turns that into deletes, updates and inserts.
 */
#include "qdffundwalk.h"

#include "qdfenums.h"
#include "qdferrors.h"

#include "variant/cwlerror.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>

namespace {

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");
const QString kLineIndex = QStringLiteral("SplitTransactionRecordNumberIndex");

// Being noreturn, it lets signedTotal end on this call without a return value.
[[noreturn]] void raiseDamage(const QString &description)
{
    throw CwlError(qdfENFatalErr, description);
}

// The Null test comes first, so an empty side matches no account, not even number 0.
bool isAccount(const Variant &field, qint32 account)
{
    return !field.isNull() && field.toLong() == account;
}

}  // namespace

// The column order is part of the contract, because readFundCandidateForWalk reads by position.
// Both OR pairs stand in parentheses, so a condition that a caller appends with AND restricts the
// whole set and not just the last alternative.
QString fundCandidatesSql()
{
    return QStringLiteral("SELECT TransactionRecordNumber,TransactionRecordType,TransactionType,AccountNumber,"
                          "ToOrFundAccountNumber,TransactionDate,Total FROM TransactionRecord "
                          "WHERE (AccountNumber=? OR ToOrFundAccountNumber=?) AND "
                          "(TransactionRecordType=%1 OR TransactionRecordType=%2)")
        .arg(qdfTRTCommon)
        .arg(qdfTRTSplit);
}

// Reads by column name and fills the date too, so its rows can be put in date order, unlike those
// of readFundCandidateForWalk.
FundCandidate readFundCandidate(const db::Recordset &row)
{
    FundCandidate c;
    c.recordNumber = row.Fields(QStringLiteral("TransactionRecordNumber")).toLong();
    c.recordType = row.Fields(QStringLiteral("TransactionRecordType")).toLong();
    c.transactionType = row.Fields(QStringLiteral("TransactionType")).toLong();
    c.accountNumber = row.Fields(QStringLiteral("AccountNumber"));
    c.toOrFundAccountNumber = row.Fields(QStringLiteral("ToOrFundAccountNumber"));
    c.date = row.Fields(QStringLiteral("TransactionDate")).toDate();
    c.total = row.Fields(QStringLiteral("Total")).toCurrency();
    return c;
}

FundCandidate readFundCandidateForWalk(const db::ForwardReader &row)
{
    // The columns of fundCandidatesSql(), in order.
    FundCandidate c;
    c.recordNumber = static_cast<qint32>(row.Integer(0));
    c.recordType = static_cast<qint32>(row.Integer(1));
    c.transactionType = static_cast<qint32>(row.Integer(2));
    c.accountNumber = row.LongOrNull(3);
    c.toOrFundAccountNumber = row.LongOrNull(4);
    // Column 5 is the date and is skipped, which leaves c.date invalid.
    c.total = row.CurrencyValue(6);
    return c;
}

QString fundBalanceSumSql()
{
    // No account has this number (account numbers are 16-bit): it stands for a split line whose
    // parent cannot be found.
    const QString noParent = QStringLiteral("-100000");
    const QString parentAccount =
        QStringLiteral("COALESCE((SELECT P.AccountNumber FROM SplitTransactionInfo AS S JOIN TransactionRecord AS P "
                       "ON P.TransactionRecordNumber=S.TransactionRecordNumber "
                       "WHERE S.SplitTransactionRecordNumber=T.TransactionRecordNumber), %1)")
            .arg(noParent);
    // A split line counts only in an account other than its parent's; a row that counts moves the
    // balance by its sign, a Null marking a row the walk refuses.
    const auto counted = [&](const QString &sign) {
        // The parent's account is compared with ?1 first. A line in its parent's own account
        // yields 0 and not Null, so it adds nothing and is not counted as refused, whatever its
        // type. This matches step, which drops such a line before looking at its type.
        return QStringLiteral("CASE WHEN T.TransactionRecordType=%1 THEN CASE %2 WHEN ?1 THEN 0 WHEN %3 THEN NULL "
                              "ELSE %4 END ELSE %4 END")
            .arg(QString::number(qdfTRTSplit), parentAccount, noParent, sign);
    };
    // The CASE has no ELSE, so a type missing from both lists yields Null. COUNT(V) passes over
    // Nulls, which is how COUNT(*)-COUNT(V) arrives at the number of refused rows.
    const auto signOf = [](std::initializer_list<int> adding, std::initializer_list<int> subtracting) {
        QString sign = QStringLiteral("CASE T.TransactionType");
        for (const int type : adding)
            sign += QStringLiteral(" WHEN %1 THEN T.Total").arg(type);
        for (const int type : subtracting)
            sign += QStringLiteral(" WHEN %1 THEN -T.Total").arg(type);
        return sign + QStringLiteral(" END");
    };
    const QString ownSide = signOf({qdfTTIncrease}, {qdfTTDecrease, qdfTTTransfer});
    // Used only for rows whose own account IS NOT ?1. Unlike <>, that test holds for a Null
    // AccountNumber, so a row with just its other side filled is still summed. It corresponds to
    // the else branch in signedTotal.
    const QString otherSide = signOf({qdfTTTransfer, qdfTTSell, qdfTTDivident, qdfTTInterest, qdfTTOtherIncome},
                                     {qdfTTBuy, qdfTTOtherExpense});
    const QString candidates = QStringLiteral("T.TransactionDate<=?2 AND T.TransactionRecordType IN (%1,%2)")
                                   .arg(qdfTRTCommon)
                                   .arg(qdfTRTSplit);
    // A row on both sides is the walk's own-side row only.
    return QStringLiteral("SELECT SUM(V), COUNT(*)-COUNT(V) FROM ("
                          "SELECT %1 AS V FROM TransactionRecord AS T WHERE T.AccountNumber=?1 AND %3 "
                          "UNION ALL "
                          "SELECT %2 AS V FROM TransactionRecord AS T WHERE T.ToOrFundAccountNumber=?1 AND "
                          "T.AccountNumber IS NOT ?1 AND %3)")
        .arg(counted(ownSide), counted(otherSide), candidates);
}

// Merges the two sorted lists in one pass. With stored (1,100) (2,150) (4,90) and walked (1,100)
// (2,170) (3,200), row 1 is left alone, 2 moves by 20, 3 is added and 4 is gone. Each list is
// expected to name a transaction once.
FundBalanceChanges compareFundBalances(FundBalanceRows stored, FundBalanceRows walked)
{
    // Both in transaction order, side by side.
    std::sort(stored.begin(), stored.end());
    std::sort(walked.begin(), walked.end());
    FundBalanceChanges changes;
    auto old = stored.cbegin();
    for (const auto &[recordNumber, balance] : walked) {
        for (; old != stored.cend() && old->first < recordNumber; ++old)
            changes.gone.push_back(old->first);
        if (old != stored.cend() && old->first == recordNumber) {
            if (old->second != balance)
                changes.moved.emplace_back(recordNumber, balance - old->second);
            // The matched stored row is passed over, so neither loop that collects gone rows can
            // pick it up.
            ++old;
        } else {
            changes.added.emplace_back(recordNumber, balance);
        }
    }
    // Stored rows beyond the last walked one. When the walk gave nothing, this puts every stored
    // row into gone.
    for (; old != stored.cend(); ++old)
        changes.gone.push_back(old->first);
    return changes;
}

namespace {

// A few hundred rows to a statement. Every value is a number of ours, so the lists are written
// into the statements.
constexpr std::size_t kChunk = 400;

// Calls statement with a comma-separated list for each chunk and runs the text it returns: 900
// numbers make three statements of 400, 400 and 100. An empty vector runs nothing, so no empty IN
// list is ever written.
template <typename Statement>
void executeInChunks(db::Database &database, const std::vector<qint32> &numbers, const Statement &statement)
{
    for (std::size_t i = 0; i < numbers.size(); i += kChunk) {
        QStringList list;
        for (std::size_t j = i; j < std::min(numbers.size(), i + kChunk); ++j)
            list << QString::number(numbers[j]);
        database.Execute(statement(list.join(QLatin1Char(','))));
    }
}

}  // namespace

void writeFundBalancesGone(db::Database &database, qint32 lngAccountNumber, const std::vector<qint32> &gone)
{
    executeInChunks(database, gone, [&](const QString &list) {
        return QStringLiteral("DELETE FROM BalanceInfo WHERE AccountNumber=%1 AND TransactionRecordNumber IN (%2)")
            .arg(lngAccountNumber)
            .arg(list);
    });
}

void writeFundBalancesAdded(db::Database &database, qint32 lngAccountNumber, const FundBalanceRows &added)
{
    for (std::size_t i = 0; i < added.size(); i += kChunk) {
        QStringList values;
        // The balance is written as a bare integer, in the same unit that the grouped updates add
        // and that Currency::fromRaw takes for the single ones.
        for (std::size_t j = i; j < std::min(added.size(), i + kChunk); ++j)
            values << QStringLiteral("(%1,%2,%3)").arg(added[j].first).arg(lngAccountNumber).arg(added[j].second);
        database.Execute(QStringLiteral("INSERT INTO BalanceInfo (TransactionRecordNumber, AccountNumber, Balance) VALUES ")
                         + values.join(QLatin1Char(',')));
    }
}

// The updates add a difference to whatever the table holds, so stored must be what the table holds
// at this moment. Balances that changed since they were read, or a second run with the same lists,
// would end up wrong.
void writeFundBalanceChanges(db::Database &database, qint32 lngAccountNumber, FundBalanceRows stored,
                             FundBalanceRows walked)
{
    const FundBalanceChanges changes = compareFundBalances(std::move(stored), std::move(walked));
    // The moved rows grouped by how much they move: after an edit most move by the same amount.
    std::map<qint64, std::vector<qint32>> moved;
    for (const auto &[recordNumber, change] : changes.moved)
        moved[change].push_back(recordNumber);
    // When the rows move by many different amounts (after a change of the register's order,
    // nearly every row by its own), those that few others move by are written one by one with one
    // prepared statement, in transaction order: a statement of its own for each amount would be
    // prepared afresh every time. After an edit most move by one amount, in one statement.
    constexpr std::size_t kManyAmounts = 64;
    constexpr std::size_t kFewToAGroup = 3;
    FundBalanceRows single;
    // Fixed before the loop, because erasing groups shrinks moved; a test of its size inside the
    // loop would stop as soon as 64 amounts were left.
    const bool manyAmounts = moved.size() > kManyAmounts;
    for (auto group = moved.begin(); manyAmounts && group != moved.end();) {
        // With 70 amounts, 65 of them moving one row each, those 65 rows go to the prepared
        // statement and the other five amounts keep a statement of their own.
        if (group->second.size() >= kFewToAGroup) {
            ++group;
            continue;
        }
        for (const qint32 recordNumber : group->second)
            single.emplace_back(recordNumber, group->first);
        // erase returns the following group, which is why the loop header has no increment.
        group = moved.erase(group);
    }
    // The groups were visited by amount, so the rows have to be put back in transaction order.
    std::sort(single.begin(), single.end());

    // A moved balance is updated in place, which leaves the table's indexes alone.
    writeFundBalancesGone(database, lngAccountNumber, changes.gone);
    if (!single.empty()) {
        const Variant account = Variant::fromLong(lngAccountNumber);
        std::vector<db::Params> rows;
        rows.reserve(single.size());
        // The values follow the order of the placeholders: change, record number, account.
        for (const auto &[recordNumber, change] : single)
            rows.push_back({Variant(Currency::fromRaw(change)), Variant::fromLong(recordNumber), account});
        database.ExecuteEach(QStringLiteral("UPDATE BalanceInfo SET Balance=Balance+? WHERE TransactionRecordNumber=? "
                                            "AND AccountNumber=?"),
                             rows);
    }
    // Groups moved to single were erased above, so no row is updated by both routes and moved
    // twice.
    for (const auto &[change, numbers] : moved) {
        executeInChunks(database, numbers, [&](const QString &list) {
            // A negative change gives text such as Balance+-250, which SQLite reads as adding a
            // negative number.
            return QStringLiteral("UPDATE BalanceInfo SET Balance=Balance+%1 WHERE AccountNumber=%2 AND "
                                  "TransactionRecordNumber IN (%3)")
                .arg(change)
                .arg(lngAccountNumber)
                .arg(list);
        });
    }
    writeFundBalancesAdded(database, lngAccountNumber, changes.added);
}

FundBalanceWalk::FundBalanceWalk(db::TableCursor &recTransactionRecord, db::TableCursor &recSplitTransactionInfo,
                                 qint32 lngAccountNumber, Currency curStartBalance)
    : m_recTransactionRecord(&recTransactionRecord), m_recSplitTransactionInfo(&recSplitTransactionInfo),
      m_account(lngAccountNumber), m_balance(curStartBalance)
{
    // The seeks in counts depend on these two indexes, so nothing else may switch them while the
    // walk is in use. Only pointers are kept: the cursors must outlive the walk.
    m_recTransactionRecord->SetIndex(kPrimaryIndex);
    m_recSplitTransactionInfo->SetIndex(kLineIndex);
}

// The cursors stay null here. That works because m_parents is set from the start, so counts
// answers from the map and never reaches its seeks. The map is kept by address and must outlive
// the walk.
FundBalanceWalk::FundBalanceWalk(const FundSplitParents &parents, qint32 lngAccountNumber, Currency curStartBalance)
    : m_parents(&parents), m_account(lngAccountNumber), m_balance(curStartBalance)
{
}

// An error from counts or signedTotal leaves the balance as it was after the last row that
// counted.
bool FundBalanceWalk::step(const FundCandidate &row)
{
    if (!counts(row))
        return false;
    m_balance += signedTotal(row);   // exact; leaving the currency range raises overflow
    return true;
}

// Reads the parents of all the account's split lines, on either side and of any date. The LEFT
// JOIN keeps a link whose parent row is missing, while a line without a link gets no entry at all,
// so counts can still report each kind of damage separately.
void FundBalanceWalk::preloadSplitParents()
{
    db::Database &database = *m_database;
    const Variant account = Variant::fromLong(m_account);
    std::unique_ptr<db::Recordset> rows = database.OpenRecordset(
        QStringLiteral("SELECT S.SplitTransactionRecordNumber, S.TransactionRecordNumber, P.TransactionRecordNumber, "
                       "P.AccountNumber FROM SplitTransactionInfo AS S LEFT JOIN TransactionRecord AS P "
                       "ON P.TransactionRecordNumber=S.TransactionRecordNumber "
                       "WHERE S.SplitTransactionRecordNumber IN (SELECT TransactionRecordNumber FROM TransactionRecord "
                       "WHERE AccountNumber=? AND TransactionRecordType=%1 UNION ALL SELECT TransactionRecordNumber "
                       "FROM TransactionRecord WHERE ToOrFundAccountNumber=? AND TransactionRecordType=%1)")
            .arg(qdfTRTSplit),
        {account, account});
    for (; !rows->AtEOF(); rows->MoveNext()) {
        FundSplitParent parent;
        // Taken from the link and not from the parent row, so the number is known for the error
        // message even when that row does not exist.
        parent.parent = rows->Fields(1).toLong();
        parent.parentFound = !rows->Fields(2).isNull();
        parent.parentAccount = rows->Fields(3);
        m_splitParents.insert(rows->Fields(0).toLong(), parent);
    }
    rows->Close();
    // From here on m_parents points into this object, so a copy of the walk would still look in
    // the original's map.
    m_parents = &m_splitParents;
}

// A line is judged by its parent's account: with the parent in account 5 and the line's other side
// in 7, it counts when walking 7 but not when walking 5.
bool FundBalanceWalk::counts(const FundCandidate &row)
{
    if (row.recordType != qdfTRTSplit)
        return true;
    constexpr int kLinesSoughtOneByOne = 32;
    // The first 32 lines are sought one by one; the 33rd triggers the bulk read and is itself
    // answered from the map. The counter advances only while a database is set and no map exists.
    if (!m_parents && m_database && ++m_linesSought > kLinesSoughtOneByOne)
        preloadSplitParents();
    if (m_parents) {
        const auto found = m_parents->constFind(row.recordNumber);
        if (found == m_parents->constEnd())
            raiseDamage(QStringLiteral("The split line %1 belongs to no split transaction.").arg(row.recordNumber));
        // The same number that the cursor route raises for a missing parent, so a caller sees one
        // error whichever way the parent was looked up.
        if (!found->parentFound)
            throw CwlError(3021, QStringLiteral("The split transaction %1 does not exist.").arg(found->parent));
        if (found->parentAccount.isNull())
            raiseDamage(QStringLiteral("The split transaction %1 has no account.").arg(found->parent));
        return found->parentAccount.toLong() != m_account;
    }
    // Two seeks for each line: from the line's number to its link row, then from the link to the
    // parent transaction.
    m_recSplitTransactionInfo->Seek({Variant::fromLong(row.recordNumber)});
    if (m_recSplitTransactionInfo->NoMatch())
        raiseDamage(QStringLiteral("The split line %1 belongs to no split transaction.").arg(row.recordNumber));
    const Variant parent = m_recSplitTransactionInfo->Fields(QStringLiteral("TransactionRecordNumber"));
    // A missing parent row leaves the cursor without a current row: its read raises 3021.
    m_recTransactionRecord->Seek({parent});
    const Variant parentAccount = m_recTransactionRecord->Fields(QStringLiteral("AccountNumber"));
    if (parentAccount.isNull())
        raiseDamage(QStringLiteral("The split transaction %1 has no account.").arg(parent.toLong()));
    return parentAccount.toLong() != m_account;
}

// The own side is tested first and settles the matter. A Transfer of 100 from account 5 to 7 gives
// -100 when walking 5 and +100 when walking 7; with 5 on both sides it gives -100 once.
Currency FundBalanceWalk::signedTotal(const FundCandidate &row) const
{
    if (isAccount(row.accountNumber, m_account)) {
        switch (row.transactionType) {
        case qdfTTIncrease:
            return row.total;
        case qdfTTDecrease:
        case qdfTTTransfer:
            return -row.total;
        default:
            break;
        }
    } else if (isAccount(row.toOrFundAccountNumber, m_account)) {
        switch (row.transactionType) {
        case qdfTTTransfer:
        case qdfTTSell:
        case qdfTTDivident:
        case qdfTTInterest:
        case qdfTTOtherIncome:
            return row.total;
        case qdfTTBuy:
        case qdfTTOtherExpense:
            return -row.total;
        default:
            break;
        }
    }
    // Reached when the type does not fit the side the account is on, or when the account is on
    // neither side.
    raiseDamage(QStringLiteral("The transaction %1 of type %2 cannot move the balance of account %3.")
                    .arg(row.recordNumber)
                    .arg(row.transactionType)
                    .arg(m_account));
}
