/*
 * Turns a table description into the SQL that creates it, without touching a database.
 * tableStatements checks the whole description first, raising on the first fault, and only then
 * builds text: one column definition per field from columnSql, then the key and references as
 * table constraints, then the indexes as statements of their own. The building half relies on
 * those checks, above all that a Counter is the whole primary key. The statements must run in list
 * order, since the indexes name the new table.
 */
#include "db/tableddl.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/sqlident.h"
#include "db/textcompare.h"

#include <QSet>

namespace db::detail {

namespace {

[[noreturn]] void refuse(const TableDef &table, const QString &why)
{
    // The two-text form of arg fills both places in one pass, so a "%2" inside a table name stays
    // as it is.
    raise(Err::InvalidArgument, QStringLiteral("Table '%1' cannot be created: %2.").arg(table.name, why));
}

QString columnList(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &f : fields)
        quoted << quoteIdent(f);
    return quoted.join(QLatin1String(", "));
}

// The range check of an integer field, named as the field so that a refusal names it.
QString rangeCheck(const FieldDef &field, qint64 low, qint64 high)
{
    // A Null passes, since SQLite counts a CHECK that yields NULL as met; NOT NULL is what refuses
    // it.
    return QStringLiteral(" CONSTRAINT %1 CHECK (%2 BETWEEN %3 AND %4)")
        .arg(quoteIdent(field.name), quoteIdent(field.name))
        .arg(low)
        .arg(high);
}

QString columnSql(const FieldDef &field, bool inPrimaryKey, const QString &counterKeyName)
{
    QString sql = quoteIdent(field.name);
    // Key fields need the clause spelled out: SQLite lets Nulls into a primary key that is not an
    // INTEGER rowid alias.
    const bool notNull = field.required || inPrimaryKey;
    switch (field.type) {
    case FieldType::Counter:
        // An alias of the rowid, numbered by the database and never reused.
        sql += QStringLiteral(" INTEGER CONSTRAINT %1 PRIMARY KEY AUTOINCREMENT").arg(quoteIdent(counterKeyName));
        // A rowid can hold 64 bits; the check keeps a Counter within the 32 bits of a Long.
        sql += rangeCheck(field, -2147483648LL, 2147483647LL);
        // The column now carries its key and its check, so it skips the NOT NULL and range steps
        // below.
        return sql;
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::YesNo:
        // INT has the same integer affinity as INTEGER, but a single-field INT key is not made
        // an alias of the rowid: a Null key is refused instead of numbered by the database.
        sql += QLatin1String(" INT");
        break;
    case FieldType::Double:
        sql += QLatin1String(" REAL");
        break;
    case FieldType::DateTime:
        sql += QLatin1String(" TEXT");
        break;
    case FieldType::Text:
    case FieldType::Memo:
        sql += QStringLiteral(" TEXT COLLATE %1").arg(QLatin1String(kFoldCollation));
        break;
    }
    if (notNull)
        sql += QLatin1String(" NOT NULL");
    switch (field.type) {
    case FieldType::Byte:
        sql += rangeCheck(field, 0, 255);
        break;
    case FieldType::Short:
        sql += rangeCheck(field, -32768, 32767);
        break;
    case FieldType::Long:
        sql += rangeCheck(field, -2147483648LL, 2147483647LL);
        break;
    case FieldType::Text:
        // A size of 0 stands for the default: it gives length <= 255, while a size of 40 gives
        // length <= 40.
        sql += QStringLiteral(" CONSTRAINT %1 CHECK (length(%1) <= %2)")
                   .arg(quoteIdent(field.name))
                   .arg(field.size > 0 ? field.size : 255);
        break;
    // Currency, YesNo, Double, DateTime and Memo end here with their storage type and no check.
    default:
        break;
    }
    return sql;
}

}  // namespace

