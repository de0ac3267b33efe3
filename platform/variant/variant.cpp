#include "variant.h"

#include "numbertext.h"
#include "vbdate.h"
#include "vberror.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

// ---------------------------------------------------------------------------------------------
// Collection

void Collection::Add(const Variant &item)
{
    m_items.push_back(item);
}

int Collection::Count() const
{
    return int(m_items.size());
}

// Valid indexes run from 1 to Count(); 0 raises 9 like any other miss. The result refers into
// m_items, so copy it before changing the collection.
const Variant &Collection::Item(int oneBasedIndex) const
{
    if (oneBasedIndex < 1 || oneBasedIndex > Count())
        VbErr::raise(VbErr::SubscriptOutOfRange);
    return m_items[std::size_t(oneBasedIndex - 1)];
}

// Later items move down by one: after Remove(1) the old item 2 answers to 1. A loop that removes
// as it goes should therefore run from the last index to the first.
void Collection::Remove(int oneBasedIndex)
{
    if (oneBasedIndex < 1 || oneBasedIndex > Count())
        VbErr::raise(VbErr::SubscriptOutOfRange);
    m_items.erase(m_items.begin() + (oneBasedIndex - 1));
}

// Compares item by item in order with Variant's own ==, so a Long 1 in one list and a Double 1 in
// the other make them differ.
bool Collection::operator==(const Collection &other) const
{
    return m_items == other.m_items;
}

// ---------------------------------------------------------------------------------------------
// Variant: construction

namespace {

// Day 0 of the date serial numbers.
const QDate &serialEpoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

constexpr int kSecondsPerDay = 86400;

// The serial number of a date and time: whole days since the epoch, the time as a fraction
// that counts away from day 0 (so -1.25 is 29 December 1899, 06:00).
double dateSerialNumber(const QDate &date, int seconds)
{
    const double days = double(serialEpoch().daysTo(date));
    const double fraction = double(seconds) / kSecondsPerDay;
    // Day 0 itself counts upwards, so 0.25 is 30 December 1899, 06:00.
    return days < 0 ? days - fraction : days + fraction;
}

struct DateTimeParts {
    QDate date;
    int seconds = 0;
};

DateTimeParts fromSerialNumber(double serial)
{
    // The serials of 1 January 100 and 31 December 9999, with the last second of that day.
    if (!std::isfinite(serial) || serial <= -657435.0 || serial >= 2958466.0)
        VbErr::raise(VbErr::Overflow);
    // Truncating towards zero undoes dateSerialNumber: -1.25 splits into day -1 and 0.25, which is
    // 21600 seconds. With floor it would land on day -2. On day 0 the sign is lost, so -0.25 and
    // 0.25 give the same time.
    const double days = std::trunc(serial);
    DateTimeParts parts;
    parts.date = serialEpoch().addDays(qint64(days));
    const double seconds = std::round(std::fabs(serial - days) * kSecondsPerDay);
    parts.seconds = int(seconds);
    if (parts.seconds >= kSecondsPerDay) {   // 23:59:59.6 and later round into the next day
        parts.seconds = 0;
        parts.date = parts.date.addDays(1);
    }
    // The carry above can push the last second of 31 December 9999 into the year 10000, which the
    // check on the serial could not foresee.
    if (!VbDate::inRange(parts.date))
        VbErr::raise(VbErr::Overflow);
    return parts;
}

QString shortestDouble(double value)
{
    // Catches negative zero as well, which to_chars would write as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    // 15 significant digits, trailing zeros dropped, exponent form from 1E+15 and below 1E-04
    // (printf's %G rules); to_chars, unlike printf, ignores the C locale's decimal comma.
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    return QString::fromLatin1(buffer, end - buffer).toUpper();   // "1e+20" -> "1E+20"
}

// Reads every form NumberText knows, so "(12.5)" and "1e3" are numbers here. Text that is no
// number raises 13; the dereference relies on raise not returning.
NumberText::Decimal numberFromText(const QString &text)
{
    const auto decimal = NumberText::parse(text);
    if (!decimal)
        VbErr::raise(VbErr::TypeMismatch);
    return *decimal;
}

// Distinguishes text that is no number (13) from a number too large for a double (6): "abc" raises
// 13 and "1e400" raises 6, while "1e-400" quietly becomes 0.
double doubleFromText(const QString &text)
{
    double value = 0.0;
    if (!NumberText::toDouble(numberFromText(text), &value))
        VbErr::raise(VbErr::Overflow);
    return value;
}

// Rounds half to even into [low, high]; out of range (or not a number) raises 6.
qint64 roundedInto(double value, qint64 low, qint64 high)
{
    // The range is checked after rounding: for a byte 255.4 passes as 255, but 255.5 becomes 256
    // and raises 6.
    const double r = NumberText::roundHalfEven(value);
    // Written as a negated test so that NaN, for which both comparisons are false, raises too. The
    // bounds must be exact as doubles, which holds for the 8, 16 and 32-bit ranges used here but
    // would not for the largest 64-bit integer.
    if (!(r >= double(low) && r <= double(high)))
        VbErr::raise(VbErr::Overflow);
    return qint64(r);
}

QString timeText(int seconds)
{
    const int hour = seconds / 3600;
    const int minute = seconds / 60 % 60;
    const int second = seconds % 60;
    // Hours 0 and 12 both show as 12: 0 seconds is "12:00:00 AM", and 47100 seconds is "1:05:00
    // PM".
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour12)
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

}  // namespace

