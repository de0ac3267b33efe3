// How the columns of a list share its width, the one rule of every list and grid whose columns fit
// their texts: where the list has room, each column is as wide as its longest text (heading
// included) and one column, the names', takes what is left, so that no empty band stays beside
// the last column; where it has not, every column keeps its least width and the room beyond goes
// first to the columns that want least, each up to its text or an even share of what remains,
// so that as few texts as possible are cut. Only then are texts cut ("...").
#pragma once

#include "variant/platform_export.h"

#include <vector>

struct ColumnWant {
    int least = 0;   // never narrower
    int need = 0;    // its longest text; never taken as less than least
};

// The widths of the columns of wants, in their order, for room (what the columns that keep their
// own widths leave of the list; any unit, whole numbers). fill is the index in wants of the column
// that takes the room left once every column has its text, or -1 for none.
CWLPLATFORM_EXPORT std::vector<int> ShareColumnRoom(const std::vector<ColumnWant> &wants, int room, int fill);
