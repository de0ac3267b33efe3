// The shared steps of the combo validators.
#include "register/combovalidatorsupport.h"

#include "clsnawizard.h"
#include "shell/globals.h"
#include "qdfenums.h"
#include "shell/gridroutines.h"

#include "db/recordset.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"

#include <QVariant>
#include <QWidget>
#include <exception>

namespace ComboValidator {

// A missing field counts as unchanged, which lets a validator accept it and return early.
bool changed(const PickList *field)
{
    return field && field->DataChanged();
}

// Writes back only when trimming made a difference: " Rent " becomes "Rent" in the field, while
// "Rent" is left untouched.
QString trimText(PickList *field)
{
    const QString text = field->Text();
    const QString trimmed = text.trimmed();
    if (trimmed != text)
        field->setText(trimmed);
    return trimmed;
}

void selectIfNot(PickList *field, int index)
{
    if (field->ListIndex() != index)
        field->setListIndex(index);
}

// A number that is not in the list leaves the present selection as it is.
void selectNumber(PickList *field, qint32 number)
{
    const int index = field->findItemData(number);
    if (index >= 0)
        selectIfNot(field, index);
}

// Text and selection are tested separately, so a field with typed text but no chosen entry is
// emptied too. The empty Tag makes empty the accepted text.
void clearField(PickList *field)
{
    if (!field->Text().isEmpty())
        field->setText(QString());
    if (field->ListIndex() != -1)
        field->setListIndex(-1);
    field->setTag(QString());
}

// Returns false so that a validator can refuse and leave in one statement. Text and Tag stay as
// they are.
bool refuse(PickList *field)
{
    SetFocusAndSelect(field);
    return false;
}

void warn(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation, strAppTitle);
}

// A missing cursor, no matching row and a database error all give nullopt, while a Null field in a
// found row comes back as a Null Variant. The cursor is left on the sought row with PrimaryIndex
// set.
std::optional<Variant> readField(db::TableCursor *cursor, qint32 number, const QString &fieldName)
{
    if (!cursor)
        return std::nullopt;
    try {
        // The cursors are shared and may stand on another index, so the index is set before each
        // seek by number.
        cursor->SetIndex(QStringLiteral("PrimaryIndex"));
        cursor->Seek({Variant::fromLong(number)});
        if (cursor->NoMatch())
            return std::nullopt;
        return cursor->Fields(fieldName);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<QString> readText(db::TableCursor *cursor, qint32 number, const QString &fieldName)
{
    const std::optional<Variant> value = readField(cursor, number, fieldName);
    if (!value || value->isNull())
        return std::nullopt;
    // The conversion happens outside readField and needs its own guard; a value that cannot be
    // converted reads as missing.
    try {
        return value->toString();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

std::optional<qint32> readLong(db::TableCursor *cursor, qint32 number, const QString &fieldName)
{
    const std::optional<Variant> value = readField(cursor, number, fieldName);
    if (!value || value->isNull())
        return std::nullopt;
    try {
        return value->toLong();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// A key that is absent or not a number gives 0, so 0 alone does not tell a real answer from a
// missing one.
qint32 DialogAnswer::number(const QString &key) const
{
    bool ok = false;
    const qint32 value = outputs.value(key).toInt(&ok);
    return ok ? value : 0;
}

DialogAnswer openDialog(const QString &name, const QVariantMap &inputs, QWidget *field)
{
    DialogAnswer answer;
    try {
        const DialogResult result = ModalDialogs::show(name, inputs, field ? field->window() : nullptr);
        if (!result.shown)
            return answer;
        answer.outputs = result.outputs;
        // An answer without a Cancel entry counts as cancelled, so a caller goes on only after an
        // explicit false.
        answer.cancelled = result.value(QStringLiteral("Cancel"), true).toBool();
    } catch (const std::exception &) {
        answer.cancelled = true;
    }
    return answer;
}

// The fund bit is tested first, so it wins if both bits are set. A value with neither bit passes
// through unchanged.
qint32 narrowToFundOrInvestment(qint32 lngBasicAccountType)
{
    if (lngBasicAccountType & qdfBATFund)
        return qdfBATFund;
    if (lngBasicAccountType & qdfBATInvestment)
        return qdfBATInvestment;
    return lngBasicAccountType;
}

// Takes the first entry of that name and asks the chooser only on meeting a second. With A (3), B
// (5), A (8) and the text A, 3 is noted, then the chooser is asked, and its answer replaces 3.
MatchResult findWithNamesakeCheck(PickList *field, const QString &text, const Chooser &chooser,
                                  const std::function<bool(qint32 number)> &stopAtFirst)
{
    MatchResult match;
    for (int i = 0; i < field->ListCount(); ++i) {
        if (field->List(i) != text)
            continue;
        if (!match.found) {
            match.found = true;
            match.number = field->ItemData(i);
            // stopAtFirst is asked whatever the accepted text: the caller may note what it saw.
            const bool stop = stopAtFirst && stopAtFirst(match.number);
            // Text equal to Tag was accepted before, so the user is not asked again about its
            // namesakes.
            if (stop || text == field->Tag())
                break;
            continue;
        }
        // A second entry of the same name: the user says which record is meant.
        const std::optional<qint32> chosen = chooser ? chooser() : std::nullopt;
        match.chooserUsed = true;
        // found stays true and number keeps the first entry here, so callers must look at
        // cancelled before using the number. A missing chooser ends the same way.
        if (!chosen) {
            match.cancelled = true;
            return match;
        }
        match.number = *chosen;
        break;
    }
    return match;
}

// A wizard that was not shown, created no account or threw gives nullopt in each case.
std::optional<qint32> createAccountWithWizard(qint32 lngBasicAccountType, const QString &text, QWidget *field)
{
    try {
        // The wizard is opened through the seam as every modal dialog is; it reports what it
        // created the way its GetResult does. An associated cash account is not the caller's.
        const DialogResult result = ModalDialogs::show(
            QString::fromLatin1(kNAWizardDialogName),
            {{QStringLiteral("QdfDb"), QVariant::fromValue(static_cast<void *>(gdbQdf.get()))},
             {QStringLiteral("HelpFile"), strHelpFile},
             {QStringLiteral("Context"), 101},
             {QStringLiteral("BasicAccountType"), lngBasicAccountType},
             {QStringLiteral("DefaultAccountName"), text},
             {QStringLiteral("OnlyCreateAssociatedFundAccountType"), false}},
            field ? field->window() : nullptr);
        if (result.shown && result.value(QStringLiteral("HasAccountNumber")).toBool())
            return result.value(QStringLiteral("AccountNumber")).toInt();
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

// Without a chooser, match.number is just the first namesake. If the user picked the second A (8)
// from the list, the selection already shows the right text and is kept rather than moved back to
// 3.
void selectAfterMatch(PickList *field, const QString &text, const MatchResult &match)
{
    const int selected = field->ListIndex();
    if (match.chooserUsed || selected < 0 || field->List(selected) != text)
        selectNumber(field, match.number);
}

}  // namespace ComboValidator
