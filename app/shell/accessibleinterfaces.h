// The program's own accessibility interfaces, which let assistive tools (a screen reader) read the
// controls that the program draws itself as they read Qt's own: the command buttons
// (PLAccessibleCommandButton), the charts (AccessibleChart), the grids, whose texts Qt's own
// table interface cannot see (AccessibleGrid), and the link labels, links with a Press; and the
// box typed into an editable list is named as its list is, since it takes the focus with it.
// Installed once, after the application is made and before any window; the program's start and
// the window tests' fixtures both install them here.
#pragma once

void InstallAccessibleInterfaces();
