// TextLimit: the length limit of a text box.
//
// The limit counts characters as the data file counts the length of a text field (CharacterCount:
// code points, so an emoji counts once though it takes two UTF-16 units), so that a box never
// lets through a text the file refuses. What the box keeps or drops is what the eye sees as one
// character (a grapheme cluster, as QTextBoundaryFinder finds it: a letter with the marks on it, a
// flag, an emoji with its skin tone, a family joined into one picture): a cluster is kept whole or
// dropped whole, never cut.
// A cluster that would bring the count over the limit is dropped whole, so a full box may hold
// fewer clusters than its limit: "e" with an accent counts two, a family of three five.
// Every box with a limit gets it here, never from QLineEdit::setMaxLength, which counts UTF-16
// units: apply sets the box's own bound to its largest, so that it never cuts new text first.
//
// Text that does not fit is cut at the end of the last whole cluster that fits, so that the
// stored text is the text shown:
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

// The longest start of text that holds at most characters and ends where a cluster ends.
CWLPLATFORM_EXPORT QString cut(const QString &text, int characters);

}  // namespace TextLimit
