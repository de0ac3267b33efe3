// CurrencySum: an exact sum of currency amounts, whatever their number and size.
//
// Each stored amount fits the currency type, but a sum of many of them need not: a budget's
// year, the total of every category, a month's amount counted once for each year of a range.
// The sum is kept in 128 bits, which no count of 64-bit amounts a file can hold overflows, and
// says whether it fits the currency range only when asked (value()), so that a figure beyond the
// range can be shown as such instead of failing the whole table it belongs to.
#pragma once

#include "currency.h"

#include <compare>
#include <optional>

class CurrencySum {
public:
    constexpr CurrencySum() = default;
    constexpr CurrencySum(Currency amount) : m_raw(amount.raw()) {}

    CurrencySum &operator+=(const CurrencySum &other)
    {
        m_raw += other.m_raw;
        return *this;
    }
    CurrencySum &operator-=(const CurrencySum &other)
    {
        m_raw -= other.m_raw;
        return *this;
    }
    CurrencySum operator+(const CurrencySum &other) const { return CurrencySum(*this) += other; }
    CurrencySum operator-(const CurrencySum &other) const { return CurrencySum(*this) -= other; }
    // The amount counted n times (n is at most the months from the year 100 to 9999).
    CurrencySum times(qint64 n) const
    {
        CurrencySum product;
        product.m_raw = m_raw * n;
        return product;
    }

    bool isNegative() const { return m_raw < 0; }
    // The sum as currency; nothing when it lies beyond the currency range. Both ends of the
    // range are in it.
    std::optional<Currency> value() const
    {
        if (m_raw > Currency::max().raw() || m_raw < Currency::min().raw())
            return std::nullopt;
        return Currency::fromRaw(static_cast<qint64>(m_raw));
    }
    // The sum of the amounts' sizes, the bound of every partial sum of them.
    CurrencySum magnitude() const
    {
        CurrencySum size;
        size.m_raw = m_raw < 0 ? -m_raw : m_raw;
        return size;
    }

    auto operator<=>(const CurrencySum &other) const { return m_raw <=> other.m_raw; }
    bool operator==(const CurrencySum &other) const { return m_raw == other.m_raw; }

private:
    __int128 m_raw = 0;
};
