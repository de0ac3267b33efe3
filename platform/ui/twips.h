// Twips: the unit every pane layout is computed in (1440 to the inch, so 15 to a pixel at
// 96 dpi), converted from and to pixels with the screen's logical dpi.
//
// Layouts keep positions and sizes in twips with their fractions and turn them into pixels only
// when a widget is placed, by rounding each edge on its own. So a row of controls laid out edge
// to edge in twips stays edge to edge in pixels, and tests can compare twips exactly.
#pragma once

#include "variant/platform_export.h"

#include <QRect>

namespace Twips {

// Twips to one pixel, horizontally and vertically, from the primary screen's logical dpi
// (15 at 96 dpi; 15 when there is no screen to ask).
CWLPLATFORM_EXPORT double perPixelX();
CWLPLATFORM_EXPORT double perPixelY();

// Fixes the ratio for the whole process until resetPerPixel(), so that tests do not depend on
// the screen they run on.
CWLPLATFORM_EXPORT void setPerPixelForTests(double x, double y);
CWLPLATFORM_EXPORT void resetPerPixel();

// A position in twips to the nearest pixel (halves upwards), and back.
CWLPLATFORM_EXPORT int toPixelsX(double twips);
CWLPLATFORM_EXPORT int toPixelsY(double twips);
CWLPLATFORM_EXPORT double fromPixelsX(int pixels);
// The whole pixels a width in twips needs (rounded up), so that what fits in twips fits in pixels.
CWLPLATFORM_EXPORT int wholePixelsX(double twips);
CWLPLATFORM_EXPORT double fromPixelsY(int pixels);

// The same with an explicit ratio, for callers that hold one.
CWLPLATFORM_EXPORT int toPixels(double twips, double twipsPerPixel);

}  // namespace Twips

// A rectangle in twips: left, top, width and height, fractions kept.
struct CWLPLATFORM_EXPORT TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }

    // Pixels by rounding each edge, so that neighbours that touch in twips touch in pixels.
    QRect toPixels() const;
    static TwipsRect fromPixels(const QRect &pixels);

    bool operator==(const TwipsRect &other) const = default;
};
