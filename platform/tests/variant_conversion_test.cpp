/*
 * Checks how a Variant converts to each scalar type, when two Variants are equal, and how it
 * carries collections and objects. Most tests are tables whose rows build a Variant and name the
 * expected value or error number. The conversion runs inside errorNumberOf, which gives 0 when
 * nothing is raised, so one loop covers good and bad input. Error 6 stands for a value out of
 * range, 13 for one of the wrong kind, 94 for Null and 9 for a position outside a collection.
 */
#include "variant/variant.h"
#include "variant_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The minutes are n, because m is already the month.
Variant dateTime(int y, int m, int d, int h, int n, int s)
{
    return Variant::fromDateTime(QDate(y, m, d), QTime(h, n, s));
}

// Holds one item, so it differs from the Variant made of an empty CollectionPtr, which is of
// collection type but has no collection behind it.
Variant aCollection()
{
    auto c = std::make_shared<Collection>();
    c->Add(Variant(1));
    return Variant(c);
}

// A conversion's result or the error it raises (error 0: the value is expected).
template <class T>
struct ConversionCase {
    Variant input;
    // Compared only when error is 0. Rows that expect an error still have to fill it in, and the
    // value they put there is never looked at.
    T expected;
    long error;
};

// Callers name T themselves, since it cannot be deduced from a braced list of rows. The type of
// the conversion is deduced from the lambda.
template <class T, class Convert>
void checkConversions(const std::vector<ConversionCase<T>> &cases, Convert convert)
{
    for (const auto &c : cases) {
        T result{};
        // The assignment happens inside the guarded call, so a conversion that raises leaves
        // result at its default. That is why the value is compared only for rows without an error.
        EXPECT_EQ(errorNumberOf([&] { result = convert(c.input); }), c.error) << c.input.debugString().toStdString();
        if (c.error == 0) {
            EXPECT_EQ(result, c.expected) << c.input.debugString().toStdString();
        }
    }
}

// Values that are no scalar convert to nothing: Null raises 94, the others 13.
const std::vector<std::pair<Variant, long>> &nonScalars()
{
    // Built on the first call and kept, so the reference handed out stays valid for the whole run.
    static const std::vector<std::pair<Variant, long>> values = {
        {Variant::null(), 94},
        {Variant::missing(), 13},
        {aCollection(), 13},
        {Variant(CollectionPtr()), 13},
        {Variant::fromObject(std::any(42)), 13},
    };
    return values;
}

TEST(VariantConversion, nonScalarsRaiseInEveryConversion)
{
    // Runs all eight conversions on each value, so that none of them quietly reads a Null or a
    // missing value as 0 or as empty text. Empty is not in this list: it converts to 0, False or
    // empty text, as the later tables show.
    for (const auto &[value, error] : nonScalars()) {
        const std::string name = value.debugString().toStdString();
        EXPECT_EQ(errorNumberOf([&] { value.toBool(); }), error) << name;
        EXPECT_EQ(errorNumberOf([&] { value.toByte(); }), error) << name;
        EXPECT_EQ(errorNumberOf([&] { value.toInteger(); }), error) << name;
        EXPECT_EQ(errorNumberOf([&] { value.toLong(); }), error) << name;
        EXPECT_EQ(errorNumberOf([&] { value.toDouble(); }), error) << name;
        EXPECT_EQ(errorNumberOf([&] { value.toCurrency(); }), error) << name;
        EXPECT_EQ(errorNumberOf([&] { value.toDate(); }), error) << name;
        EXPECT_EQ(errorNumberOf([&] { value.toString(); }), error) << name;
    }
}

TEST(VariantConversion, toLongRoundsHalvesToEven)
{
    // The range is checked after rounding, not before. 2147483647.4 rounds down and fits, while
    // 2147483647.5 is a tie whose even neighbour, 2147483648, is too large and raises 6. At the
    // other end the tie -2147483648.5 goes to the even -2147483648, which still fits. Only exact
    // ties go to even: 2.5000001 gives 3 and the amount -2.5001 gives -3. A date converts through
    // its serial number, so noon on 5 January 2004 is 37991.5 and becomes 37992.
    checkConversions<qint32>(
        {
            {Variant(2.5), 2, 0},
            {Variant(3.5), 4, 0},
            {Variant(-2.5), -2, 0},
            {Variant(-3.5), -4, 0},
            {Variant(2.5000001), 3, 0},
            {Variant(-0.4), 0, 0},
            {Variant(Currency::parse("2.5")), 2, 0},
            {Variant(Currency::parse("3.5")), 4, 0},
            {Variant(Currency::parse("-2.5001")), -3, 0},
            {Variant(2147483647.4), 2147483647, 0},
            {Variant(2147483647.5), 0, 6},
            {Variant(-2147483648.5), std::numeric_limits<qint32>::min(), 0},
            {Variant(std::nan("")), 0, 6},
            {Variant(Currency::max()), 0, 6},
            {Variant(true), -1, 0},
            {Variant(false), 0, 0},
            {Variant(), 0, 0},
            {Variant::fromByte(200), 200, 0},
            {Variant::fromInteger(-300), -300, 0},
            {Variant(QDate(2004, 1, 5)), 37991, 0},
            {dateTime(2004, 1, 5, 12, 0, 0), 37992, 0},   // 37991.5 -> even
        },
        [](const Variant &v) { return v.toLong(); });
}

