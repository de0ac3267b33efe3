// The walk over a fund account's transactions that every fund balance shares: the running balances
// that are stored, the balance at the end of a day and the balance history. Internal to the engine.
//
// The candidates of fund account A are the TransactionRecord rows with A on their own side
// (AccountNumber) or their other side (ToOrFundAccountNumber) and record type 0 or 4; void and
// scheduled rows, temporary split lines and rows marked for deletion never move a balance.
// Counting rule: a common row counts; a split line counts only in an account other than its
// parent's, where the parent's Total already stands for the whole split.
// Sign rule: on the own side Increase adds and Decrease and Transfer subtract; on the other side
// Transfer, Sell, Dividend, Interest and Other income add, Buy and Other expense subtract. Any
// other combination is damage (qdfENFatalErr).
#pragma once

#include "db/database.h"
#include "db/forwardreader.h"
#include "db/recordset.h"
#include "variant/currency.h"
#include "variant/variant.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <utility>
#include <vector>

// One candidate row, as the walk needs it.
struct FundCandidate {
    qint32 recordNumber = 0;
    qint32 recordType = 0;
    qint32 transactionType = 0;
    Variant accountNumber;           // Long, or Null
    Variant toOrFundAccountNumber;   // Long, or Null
    QDate date;
    Currency total;
};

// "SELECT ... FROM TransactionRecord WHERE (AccountNumber=? OR ToOrFundAccountNumber=?) AND
// (TransactionRecordType=0 OR TransactionRecordType=4)": the candidates of one account, with
// the account bound twice. Callers append their own " AND ..." and " ORDER BY ...".
QString fundCandidatesSql();
FundCandidate readFundCandidate(const db::Recordset &row);
// The same row from a forward reader on fundCandidatesSql(), which the walk reads without
// copying the query's rows first. The date is not read: the walk does not need it.
FundCandidate readFundCandidateForWalk(const db::ForwardReader &row);

// The walk's counting and sign rules as one summing query over the candidates of account ?1 dated
// up to day ?2: one row of two columns, the movement of the rows that count (Null when none does)
// and the number of rows the walk would refuse (a split line whose link, parent or parent's
// account is missing; a type that does not fit its side). Each side is read from its date-ordered
// index alone, which holds every column the rules need; only a split line looks further, for its
// parent. FundBalanceWalk::step is the same rule row by row: change both together.
QString fundBalanceSumSql();

// The parent of a split line, as the counting rule needs it.
struct FundSplitParent {
    qint32 parent = 0;
    bool parentFound = false;
    Variant parentAccount;   // Long or Null
};
using FundSplitParents = QHash<qint32, FundSplitParent>;   // by split line

// Writes what a walk found: the balances (by transaction) the walk gave, against those stored
// for the account, both in any order. Moved balances are updated in place, new ones inserted,
// stored ones the walk did not give deleted; a balance that is right is not written.
using FundBalanceRows = std::vector<std::pair<qint32, qint64>>;   // transaction, balance
void writeFundBalanceChanges(db::Database &database, qint32 lngAccountNumber, FundBalanceRows stored,
                             FundBalanceRows walked);

// The same comparison without the writing, for a caller that writes the moves of many accounts
// at once: each list in transaction order.
struct FundBalanceChanges {
    FundBalanceRows moved;      // transaction, how much its balance moves
    FundBalanceRows added;      // transaction, balance: new to the account
    std::vector<qint32> gone;   // stored rows the walk did not give
};
FundBalanceChanges compareFundBalances(FundBalanceRows stored, FundBalanceRows walked);
// Deletes the account's gone rows; inserts its added rows.
void writeFundBalancesGone(db::Database &database, qint32 lngAccountNumber, const std::vector<qint32> &gone);
void writeFundBalancesAdded(db::Database &database, qint32 lngAccountNumber, const FundBalanceRows &added);

class FundBalanceWalk {
public:
    // The cursors find the parent of a split line; their current indexes are changed.
    FundBalanceWalk(db::TableCursor &recTransactionRecord, db::TableCursor &recSplitTransactionInfo,
                    qint32 lngAccountNumber, Currency curStartBalance);
    // A walk that finds every split line's parent in parents (read beforehand for the whole
    // book); a line missing there belongs to no split transaction.
    FundBalanceWalk(const FundSplitParents &parents, qint32 lngAccountNumber, Currency curStartBalance);

    // Lets the walk read the parents of every split line of the account at once, as soon as it
    // has met more than a few lines, so that a long walk looks them up instead of seeking two
    // rows per line while a short one reads only its own. Without it each line's parent is
    // sought through the cursors.
    void preloadSplitParentsWhenMany(db::Database &database) { m_database = &database; }

    // Applies the counting rule and, when the row counts, moves the balance by the sign rule.
    // Returns whether the row counted.
    bool step(const FundCandidate &row);
    Currency balance() const { return m_balance; }

private:
    bool counts(const FundCandidate &row);
    Currency signedTotal(const FundCandidate &row) const;

    void preloadSplitParents();
    db::Database *m_database = nullptr;
    int m_linesSought = 0;
    FundSplitParents m_splitParents;
    const FundSplitParents *m_parents = nullptr;   // the lines' parents once known, else sought

    db::TableCursor *m_recTransactionRecord = nullptr;
    db::TableCursor *m_recSplitTransactionInfo = nullptr;
    const qint32 m_account;
    Currency m_balance;
};
