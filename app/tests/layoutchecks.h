// What a person sees of a dialog or pane as a whole: the geometry checks (nothing cut by its
// parent, nothing lying on another) and the caption checks (no caption cut or hidden).
#pragma once

#include "captionchecks.h"
#include "geometrychecks.h"

namespace LayoutChecks {

// Each finding as "check: name: what", empty when all is well.
inline QStringList layoutFaults(QWidget *root)
{
    return geometryFaults(root) + CaptionChecks::captionFaults(root);
}

// A dialog as a whole: its layout, the widgets given shown whole inside it, and its title whole.
inline QStringList dialogFaults(QWidget *dialog, const QList<const QWidget *> &shown)
{
    return layoutFaults(dialog) + notShownWhole(dialog, shown) + CaptionChecks::cutTitle(dialog);
}

}  // namespace LayoutChecks
