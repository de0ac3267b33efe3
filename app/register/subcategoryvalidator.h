// The validator of the field to the right of a transaction editor's category field, run when an
// entry is picked or the field is left. What it holds follows the category beside it:
//  - an ordinary category (or none): its sub-categories; a name that is not listed creates a
//    sub-category through the New Subcategory dialog, under the category the user picks there
//    (the category field follows when that is another one);
//  - the reserved Transfer entry: the accounts, where names may repeat across account types (a
//    shared name asks which account is meant, once); a name that is not listed starts the
//    new-account wizard;
//  - Transfer To, Transfer From and Buy Investment: the field is accepted untouched.
// Once accepted, classification item fields that still show the split marker lose it when the
// category is no longer Split. A refused field gets the focus back with its typed text.
#pragma once

#include <QtGlobal>

class PickList;

bool ValidateSubCategoryCombo(PickList *cboSubCategory, PickList *cboCategory, qint32 lngBasicAccountType,
                              PickList *cboClassification1Item, PickList *cboClassification1SubItem,
                              PickList *cboClassification2Item, PickList *cboClassification2SubItem);
