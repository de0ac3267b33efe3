// TitleFit: a dialog at least as wide as its title needs in the window manager's title bar.
//
// The window manager draws a window's title in its own font between the frame's icon and buttons,
// and cuts the middle out of a title that does not fit ("New Sched... Transaction"). X tells a
// program neither that font nor the buttons' room, so the title is measured in the program's font
// made bold, as the usual window managers draw titles (at their usual sizes no narrower than
// theirs), and the frame's icon, buttons and margins take a fixed allowance.
#pragma once

#include "variant/platform_export.h"

#include <QFont>
#include <QString>

class QWidget;

// The font the title is measured in.
CWLPLATFORM_EXPORT QFont WindowTitleFont();

// The room, in twips, that a title bar gives to its icon, buttons and margins beside the title.
CWLPLATFORM_EXPORT double TitleBarFrameTwips();

// The least width, in twips, of a window whose title bar shows title whole: a whole number of
// pixels.
CWLPLATFORM_EXPORT double TitleBarWidthTwips(const QString &title);

// Widens a window narrower than its title needs to that width, keeping its height. Controls placed
// by hand move right by half the growth, so that they stay centred with even margins; a window
// with a layout lets its layout spread them. A window already shown moves left by half the growth,
// so that it stays centred where it was; a dialog not shown yet is centred by its show. Returns
// the growth in pixels (0 when the title fits already).
CWLPLATFORM_EXPORT int KeepTitleWhole(QWidget *window);
