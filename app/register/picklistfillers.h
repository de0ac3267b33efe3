// The fillers of the transaction editors' pick-list fields: account, investment, activity,
// classification item and sub-item, number, payee and sub-category. Each one empties its field,
// lists the rows of one table or query of the open data file, selects an entry again by its
// record number, and sets the field's accepted text (its Tag), so that the validators can later
// tell a new choice from one already accepted. The category field has a filler of its own
// (categorypicklist.h).
//
// Refill protocol, shared by every filler:
//  1. With blnSelect false and an entry selected, that entry's number is the number to select
//     and the accepted text is left as it was (the choice is kept). Otherwise blnSelect and the
//     caller's number decide.
//  2. The list is emptied (entries, text, selection).
//  3. The entries of the source are added, each with its record number as ItemData. Names
//     (accounts, investments, payees, classification items and sub-items, sub-categories) are
//     listed by name, letter case making no difference as in the data file's own comparison,
//     namesakes in number order; numbers and activities in their table's order.
//  4. With a number to select, the first entry carrying it is selected (one Click); when none
//     does, the text is emptied and nothing is selected.
//  5. The accepted text becomes "" for an empty text, else the text, unless the choice was kept.
// The number and classification item fillers keep a typed but unaccepted text across a refill;
// the activity filler's Tag holds the investment type whose activities it lists.
//
// Fillers read the data file through the shared cursors (left on "PrimaryIndex" where the walk
// or seek ended) and queries of their own; they never write it, never show a message and never
// raise: a step that fails is skipped and the list keeps what was added so far.
#pragma once

#include <QtGlobal>

class PickList;

// Lists every account whose account type's basic kind shares a bit with the filter. A filter with
// the fund bit is narrowed to the fund bit, else one with the investment bit to that bit; so a
// caller may pass its own account's basic account type.
void FillAccountCombo(PickList *cboAccount, qint32 lngBasicAccountType, bool blnSelect, qint32 lngAccountNumber);

// Lists the investments whose investment type belongs to the basic account type (any value with
// the investment bit counts as the investment kind).
void FillInvestmentCombo(PickList *cboInvestment, qint32 lngBasicAccountType, bool blnSelect,
                         qint32 lngAccountItemNumber);

// Lists the activities allowed for the investment selected in cboInvestment, or those of the
// basic account type when none is selected, Split Shares left out; Tag becomes the investment's
// AccountItemTypeNumber, or "" without one. The accepted text is not kept in this field.
void FillActivityCombo(PickList *cboActivity, PickList *cboInvestment, qint32 lngBasicAccountType, bool blnSelect,
                       qint32 lngTransactionType);

// Lists the items of classification 1 (lngClassificationSlot 0) or 2 (slot 1), the schemes
// being the Classification rows in number order. A slot without its scheme leaves the field
// emptied and touches nothing else. With lngSubListChoice 0 or 1 and a sub-item field, that
// field is refilled afterwards, keeping its choice where it is still listed.
void FillClassificationItemCombo(PickList *cboItem, qint32 lngClassificationSlot, bool blnSelect,
                                 qint32 lngClassificationItemNumber, qint32 lngSubListChoice, PickList *cboSubItem);

// Lists the sub-items of the item selected in cboItem; none without a selected item.
void FillClassificationSubItemCombo(PickList *cboSubItem, PickList *cboItem, bool blnSelect,
                                    qint32 lngClassificationSubItemNumber);

// Lists the transaction number types' number texts in number order. Its accepted text is never
// touched: the number field is validated by its text.
void FillNumberCombo(PickList *cboNumber, bool blnSelect, qint32 lngTransactionNumberTypeNumber);

// Lists every payee in number order.
void FillPayeeCombo(PickList *cboPayee, bool blnSelect, qint32 lngPayeeNumber);

// Lists the sub-categories of the category selected in cboCategory; when that is the reserved
// Transfer entry, the accounts of the basic account type instead (the transfer's other account);
// nothing for the other reserved entries or without a selection. lngNumber is a SubCategoryNumber,
// or an AccountNumber when the field lists accounts.
void FillSubCategoryCombo(PickList *cboSubCategory, PickList *cboCategory, qint32 lngBasicAccountType,
                          bool blnSelect, qint32 lngNumber);
