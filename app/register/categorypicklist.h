// The category field of a transaction editor: one unsorted list in three parts, top to bottom
//  1. the reserved entries the editor's account may use (Split, Transfer, Buy Investment), in
//     CategoryNumber order;
//  2. and 3. an expense part and an income part, each a title entry followed by its categories
//     by name; the direction flag says which comes first. A part without categories has no title.
// Every entry's ItemData is the CategoryNumber of the row it shows, titles and reserved entries
// included. FillCategoryCombo builds the list, or rebuilds one or more parts in place while the
// others stay (the category validator refills one part after the user created a category there).
// It follows the refill protocol of the other fillers (picklistfillers.h), never shows a message
// and never raises.
#pragma once

#include <QtGlobal>

class PickList;

// The bits of FillCategoryCombo's fill choice.
enum CategoryFillChoice : qint32 {
    cfcIncome = 1,       // rebuild the income part
    cfcExpense = 2,      // rebuild the expense part
    cfcReserved = 4,     // rebuild the reserved entries
    cfcEmptyFirst = 8,   // empty the whole list first
    cfcCommonOnly = 16,  // list only common categories in the income and expense parts
};

// cboCategory: the category field. lngFillChoice: CategoryFillChoice bits (editors pass 15 or 3).
// lngBasicAccountType: the editor's account's basic kind. blnSplitWork: the editor edits a split
// line. blnSelect / lngCategoryNumber: the refill protocol. lngSubListChoice 0 or 1 refills
// cboSubCategory (when given) afterwards; callers pass 2 to leave it. blnShortTitle picks the
// short title texts ("----EXPENSE----") over the long ones. blnExpenseFirst puts the expense part
// before the income part.
void FillCategoryCombo(PickList *cboCategory, qint32 lngFillChoice, qint32 lngBasicAccountType, bool blnSplitWork,
                       bool blnSelect, qint32 lngCategoryNumber, qint32 lngSubListChoice, PickList *cboSubCategory,
                       bool blnShortTitle, bool blnExpenseFirst);