TEST(VariantConversion, textConvertsWhenItReadsAsANumber)
{
    // Blanks around the number, grouping commas, an exponent and parentheses for a negative number
    // are accepted. The value read is then rounded like any other, so "12.5" gives 12 and "13.5"
    // gives 14. Text that is a number but too large raises 6, and text that is no number raises
    // 13. Dates and "True" count as no number here, although a Date or Boolean Variant converts to
    // a Long.
    checkConversions<qint32>(
        {
            {Variant("12"), 12, 0},
            {Variant(" 12.5 "), 12, 0},
            {Variant("13.5"), 14, 0},
            {Variant("-3"), -3, 0},
            {Variant("1,234.5"), 1234, 0},
            {Variant("1e3"), 1000, 0},
            {Variant("(7)"), -7, 0},
            {Variant("3000000000"), 0, 6},
            {Variant("abc"), 0, 13},
            {Variant(""), 0, 13},
            {Variant("12abc"), 0, 13},
            {Variant("1/5/2004"), 0, 13},
            {Variant("True"), 0, 13},
        },
        [](const Variant &v) { return v.toLong(); });
    // The two ends of the double range behave differently: "1e400" is too large and raises 6,
    // while "1e-400" is too small and becomes 0 without an error.
    checkConversions<double>(
        {
            {Variant(" 12.5 "), 12.5, 0},
            {Variant("0.1"), 0.1, 0},
            {Variant("-1,234,567.25"), -1234567.25, 0},
            {Variant("1e400"), 0, 6},
            {Variant("1e-400"), 0.0, 0},
            {Variant("x"), 0, 13},
        },
        [](const Variant &v) { return v.toDouble(); });
}

TEST(VariantConversion, narrowIntegersCheckTheirRange)
{
    // As with toLong, rounding comes first: 32766.5 goes to the even 32766, while 32767.5 goes to
    // 32768 and raises 6. The text "-32769" reads as a number and fails only on the range.
    checkConversions<qint16>(
        {
            {Variant(32766.5), 32766, 0},
            {Variant(32767.5), 0, 6},
            {Variant(-32768.5), -32768, 0},
            {Variant(40000), 0, 6},
            {Variant("-32769"), 0, 6},
            {Variant(true), -1, 0},
        },
        [](const Variant &v) { return v.toInteger(); });
    // -0.5 is a tie that rounds to 0 and so is accepted, although it is below the range before
    // rounding. 255.5 rounds to 256 and is refused.
    checkConversions<quint8>(
        {
            {Variant(254.5), 254, 0},
            {Variant(255.5), 0, 6},
            {Variant(-0.5), 0, 0},
            {Variant(-1), 0, 6},
            {Variant(true), 0, 6},   // True is -1
            {Variant::fromInteger(255), 255, 0},
        },
        [](const Variant &v) { return v.toByte(); });
}

TEST(VariantConversion, toBoolReadsTrueFalseAndNumbers)
{
    // Numbers are compared with zero without rounding: 0.5 is True although toLong would make it
    // 0, and so is the smallest amount, fromRaw(1), which is 0.0001. The two words are read in
    // either case and with blanks around them. Other words raise 13, and so does empty text,
    // whereas an Empty Variant is False.
    checkConversions<bool>(
        {
            {Variant("True"), true, 0},
            {Variant("false"), false, 0},
            {Variant("TRUE"), true, 0},
            {Variant(" False "), false, 0},
            {Variant("0"), false, 0},
            {Variant("0.5"), true, 0},
            {Variant("-1"), true, 0},
            {Variant("yes"), false, 13},
            {Variant(""), false, 13},
            {Variant(0.0), false, 0},
            {Variant(0.001), true, 0},
            {Variant(5), true, 0},
            {Variant(Currency::fromRaw(1)), true, 0},
            {Variant(), false, 0},
        },
        [](const Variant &v) { return v.toBool(); });
}

