#include "chartpalette.h"

#include <QBitmap>
#include <QImage>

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

namespace {

constexpr qsizetype kFills = 8;     // solid and seven patterns
constexpr qsizetype kDashes = 4;    // an even count: see line()

// The colour of a round of the palette: past all fills (or dashes) the palette comes back a
// shade darker each time, so that no look repeats.
QColor shaded(qsizetype index, qsizetype round)
{
    const QColor base = colour(index);
    return round == 0 ? base : base.darker(100 + 40 * int(round));
}

// The fill of a bar or slice past the palette's first round, as bits of an 8 x 8 tile: broad
// stripes and checks, which carry the colour far better than Qt's thin hatches.
QBrush patternBrush(const QColor &colour, int fill)
{
    QImage tile(8, 8, QImage::Format_MonoLSB);
    // A bitmap's set bits (black, Qt::color1) take the brush's colour; the others stay clear.
    tile.setColor(0, qRgb(255, 255, 255));
    tile.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (fill) {
            case 1: on = (x + y) % 8 < 4; break;                       // rising stripes
            case 2: on = (x - y + 8) % 8 < 4; break;                   // falling stripes
            case 3: on = y % 8 < 4; break;                             // level stripes
            case 4: on = x % 8 < 4; break;                             // upright stripes
            case 5: on = (x / 4 + y / 4) % 2 == 0; break;              // checks
            case 6: on = (x + y) % 8 < 2 || (x - y + 8) % 8 < 2; break; // diamonds
            default: on = x % 4 < 2 && y % 4 < 2; break;               // dots
            }
            tile.setPixel(x, y, on ? 1 : 0);
        }
    }
    return QBrush(colour, QBitmap::fromImage(tile));
}

}  // namespace

Look area(qsizetype index)
{
    const qsizetype palette = colours().size();
    const qsizetype round = index / palette;
    Look look;
    look.colour = shaded(index, round / kFills);
    look.fill = int(round % kFills);
    return look;
}

Look line(qsizetype index)
{
    // The palette's colours come in two tens whose members pair up (blue and indigo, orange and
    // gold): a line's dash follows its ten, so that the two of a pair (an odd number of tens
    // apart) never share a dash, and two lines of one colour (an even number) share it only
    // after all four dashes, by which time the palette comes round a shade darker.
    static const Qt::PenStyle dashes[kDashes] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    const qsizetype ten = index / 10;
    Look look;
    look.colour = shaded(index, ten / kDashes);
    look.dash = dashes[ten % kDashes];
    return look;
}

QList<Look> areas(qsizetype count)
{
    QList<Look> shown;
    shown.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        shown << area(i);
    if (count < 3)
        return shown;
    // The last entry may come out close to the first, right beside it (a light blue beside the
    // blue): it takes the first colour after it in the palette that stands apart from both of
    // its neighbours and gives it a look that no other entry has.
    const Look first = shown.first();
    const Look before = shown.at(count - 2);
    if (distance(shown.last().colour, first.colour) >= kApart)
        return shown;
    const qsizetype palette = colours().size();
    const qsizetype shade = (count - 1) / palette / kFills;
    for (qsizetype k = count; k < count + palette; ++k) {
        Look candidate = shown.last();
        candidate.colour = shaded(k, shade);
        if (distance(candidate.colour, first.colour) >= kApart && distance(candidate.colour, before.colour) >= kApart
            && !shown.contains(candidate)) {
            shown.last() = candidate;
            break;
        }
    }
    return shown;
}

QBrush brush(const Look &look)
{
    return look.fill == 0 ? QBrush(look.colour) : patternBrush(look.colour, look.fill);
}

QPen pen(const Look &look, qreal width)
{
    QPen drawn(look.colour, width);
    drawn.setStyle(look.dash);
    return drawn;
}

}  // namespace ChartPalette
