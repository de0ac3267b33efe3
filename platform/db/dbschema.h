// Schema description: tables, typed fields and named constraints, as data.
//
// The data file engine describes its tables with these structures; the database layer creates
// them (choosing storage types, range and length checks, collation and one index per named
// constraint) and converts every value it reads or writes by the field's declared type.
#pragma once

#include "variant/platform_export.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

// The field types of the data file's tables. Storage: Byte/Short/Long -> INT (integer
// affinity) with a range check; Counter -> INTEGER PRIMARY KEY AUTOINCREMENT; Currency -> INT ten-thousandths;
// Double -> REAL; DateTime -> TEXT "YYYY-MM-DD" (" HH:MM:SS" appended only where keepsTime);
// YesNo -> INT -1/0; Text(n) -> TEXT with a length check; Memo -> TEXT. Text is compared
// through the layer's case-folding collation.
enum class FieldType { Byte, Short, Long, Counter, Currency, Double, DateTime, YesNo, Text, Memo };

struct FieldDef {
    QString name;
    FieldType type;
    bool required = false;   // NOT NULL (or part of the primary key)
    int size = 0;            // Text: the most characters
    bool keepsTime = false;  // DateTime: store the time of day too
};

enum class ConstraintKind { PrimaryKey, Unique, ForeignKey };

struct ConstraintDef {
    QString name;            // "PrimaryIndex", "CategoryType_CategoryNameIndex", ...
    ConstraintKind kind;
    QStringList fields;
    QString refTable{};      // ForeignKey: the table referred to (its primary key)
    QStringList refFields{};
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<ConstraintDef> constraints;

    const FieldDef *field(const QString &fieldName) const;   // exact name, nullptr when none
};

struct SchemaDef {
    std::vector<TableDef> tables;   // in creation order

    const TableDef *table(const QString &tableName) const;   // exact name, nullptr when none
};

}  // namespace db
