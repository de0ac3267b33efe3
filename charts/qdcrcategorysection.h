// One section of a category report or chart: a range's income or expenses by category, for the
// category breakdowns and for income against spending alike.
#pragma once

#include "clsqdcr.h"
#include "qdcrincomeexpenserule.h"
#include "qdcrrows.h"

#include <functional>

// What tells the expense section from the income section.
struct QdcrCategoryFlow {
    QdcrIncomeExpense::Flow flow;
    qint32 ownType;
    qint32 otherType;
    const char *unassignedLabel;
    const char *remainderLabel;
};

const QdcrCategoryFlow &QdcrExpenseFlow();
const QdcrCategoryFlow &QdcrIncomeFlow();

struct QdcrSectionLayout {
    bool report = false;      // sub-categories and blank lines
    double threshold = 0.0;   // the share of the total a category needs for an entry of its own
    bool negated = false;     // the amounts shown below the axis
    // In a report, before the first entry of each category type (own type first).
    std::function<void(qint32 categoryType)> firstOfType;
};

// The own type's categories whose share passes, then those of the other type that the flow
// still booked, each in a report with its sub-categories; then the rows without a category and
// what the listed entries leave of the total. sums are the flow's over the range; returns their
// total.
Currency QdcrAppendCategorySection(db::Database &dbQdf, const QdcrCategoryFlow &flow,
                                   const QdcrIncomeExpense::CategorySums &sums, const QdcrSectionLayout &layout,
                                   QdcrRows &rows);
