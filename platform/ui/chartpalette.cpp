#include "chartpalette.h"

#include <array>
#include <cmath>

namespace ChartPalette {

const QList<QColor> &colours()
{
    // Strong, mid-light colours that read on white as lines and as areas alike; no white, no
    // near-black that would swallow a slice's outline.
    static const QList<QColor> palette = {
        QColor(0x1F, 0x77, 0xB4),   // blue
        QColor(0xFF, 0x7F, 0x0E),   // orange
        QColor(0x2C, 0xA0, 0x2C),   // green
        QColor(0xD6, 0x27, 0x28),   // red
        QColor(0x94, 0x67, 0xBD),   // purple
        QColor(0x8C, 0x56, 0x4B),   // brown
        QColor(0xE3, 0x77, 0xC2),   // pink
        QColor(0x7F, 0x7F, 0x7F),   // grey
        QColor(0xBC, 0xBD, 0x22),   // olive
        QColor(0x17, 0xBE, 0xCF),   // cyan
        QColor(0x39, 0x3B, 0x79),   // indigo
        QColor(0xE6, 0xAB, 0x02),   // gold
        QColor(0x80, 0x00, 0x00),   // maroon
        QColor(0x66, 0xC2, 0xA5),   // mint
        QColor(0x7B, 0x41, 0x73),   // plum
        QColor(0x63, 0x79, 0x39),   // moss
        QColor(0xFB, 0x80, 0x72),   // salmon
        QColor(0x80, 0xB1, 0xD3),   // sky
        QColor(0xB5, 0xCF, 0x6B),   // lime
        QColor(0x00, 0x6D, 0x5B),   // teal
    };
    return palette;
}

QColor colour(qsizetype index)
{
    const QList<QColor> &palette = colours();
    return palette.at(((index % palette.size()) + palette.size()) % palette.size());
}

double distance(const QColor &a, const QColor &b)
{
    const auto lab = [](const QColor &c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        const double r = linear(c.redF()), g = linear(c.greenF()), bl = linear(c.blueF());
        const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
        const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047);
        const double fy = f(0.2126 * r + 0.7152 * g + 0.0722 * bl);
        const double fz = f((0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883);
        return std::array<double, 3>{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
    };
    const auto x = lab(a), y = lab(b);
    return std::hypot(x[0] - y[0], x[1] - y[1], x[2] - y[2]);
}

QList<QColor> ring(qsizetype count)
{
    QList<QColor> shown;
    shown.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        shown << colour(i);
    if (count < 3)
        return shown;
    // The last entry may come out close to the first, right beside it (a light blue beside the
    // blue): it takes the first colour after it in the palette that stands apart from both of
    // its neighbours.
    const QColor &first = shown.first();
    const QColor &before = shown.at(count - 2);
    if (distance(shown.last(), first) >= kApart)
        return shown;
    for (qsizetype k = count; k < count + colours().size(); ++k) {
        const QColor candidate = colour(k);
        if (distance(candidate, first) >= kApart && distance(candidate, before) >= kApart) {
            shown.last() = candidate;
            break;
        }
    }
    return shown;
}

}  // namespace ChartPalette
