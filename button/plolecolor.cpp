#include "plolecolor.h"

#include <QPalette>

namespace {

QColor systemColor(quint32 index, const QPalette& pal)
{
    using P = QPalette;
    switch (index) {
    case 0: // scroll bar
    case 15: // button face
        return pal.color(P::Active, P::Button);
    case 1: // desktop
    case 4: // menu
    case 10: // active border
    case 11: // inactive border
    case 30: // menu bar
        return pal.color(P::Active, P::Window);
    case 2: // active caption
    case 13: // highlight
    case 27: // gradient of the active caption
    case 29: // menu highlight
        return pal.color(P::Active, P::Highlight);
    case 3: // inactive caption
    case 28: // gradient of the inactive caption
        return pal.color(P::Inactive, P::Highlight);
    case 5: // window
        return pal.color(P::Active, P::Base);
    case 6: // window frame
    case 21: // 3-D dark shadow
        return pal.color(P::Active, P::Shadow);
    case 7: // menu text
        return pal.color(P::Active, P::WindowText);
    case 8: // window text
        return pal.color(P::Active, P::Text);
    case 9: // caption text
    case 14: // highlighted text
        return pal.color(P::Active, P::HighlightedText);
    case 12: // application workspace
        return pal.color(P::Active, P::Mid);
    case 16: // button shadow
        return pal.color(P::Active, P::Dark);
    case 17: // grey text
        return pal.color(P::Disabled, P::Text);
    case 18: // button text
        return pal.color(P::Active, P::ButtonText);
    case 19: // inactive caption text
        return pal.color(P::Inactive, P::HighlightedText);
    case 20: // 3-D highlight
        return pal.color(P::Active, P::Light);
    case 22: // 3-D light
        return pal.color(P::Active, P::Midlight);
    case 23: // tooltip text
        return pal.color(P::Active, P::ToolTipText);
    case 24: // tooltip background
        return pal.color(P::Active, P::ToolTipBase);
    case 26: // hot-tracked item
        return pal.color(P::Active, P::Link);
    default:
        return QColor(Qt::black);
    }
}

} // namespace

QColor resolveOleColor(PLOleColor color, const QPalette& palette)
{
    const quint32 kind = color >> 24;
    if (kind == 0x80)
        return systemColor(color & 0x00FFFFFFu, palette);
    // Explicit colours, and the palette-relative forms, carry their RGB in the low three bytes.
    if (kind <= 0x02)
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    // Not a colour at all: the owner set a value that names none; draw it black.
    return QColor(Qt::black);
}
