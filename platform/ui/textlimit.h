// TextLimit: the length limit of a text box, counted in characters as the data file counts the
// length of a text field (a character outside the basic plane, an emoji say, counts once, though
// it takes two UTF-16 units). Every box with a limit gets it here, never from
// QLineEdit::setMaxLength, which counts UTF-16 units and cuts such a character in two.
//
// Text that does not fit is cut at the end of the last whole character that fits (never inside a
// surrogate pair, never between a letter and the marks on it), so that the stored text is the
// text shown:
// - typed, pasted or dropped text: as much of the new text as fits goes in, the rest of the box
//   stays; when none of it fits, the edit is refused as a full box refuses a key;
// - text the program sets: cut from its end.
// An edit whose new text was cut raises textEdited with the text the box keeps, as any edit does.
#pragma once

#include "variant/platform_export.h"

#include <QString>

class QLineEdit;

namespace TextLimit {

// Limits box to characters; 0 or less takes the limit away. Text already in the box that does not
// fit is cut.
CWLPLATFORM_EXPORT void apply(QLineEdit *box, int characters);

// The limit set by apply, 0 for none.
CWLPLATFORM_EXPORT int of(const QLineEdit *box);

// The longest start of text that holds at most characters and ends where a character ends.
CWLPLATFORM_EXPORT QString cut(const QString &text, int characters);

}  // namespace TextLimit