Variant::Variant() = default;

Variant Variant::null()
{
    Variant v;
    v.m_type = VarType::Null;
    return v;
}

Variant Variant::missing()
{
    Variant v;
    v.m_type = VarType::Missing;
    return v;
}

Variant::Variant(bool value) : m_type(VarType::Boolean)
{
    m_num.b = value;
}

Variant::Variant(int value) : m_type(VarType::Long)
{
    m_num.i32 = value;
}

Variant::Variant(double value) : m_type(VarType::Double)
{
    m_num.dbl = value;
}

Variant::Variant(Currency value) : m_type(VarType::Currency)
{
    m_num.cur = value.raw();
}

Variant::Variant(const QDate &date)
{
    // An invalid QDate is Qt's "no date": it travels as Null.
    if (!date.isValid()) {
        m_type = VarType::Null;
        return;
    }
    m_type = VarType::Date;
    m_date = date;
    m_num.time = 0;
}

Variant::Variant(const QString &text) : m_type(VarType::String), m_text(text) {}

// Without this overload a string literal would become a Boolean, since the language prefers
// pointer to bool over a conversion through QString.
Variant::Variant(const char *utf8) : m_type(VarType::String), m_text(QString::fromUtf8(utf8)) {}

Variant::Variant(CollectionPtr collection) : m_type(VarType::Collection), m_collection(std::move(collection)) {}

// A named factory, because a quint8 given to the constructors would be promoted to int and stored
// as a Long. fromInteger exists for the same reason.
Variant Variant::fromByte(quint8 value)
{
    Variant v;
    v.m_type = VarType::Byte;
    v.m_num.byte = value;
    return v;
}

Variant Variant::fromInteger(qint16 value)
{
    Variant v;
    v.m_type = VarType::Integer;
    v.m_num.i16 = value;
    return v;
}

Variant Variant::fromLong(qint32 value)
{
    return Variant(int(value));
}

Variant Variant::fromDateTime(const QDate &date, const QTime &time)
{
    Variant v(date);
    // An invalid date has already made v Null, and then the time is ignored; an invalid time
    // leaves midnight. Milliseconds are cut off, not rounded: 10:00:00.900 is kept as 36000
    // seconds.
    if (v.isDate() && time.isValid())
        v.m_num.time = time.msecsSinceStartOfDay() / 1000;
    return v;
}

// The object sits behind a shared pointer, so copies of the Variant refer to the same object
// instead of copying it. operator== relies on this.
Variant Variant::fromObject(std::any object)
{
    Variant v;
    v.m_type = VarType::Object;
    v.m_object = std::make_shared<std::any>(std::move(object));
    return v;
}

