// A column of fields, each with its caption to the left, as the fixed dialogs lay them out in
// twips. The design's caption widths assume its font: where a caption's text is longer, every
// field of the column moves over alike (keeping its right edge), so the column stays straight.
#pragma once

#include <initializer_list>
#include <utility>

class QLabel;
class QPushButton;
class QWidget;

void AlignCaptionColumn(std::initializer_list<std::pair<QLabel *, QWidget *>> rows);

// A row of fields and captions laid out left to right, as the fixed dialogs place them in twips:
// a caption whose text is wider than its design width in the screen's font is widened to it,
// and everything after it in the row moves over by as much. Returns how far the row's right end
// moved (0 when every caption fits).
double WidenCaptionsInRow(std::initializer_list<QWidget *> row);

// The width in twips at which the label shows its whole caption on one line in its own font,
// with its margins; may be less than its present width.
double LabelWidthForCaption(QLabel *label);

// The width in twips at which the button shows its whole caption in its own font and style;
// never less than its present (design) width.
double ButtonWidthForCaption(QPushButton *button);
