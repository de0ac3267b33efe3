/*
 * Does exact arithmetic on amounts held as a 64-bit count of ten-thousandths. Doubles enter
 * through their decimal digits, and products and quotients are worked out in 128-bit integers, so
 * that no binary fraction error reaches the amount. A result out of range raises Overflow instead
 * of wrapping, and the code after each raise relies on raise not returning. There are two
 * roundings: divideRounded takes a half to even, as the arithmetic does, and unitsHalfAway takes
 * it away from zero, as amounts are shown.
 */
#include "currency.h"
#include "moneyproduct.h"

#include "numbertext.h"
#include "vberror.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace {

using u128 = unsigned __int128;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Widened before the sign is turned, because the smallest qint64 has no positive counterpart in 64
// bits; it gives 2^63 here.
u128 magnitude(qint64 value)
{
    return value < 0 ? u128(-static_cast<__int128>(value)) : u128(value);
}

// numerator / denominator rounded half to even, with the sign applied; overflow raises 6.
qint64 divideRounded(u128 numerator, u128 denominator, bool negative)
{
    u128 quotient = numerator / denominator;
    const u128 remainder = numerator % denominator;
    const u128 twice = remainder * 2;   // callers keep denominators below 2^126
    // On a tie only an odd quotient goes up: 25 over 10 stays 2, while 35 over 10 becomes 4.
    if (twice > denominator || (twice == denominator && quotient % 2 == 1))
        ++quotient;
    // The negative side reaches one unit further than the positive one, to 2^63.
    const u128 limit = negative ? u128(kMax) + 1 : u128(kMax);
    if (quotient > limit)
        VbErr::raise(VbErr::Overflow);
    return negative ? qint64(-static_cast<__int128>(quotient)) : qint64(quotient);
}

// The exponent must not pass 38, the largest power of ten that 128 bits hold.
u128 powerOfTen(int exponent)
{
    u128 result = 1;
    for (int k = 0; k < exponent; ++k)
        result *= 10;
    return result;
}

// A magnitude in whole units, a half away from zero.
u128 unitsHalfAway(u128 abs, u128 unit)
{
    // Takes a magnitude, so the half moves away from zero for either sign once the caller puts the
    // sign back: 25 in units of 10 gives 3, where divideRounded gives 2.
    return abs / unit + ((abs % unit) * 2 >= unit ? 1 : 0);
}

u128 digitsValue(const std::string &digits)
{
    u128 result = 0;
    for (char c : digits)
        result = result * 10 + u128(c - '0');
    return result;
}

}  // namespace

Currency Currency::fromLong(qint64 units)
{
    qint64 raw = 0;
    if (__builtin_mul_overflow(units, Scale, &raw))
        VbErr::raise(VbErr::Overflow);
    return fromRaw(raw);
}

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        VbErr::raise(VbErr::Overflow);
    // Rounding the shortest decimal form keeps 1.00015 a tie (rounded to 1.0002) although the
    // double itself lies a little below it.
    qint64 raw = 0;
    if (!NumberText::toScaled(NumberText::fromDouble(value), 4, &raw))
        VbErr::raise(VbErr::Overflow);
    return fromRaw(raw);
}

Currency MoneyProductAsShown(double a, double b, int factorDecimals, int decimals)
{
    if (!std::isfinite(a) || !std::isfinite(b))
        VbErr::raise(VbErr::Overflow);
    if (factorDecimals < 0 || factorDecimals > 9 || decimals < 0 || decimals > 4)
        VbErr::raise(VbErr::InvalidProcedureCall);
    qint64 x = 0;
    qint64 y = 0;
    if (!NumberText::toScaled(NumberText::fromDouble(a), factorDecimals, &x, true)
        || !NumberText::toScaled(NumberText::fromDouble(b), factorDecimals, &y, true))
        VbErr::raise(VbErr::Overflow);
    const bool negative = (x < 0) != (y < 0);
    // Both below 2^63: the product fits in 128 bits, in units of 10^-(2 x factorDecimals).
    const u128 product = magnitude(x) * magnitude(y);
    // The product carries twice the factors' decimals, and drop is how many of them to round away.
    // 1.25 by 3.50 with two decimals throughout: 125 * 350 = 43750, drop 2 gives 438 units, and
    // raw becomes 43800, which is 4.38.
    const int drop = 2 * factorDecimals - decimals;
    // Here the product is about to be scaled up, by 10^4 at most; bounding it to 63 bits first
    // keeps that within 128.
    if (drop < 0 && product > u128(kMax))
        VbErr::raise(VbErr::Overflow);
    const u128 units = drop >= 0 ? unitsHalfAway(product, powerOfTen(drop)) : product * powerOfTen(-drop);
    const u128 raw = units * powerOfTen(4 - decimals);
    // units is tested as well as raw, because raw may have wrapped in 128 bits; with units within
    // kMax, a factor of at most 10^4 cannot wrap.
    if (units > u128(kMax) || raw > (negative ? u128(kMax) + 1 : u128(kMax)))
        VbErr::raise(VbErr::Overflow);
    return Currency::fromRaw(negative ? qint64(-static_cast<__int128>(raw)) : qint64(raw));
}

