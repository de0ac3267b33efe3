// What the combo validators of the transaction editors share: the pick-list match rule's steps
// (changed flag, trimmed text, exact match, selection after a match, refusal with the focus
// back), reading one field of a row by its number through a shared cursor, the modal dialogs
// they open through the dialog seam, and the warnings they show.
//
// Every step here suppresses its own failure: the validators skip a step that fails and go on.
#pragma once

#include "variant/variant.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class PickList;
class QWidget;

namespace db {
class TableCursor;
}

namespace ComboValidator {

// Step 1 of the rule: a field whose changed flag is clear is accepted untouched.
bool changed(const PickList *field);
// Step 2: the trimmed text, written back when it differs.
QString trimText(PickList *field);
// Selects index unless it is selected already (every selection raises the field's Click).
void selectIfNot(PickList *field, int index);
// Selects the first entry carrying number, unless it is selected already; nothing when none does.
void selectNumber(PickList *field, qint32 number);
// Empties a field that shows a marker: no text, no selection, accepted text "".
void clearField(PickList *field);

// Step 7's refusal: the field takes the focus with its whole text selected. Always false.
bool refuse(PickList *field);

// A warning box titled with the program's title.
void warn(const QString &text);

// The named field of the row whose primary key is number, through the shared cursor; nothing
// when the cursor is missing, the row is not there or the read fails.
std::optional<Variant> readField(db::TableCursor *cursor, qint32 number, const QString &fieldName);
std::optional<QString> readText(db::TableCursor *cursor, qint32 number, const QString &fieldName);
std::optional<qint32> readLong(db::TableCursor *cursor, qint32 number, const QString &fieldName);

// A modal dialog opened through the seam over the field's window. A dialog that is not available
// (the seam has already said so), or that failed, counts as cancelled: nothing is ever taken
// from a dialog that did not run.
struct DialogAnswer {
    bool cancelled = true;
    QVariantMap outputs;

    qint32 number(const QString &key) const;
};
DialogAnswer openDialog(const QString &name, const QVariantMap &inputs, QWidget *field);

// The basic account type as the choosers and the wizard take it: the fund bit wins, then the
// investment bit; any other value stays.
qint32 narrowToFundOrInvestment(qint32 lngBasicAccountType);

// Step 4 with the namesake check. The first exact match is remembered; unless the text is the
// accepted text the search goes on, and a second match asks the chooser, which answers the
// chosen number (nothing when cancelled). stopAtFirst() may end the search at a first match
// (the category field's reserved entries).
struct MatchResult {
    bool found = false;
    bool chooserUsed = false;
    bool cancelled = false;
    qint32 number = 0;
};
using Chooser = std::function<std::optional<qint32>()>;
MatchResult findWithNamesakeCheck(PickList *field, const QString &text, const Chooser &chooser,
                                  const std::function<bool(qint32 number)> &stopAtFirst = {});

// Step 6: after a match the entry of the number is selected when the chooser was used, when
// nothing is selected or when the selected entry's text is not the text.
void selectAfterMatch(PickList *field, const QString &text, const MatchResult &match);

// Runs the new-account wizard over the open file with the typed name proposed (help context 101);
// the new account's number, or nothing when the wizard created none.
std::optional<qint32> createAccountWithWizard(qint32 lngBasicAccountType, const QString &text, QWidget *field);

}  // namespace ComboValidator
