// Variant: the tagged value that lookups return and record operations take as optional arguments.
//
// It keeps the three states an optional argument can have (missing, Null, a value) apart, and
// converts by fixed rules: CLng/CInt round halves to even, failed conversions raise
// (13 type mismatch, 6 overflow, 94 invalid use of Null) through CwlError.
#pragma once

#include "currency.h"
#include "cwlerror.h"
#include "platform_export.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <any>
#include <memory>
#include <vector>

class Variant;

// An ordered list of values, enumerated in order; Item is 1-based, as every caller counts.
class CWLPLATFORM_EXPORT Collection {
public:
    void Add(const Variant &item);
    int Count() const;
    const Variant &Item(int oneBasedIndex) const;   // out of range raises 9
    void Remove(int oneBasedIndex);                 // out of range raises 9
    const std::vector<Variant> &items() const { return m_items; }
    bool operator==(const Collection &other) const;

private:
    std::vector<Variant> m_items;
};
using CollectionPtr = std::shared_ptr<Collection>;

// The VarType codes, fixed numbers so that stored or compared codes keep their values.
enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,     // 16-bit signed
    Long = 3,        // 32-bit signed
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Object = 9,
    Missing = 10,    // an optional argument that was not passed
    Boolean = 11,
    Collection = 13, // a collection reference
    Byte = 17,       // unsigned 8-bit
};

class CWLPLATFORM_EXPORT Variant {
public:
    Variant();                                   // Empty
    static Variant null();
    static Variant missing();

    Variant(bool value);
    Variant(int value);                          // Long (32-bit)
    Variant(qint64 value) = delete;              // say which width: Variant::fromLong / fromDouble
    Variant(double value);
    Variant(Currency value);
    Variant(const QDate &date);                  // a date without a time part; an invalid QDate is Null
    Variant(const QString &text);
    Variant(const char *utf8);
    Variant(CollectionPtr collection);

    static Variant fromByte(quint8 value);
    static Variant fromInteger(qint16 value);
    static Variant fromLong(qint32 value);
    static Variant fromDateTime(const QDate &date, const QTime &time);
    static Variant fromObject(std::any object);

    VarType type() const { return m_type; }
    bool isEmpty() const { return m_type == VarType::Empty; }
    bool isNull() const { return m_type == VarType::Null; }
    bool isMissing() const { return m_type == VarType::Missing; }
    bool isNumeric() const;                      // Byte, Integer, Long, Double, Currency, Boolean, Empty
    bool isDate() const { return m_type == VarType::Date; }
    bool isString() const { return m_type == VarType::String; }
    bool isCollection() const { return m_type == VarType::Collection; }
    bool isObject() const { return m_type == VarType::Object; }

    // Conversions by the value layer's rules. Null raises 94, Missing and unsuitable
    // values raise 13, values out of the target's range raise 6. Text converts when it reads
    // as a number (invariant "." decimal point, optional grouping) or, for CDate, as a date.
    bool toBool() const;                         // CBool
    quint8 toByte() const;                       // CByte, halves to even
    qint16 toInteger() const;                    // CInt, halves to even
    qint32 toLong() const;                       // CLng, halves to even
    double toDouble() const;                     // CDbl
    Currency toCurrency() const;                 // CCur
    QDate toDate() const;                        // CDate, the date part
    QTime toTime() const;                        // the time part of a date (00:00:00 when none)
    QString toString() const;                    // CStr; Empty gives ""
    CollectionPtr toCollection() const;          // raises 13 unless a collection
    const std::any &toObject() const;            // raises 13 unless an object

    // Strict equality for tests and caches: same type and same value (a Long 1 is not an Integer 1).
    bool operator==(const Variant &other) const;
    bool operator!=(const Variant &other) const { return !(*this == other); }

    // A short readable form for test failures: Empty, Null, Missing, Long(5), String("a") ...
    QString debugString() const;

private:
    VarType m_type = VarType::Empty;
    union {
        bool b;
        quint8 byte;
        qint16 i16;
        qint32 i32;
        double dbl;
        qint64 cur;
        int time;       // seconds since midnight of a Date
    } m_num{};
    QDate m_date;
    QString m_text;
    CollectionPtr m_collection;
    std::shared_ptr<std::any> m_object;
};

CWLPLATFORM_EXPORT void PrintTo(const Variant &value, std::ostream *os);   // GoogleTest printer

// Shorthands for building argument lists.
inline Variant vNull() { return Variant::null(); }
inline Variant vMissing() { return Variant::missing(); }
