// The selection colours of the program's lists and grids: a dark row while the list has the
// focus, a pale one without, so that only the control with the focus looks focused and a list
// that has it shows where the arrow keys act.
#pragma once

#include "variant/platform_export.h"

#include <QColor>

class QListWidget;

namespace SelectionColors {

// RGB(40, 105, 155) with the focus, RGB(210, 230, 240) without.
CWLPLATFORM_EXPORT QColor back(bool hasFocus);

// Keeps the list's selection colours in step with its focus from now on: the colours above, the
// text in the highlight-text colour with the focus and the window-text colour without.
CWLPLATFORM_EXPORT void follow(QListWidget *list);

}  // namespace SelectionColors
