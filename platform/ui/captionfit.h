// A caption placed to the left of its field, as the fixed dialogs lay them out in twips: the
// caption is widened to its whole text in its own font, and where that reaches the field, the
// field starts later and keeps its right edge. A caption taller than its place is centred on
// the field, so no letter is cut at the bottom either.
#pragma once

#include "variant/platform_export.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// gapTwips: the least room kept between the caption's text and the field.
CWLPLATFORM_EXPORT void FitCaptionBeforeField(QLabel *caption, QWidget *field, double gapTwips = 60);

// A group frame's controls, placed in twips where the design put them, move down so that none
// lies on the frame's caption or its top line as the style draws them, and the frame grows by
// as much. Returns how far they moved, in twips (0 when the design's places clear the caption).
// gapTwips: the least room kept between the frame's inside top and its first control.
CWLPLATFORM_EXPORT double KeepBelowGroupCaption(QGroupBox *frame, double gapTwips = 45);

// The width, in twips, of a push button whose caption keeps the style's own margin inside the
// button's frame, as the button's natural size gives it (a caption nearer touches the frame); or
// designWidth where that is wider.
CWLPLATFORM_EXPORT double PushButtonWidthTwips(const QPushButton *button, double designWidth);

// The width, in twips, of a push button whose caption leaves the focus frame at its place inside
// the button's edge, with its clear pixels on either side (FocusFrameStyle); or designWidth where
// that is wider.
CWLPLATFORM_EXPORT double PushButtonWidthClearOfFocusTwips(const QPushButton *button, double designWidth);
