// What the category and classification validators share: the editor's account as they read it,
// the category-type guess and the direction flag of the category list, and the split editor.
#pragma once

#include "variant/currency.h"

#include <QtGlobal>
#include <optional>

class PickList;

namespace CategoryValidator {

// The editor's account type and basic account type (255 and 0 when the account cannot be read).
struct EditorAccount {
    qint32 accountType = 255;
    qint32 basicAccountType = 0;
};
EditorAccount readEditorAccount(qint32 lngAccountNumber);

// DefaultCategoryType of the category chooser and the New Category dialog: 1 (expense) when the
// activity decreases the account (fund accounts) or the paying cash account (others), else 0.
qint32 categoryTypeGuess(const EditorAccount &account, qint32 lngTransactionType);
// The last argument of FillCategoryCombo: the expense part comes first when the activity
// decreases the account.
bool expenseFirst(const EditorAccount &account, qint32 lngTransactionType);

// The category's CategoryAttr and CategoryType, through the shared cursor.
std::optional<qint32> categoryAttr(qint32 lngCategoryNumber);
std::optional<qint32> categoryType(qint32 lngCategoryNumber);
// A reserved entry: any attribute other than a common category's, or a reserved category type.
bool isReservedCategory(qint32 lngCategoryNumber);

// Opens the split editor; true when it ended with Done. A new transaction whose total was 0
// takes the editor's total.
bool runSplitEditor(PickList *field, qint32 lngAccountNumber, bool blnPaymentCalendar, qint32 lngEditTransactionType,
                    qint32 lngTransactionType, Currency &curTotal);

// The split marker's name, when the file has one (an empty name never counts as the marker).
bool showsSplitMarker(const PickList *field);
bool isSplitMarker(const QString &text);

}  // namespace CategoryValidator
