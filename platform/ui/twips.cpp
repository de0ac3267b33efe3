/*
 * Converts between twips and pixels with one ratio per axis: the fixed pair when one is set, else
 * the primary screen's dpi, else 15. The ratio is looked up on each call and not kept, so a change
 * of dpi shows in the next conversion. TwipsRect goes through the same functions, so a rectangle
 * and a single position round alike.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <optional>

namespace {

struct Ratio {
    double x;
    double y;
};

std::optional<Ratio> &fixedRatio()
{
    static std::optional<Ratio> ratio;
    return ratio;
}

double ratioFromDpi(double dpi)
{
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

const QScreen *primaryScreen()
{
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return gui->primaryScreen();
    return nullptr;
}

int roundHalfUp(double value)
{
    // Unlike std::round, this sends negative halves upwards too: -2.5 gives -2, not -3, so
    // positions round the same way on both sides of zero.
    return static_cast<int>(std::floor(value + 0.5));
}

}  // namespace

namespace Twips {

double perPixelX()
{
    if (fixedRatio())
        return fixedRatio()->x;
    const QScreen *screen = primaryScreen();
    return screen ? ratioFromDpi(screen->logicalDotsPerInchX()) : 15.0;
}

double perPixelY()
{
    if (fixedRatio())
        return fixedRatio()->y;
    const QScreen *screen = primaryScreen();
    return screen ? ratioFromDpi(screen->logicalDotsPerInchY()) : 15.0;
}

void setPerPixelForTests(double x, double y)
{
    // toPixels divides by the ratio, so a pair that is not wholly above zero is ignored and the
    // earlier ratio stays.
    if (x > 0 && y > 0)
        fixedRatio() = Ratio{x, y};
}

void resetPerPixel()
{
    fixedRatio().reset();
}

int toPixels(double twips, double twipsPerPixel)
{
    return roundHalfUp(twips / twipsPerPixel);
}

int toPixelsX(double twips)
{
    return toPixels(twips, perPixelX());
}

int wholePixelsX(double twips)
{
    // A width a rounding error above a whole pixel needs no more than that pixel.
    return static_cast<int>(std::ceil(twips / perPixelX() - 1e-9));
}

int toPixelsY(double twips)
{
    return toPixels(twips, perPixelY());
}

double fromPixelsX(int pixels)
{
    return pixels * perPixelX();
}

double fromPixelsY(int pixels)
{
    return pixels * perPixelY();
}

}  // namespace Twips

QRect TwipsRect::toPixels() const
{
    const int x0 = Twips::toPixelsX(left);
    const int y0 = Twips::toPixelsY(top);
    // The size comes from the rounded edges, not from rounding the width: at 15 twips a pixel,
    // left 5 and width 20 give edges 0 and 2, so 2 pixels, though 20 twips alone round to 1.
    const int x1 = Twips::toPixelsX(left + width);
    const int y1 = Twips::toPixelsY(top + height);
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

TwipsRect TwipsRect::fromPixels(const QRect &pixels)
{
    return TwipsRect{Twips::fromPixelsX(pixels.x()), Twips::fromPixelsY(pixels.y()),
                     Twips::fromPixelsX(pixels.width()), Twips::fromPixelsY(pixels.height())};
}
