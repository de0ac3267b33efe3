// A column of fields, each with its caption to the left, as the fixed dialogs lay them out in
// twips. The design's caption widths assume its font: where a caption's text is longer, every
// field of the column moves over alike (keeping its right edge), so the column stays straight.
#pragma once

#include <initializer_list>
#include <utility>

class QComboBox;
class QLabel;
class QListWidget;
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

// How much wider, in twips, a field must be to show its longest entry whole (a list with room
// for its vertical scroll bar), no more than the screen leaves beside its window; 0 when it
// shows every entry whole already.
double WidthShortfall(QComboBox *field);
double WidthShortfall(QListWidget *list);

// Widens a fixed dialog by grow twips: the controls of wider widen with it, those of moved move
// over by as much, so that they keep to its right edge.
void WidenDialog(QWidget *dialog, double grow, std::initializer_list<QWidget *> wider,
                 std::initializer_list<QWidget *> moved);
