// Access keys of captions: the letter after a lone '&' ("&&" shows one '&' and is no key).
//
// A name the user chose (a classification's, shown on a button or in a menu) is data: every '&'
// it holds shows as text, and it gets an access key of its own, a letter no other item of its
// menu or panel uses, so that it can be reached by key like the captions the program wrote.
#pragma once

#include "variant/platform_export.h"

#include <QChar>
#include <QSet>
#include <QString>

#include <utility>
#include <vector>

// The caption's access key, lower case; a null QChar when it has none.
CWLPLATFORM_EXPORT QChar AccessKeyOf(const QString &caption);

// name as a caption: its '&'s doubled, and a '&' before the first letter or digit that taken
// (lower case) does not hold, the first letters of its words tried first. Without a free letter
// it has no key. The key chosen is added to taken.
CWLPLATFORM_EXPORT QString CaptionWithFreeAccessKey(const QString &name, QSet<QChar> &taken);

// text (plain: every '&' shows) as the new caption of a control designed with the caption
// designed: it keeps the designed access key where text holds that letter, else it gets a free
// one (not in taken), so that a caption the program sets again is reached as before.
CWLPLATFORM_EXPORT QString CaptionKeepingAccessKey(const QString &designed, const QString &text, QSet<QChar> taken);

// caption as a screen reader says it: without its access key's '&' ("&&" as one '&'), its blanks
// around it and its closing colon.
CWLPLATFORM_EXPORT QString SpokenCaption(QString caption);

class QLabel;
class QWidget;

// Names each shown field by its caption: the label becomes the field's buddy and its text (taken
// as plain text, as set or as a name) gets a free access key, the fields' captions chosen in
// the order a person reads them. taken holds the keys the window's other controls use. A label
// set again to the same text keeps its key; one set anew is keyed anew.
CWLPLATFORM_EXPORT void KeyFieldCaptions(const std::vector<std::pair<QLabel *, QWidget *>> &captions,
                                         QSet<QChar> taken);