Currency Currency::parse(const QString &text)
{
    const auto decimal = NumberText::parse(text);
    // A text that is no number raises TypeMismatch; a number beyond the range raises Overflow
    // below.
    if (!decimal)
        VbErr::raise(VbErr::TypeMismatch);
    qint64 raw = 0;
    if (!NumberText::toScaled(*decimal, 4, &raw))
        VbErr::raise(VbErr::Overflow);
    return fromRaw(raw);
}

Currency Currency::max()
{
    return fromRaw(std::numeric_limits<qint64>::max());
}

Currency Currency::min()
{
    return fromRaw(std::numeric_limits<qint64>::min());
}

double Currency::toDouble() const
{
    constexpr qint64 exactInDouble = qint64(1) << 53;
    if (m_raw > -exactInDouble && m_raw < exactInDouble)
        return double(m_raw) / double(Scale);   // one correctly rounded division
    // From 2^53 on, the raw value may itself round as a double and the division would round again.
    // Its digits are therefore read as one decimal: raw 10000000000000001 stands for
    // 1000000000000.0001.
    NumberText::Decimal d;
    d.negative = m_raw < 0;
    const u128 abs = magnitude(m_raw);
    d.digits = std::to_string(static_cast<unsigned long long>(abs));
    d.exponent = -4;
    double result = 0.0;
    NumberText::toDouble(d, &result);
    return result;
}

Currency Currency::operator-() const
{
    if (m_raw == std::numeric_limits<qint64>::min())
        VbErr::raise(VbErr::Overflow);
    return fromRaw(-m_raw);
}

Currency Currency::operator+(Currency other) const
{
    qint64 raw = 0;
    if (__builtin_add_overflow(m_raw, other.m_raw, &raw))
        VbErr::raise(VbErr::Overflow);
    return fromRaw(raw);
}

Currency Currency::operator-(Currency other) const
{
    qint64 raw = 0;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &raw))
        VbErr::raise(VbErr::Overflow);
    return fromRaw(raw);
}

// The sum is complete before it is assigned, so an overflow leaves the amount as it was.
Currency &Currency::operator+=(Currency other)
{
    *this = *this + other;
    return *this;
}

Currency &Currency::operator-=(Currency other)
{
    *this = *this - other;
    return *this;
}

Currency Currency::operator*(qint64 factor) const
{
    qint64 raw = 0;
    if (__builtin_mul_overflow(m_raw, factor, &raw))
        VbErr::raise(VbErr::Overflow);
    return fromRaw(raw);
}

Currency Currency::multiplied(double factor) const
{
    if (!std::isfinite(factor))
        VbErr::raise(VbErr::Overflow);
    const NumberText::Decimal f = NumberText::fromDouble(factor);
    if (m_raw == 0 || f.isZero())
        return Currency();
    const bool negative = (m_raw < 0) != f.negative;
    // |raw| < 2^63 and the factor has at most 17 digits, so the product fits in 128 bits.
    const u128 product = magnitude(m_raw) * digitsValue(f.digits);
    if (f.exponent < 0) {
        // 10^37 is the largest power of ten below the 2^126 that divideRounded asks for. Nothing
        // is lost beyond it, as the product stays under 10^36.
        if (-f.exponent > 37)
            return Currency();   // below half a ten-thousandth
        // 0.0025 times 0.1: raw 25 times digit 1 over 10 is 2.5 units, and the tie goes to the
        // even 2, so 0.0002.
        return fromRaw(divideRounded(product, powerOfTen(-f.exponent), negative));
    }
    u128 result = product;
    for (int k = 0; k < f.exponent; ++k) {
        result *= 10;
        // Tested after each step, so that the next tenfold starts from a small value and stays
        // within 128 bits. 2^63 itself passes here, since it fits when negative; divideRounded
        // decides by the sign.
        if (result > u128(kMax) + 1)
            VbErr::raise(VbErr::Overflow);
    }
    return fromRaw(divideRounded(result, 1, negative));
}

