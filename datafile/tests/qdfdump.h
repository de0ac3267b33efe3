// The whole content of a data file as text: every table of the schema in creation order, its rows
// in key order, each value in Variant's readable form ("Long(-32768) | String(\"Food\") | Null").
// Tests take a dump before a call and compare it with one after, to show that a refused or failed
// record operation left the file exactly as it was; a digest of the stored cells stands in for
// the text where the file is large.
#pragma once

#include "qdfschema.h"

#include "db/database.h"
#include "db/forwardreader.h"
#include "db/recordset.h"

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QStringList>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Each table of the schema in creation order, with the query that reads its rows in key order.
inline std::vector<std::pair<QString, QString>> QdfDumpQueries()
{
    std::vector<std::pair<QString, QString>> queries;
    for (const db::TableDef &table : QdfSchema().tables) {
        QStringList keys;
        for (const db::ConstraintDef &constraint : table.constraints) {
            if (constraint.kind == db::ConstraintKind::PrimaryKey)
                keys = constraint.fields;
        }
        if (keys.isEmpty())
            keys << QStringLiteral("rowid");   // CommonInfo has no key
        queries.emplace_back(table.name, QStringLiteral("SELECT * FROM [%1] ORDER BY %2")
                                             .arg(table.name, keys.join(QStringLiteral(", "))));
    }
    return queries;
}

inline std::string DumpQdf(db::Database &database)
{
    QString out;
    for (const auto &[table, sql] : QdfDumpQueries()) {
        std::unique_ptr<db::Recordset> rows = database.OpenRecordset(sql);
        out += table + QLatin1Char('\n');
        for (; !rows->AtEOF(); rows->MoveNext()) {
            QStringList values;
            for (int i = 0; i < rows->FieldCount(); ++i)
                values << rows->Fields(i).debugString();
            out += QStringLiteral("  ") + values.join(QStringLiteral(" | ")) + QLatin1Char('\n');
        }
        rows->Close();
    }
    return out.toStdString();
}

// A SHA-256 in hex of every cell as stored, for a file too large to dump as text (a table of tens
// of thousands of rows): the rows are read straight from their statements, not copied first.
// Equal digests, equal contents; a failure only says that something changed.
inline std::string DigestQdf(db::Database &database)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto &[table, sql] : QdfDumpQueries()) {
        hash.addData(table.toUtf8());
        db::ForwardReader rows(database, sql);
        while (rows.Next()) {
            hash.addData(QByteArrayView("\n"));
            for (int i = 0; i < rows.FieldCount(); ++i) {
                hash.addData(rows.IsNull(i) ? QByteArrayView("\x01") : QByteArrayView("\x02"));
                hash.addData(rows.Utf8(i));
                hash.addData(QByteArrayView("\x1f"));
            }
        }
    }
    return hash.result().toHex().toStdString();
}
