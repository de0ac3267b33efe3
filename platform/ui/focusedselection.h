// FocusedSelection: only the field with the focus shows a selection. A text field (a line edit,
// also inside an editable combo box or a spin box, or a multi-line text box) that is not its
// window's focus control keeps its selected text, so that the focus coming back, a refused field
// taking the focus again and "select all on entering" find it as it was, but paints it as plain
// text; otherwise every field the program fills or leaves selected looks as if it had the focus.
// A popup or another window taking the keyboard for a moment changes nothing, as the field stays
// its window's focus control.
//
// The rule follows every field of the application, from its first showing on. It is installed on
// the application object when the application is made, so the program and every test program
// that shows windows have it; install() is for an application made before this library was
// loaded.
#pragma once

#include "variant/platform_export.h"

namespace FocusedSelection {

// Puts the rule on the application; a second call changes nothing.
CWLPLATFORM_EXPORT void install();

}  // namespace FocusedSelection