bool Variant::isNumeric() const
{
    switch (m_type) {
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Boolean:
    case VarType::Empty:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Variant: conversions

namespace {

// The common end of the conversions for types that have no scalar value: Null raises 94, while
// Missing, Collection and Object raise 13.
[[noreturn]] void raiseForNonScalar(VarType type)
{
    VbErr::raise(type == VarType::Null ? VbErr::InvalidUseOfNull : VbErr::TypeMismatch);
}

}  // namespace

bool Variant::toBool() const
{
    switch (m_type) {
    case VarType::Empty: return false;
    case VarType::Boolean: return m_num.b;
    case VarType::Byte: return m_num.byte != 0;
    case VarType::Integer: return m_num.i16 != 0;
    case VarType::Long: return m_num.i32 != 0;
    case VarType::Double: return m_num.dbl != 0.0;
    case VarType::Currency: return m_num.cur != 0;
    // Only 30 December 1899 at midnight is false, as its serial number is 0.
    case VarType::Date: return dateSerialNumber(m_date, m_num.time) != 0.0;
    case VarType::String: {
        const QString t = m_text.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return !numberFromText(m_text).isZero();
    }
    default: raiseForNonScalar(m_type);
    }
}

quint8 Variant::toByte() const
{
    switch (m_type) {
    case VarType::Byte: return m_num.byte;
    // True converts to -1 and therefore raises 6 here, as does any number that rounds below 0.
    default: return quint8(roundedInto(toDouble(), 0, 255));
    }
}

qint16 Variant::toInteger() const
{
    switch (m_type) {
    case VarType::Byte: return m_num.byte;
    case VarType::Integer: return m_num.i16;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 32767.5 rounds to 32768 and
    // raises 6.
    default: return qint16(roundedInto(toDouble(), std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
    }
}

qint32 Variant::toLong() const
{
    switch (m_type) {
    case VarType::Byte: return m_num.byte;
    case VarType::Integer: return m_num.i16;
    case VarType::Long: return m_num.i32;
    case VarType::Currency: {
        // Exact on the integer: a double would blur large amounts.
        const qint64 whole = Currency::fromRaw(m_num.cur).rounded(0).raw() / Currency::Scale;
        // The amount is already rounded at this point, so 2147483647.50 has become 2147483648 and
        // is refused.
        if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
            VbErr::raise(VbErr::Overflow);
        return qint32(whole);
    }
    default: return qint32(roundedInto(toDouble(), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
    }
}

double Variant::toDouble() const
{
    switch (m_type) {
    case VarType::Empty: return 0.0;
    // True is -1, not 1, and toCurrency keeps to the same value. Sums over Booleans therefore
    // count downwards.
    case VarType::Boolean: return m_num.b ? -1.0 : 0.0;
    case VarType::Byte: return m_num.byte;
    case VarType::Integer: return m_num.i16;
    case VarType::Long: return m_num.i32;
    case VarType::Double: return m_num.dbl;
    case VarType::Currency: return Currency::fromRaw(m_num.cur).toDouble();
    case VarType::Date: return dateSerialNumber(m_date, m_num.time);
    // The words "True" and "False" raise 13 here; among the conversions to numbers and Booleans
    // only toBool reads them.
    case VarType::String: return doubleFromText(m_text);
    default: raiseForNonScalar(m_type);
    }
}

Currency Variant::toCurrency() const
{
    switch (m_type) {
    case VarType::Empty: return Currency();
    case VarType::Boolean: return Currency::fromLong(m_num.b ? -1 : 0);
    case VarType::Byte: return Currency::fromLong(m_num.byte);
    case VarType::Integer: return Currency::fromLong(m_num.i16);
    case VarType::Long: return Currency::fromLong(m_num.i32);
    case VarType::Double: return Currency::fromDouble(m_num.dbl);
    case VarType::Currency: return Currency::fromRaw(m_num.cur);
    case VarType::Date: return Currency::fromDouble(dateSerialNumber(m_date, m_num.time));
    case VarType::String: return Currency::parse(m_text);
    default: raiseForNonScalar(m_type);
    }
}

QDate Variant::toDate() const
{
    switch (m_type) {
    case VarType::Date: return m_date;
    case VarType::String: return VbDate::fromText(m_text);
    default: return fromSerialNumber(toDouble()).date;
    }
}

QTime Variant::toTime() const
{
    switch (m_type) {
    case VarType::Date: return QTime::fromMSecsSinceStartOfDay(m_num.time * 1000);
    case VarType::String: {
        // Midnight is the answer unless fromTextInOrder writes a time. The date it returns is not
        // used.
        QTime time(0, 0);
        VbDate::fromTextInOrder(m_text, VbDate::regionalShortDatePattern(), &time);
        return time;
    }
    default: return QTime::fromMSecsSinceStartOfDay(fromSerialNumber(toDouble()).seconds * 1000);
    }
}

QString Variant::toString() const
{
    switch (m_type) {
    case VarType::Empty: return QString();
    case VarType::Boolean: return m_num.b ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Byte: return QString::number(m_num.byte);
    case VarType::Integer: return QString::number(m_num.i16);
    case VarType::Long: return QString::number(m_num.i32);
    // Fifteen digits hide binary residue, so 0.1 + 0.2 shows as "0.3", but the text need not read
    // back as the same double.
    case VarType::Double: return shortestDouble(m_num.dbl);
    case VarType::Currency: return Currency::fromRaw(m_num.cur).toString();
    case VarType::Date: {
        // Month, day, year without leading zeros, whatever the regional setting. At midnight the
        // time is left out, so serial 0 reads "12/30/1899" and not as a time.
        QString text = QStringLiteral("%1/%2/%3").arg(m_date.month()).arg(m_date.day()).arg(m_date.year());
        if (m_num.time != 0)
            text += QLatin1Char(' ') + timeText(m_num.time);
        return text;
    }
    case VarType::String: return m_text;
    default: raiseForNonScalar(m_type);
    }
}

// Hands out the stored pointer, not a copy of the list, so changes made through it show in this
// Variant too. The pointer may be null, as the constructor takes any. Null raises 13 here, not 94.
CollectionPtr Variant::toCollection() const
{
    if (m_type != VarType::Collection)
        VbErr::raise(VbErr::TypeMismatch);
    return m_collection;
}

// The reference stays good only while some Variant that shares the object is alive, so do not keep
// it from a temporary.
const std::any &Variant::toObject() const
{
    if (m_type != VarType::Object)
        VbErr::raise(VbErr::TypeMismatch);
    return *m_object;
}

// ---------------------------------------------------------------------------------------------
// Variant: comparison and printing

bool Variant::operator==(const Variant &other) const
{
    // Nothing is converted for the comparison: a Long 1 and a Double 1.0 are unequal, and so are
    // Empty and an empty string. Null equals Null, unlike in SQL.
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Missing:
        return true;
    case VarType::Boolean: return m_num.b == other.m_num.b;
    case VarType::Byte: return m_num.byte == other.m_num.byte;
    case VarType::Integer: return m_num.i16 == other.m_num.i16;
    case VarType::Long: return m_num.i32 == other.m_num.i32;
    case VarType::Double:
        // NaN differs from itself under ==; the second test lets a Variant holding NaN equal its
        // own copy.
        return m_num.dbl == other.m_num.dbl || (std::isnan(m_num.dbl) && std::isnan(other.m_num.dbl));
    case VarType::Currency: return m_num.cur == other.m_num.cur;
    case VarType::Date: return m_date == other.m_date && m_num.time == other.m_num.time;
    case VarType::String: return m_text == other.m_text;
    case VarType::Collection:
        // Covers the same list and two null pointers; past this point a single null pointer means
        // unequal.
        if (m_collection == other.m_collection)
            return true;
        return m_collection && other.m_collection && *m_collection == *other.m_collection;
    case VarType::Object:
        // Objects of any type cannot be compared by value; copies of one Variant share it.
        return m_object == other.m_object;
    }
    return false;
}

// Names the type along with the value, so that Long(1) and Double(1) can be told apart. Unlike
// toString it raises nothing for Null, Missing, Collection or Object.
QString Variant::debugString() const
{
    switch (m_type) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Missing: return QStringLiteral("Missing");
    case VarType::Boolean: return QStringLiteral("Boolean(%1)").arg(toString());
    case VarType::Byte: return QStringLiteral("Byte(%1)").arg(m_num.byte);
    case VarType::Integer: return QStringLiteral("Integer(%1)").arg(m_num.i16);
    case VarType::Long: return QStringLiteral("Long(%1)").arg(m_num.i32);
    case VarType::Double: {
        // The shortest form that tells two doubles apart, which CStr's 15 digits may not.
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, m_num.dbl).ptr;
        return QStringLiteral("Double(%1)").arg(QString::fromLatin1(buffer, end - buffer));
    }
    case VarType::Currency: return QStringLiteral("Currency(%1)").arg(toString());
    case VarType::Date: {
        QString text = m_date.toString(Qt::ISODate);
        if (m_num.time != 0)
            text += QLatin1Char(' ') + QTime::fromMSecsSinceStartOfDay(m_num.time * 1000).toString(Qt::ISODate);
        return QStringLiteral("Date(%1)").arg(text);
    }
    case VarType::String: {
        QString text = m_text;
        // Backslashes are doubled first; in the other order those added before the quotes would be
        // doubled as well.
        text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return QStringLiteral("String(\"%1\")").arg(text);
    }
    case VarType::Collection:
        if (!m_collection)
            return QStringLiteral("Collection(Nothing)");
        return QStringLiteral("Collection(%1 items)").arg(m_collection->Count());
    case VarType::Object:
        // The type name is whatever the compiler supplies, often a mangled one, so tests should
        // not compare it literally.
        return QStringLiteral("Object(%1)").arg(QString::fromLatin1(m_object->type().name()));
    }
    return QStringLiteral("?");
}

// GoogleTest finds this by its name and signature and uses it in failure messages. It prints
// debugString because toString would raise for Null.
void PrintTo(const Variant &value, std::ostream *os)
{
    *os << value.debugString().toStdString();
}
