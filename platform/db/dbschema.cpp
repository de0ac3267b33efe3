/*
 * Finds a field or table description by scanning for the first exact, case-sensitive name match;
 * the returned pointer refers into the description's own vector.
 */
#include "db/dbschema.h"

namespace db {

const FieldDef *TableDef::field(const QString &fieldName) const
{
    for (const FieldDef &f : fields) {
        if (f.name == fieldName)
            return &f;
    }
    return nullptr;
}

const TableDef *SchemaDef::table(const QString &tableName) const
{
    for (const TableDef &t : tables) {
        if (t.name == tableName)
            return &t;
    }
    return nullptr;
}

}  // namespace db
