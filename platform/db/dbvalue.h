// Values as SQLite stores them, and their conversion from and to Variant by the schema's field
// types: Byte/Short/Long/Counter, YesNo (-1/0) and Currency (ten-thousandths) as integers,
// Double as a real, DateTime as "YYYY-MM-DD" text (" HH:MM:SS" added where the field keeps a
// time and the time is not midnight), Text and Memo as text.
#pragma once

#include "db/dbschema.h"
#include "variant/variant.h"

#include <QString>
#include <vector>

struct sqlite3_stmt;

namespace db::detail {

struct DbValue {
    enum class Kind { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QString text;

    static DbValue null() { return {}; }
    static DbValue ofInteger(qint64 v) { DbValue d; d.kind = Kind::Integer; d.integer = v; return d; }
    static DbValue ofReal(double v) { DbValue d; d.kind = Kind::Real; d.real = v; return d; }
    static DbValue ofText(const QString &v) { DbValue d; d.kind = Kind::Text; d.text = v; return d; }
    bool isNull() const { return kind == Kind::Null; }
};

// The value written to a field: Null (or Empty) stays Null; text longer than the field or a
// number outside its range raises 3163; a value that does not convert raises 3421.
DbValue storageForField(const FieldDef &field, const Variant &value);
// The value a seek compares with a field: as above, but a value that cannot occur in the field
// (too long, out of range) is kept as it is and simply finds nothing; unconvertible raises 3464.
DbValue seekValueForField(const FieldDef &field, const Variant &value);
// A value bound without a field to go by (statement parameters, undescribed columns): Boolean as
// -1/0, Currency as its ten-thousandths, dates as date text; objects and collections raise 3421.
DbValue storageOf(const Variant &value);
// A statement's parameters, each bound as above.
std::vector<DbValue> storageOf(const std::vector<Variant> &values);

// Reading: typed by the field, or (without one) Long when the integer fits 32 bits, else Double;
// Double; String.
Variant variantForField(const FieldDef &field, const DbValue &value);
Variant variantOf(const DbValue &value);
// The stored number read as ten-thousandths (Null stays Null); text raises 3421.
Variant currencyOf(const DbValue &value);

QString dateText(const QDate &date, const QTime &time, bool keepsTime);
// Reads "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"; false when the text is neither.
bool parseDateText(const QString &text, QDate *date, QTime *time, bool *hasTime);

DbValue columnValue(sqlite3_stmt *statement, int column);
int bindValue(sqlite3_stmt *statement, int oneBasedIndex, const DbValue &value);

}  // namespace db::detail
