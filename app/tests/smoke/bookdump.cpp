/*
 * Turns the tables of an open database into text lines, so that two states of a book can be
 * compared as string lists. The plain dump and the recalculated one share the same row reader, so
 * a difference between them comes from the recalculation. That one works inside a transaction and
 * reads its lines before undoing it. A third function reduces two lists to a short text of what
 * went and what came.
 */
#include "bookdump.h"

#include "clsqdf.h"
#include "qdfenums.h"

#include "db/database.h"
#include "db/recordset.h"

#include <QSet>

namespace {

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QStringList tableNames(db::Database &database)
{
    QStringList names;
    // The prefix is compared with substr because the underscore in a LIKE pattern would match any
    // character.
    std::unique_ptr<db::Recordset> tables = database.OpenRecordset(
        // SQLite's own tables (the counters of new numbers among them) hold no row of the book.
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND substr(name, 1, 7) <> 'sqlite_' "
                       "ORDER BY name"));
    for (; !tables->AtEOF(); tables->MoveNext())
        names << tables->Fields(0).toString();
    return names;
}

}  // namespace

QStringList DumpBookRows(db::Database &database, const QStringList &skipped)
{
    QStringList lines;
    for (const QString &table : tableNames(database)) {
        QStringList columns;
        {
            // LIMIT 0 yields the column names without reading a row.
            std::unique_ptr<db::Recordset> shape =
                database.OpenRecordset(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted(table)));
            for (int i = 0; i < shape->FieldCount(); ++i) {
                if (!skipped.contains(table + QLatin1Char('.') + shape->FieldName(i)))
                    columns << QStringLiteral("quote(%1)").arg(quoted(shape->FieldName(i)));
            }
        }
        // With every column skipped the SELECT below would have an empty list, which is not valid
        // SQL.
        if (columns.isEmpty())
            continue;
        // quote() turns NULL into the text NULL; a bare NULL would make the whole || chain NULL
        // and lose the row's other values.
        std::unique_ptr<db::Recordset> rows = database.OpenRecordset(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(QStringLiteral(" || ',' || ")), quoted(table)));
        for (; !rows->AtEOF(); rows->MoveNext())
            lines << table + QStringLiteral(": ") + rows->Fields(0).toString();
    }
    return lines;
}

QStringList DumpBookRowsRecalculated(db::Database &database, qint32 fundOrder, const QStringList &skipped)
{
    clsQdf qdf;
    db::Workspace::BeginTrans();
    QStringList lines;
    try {
        // Prices first: the value of an investment account follows its holdings' prices.
        qdf.UpdatePrice(qdfUPTAutoUpdateByAllTransactionForAllAccountItem, &database);
        qdf.CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, &database, Variant::missing(), fundOrder);
        qdf.CalcBalance(qdfCBTInvestmentReCalcBalanceByAllTransactionForAllAccount, &database);
        // Read before the rollback, while the recalculated figures are still in the tables.
        lines = DumpBookRows(database, skipped);
    } catch (...) {
        db::Workspace::Rollback();
        throw;
    }
    db::Workspace::Rollback();
    return lines;
}

QString DescribeRowChanges(const QStringList &before, const QStringList &after, int limit)
{
    // Lines are matched by content, not position, so a changed order or a lost duplicate shows no
    // line; the duplicate shows only in the counts. From A, B to A, C gives "- B" and "+ C".
    const QSet<QString> was(before.cbegin(), before.cend());
    const QSet<QString> now(after.cbegin(), after.cend());
    QStringList gone;
    QStringList added;
    for (const QString &line : before) {
        if (!now.contains(line) && gone.size() < limit)
            gone << QStringLiteral("  - ") + line;
    }
    for (const QString &line : after) {
        if (!was.contains(line) && added.size() < limit)
            added << QStringLiteral("  + ") + line;
    }
    return QStringLiteral("%1 rows before, %2 after\n%3").arg(before.size()).arg(after.size()).arg((gone + added).join(QLatin1Char('\n')));
}
