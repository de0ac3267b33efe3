// ScreenSize: the size of the screen the main window opens on, in pixels and in twips. The
// window's first placement and the clamping of a stored placement depend on it, so tests fix it.
#pragma once

#include "variant/platform_export.h"

#include <QSize>

class CWLPLATFORM_EXPORT ScreenSize {
public:
    static QSize pixels();
    static double widthTwips();
    static double heightTwips();

    // Fixes the size (in pixels) until reset().
    static void setForTests(const QSize &pixels);
    static void reset();

    ScreenSize() = delete;
};