TEST(VariantConversion, toCurrencyRoundsOnTheDecimalDigits)
{
    // A double is rounded on its decimal figures, not on its binary value. The double nearest to
    // 1.00015 lies a little below the tie, yet it must give the same 10002 as the text "1.00015":
    // 10001.5 units go to the even 10002. In the same way 0.00025 is 2.5 units and gives 2.
    checkConversions<Currency>(
        {
            {Variant(1.00015), Currency::fromRaw(10002), 0},
            {Variant("1.00015"), Currency::fromRaw(10002), 0},
            {Variant("0.00025"), Currency::fromRaw(2), 0},
            {Variant("1,234.5"), Currency::fromRaw(12345000), 0},
            {Variant(5), Currency::fromLong(5), 0},
            {Variant(true), Currency::fromLong(-1), 0},
            {Variant(), Currency(), 0},
            {Variant(1e300), Currency(), 6},
            {Variant("$5"), Currency(), 13},
        },
        [](const Variant &v) { return v.toCurrency(); });
}

TEST(VariantConversion, toStringWritesLikeCStr)
{
    // Doubles are written with at most 15 significant digits, which is why 0.1 + 0.2 reads 0.3.
    // The exponent form starts at 1E+15 on the large side and is in use at 1E-05 on the small
    // side, with at least two exponent digits. Negative zero loses its sign. A date at midnight is
    // written without a time, and one second later the time appears as 12:00:01 AM.
    checkConversions<QString>(
        {
            {Variant(true), QStringLiteral("True"), 0},
            {Variant(false), QStringLiteral("False"), 0},
            {Variant(0.1), QStringLiteral("0.1"), 0},
            {Variant(0.1 + 0.2), QStringLiteral("0.3"), 0},
            {Variant(-1.5), QStringLiteral("-1.5"), 0},
            {Variant(1e20), QStringLiteral("1E+20"), 0},
            {Variant(1e15), QStringLiteral("1E+15"), 0},
            {Variant(1e14), QStringLiteral("100000000000000"), 0},
            {Variant(0.0001), QStringLiteral("0.0001"), 0},
            {Variant(0.00001), QStringLiteral("1E-05"), 0},
            {Variant(123456789012345678.0), QStringLiteral("1.23456789012346E+17"), 0},
            {Variant(-0.0), QStringLiteral("0"), 0},
            {Variant(Currency::parse("1234.50")), QStringLiteral("1234.5"), 0},
            {Variant(42), QStringLiteral("42"), 0},
            {Variant::fromInteger(-7), QStringLiteral("-7"), 0},
            {Variant::fromByte(255), QStringLiteral("255"), 0},
            {Variant(QDate(2004, 1, 5)), QStringLiteral("1/5/2004"), 0},
            {Variant(QDate(100, 12, 31)), QStringLiteral("12/31/100"), 0},
            {dateTime(2004, 1, 5, 13, 5, 9), QStringLiteral("1/5/2004 1:05:09 PM"), 0},
            {dateTime(2004, 1, 5, 0, 0, 1), QStringLiteral("1/5/2004 12:00:01 AM"), 0},
            {dateTime(2004, 1, 5, 12, 0, 0), QStringLiteral("1/5/2004 12:00:00 PM"), 0},
            {Variant(QStringLiteral("text")), QStringLiteral("text"), 0},
            {Variant(), QString(), 0},
        },
        [](const Variant &v) { return v.toString(); });
}

