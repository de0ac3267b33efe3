// Table cursors: AddNew/Edit, SetField, Update/CancelUpdate and Delete. Each Update and Delete
// is one statement, so it is written whole or not at all.
#include "db/tablecursorimpl.h"

#include "db/sqlident.h"
#include "db/statement.h"
#include "db/writehook.h"

#include <sqlcipher/sqlite3.h>

namespace db {

using detail::DbValue;

// Needs no current row and doesn't move the cursor. After Update the new row is reached by passing
// LastModified to SetBookmark.
void TableCursor::AddNew()
{
    d->connection();
    d->cancelEdit();
    d->mode = Impl::Mode::AddNew;
}

void TableCursor::Edit()
{
    d->connection();
    d->cancelEdit();
    if (!d->onRow)
        Impl::raiseNoCurrent();
    // The key itself isn't used; reading it only proves that the row still exists before the edit
    // starts.
    std::vector<DbValue> key;
    if (!d->liveKey(d->rowid, &key))
        Impl::raiseNoCurrent();
    d->mode = Impl::Mode::Edit;
    d->editRowid = d->rowid;
}

void TableCursor::SetField(const QString &name, const Variant &value)
{
    d->connection();
    if (d->mode == Impl::Mode::None)
        detail::raise(Err::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    // Looked up before the test for a missing value, so an unknown field name raises even when
    // there is nothing to set.
    const int c = d->column(name);
    if (value.isMissing())
        return;
    if (c == d->shape->rowidColumn() && d->mode == Impl::Mode::Edit) {
        // The row's number is its identity (bookmarks, references): it is assigned once.
        detail::raise(Err::FieldNotUpdatable, QStringLiteral("Field '%1' can't be updated.").arg(name));
    }
    const detail::ColumnShape &column = d->shape->columns()[static_cast<size_t>(c)];
    d->buffer[c] = column.field ? detail::storageForField(*column.field, value) : detail::storageOf(value);
}

void TableCursor::Update()
{
    detail::Connection &c = d->connection();
    if (d->mode == Impl::Mode::None)
        detail::raise(Err::UpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    detail::noteWrite();

    QStringList names;
    std::vector<DbValue> binds;
    // The map runs in column order, so names and binds stay parallel and the order of the SetField
    // calls doesn't matter: setting C then A gives the same SQL as A then C, and the same cached
    // statement can serve both.
    for (const auto &[column, value] : d->buffer) {
        names << detail::quoteIdent(d->shape->columns()[static_cast<size_t>(column)].name);
        binds.push_back(value);
    }

    if (d->mode == Impl::Mode::AddNew) {
        QString sql;
        // SQL has no INSERT with an empty column list, so a row with no field set needs its own
        // form.
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(d->quotedTable());
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(d->quotedTable(), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
        }
        detail::Statement statement(c.statements(), c.handle(), sql);
        statement.bindAll(binds);
        c.runWrite(statement, detail::WriteKind::Insert, sql, binds);
        // SQLite keeps this number per connection, so it must be read before another insert runs
        // there.
        d->lastModified = sqlite3_last_insert_rowid(c.handle());
    } else {
        if (!names.isEmpty()) {
            QStringList assignments;
            for (const QString &n : names)
                assignments << n + QLatin1String(" = ?");
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                    .arg(d->quotedTable(), assignments.join(QLatin1String(", ")));
            // The rowid's mark stands last in the text, after the assignments, so its value is
            // added last.
            binds.push_back(DbValue::ofInteger(d->editRowid));
            detail::Statement statement(c.statements(), c.handle(), sql);
            statement.bindAll(binds);
            c.runWrite(statement, detail::WriteKind::Update, sql, binds, d->shape->name());
            // An UPDATE that matches no row succeeds in SQLite; the zero count is the only sign
            // that the row was deleted since Edit.
            if (c.recordsAffected() == 0)
                detail::raise(Err::RecordDeleted, QStringLiteral("Record is deleted."));
        }
        // Also reached when no field was set: nothing is written, yet the row counts as last
        // modified.
        d->lastModified = d->editRowid;
    }
    // Reached only on success. After an error the mode and the buffer remain, so the caller can
    // correct a field and call Update again, or drop the edit.
    d->cancelEdit();
}

void TableCursor::CancelUpdate()
{
    d->cancelEdit();
}

bool TableCursor::EditMode() const
{
    return d->mode != Impl::Mode::None;
}

void TableCursor::Delete()
{
    detail::Connection &c = d->connection();
    d->cancelEdit();
    if (!d->onRow)
        Impl::raiseNoCurrent();
    detail::noteWrite();
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(d->quotedTable());
    const std::vector<DbValue> binds{DbValue::ofInteger(d->rowid)};
    detail::Statement statement(c.statements(), c.handle(), sql);
    statement.bindAll(binds);
    c.runWrite(statement, detail::WriteKind::Delete, sql, binds);
    // A second Delete on the same position ends here, since the cursor still holds the rowid but
    // no row matches it.
    if (c.recordsAffected() == 0)
        detail::raise(Err::RecordDeleted, QStringLiteral("Record is deleted."));
    // The deleted row stays "current": reading it raises 3021, moving goes on from its key.
}

}  // namespace db
