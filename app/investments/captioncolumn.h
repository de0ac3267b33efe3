// A column of fields, each with its caption to the left, as the fixed dialogs lay them out in
// twips. The design's caption widths assume its font: where a caption's text is longer, every
// field of the column moves over alike (keeping its right edge), so the column stays straight.
#pragma once

#include <initializer_list>
#include <utility>

class QLabel;
class QWidget;

void AlignCaptionColumn(std::initializer_list<std::pair<QLabel *, QWidget *>> rows);
