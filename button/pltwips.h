// Twips (1440 to the inch) into pixels of a screen with the given logical dpi, for the fixed
// layouts of the About box and the property pages.
#pragma once

#include <QRect>

#include <cmath>

inline int twipsToPixels(int twips, int dpi)
{
    return int(std::lround(double(twips) * dpi / 1440.0));
}

inline QRect twipsRect(int left, int top, int width, int height, int dpiX, int dpiY)
{
    return QRect(twipsToPixels(left, dpiX), twipsToPixels(top, dpiY), twipsToPixels(width, dpiX),
                 twipsToPixels(height, dpiY));
}
