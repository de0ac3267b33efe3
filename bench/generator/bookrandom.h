// The generator's source of chance: SplitMix64, with the few draws it needs written out here so
// that a seed gives the same book with every compiler and standard library (the standard
// distributions are not specified bit for bit).
#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

class BookRandom {
public:
    explicit BookRandom(quint64 seed) : m_state(seed) {}

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number from lo through hi.
    int between(int lo, int hi)
    {
        const quint64 span = static_cast<quint64>(static_cast<qint64>(hi) - lo + 1);
        return lo + static_cast<int>(next() % span);
    }

    // True with probability percent / 100.
    bool percent(int percent) { return between(0, 99) < percent; }

    // An amount in cents from lo through hi, as ten-thousandths of a unit.
    qint64 cents(int lo, int hi) { return static_cast<qint64>(between(lo, hi)) * 100; }

    // An amount to the cent from lo through hi whole units, as ten-thousandths of a unit.
    qint64 units(int lo, int hi) { return cents(lo * 100, hi * 100); }

    template <typename T>
    const T &pick(const std::vector<T> &values)
    {
        return values[static_cast<std::size_t>(between(0, static_cast<int>(values.size()) - 1))];
    }

    // An index drawn by weights.
    int weighted(const std::vector<int> &weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        int draw = between(0, total - 1);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (draw < weights[i])
                return static_cast<int>(i);
            draw -= weights[i];
        }
        return static_cast<int>(weights.size()) - 1;
    }

private:
    quint64 m_state;
};
