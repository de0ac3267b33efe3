/*
 * Carries values between the program's Variants and SQLite, with DbValue as the middle form. On
 * the way in, storageForField converts by the field's declared type, or storageOf by the Variant's
 * own type, and bindValue hands the result to a statement. On the way out, columnValue lifts a
 * column into a DbValue, which variantForField, variantOf or currencyOf turns into a Variant.
 * Writing is strict and raises on a value that does not fit, while reading by field falls back to
 * the value as stored. No state is kept between calls.
 */
#include "db/dbvalue.h"

#include "db/database.h"
#include "db/dberror.h"
#include "variant/charactercount.h"

#include <sqlcipher/sqlite3.h>

#include <cmath>
#include <limits>

namespace db::detail {

namespace {

// A Text field declared without a size (0) gets a limit of 255 characters, not an unlimited one.
int textLimit(const FieldDef &field)
{
    return field.size > 0 ? field.size : 255;
}

[[noreturn]] void raiseOutOfRange(const FieldDef &field)
{
    raise(Err::FieldTooSmall,
          QStringLiteral("The field '%1' is too small to accept the amount of data you attempted to add, "
                         "or the value is outside its range.")
              .arg(field.name));
}

[[noreturn]] void raiseConversion(const FieldDef &field)
{
    raise(Err::ConversionError, QStringLiteral("Data type conversion error in field '%1'.").arg(field.name));
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. This relies on the thread's
// floating-point rounding mode being left at its default.
double roundedHalfEven(double v)
{
    return std::nearbyint(v);   // the default rounding mode rounds halves to even
}

// The stored value as an integer, whatever SQLite kept it as.
bool integerOf(const DbValue &value, qint64 *out)
{
    switch (value.kind) {
    case DbValue::Kind::Integer:
        *out = value.integer;
        return true;
    case DbValue::Kind::Real: {
        const double r = roundedHalfEven(value.real);
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too. The bounds lie just inside the 64-bit range, because casting a double outside it is
        // undefined.
        if (!(r >= -9.2e18 && r <= 9.2e18))
            return false;
        *out = static_cast<qint64>(r);
        return true;
    }
    // The whole trimmed text must be an integer: " 42 " gives 42, but "4.2" and "" fail. A failed
    // parse still overwrites *out, so callers may use it only when the result is true.
    case DbValue::Kind::Text: {
        bool ok = false;
        *out = value.text.trimmed().toLongLong(&ok);
        return ok;
    }
    case DbValue::Kind::Null:
        break;
    }
    return false;
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Accepts ASCII digits only, so signs and blanks fail. The caller must have checked that from +
// length lies within the text, since at() needs a valid index.
bool readNumber(const QString &text, int from, int length, int *out)
{
    int v = 0;
    for (int i = from; i < from + length; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        v = v * 10 + (c.unicode() - '0');
    }
    *out = v;
    return true;
}

}  // namespace

// Every part is zero-padded, as in "2024-03-05", so for years of four digits the order of the
// texts is the order of the dates.
QString dateText(const QDate &date, const QTime &time, bool keepsTime)
{
    QString text = QStringLiteral("%1-%2-%3")
                       .arg(date.year(), 4, 10, QLatin1Char('0'))
                       .arg(twoDigits(date.month()), twoDigits(date.day()));
    // Midnight is stored as the date alone, so that a date written without a time and one
    // written with 00:00:00 compare equal.
    if (keepsTime && time.isValid() && (time.hour() || time.minute() || time.second()))
        text += QStringLiteral(" %1:%2:%3").arg(twoDigits(time.hour()), twoDigits(time.minute()), twoDigits(time.second()));
    return text;
}

// Reads back what dateText writes. The three outputs are assigned together after the last check,
// so a refused text leaves them untouched.
bool parseDateText(const QString &text, QDate *date, QTime *time, bool *hasTime)
{
    // Only "2024-03-05" (10) and "2024-03-05 14:07:00" (19) have a permitted length. This check
    // also keeps every fixed position read below inside the text.
    if (text.size() != 10 && text.size() != 19)
        return false;
    int y = 0, m = 0, d = 0;
    if (!readNumber(text, 0, 4, &y) || text.at(4) != QLatin1Char('-') || !readNumber(text, 5, 2, &m)
        || text.at(7) != QLatin1Char('-') || !readNumber(text, 8, 2, &d))
        return false;
    const QDate parsedDate(y, m, d);
    // The digits alone do not make a date: "2023-02-30" gets this far and is refused here.
    if (!parsedDate.isValid())
        return false;
    QTime parsedTime(0, 0);
    if (text.size() == 19) {
        int h = 0, n = 0, s = 0;
        if (text.at(10) != QLatin1Char(' ') || !readNumber(text, 11, 2, &h) || text.at(13) != QLatin1Char(':')
            || !readNumber(text, 14, 2, &n) || text.at(16) != QLatin1Char(':') || !readNumber(text, 17, 2, &s))
            return false;
        parsedTime = QTime(h, n, s);
        if (!parsedTime.isValid())
            return false;
    }
    *date = parsedDate;
    *time = parsedTime;
    *hasTime = text.size() == 19;
    return true;
}

// The strict conversion for writing. Null, Empty and Missing all become NULL without a look at
// field.required, so a required field is not enforced at this step. Errors raised inside the try
// with the layer's own numbers pass through the catch unchanged; only the Variant conversions'
// errors are translated.
DbValue storageForField(const FieldDef &field, const Variant &value)
{
    if (value.isNull() || value.isEmpty() || value.isMissing())
        return DbValue::null();
    try {
        switch (field.type) {
        case FieldType::Byte:
            return DbValue::ofInteger(value.toByte());
        case FieldType::Short:
            return DbValue::ofInteger(value.toInteger());
        case FieldType::Long:
        case FieldType::Counter:
            return DbValue::ofInteger(value.toLong());
        case FieldType::Currency:
            // The amount is stored as whole ten-thousandths: 12.34 becomes 123400.
            return DbValue::ofInteger(value.toCurrency().raw());
        case FieldType::Double: {
            // Infinity and NaN are conversion errors here, not range errors.
            const double d = value.toDouble();
            if (!std::isfinite(d))
                raiseConversion(field);
            return DbValue::ofReal(d);
        }
        case FieldType::DateTime: {
            const QDate date = value.toDate();
            // The upper limit keeps the year at four digits, which the fixed positions in
            // parseDateText depend on.
            if (!date.isValid() || date.year() < 100 || date.year() > 9999)
                raiseOutOfRange(field);
            // Without keepsTime the time of day is dropped silently; the date alone is stored.
            return DbValue::ofText(dateText(date, field.keepsTime ? value.toTime() : QTime(), field.keepsTime));
        }
        case FieldType::YesNo:
            return DbValue::ofInteger(value.toBool() ? -1 : 0);
        case FieldType::Text: {
            const QString text = value.toString();
            // Text that is too long is refused, not cut to fit.
            if (CharacterCount(text) > textLimit(field))
                raiseOutOfRange(field);
            return DbValue::ofText(text);
        }
        case FieldType::Memo:
            return DbValue::ofText(value.toString());
        }
    } catch (const CwlError &e) {
        // An overflow means the value was of a usable kind but too large, such as 300 for a Byte,
        // so it is told as 3163 and not as a conversion error.
        if (e.number() == VbErr::Overflow)
            raiseOutOfRange(field);
        if (e.number() == VbErr::TypeMismatch || e.number() == VbErr::InvalidUseOfNull
            || e.number() == VbErr::InvalidProcedureCall)
            raiseConversion(field);
        throw;
    }
    raiseConversion(field);
}

// Converts a key to look for, where a value outside the field's range is no error. Seeking 300 in
// a Byte field overflows in storageForField and comes back from storageOf as the plain integer
// 300. A value of the wrong kind, such as "abc" for a Long, raises 3464 in place of 3421.
DbValue seekValueForField(const FieldDef &field, const Variant &value)
{
    try {
        return storageForField(field, value);
    } catch (const CwlError &e) {
        if (e.number() == Err::FieldTooSmall)
            return storageOf(value);
        if (e.number() == Err::ConversionError) {
            raise(Err::CriteriaTypeMismatch,
                  QStringLiteral("Data type mismatch in criteria expression (field '%1').").arg(field.name));
        }
        throw;
    }
}

// Goes by the Variant's type alone, with no field to consult, so the caller's choice of type
// matters: 12.5 as Currency becomes the integer 125000, but as Double it stays 12.5. A Date keeps
// its time unless that is midnight.
DbValue storageOf(const Variant &value)
{
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Missing:
        return DbValue::null();
    case VarType::Boolean:
        return DbValue::ofInteger(value.toBool() ? -1 : 0);
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
        return DbValue::ofInteger(value.toLong());
    case VarType::Double:
        return DbValue::ofReal(value.toDouble());
    case VarType::Currency:
        return DbValue::ofInteger(value.toCurrency().raw());
    case VarType::Date:
        return DbValue::ofText(dateText(value.toDate(), value.toTime(), true));
    case VarType::String:
        return DbValue::ofText(value.toString());
    case VarType::Object:
    case VarType::Collection:
        break;
    }
    raise(Err::ConversionError, QStringLiteral("Data type conversion error: %1 cannot be stored.").arg(value.debugString()));
}

// Keeps the order of the values, and raises at the first one that cannot be stored, so no partial
// list is returned.
std::vector<DbValue> storageOf(const std::vector<Variant> &values)
{
    std::vector<DbValue> binds;
    binds.reserve(values.size());
    for (const Variant &value : values)
        binds.push_back(storageOf(value));
    return binds;
}

// Without a field the declared meaning is lost: an amount of 12.34 comes out as the Long 123400, a
// stored True as -1 and a date as its text.
Variant variantOf(const DbValue &value)
{
    switch (value.kind) {
    case DbValue::Kind::Null:
        return Variant::null();
    case DbValue::Kind::Integer:
        if (value.integer >= std::numeric_limits<qint32>::min() && value.integer <= std::numeric_limits<qint32>::max())
            return Variant::fromLong(static_cast<qint32>(value.integer));
        // Beyond 32 bits the value becomes a Double, which is exact only up to 2^53 in magnitude.
        return Variant(static_cast<double>(value.integer));
    case DbValue::Kind::Real:
        return Variant(value.real);
    case DbValue::Kind::Text:
        return Variant(value.text);
    }
    return Variant::null();
}

// The lenient counterpart of storageForField. Each case that cannot represent the stored value
// breaks out to the fallback at the end and does not raise: 300 in a Byte field is returned as the
// Long 300.
Variant variantForField(const FieldDef &field, const DbValue &value)
{
    if (value.isNull())
        return Variant::null();
    qint64 i = 0;
    switch (field.type) {
    case FieldType::Byte:
        // The range is tested before the narrowing cast, which would otherwise turn 300 into 44.
        if (integerOf(value, &i) && i >= 0 && i <= 255)
            return Variant::fromByte(static_cast<quint8>(i));
        break;
    case FieldType::Short:
        if (integerOf(value, &i) && i >= -32768 && i <= 32767)
            return Variant::fromInteger(static_cast<qint16>(i));
        break;
    case FieldType::Long:
    case FieldType::Counter:
        if (integerOf(value, &i) && i >= std::numeric_limits<qint32>::min() && i <= std::numeric_limits<qint32>::max())
            return Variant::fromLong(static_cast<qint32>(i));
        break;
    case FieldType::Currency:
        if (integerOf(value, &i))
            return Variant(Currency::fromRaw(i));
        break;
    case FieldType::Double:
        if (value.kind == DbValue::Kind::Real)
            return Variant(value.real);
        if (value.kind == DbValue::Kind::Integer)
            return Variant(static_cast<double>(value.integer));
        break;
    case FieldType::DateTime:
        if (value.kind == DbValue::Kind::Text) {
            QDate date;
            QTime time;
            bool hasTime = false;
            if (parseDateText(value.text, &date, &time, &hasTime))
                return hasTime ? Variant::fromDateTime(date, time) : Variant(date);
        }
        break;
    case FieldType::YesNo:
        // Any nonzero number reads as True, not just the -1 that storageForField writes.
        if (value.kind == DbValue::Kind::Integer)
            return Variant(value.integer != 0);
        if (value.kind == DbValue::Kind::Real)
            return Variant(value.real != 0);
        break;
    case FieldType::Text:
    case FieldType::Memo:
        if (value.kind == DbValue::Kind::Text)
            return Variant(value.text);
        if (value.kind == DbValue::Kind::Integer)
            return Variant(QString::number(value.integer));
        // 17 significant digits are enough to get the same double back from the text.
        if (value.kind == DbValue::Kind::Real)
            return Variant(QString::number(value.real, 'g', 17));
        break;
    }
    // A value the field's type cannot hold (written around the layer): shown as it is stored.
    return variantOf(value);
}

// For a value known to hold ten-thousandths but without a field at hand: 123400 gives 12.34, and a
// Real is first rounded to a whole number of them. Text is refused even when it holds digits, and
// a failure raises where variantForField would fall back.
Variant currencyOf(const DbValue &value)
{
    if (value.isNull())
        return Variant::null();
    qint64 raw = 0;
    if (value.kind != DbValue::Kind::Text && integerOf(value, &raw))
        return Variant(Currency::fromRaw(raw));
    raise(Err::ConversionError, QStringLiteral("Data type conversion error: the value is not an amount."));
}

DbValue columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return DbValue::ofInteger(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return DbValue::ofReal(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return DbValue::null();
    // Blobs land here as well, and their bytes are read as UTF-8.
    default: {
        // The text must be fetched before its byte count, as this call may convert the value, and
        // the count then matches the converted form. Passing the length keeps embedded NUL
        // characters.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return DbValue::ofText(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

// Returns SQLite's result code without raising, so the caller has to check it.
int bindValue(sqlite3_stmt *statement, int oneBasedIndex, const DbValue &value)
{
    switch (value.kind) {
    case DbValue::Kind::Integer:
        return sqlite3_bind_int64(statement, oneBasedIndex, value.integer);
    case DbValue::Kind::Real:
        return sqlite3_bind_double(statement, oneBasedIndex, value.real);
    case DbValue::Kind::Text: {
        const QByteArray utf8 = value.text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because utf8 is
        // destroyed on return. An empty text still binds as '' and not as NULL, since constData()
        // is not a null pointer.
        return sqlite3_bind_text(statement, oneBasedIndex, utf8.constData(), static_cast<int>(utf8.size()),
                                 SQLITE_TRANSIENT);
    }
    case DbValue::Kind::Null:
        break;
    }
    return sqlite3_bind_null(statement, oneBasedIndex);
}

}  // namespace db::detail