TEST(VariantConversion, datesAndSerialNumbers)
{
    // Day 0 is 30 December 1899. The whole part of a serial number counts days and the fraction is
    // the time of day, which runs forward for negative numbers too. So -1.25 is one day before day
    // 0 plus a quarter of a day, 29 December at 6:00, and not 18:00 on the day before.
    const struct {
        Variant input;
        QDate date;
        QTime time;
        double serial;
    } cases[] = {
        {Variant(QDate(1899, 12, 30)), QDate(1899, 12, 30), QTime(0, 0), 0.0},
        {dateTime(1900, 1, 1, 12, 0, 0), QDate(1900, 1, 1), QTime(12, 0), 2.5},
        {dateTime(1899, 12, 29, 6, 0, 0), QDate(1899, 12, 29), QTime(6, 0), -1.25},
        {Variant(QDate(2004, 1, 5)), QDate(2004, 1, 5), QTime(0, 0), 37991.0},
        {Variant(37991.75), QDate(2004, 1, 5), QTime(18, 0), 37991.75},
        {Variant(-1.25), QDate(1899, 12, 29), QTime(6, 0), -1.25},
        {Variant(QDate(100, 1, 1)), QDate(100, 1, 1), QTime(0, 0), -657434.0},
        {Variant(QDate(9999, 12, 31)), QDate(9999, 12, 31), QTime(0, 0), 2958465.0},
        {Variant(), QDate(1899, 12, 30), QTime(0, 0), 0.0},
        {Variant(true), QDate(1899, 12, 29), QTime(0, 0), -1.0},
    };
    // Rows built from a date and rows built from a number go through the same three checks, so
    // both directions of the conversion must agree on the serial number.
    for (const auto &c : cases) {
        const std::string name = c.input.debugString().toStdString();
        EXPECT_EQ(c.input.toDate(), c.date) << name;
        EXPECT_EQ(c.input.toTime(), c.time) << name;
        EXPECT_EQ(c.input.toDouble(), c.serial) << name;
    }
    EXPECT_EQ(errorNumberOf([] { Variant(3e6).toDate(); }), 6);
    // One day below -657434, the serial number of 1 January 100, which the table still accepts.
    EXPECT_EQ(errorNumberOf([] { Variant(-657435.0).toDate(); }), 6);
    EXPECT_EQ(errorNumberOf([] { Variant(std::nan("")).toDate(); }), 6);
}

TEST(VariantConversion, textToDateUsesTheRegionalConversion)
{
    EXPECT_EQ(Variant("2004-01-05").toDate(), QDate(2004, 1, 5));
    EXPECT_EQ(Variant("Jan 5, 2004").toDate(), QDate(2004, 1, 5));
    EXPECT_EQ(Variant("2004-01-05 13:05").toTime(), QTime(13, 5));
    EXPECT_EQ(errorNumberOf([] { Variant("no date").toDate(); }), 13);
    // The number 37991 is a valid serial date, but the same figures as text are not taken for one.
    EXPECT_EQ(errorNumberOf([] { Variant("37991").toDate(); }), 13);
}

// ---- identity -----------------------------------------------------------------------------------

TEST(VariantIdentity, equalityNeedsSameTypeAndValue)
{
    // Equality does not convert: a Long and an Integer of the same value differ, and so do Empty,
    // Null, Missing and empty text. The tables above rely on exact results, so a loose comparison
    // would hide a wrong type.
    EXPECT_NE(Variant(1), Variant::fromInteger(1));
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_NE(Variant(), Variant::null());
    EXPECT_NE(Variant::null(), Variant::missing());
    EXPECT_NE(Variant(""), Variant());
    EXPECT_EQ(Variant("a"), Variant(QStringLiteral("a")));
    EXPECT_NE(Variant("a"), Variant("A"));
    // Plain doubles say that NaN differs from itself. Variants of NaN are equal.
    EXPECT_EQ(Variant(std::nan("")), Variant(std::nan("")));
    // Midnight given as a time is the same value as no time at all; one second more makes a
    // different value.
    EXPECT_EQ(Variant(QDate(2004, 1, 5)), Variant::fromDateTime(QDate(2004, 1, 5), QTime(0, 0)));
    EXPECT_NE(Variant(QDate(2004, 1, 5)), dateTime(2004, 1, 5, 0, 0, 1));
    EXPECT_EQ(Variant(QDate()), Variant::null()) << "Qt's no-date travels as Null";
    EXPECT_EQ(Variant::fromLong(7), Variant(7));
    EXPECT_EQ(Variant(Currency::fromLong(2)), Variant(Currency::fromRaw(20000)));
}

TEST(VariantIdentity, typeTellsTheKind)
{
    // isNumeric tells the type, not whether a conversion would work. The text "1" and a date both
    // convert to a number and still answer false, while Empty and Boolean answer true.
    const struct {
        Variant value;
        VarType type;
        bool numeric;
    } cases[] = {
        {Variant(), VarType::Empty, true},
        {Variant::null(), VarType::Null, false},
        {Variant::missing(), VarType::Missing, false},
        {Variant(true), VarType::Boolean, true},
        {Variant::fromByte(1), VarType::Byte, true},
        {Variant::fromInteger(1), VarType::Integer, true},
        {Variant(1), VarType::Long, true},
        {Variant(1.0), VarType::Double, true},
        {Variant(Currency()), VarType::Currency, true},
        {Variant(QDate(2004, 1, 5)), VarType::Date, false},
        {Variant("1"), VarType::String, false},
        {Variant(CollectionPtr()), VarType::Collection, false},
        {Variant::fromObject(std::any(1)), VarType::Object, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.value.type(), c.type) << c.value.debugString().toStdString();
        EXPECT_EQ(c.value.isNumeric(), c.numeric) << c.value.debugString().toStdString();
    }
}

