// How wide the category boxes of a transaction editor must be to show every name the book holds
// whole. The category box stands beside the sub-category box, and each classification item box
// beside its sub-item box in the same two columns, so the editors size two columns: the left one
// for the category and item names, the right one for the sub-category names, the accounts a
// transfer lists there instead, and the sub-item names.
#pragma once

#include <initializer_list>
#include <utility>

class PickList;

struct CategoryBoxWidths {
    double left = 0;   // twips
    double right = 0;  // twips
    double total() const { return left + right; }
};

// leftLists: the filled category and classification item fields, whose entries are measured.
// The right column's names are read from the book and measured as rightSample shows them.
CategoryBoxWidths MeasureCategoryBoxes(std::initializer_list<const PickList *> leftLists, const PickList *rightSample);

// The widths of the left and the right box sharing width twips: each gets what it needs and what
// is over is shared alike; when short, each gives up in proportion to what it needs. Halves when
// nothing was measured.
std::pair<double, double> SplitCategoryBoxes(double width, const CategoryBoxWidths &needs);
