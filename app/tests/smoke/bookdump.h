// What the smoke run reads from a data file once the program has closed it: every row of every
// table as text, and the same after a full recalculation of the stored figures (prices, running
// balances, account balances and values), worked out in a transaction that is rolled back.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
}

// One line per row, "Table: 'text',12,NULL,...", tables by name and rows by their rowid, each
// value as SQLite quotes it (exact, whatever the program's date format). The columns named in
// skipped ("Table.Column") are left out.
QStringList DumpBookRows(db::Database &database, const QStringList &skipped = {});

// The rows as the engine's full recalculation in the register order fundOrder would store them;
// the file is left as it was.
QStringList DumpBookRowsRecalculated(db::Database &database, qint32 fundOrder, const QStringList &skipped = {});

// The lines of after that differ from before, at most limit of each side, for a failure message.
QString DescribeRowChanges(const QStringList &before, const QStringList &after, int limit = 8);