TEST(VariantIdentity, debugStringNamesTypeAndValue)
{
    const struct {
        Variant value;
        const char *expected;
    } cases[] = {
        {Variant(), "Empty"},
        {Variant::null(), "Null"},
        {Variant::missing(), "Missing"},
        {Variant(true), "Boolean(True)"},
        {Variant(5), "Long(5)"},
        {Variant::fromInteger(5), "Integer(5)"},
        {Variant::fromByte(5), "Byte(5)"},
        {Variant(0.1), "Double(0.1)"},
        {Variant(Currency::parse("1.5")), "Currency(1.5)"},
        {Variant(QDate(2004, 1, 5)), "Date(2004-01-05)"},
        {dateTime(2004, 1, 5, 13, 5, 9), "Date(2004-01-05 13:05:09)"},
        {Variant("a\"b"), "String(\"a\\\"b\")"},
        {Variant(CollectionPtr()), "Collection(Nothing)"},
        {aCollection(), "Collection(1 items)"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.value.debugString(), QString::fromUtf8(c.expected));
        // GoogleTest prints values through PrintToString when a comparison fails, so this keeps
        // its messages as readable as debugString.
        EXPECT_EQ(::testing::PrintToString(c.value), std::string(c.expected));
    }
}

// ---- collections and objects --------------------------------------------------------------------

TEST(VariantCollection, itemsAreOneBasedAndOutOfRangeRaisesNine)
{
    Collection c;
    c.Add(Variant(10));
    c.Add(Variant("b"));
    c.Add(Variant::null());
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Item(1), Variant(10));
    EXPECT_EQ(c.Item(3), Variant::null());
    // Positions run from 1 to Count, so 0 and Count + 1 are the nearest ones outside.
    EXPECT_EQ(errorNumberOf([&] { c.Item(0); }), 9);
    EXPECT_EQ(errorNumberOf([&] { c.Item(4); }), 9);
    EXPECT_EQ(errorNumberOf([&] { c.Remove(4); }), 9);

    // Removing an item moves the later ones down by one: "b" was second and is now Item(1).
    c.Remove(1);
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Item(1), Variant("b"));
    EXPECT_EQ(c.items().back(), Variant::null());
}

TEST(VariantCollection, referencesCompareByContentsAndNothingIsItsOwnValue)
{
    auto a = std::make_shared<Collection>();
    auto b = std::make_shared<Collection>();
    a->Add(Variant(1));
    b->Add(Variant(1));
    // Two separate collections with equal items are equal. Variants are built anew for each
    // comparison, and after b gets a second item the two differ.
    EXPECT_EQ(Variant(a), Variant(b));
    b->Add(Variant(2));
    EXPECT_NE(Variant(a), Variant(b));

    // The braces matter: with round brackets this line would declare a function instead of a
    // variable.
    const Variant nothing{CollectionPtr()};
    EXPECT_TRUE(nothing.isCollection());
    EXPECT_EQ(nothing.toCollection(), nullptr);
    EXPECT_EQ(nothing, Variant(CollectionPtr()));
    EXPECT_NE(nothing, Variant(std::make_shared<Collection>()));
    // Compares the pointers, so toCollection has to hand back the same collection, not a copy of
    // it.
    EXPECT_EQ(Variant(a).toCollection(), a);
    EXPECT_EQ(errorNumberOf([] { Variant(1).toCollection(); }), 13);
    EXPECT_EQ(errorNumberOf([] { Variant::null().toCollection(); }), 13);
}

TEST(VariantObject, carriesAnyValueAndCopiesShareIt)
{
    const Variant icon = Variant::fromObject(std::any(std::string("picture")));
    EXPECT_TRUE(icon.isObject());
    EXPECT_EQ(std::any_cast<std::string>(icon.toObject()), "picture");
    const Variant copy = icon;
    // Equality of objects cannot look at contents, as std::any has no comparison of its own. A
    // copy is equal because it shares the object, while a second object with the same text is not.
    EXPECT_EQ(copy, icon);
    EXPECT_NE(Variant::fromObject(std::any(std::string("picture"))), icon) << "objects compare by identity";
    EXPECT_EQ(errorNumberOf([] { Variant(1).toObject(); }), 13);
}

}  // namespace