QStringList tableStatements(const TableDef &table)
{
    if (table.name.trimmed().isEmpty())
        refuse(table, QStringLiteral("it has no name"));
    if (table.fields.empty())
        refuse(table, QStringLiteral("it has no fields"));
    // Holds the folded names, so "Id" and "ID" count as a repeat; the constraints below look up
    // their fields in it the same way.
    QSet<QString> names;
    for (const FieldDef &f : table.fields) {
        if (f.name.trimmed().isEmpty())
            refuse(table, QStringLiteral("a field has no name"));
        if (names.contains(f.name.toCaseFolded()))
            refuse(table, QStringLiteral("the field '%1' appears twice").arg(f.name));
        names.insert(f.name.toCaseFolded());
        if (f.size < 0)
            refuse(table, QStringLiteral("the field '%1' has a negative size").arg(f.name));
    }

    const ConstraintDef *primary = nullptr;
    for (const ConstraintDef &c : table.constraints) {
        if (c.name.trimmed().isEmpty())
            refuse(table, QStringLiteral("a constraint has no name"));
        if (c.fields.isEmpty())
            refuse(table, QStringLiteral("the constraint '%1' has no fields").arg(c.name));
        for (const QString &f : c.fields) {
            if (!names.contains(f.toCaseFolded()))
                refuse(table, QStringLiteral("the constraint '%1' names the unknown field '%2'").arg(c.name, f));
        }
        if (c.kind == ConstraintKind::PrimaryKey) {
            if (primary)
                refuse(table, QStringLiteral("it has two primary keys"));
            primary = &c;
        }
        if (c.kind == ConstraintKind::ForeignKey) {
            if (c.refTable.trimmed().isEmpty())
                refuse(table, QStringLiteral("the reference '%1' names no table").arg(c.name));
            // An empty refFields is allowed and leaves the choice of the referenced key to the
            // database.
            if (!c.refFields.isEmpty() && c.refFields.size() != c.fields.size())
                refuse(table, QStringLiteral("the reference '%1' pairs its fields unevenly").arg(c.name));
        }
    }

    // Captures the pointer by value, so it must stay below the loop that finds the primary key.
    const auto inPrimary = [primary](const FieldDef &f) {
        if (!primary)
            return false;
        for (const QString &k : primary->fields) {
            if (k.compare(f.name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };

    const FieldDef *counter = nullptr;
    for (const FieldDef &f : table.fields) {
        if (f.type != FieldType::Counter)
            continue;
        if (counter)
            refuse(table, QStringLiteral("it has two Counter fields"));
        counter = &f;
        // columnSql writes PRIMARY KEY into the Counter's own column, so any other key would be a
        // second one. With a Counter Id, a key on (Id) passes and a key on (Id, Line) is refused;
        // with no key described, the Counter becomes the key by itself.
        if (primary && !(primary->fields.size() == 1 && inPrimary(f)))
            refuse(table, QStringLiteral("the Counter field '%1' must be the whole primary key").arg(f.name));
    }
    // The fallback matches the name TableShape::load gives a primary key that has no described
    // name.
    const QString counterKeyName = primary ? primary->name : QStringLiteral("PrimaryIndex");

    // SQLite's grammar wants all column definitions before the first table constraint, hence the
    // fields go in first.
    QStringList parts;
    for (const FieldDef &f : table.fields)
        parts << columnSql(f, inPrimary(f), counterKeyName);
    // With a Counter the key is already stated in its column, and SQLite refuses a table with two.
    if (primary && !counter) {
        parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(quoteIdent(primary->name), columnList(primary->fields));
    }
    for (const ConstraintDef &c : table.constraints) {
        if (c.kind != ConstraintKind::ForeignKey)
            continue;
        QString ref = QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3")
                          .arg(quoteIdent(c.name), columnList(c.fields), quoteIdent(c.refTable));
        // Without a field list SQLite takes the primary key of the referenced table.
        if (!c.refFields.isEmpty())
            ref += QStringLiteral(" (%1)").arg(columnList(c.refFields));
        parts << ref;
    }

    QStringList statements;
    statements << QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(quoteIdent(table.name), parts.join(QLatin1String(",\n  ")));
    // Unique constraints appear only here: a UNIQUE clause inside CREATE TABLE would get an index
    // named sqlite_autoindex_..., which TableShape::index passes over. References get a plain
    // index, as SQLite makes none for the referring fields. A table with a primary key, one unique
    // constraint and one reference thus yields three statements.
    for (const ConstraintDef &c : table.constraints) {
        if (c.kind == ConstraintKind::PrimaryKey)
            continue;
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(c.kind == ConstraintKind::Unique ? QStringLiteral("UNIQUE ") : QString(),
                               quoteIdent(c.name), quoteIdent(table.name), columnList(c.fields));
    }
    return statements;
}

}  // namespace db::detail
