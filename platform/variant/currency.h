// Currency: an exact amount of money with four decimals, as a 64-bit count of ten-thousandths.
//
// Arithmetic is exact and raises overflow (6) instead of wrapping; rounding happens only through
// the named calls (fromDouble, multiplied, rounded), always half to even. Only the shown text
// (format) rounds a half away from zero, as the reports write their figures.
#pragma once

#include "platform_export.h"

#include <QString>
#include <QtGlobal>
#include <compare>
#include <iosfwd>

class CWLPLATFORM_EXPORT Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(qint64 tenThousandths) { Currency c; c.m_raw = tenThousandths; return c; }
    static Currency fromLong(qint64 units);          // whole units; overflow raises 6
    static Currency fromDouble(double value);        // rounds half to even at the 4th decimal; NaN/inf/overflow raise 6
    // Reads "1234", "-1,234.5678", "(12.30)", "$1.00" is refused; more than 4 decimals round half to even.
    // Text that is no number raises 13.
    static Currency parse(const QString &text);
    static Currency max();
    static Currency min();

    constexpr qint64 raw() const { return m_raw; }
    double toDouble() const;
    bool isZero() const { return m_raw == 0; }

    Currency operator-() const;
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency &operator+=(Currency other);
    Currency &operator-=(Currency other);
    Currency operator*(qint64 factor) const;         // exact; overflow raises 6
    Currency multiplied(double factor) const;        // product rounded half to even to 4 decimals
    Currency divided(double divisor) const;          // quotient rounded half to even; division by 0 raises 11
    Currency rounded(int decimals) const;            // half to even, 0..4 decimals
    Currency roundedAsShown(int decimals) const;     // half away from zero, as format() shows it
    void roundInPlace(int decimals) { *this = rounded(decimals); }

    constexpr auto operator<=>(const Currency &) const = default;

    // The plain text form: shortest, "." decimal point, no grouping: "1234.5", "-0.0001", "0".
    QString toString() const;
    // Fixed decimals with optional thousands grouping: format(2, true) is "#,##0.00".
    // The value is rounded to the decimals shown, a half away from zero: the panes and the reports
    // show an amount such as 3.045 alike, as 3.05.
    QString format(int decimals = 2, bool grouping = true) const;

private:
    qint64 m_raw = 0;
};

CWLPLATFORM_EXPORT void PrintTo(const Currency &value, std::ostream *os);   // GoogleTest printer
