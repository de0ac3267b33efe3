// ReturnActivationOnHide: what ReturnActivationTo does for modal dialogs, for the windows that
// stay open beside the main window (the help window, a Find dialog).
//
// A window manager gives the activation back to the window below when one closes; without one the
// keys would go nowhere until the user clicked the main window. Closing or hiding the window
// hands the activation back to its owner, but only when the window had it (or no window
// has it): a window closed in the background takes nothing from the window the user is in.
#pragma once

#include "variant/platform_export.h"

class QWidget;

// Makes window hand the activation to owner's window whenever it is hidden; a later call sets a
// new owner (nullptr: none).
CWLPLATFORM_EXPORT void ReturnActivationOnHide(QWidget *window, QWidget *owner);
