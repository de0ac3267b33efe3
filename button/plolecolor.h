// Stored colours of the command button. Properties keep the stored form (an explicit 0x00BBGGRR
// or a system colour index); painting resolves them against the control's palette, so a
// system colour follows the palette of the running style.
#pragma once

#include "plcmdbtnconstants.h"
#include "tvnplcmdbtn_export.h"

#include <QColor>

class QPalette;

TVNPLCMDBTN_EXPORT QColor resolveOleColor(PLOleColor color, const QPalette& palette);

// 0x00BBGGRR from red, green and blue.
constexpr PLOleColor oleRgb(int red, int green, int blue)
{
    return PLOleColor(red & 0xFF) | (PLOleColor(green & 0xFF) << 8) | (PLOleColor(blue & 0xFF) << 16);
}
