// Find Next: the search that the register's Find dialogs and the Edit menu's Find Next (F3) run
// over the register of the current account.
//
// A search condition is a WHERE extension of the register's own row query (strRegisterSQL): the
// terms a dialog's pages set, with the texts the user typed (a number, a comment pattern) kept
// apart and bound to the statement, never spliced into it. The search runs the register's query
// with the condition, finds only rows the grid lists, in the order the grid is sorted in, and
// continues after the grid's current row when the condition is the one searched last.
//
// The last condition of each kind of account is kept for F3; it belongs to the open data file
// (its terms name that file's record numbers) and is dropped when the file is closed.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Grid;

// One search condition: "" when nothing is set, else " AND 1=1" followed by one " AND " term per
// condition in force, with a "?" for every typed text, bound in order from texts.
struct FindCondition {
    QString sql;
    QStringList texts;

    bool isEmpty() const { return sql.isEmpty(); }
    // Character by character, letter case included: a retyped comment in other capitals is
    // another search.
    bool operator==(const FindCondition &other) const = default;
};

enum class FindKind { Fund, Investment };

// What the search needs of the register: its grid msgAR(0), the settling of an open edit (the
// question whether to save it; false while the user stays with it) and the show of the selected
// row (ShowCurrentTransaction). The functions may be empty.
struct FindRegister {
    Grid *grid = nullptr;
    std::function<bool()> settlePendingEdit;
    std::function<void()> showCurrentTransaction;
};

enum class FindOutcome {
    Found,        // the next row is selected
    SearchOver,   // no further row: the blank row is selected and the search-over message was said
    NotStarted,   // the current row is no transaction row: the search-over message at once, nothing ran
    Failed,       // the query failed; the error message was shown
    EditKept,     // the user stayed with the open edit: nothing ran
};

// Runs one Find Next with the condition (not empty): a new search from the top, or, with
// blnContinue, from the grid's current row on. Every message is shown here. When the search ran
// to its end (Found or SearchOver) the condition becomes the last one of its kind.
FindOutcome FindNextInRegister(FindKind kind, const FindCondition &condition, bool blnContinue,
                               const FindRegister &reg);

// The Edit menu's Find Next (F3): continues the last search of the kind from the current row,
// when there was one and the current row is a transaction row; never starts a new search.
FindOutcome ContinueLastFind(FindKind kind, const FindRegister &reg);

// The last condition of the kind. strFundFindCondition and strInvestmentFindCondition hold its
// SQL text, which tells the Edit menu whether there is one.
const FindCondition &LastFindCondition(FindKind kind);
void SetLastFindCondition(FindKind kind, const FindCondition &condition);

// Forgets both last conditions and closes both Find dialogs: run when the data file is closed,
// so that no search of one file runs on another.
void ClearFindConditions();

// The message of a query that the database refused.
QString FindErrorMessage();