Currency Currency::divided(double divisor) const
{
    // Comes first because NaN compares unequal to zero and would pass the next test.
    if (std::isnan(divisor))
        VbErr::raise(VbErr::Overflow);
    if (divisor == 0.0)
        VbErr::raise(VbErr::DivisionByZero);
    if (std::isinf(divisor) || m_raw == 0)
        return Currency();
    const NumberText::Decimal d = NumberText::fromDouble(divisor);
    const bool negative = (m_raw < 0) != d.negative;
    const u128 numerator = magnitude(m_raw);
    const u128 mantissa = digitsValue(d.digits);   // below 10^17
    if (d.exponent >= 0) {
        if (d.exponent > 20)
            return Currency();   // divisor above 10^20: the quotient is below half a unit
        // With the exponent at most 20 the denominator stays below 10^37, within what
        // divideRounded can double.
        return fromRaw(divideRounded(numerator, mantissa * powerOfTen(d.exponent), negative));
    }
    // Long division: numerator * 10^-exponent / mantissa, digit by digit, so that no
    // intermediate leaves 128 bits.
    u128 quotient = numerator / mantissa;
    u128 remainder = numerator % mantissa;
    // 1 divided by 0.3: raw 10000 over mantissa 3 starts as 3333 remainder 1, and the one step for
    // exponent -1 makes it 33333 remainder 1, which is 3.3333.
    for (int k = 0; k < -d.exponent; ++k) {
        quotient = quotient * 10 + (remainder * 10) / mantissa;
        remainder = (remainder * 10) % mantissa;
        if (quotient > u128(kMax) + 1)
            VbErr::raise(VbErr::Overflow);
    }
    // The rounding has to happen here, where the remainder is known; divideRounded gets a
    // denominator of 1 and only checks the range and sets the sign.
    const u128 twice = remainder * 2;
    if (twice > mantissa || (twice == mantissa && quotient % 2 == 1))
        ++quotient;
    return fromRaw(divideRounded(quotient, 1, negative));
}

// The amount to the decimals, a half to even or away from zero; overflow raises 6.
static Currency roundedTo(qint64 raw, int decimals, bool halfAway)
{
    if (decimals < 0)
        VbErr::raise(VbErr::InvalidProcedureCall);
    if (decimals >= 4)
        return Currency::fromRaw(raw);
    // For two decimals the unit is 100: raw 12250 is 122.5 units, which gives 1.22 to even and
    // 1.23 away from zero.
    const u128 unit = powerOfTen(4 - decimals);
    const bool negative = raw < 0;
    const u128 units = halfAway ? unitsHalfAway(magnitude(raw), unit)
                                : magnitude(divideRounded(magnitude(raw), unit, negative));
    const u128 rounded = units * unit;
    // Rounding can carry past the range: the largest amount, ending in .5807, does not fit when
    // rounded to whole units.
    if (rounded > (negative ? u128(kMax) + 1 : u128(kMax)))
        VbErr::raise(VbErr::Overflow);
    return Currency::fromRaw(negative ? qint64(-static_cast<__int128>(rounded)) : qint64(rounded));
}

Currency Currency::rounded(int decimals) const
{
    return roundedTo(m_raw, decimals, false);
}

Currency Currency::roundedAsShown(int decimals) const
{
    return roundedTo(m_raw, decimals, true);
}

QString Currency::toString() const
{
    const u128 abs = magnitude(m_raw);
    QString text = QString::number(static_cast<unsigned long long>(abs / Scale));
    const auto fraction = static_cast<unsigned long long>(abs % Scale);
    if (fraction != 0) {
        // Padded to four digits before the zeros at the end go, so that the zeros in front
        // survive: raw 10500 has fraction 500, becomes "0500", then "05", and the text is "1.05".
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    if (m_raw < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString Currency::format(int decimals, bool grouping) const
{
    if (decimals < 0)
        VbErr::raise(VbErr::InvalidProcedureCall);
    // An amount has no more than four decimals; any asked for beyond them are added as zeros at
    // the end.
    const int shown = std::min(decimals, 4);
    // Rounded on the magnitude, so that Currency::min() rounds without overflow.
    const u128 unit = powerOfTen(4 - shown);
    const u128 units = unitsHalfAway(magnitude(m_raw), unit);
    const u128 scale = powerOfTen(shown);
    // Written right to left into one buffer: registers and reports format amounts by the
    // thousand.
    char buffer[96];
    // The longest text written here has 15 digits, 4 group marks, a point, 4 decimals and a sign,
    // 25 characters in all.
    char *end = buffer + sizeof buffer;
    char *p = end;
    if (decimals > 0) {
        unsigned long long fraction = static_cast<unsigned long long>(units % scale);
        for (int i = 0; i < shown; ++i) {
            *--p = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--p = '.';
    }
    unsigned long long whole = static_cast<unsigned long long>(units / scale);
    int digits = 0;
    // Runs at least once, so that an amount below one shows its zero, as in "0.50".
    do {
        // The mark is written only when another digit follows to its left, so 123456 gives
        // "123,456" with no mark in front.
        if (grouping && digits > 0 && digits % 3 == 0)
            *--p = ',';
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
        ++digits;
    } while (whole != 0);
    if (m_raw < 0 && units != 0)   // no "-0.00" for an amount that rounds to zero
        *--p = '-';
    QString text = QString::fromLatin1(p, end - p);
    if (decimals > shown)
        text += QString(decimals - shown, QLatin1Char('0'));
    return text;
}

void PrintTo(const Currency &value, std::ostream *os)
{
    *os << value.toString().toStdString();
}
