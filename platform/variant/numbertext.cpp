/*
 * Turns text and doubles into a decimal of sign, digits and a power of ten, and turns that decimal
 * into a double or a scaled 64-bit integer. Both ways in, parse and fromDouble, end in normalise,
 * and the ways out rely on the form it leaves: no outer zeros, and empty digits for zero. Bad
 * input or a result out of range comes back as an empty optional or false, so the caller picks the
 * error to raise.
 */
#include "numbertext.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace NumberText {

namespace {

bool isDigit(QChar c)
{
    // QChar::isDigit would also accept digits of other scripts, which the narrowing to char and
    // the c - '0' arithmetic cannot handle.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Strips leading and trailing zeros so that equal values have one form.
void normalise(Decimal &d)
{
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        // Resetting the whole value drops the sign too, so "-0.00" becomes plain zero.
        d = Decimal{};
        return;
    }
    d.digits.erase(0, first);
    const auto last = d.digits.find_last_not_of('0');
    // Dropped trailing zeros move into the exponent: "1200" with exponent 0 becomes "12" with
    // exponent 2.
    d.exponent += int(d.digits.size() - 1 - last);
    d.digits.erase(last + 1);
}

}  // namespace

std::optional<Decimal> parse(QStringView text, Form form)
{
    QStringView t = text.trimmed();
    bool negative = false;
    if (form == Form::Any && t.size() >= 2 && t.front() == QLatin1Char('(') && t.back() == QLatin1Char(')')) {
        negative = true;
        // A sign inside the parentheses is not read: "(-5)" leaves "-5", which then fails for want
        // of digits.
        t = t.mid(1, t.size() - 2);
    } else if (!t.isEmpty() && (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t = t.mid(1);
    }

    // Thousands commas must stand where grouping puts them: "1,23" is refused rather than
    // read as 123, since it may well have been meant as 1.23.
    std::string whole, fraction;
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool grouped = false;
    int groupDigits = 0;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            whole += char(c.unicode());
            ++groupDigits;
        } else if (c == QLatin1Char(',')) {
            // The first group holds one to three digits, a later one exactly three, so "1234,567"
            // and "1,23,456" both fail.
            if (groupDigits == 0 || (grouped ? groupDigits != 3 : groupDigits > 3))
                return std::nullopt;
            grouped = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    // No comma follows the last group, so its length is checked here.
    if (grouped && groupDigits != 3)
        return std::nullopt;
    if (i < n && t[i] == QLatin1Char('.')) {
        for (++i; i < n && isDigit(t[i]); ++i)
            fraction += char(t[i].unicode());
    }
    if (whole.empty() && fraction.empty())
        return std::nullopt;

    long exponent = 0;
    if (form == Form::Any && i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
            negativeExponent = t[i] == QLatin1Char('-');
            ++i;
        }
        if (i >= n || !isDigit(t[i]))
            return std::nullopt;
        for (; i < n && isDigit(t[i]); ++i)
            exponent = std::min(exponent * 10 + (t[i].unicode() - '0'), 100000L);   // far beyond any double
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    Decimal d;
    d.negative = negative;
    d.digits = whole + fraction;
    d.exponent = int(exponent) - int(fraction.size());
    normalise(d);
    return d;
}

Decimal fromDouble(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, result.ptr - buffer);   // "1.00015e+00"
    const auto e = text.find('e');
    Decimal d;
    d.negative = std::signbit(value);
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits += c;
    int exponent = 0;
    const auto exponentText = text.substr(e + 1);
    // from_chars takes a minus but no plus, so the plus of "e+00" is skipped.
    const char *begin = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(begin, exponentText.data() + exponentText.size(), exponent);
    // The point stood after the first digit: "1.00015e+00" gives digits 100015 and exponent 0 - 5
    // = -5.
    d.exponent = exponent - int(d.digits.size() - 1);
    normalise(d);
    return d;
}

bool toDouble(const Decimal &value, double *out)
{
    if (value.isZero()) {
        *out = 0.0;
        return true;
    }
    const std::string text = value.digits + 'e' + std::to_string(value.exponent);
    double result = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    // Overflow and underflow share this error code; the digits left of the point tell them apart,
    // so 1e400 fails and 1e-400 becomes 0.
    if (parsed.ec == std::errc::result_out_of_range) {
        if (int(value.digits.size()) + value.exponent > 0)
            return false;   // too large
        result = 0.0;       // too small: underflows to zero
    }
    *out = value.negative ? -result : result;
    return true;
}

bool toScaled(const Decimal &value, int scale, qint64 *out, bool halfAwayFromZero)
{
    if (value.isZero()) {
        *out = 0;
        return true;
    }
    using u128 = unsigned __int128;
    const u128 limit = value.negative ? u128(std::numeric_limits<qint64>::max()) + 1
                                      : u128(std::numeric_limits<qint64>::max());
    const int size = int(value.digits.size());
    const long shift = long(value.exponent) + scale;
    const long wholeDigits = size + shift;   // digits left of the decimal point after scaling
    // Stopping here keeps acc within 128 bits before it is compared with limit.
    if (wholeDigits > 19)
        return false;   // at least 10^19

    u128 acc = 0;
    if (shift >= 0) {
        for (char c : value.digits)
            acc = acc * 10 + u128(c - '0');
        for (long k = 0; k < shift; ++k)
            acc *= 10;
    } else {
        // For 3.045 at scale 2 the digits are 3045 and shift is -1: three digits are kept, acc is
        // 304 and the dropped 5 is an exact half. Half to even leaves 304, half away from zero
        // gives 305.
        const long keep = std::max(0L, wholeDigits);
        for (long k = 0; k < keep; ++k)
            acc = acc * 10 + u128(value.digits[k] - '0');
        // Below zero the value is under a tenth of a unit and rounds to 0; at zero, as for 0.5 at
        // scale 0, its first digit still decides.
        if (wholeDigits >= 0) {
            // The first dropped digit decides; digits after it are non-zero when present
            // (the form has no trailing zeros).
            const int first = value.digits[keep] - '0';
            const bool moreAfter = keep + 1 < size;
            bool up = first > 5 || (first == 5 && moreAfter);
            if (first == 5 && !moreAfter)
                up = halfAwayFromZero || (acc % 2 == 1);
            if (up)
                ++acc;
        }
    }
    if (acc > limit)
        return false;
    *out = value.negative ? qint64(-static_cast<__int128>(acc)) : qint64(acc);
    return true;
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    // An exact half is rounded at half its size: 2.5 goes over 1.25 to 2, and 3.5 over 1.75 to 4.
    // std::round alone would turn 2.5 into 3.
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

}  // namespace NumberText
