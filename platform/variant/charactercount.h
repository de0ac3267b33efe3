// The one count of characters in the program: what the data file checks a text field's length
// against, what a text box's limit counts and what every check of a name's length counts.
//
// A character is a code point: one outside the basic plane (an emoji, a rarer Han character)
// counts once, though it takes two UTF-16 units. A surrogate that is not half of a pair also
// counts once, as the file stores it as one replacement character. This is not what the eye sees
// as one character (a letter with its marks, a flag, a family joined into one picture): a box
// that cuts text keeps such a cluster whole, but the length it measures is this count.
#pragma once

#include "platform_export.h"

#include <QStringView>

CWLPLATFORM_EXPORT qsizetype CharacterCount(QStringView text);
