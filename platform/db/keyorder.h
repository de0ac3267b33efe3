// The order of a table cursor: the fields of its current index, then the rowid (which makes the
// order total, also between texts that differ only in case), with Null before any value as in
// SQLite's ORDER BY. Builds the SQL that finds the row after or before a given key, so a cursor
// can move with short queries and keep no statement open between calls.
#pragma once

#include "db/dbvalue.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db::detail {

class KeyOrder {
public:
    struct Condition {
        QString where;
        std::vector<DbValue> binds;
    };

    // terms: SQL expressions of the order (quoted columns, "rowid"), each with whether it can be
    // Null. The last term must be unique (the rowid, or a column that is its alias). uniqueKey:
    // the terms before the last are a unique key on their own.
    KeyOrder(QStringList terms, std::vector<bool> nullable, bool uniqueKey);

    int termCount() const { return static_cast<int>(m_terms.size()); }
    QString selectList() const;                 // "t1, t2, rowid"
    QString orderBy(bool ascending) const;      // "t1 ASC, t2 ASC, rowid ASC"
    // Conditions to try in turn for the row after (or before) the row whose order terms hold
    // 'current': the first one that finds a row, in the order, finds the nearest row. Each is an
    // equality on some leading terms and a range on the next, which an index can answer
    // directly (SQLite does not use an index for a row-value range under a collation).
    std::vector<Condition> beyond(const std::vector<DbValue> &current, bool after) const;

private:
    QStringList m_terms;
    std::vector<bool> m_nullable;
    bool m_uniqueKey;
};

}  // namespace db::detail
