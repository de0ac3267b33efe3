// The whole content of a data file as text: every table of the schema in creation order, its rows
// in key order, each value in Variant's readable form ("Long(-32768) | String(\"Food\") | Null").
// Tests take a dump before a call and compare it with one after, to show that a refused or failed
// record operation left the file exactly as it was.
#pragma once

#include "qdfschema.h"

#include "db/database.h"
#include "db/recordset.h"

#include <QStringList>
#include <memory>
#include <string>

inline std::string DumpQdf(db::Database &database)
{
    QString out;
    for (const db::TableDef &table : QdfSchema().tables) {
        QStringList keys;
        for (const db::ConstraintDef &constraint : table.constraints) {
            if (constraint.kind == db::ConstraintKind::PrimaryKey)
                keys = constraint.fields;
        }
        if (keys.isEmpty())
            keys << QStringLiteral("rowid");   // CommonInfo has no key

        std::unique_ptr<db::Recordset> rows = database.OpenRecordset(
            QStringLiteral("SELECT * FROM [%1] ORDER BY %2").arg(table.name, keys.join(QStringLiteral(", "))));
        out += table.name + QLatin1Char('\n');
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
