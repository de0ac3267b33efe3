// The number and payee validators.
#include "register/numberandpayeevalidators.h"

#include "payees/masterdialog.h"
#include "register/combovalidatorsupport.h"

#include "clsqdf.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "ui/settingsstore.h"
#include "variant/cwlerror.h"

#include <exception>

using namespace ComboValidator;

// Looks the trimmed text up in the list and, on an exact match, selects that entry. The entry's
// number then leads to its attribute in the number type table, which decides whether the text is
// replaced.
bool ValidateNumberCombo(PickList *cboNumber, qint32 lngAccountNumber)
{
    if (!changed(cboNumber))
        return true;
    const QString text = trimText(cboNumber);
    if (text.isEmpty())
        return true;
    const int index = cboNumber->findExact(text);
    if (index < 0)
        return true;   // a typed number stays as typed
    selectIfNot(cboNumber, index);

    const std::optional<qint32> attr = readLong(grecTransactionNumberType.get(), cboNumber->ItemData(index),
                                                QStringLiteral("TransactionNumberTypeAttr"));
    // An attribute that could not be read comes back empty and is treated like any ordinary number
    // type.
    if (attr && *attr == qdfTNTANextCheckNumber) {
        try {
            const QString next = Qdf().GetNextCheckNumber(grecAccount.get(), lngAccountNumber);
            cboNumber->setText(next);
        } catch (const std::exception &) {
            // The text stays as it was.
        }
    }
    return true;
}

namespace {

// The new payee's entry, added to the field and selected; the field's text becomes accepted.
bool acceptNewPayee(PickList *cboPayee, qint32 lngPayeeNumber)
{
    // The name is read back by its number, so the list shows what is stored, which may differ from
    // the typed text when the payee comes from the New Payee dialog.
    if (const std::optional<QString> name = readText(grecPayee.get(), lngPayeeNumber, QStringLiteral("PayeeName")))
        AddComboItem(cboPayee, *name, lngPayeeNumber, true);
    // The tag holds the accepted text. It is set after the entry is added and selected, so that it
    // takes the text then in the field.
    cboPayee->setTag(cboPayee->Text());
    return true;
}

// Checks the name, writes the record and then lists it, in that order, so a name that NameRefusal
// objects to does not reach the table.
bool addPayeeAtOnce(PickList *cboPayee, const QString &text)
{
    qint32 limit = 0;
    try {
        limit = Qdf().GetEditTableFieldCtrMaxLength(QStringLiteral("Payee"), QStringLiteral("PayeeName"));
    } catch (const std::exception &) {
    }
    if (const std::optional<QString> refusal = clsQdf::NameRefusal(text, limit, QStringLiteral("payee name"))) {
        warn(*refusal);
        return refuse(cboPayee);
    }

    // Passed by address, this receives the new record's number, by which acceptNewPayee finds the
    // payee.
    Variant varPayeeNumber;
    try {
        Qdf().ModifyPayeeTableRecord(qdfMTRTNew, gdbQdf.get(), grecPayee.get(), &varPayeeNumber, Variant(text));
        return acceptNewPayee(cboPayee, varPayeeNumber.toLong());
    } catch (const CwlError &error) {
        // A full table gets its own explanation; other errors are shown as a critical failure with
        // their details.
        if (error.number() == qdfENTableIsFull)
            warn(TableFullMessage(QStringLiteral("payees"), QStringLiteral("payee")));
        else
            MessageBox::ask(WriteFailureText(QStringLiteral("Cannot create the payee. Please contact us."), error),
                            Msg::OkOnly, Msg::Critical, strAppTitle);
    } catch (const std::exception &error) {
        MessageBox::ask(WriteFailureText(QStringLiteral("Cannot create the payee. Please contact us."), error),
                        Msg::OkOnly, Msg::Critical, strAppTitle);
    }
    // Both handlers continue here, so a failed write ends as a refused field.
    return refuse(cboPayee);
}

}  // namespace

bool ValidatePayeeCombo(PickList *cboPayee)
{
    if (!changed(cboPayee))
        return true;
    const QString text = trimText(cboPayee);
    if (text.isEmpty()) {
        // Blank is a valid payee, and clearing the tag makes it the accepted text.
        cboPayee->setTag(QString());
        return true;
    }

    // The callback returns the number of the payee chosen among the namesakes, or nothing when its
    // dialog is cancelled.
    const MatchResult match = findWithNamesakeCheck(cboPayee, text, [&]() -> std::optional<qint32> {
        const DialogAnswer answer = openDialog(QStringLiteral("frmChooseSpecificPayee"),
                                               {{QStringLiteral("PayeeName"), text}}, cboPayee);
        if (answer.cancelled)
            return std::nullopt;
        return answer.number(QStringLiteral("PayeeNumber"));
    });
    // This has to come before the steps for a new payee; otherwise cancelling the choice between
    // namesakes would go on to create another one.
    if (match.cancelled)
        return refuse(cboPayee);
    if (match.found) {
        selectAfterMatch(cboPayee, text, match);
        cboPayee->setTag(cboPayee->Text());
        return true;
    }

    // A new payee. A stored value that is no Boolean is repaired to True.
    const bool autoAdd = SettingsStore::readBoolean(QStringLiteral("TransactionEdit"),
                                                    QStringLiteral("AutoAddPayee"), true);
    if (autoAdd)
        return addPayeeAtOnce(cboPayee, text);

    const DialogAnswer answer = openDialog(QStringLiteral("frmNewPayee"), {{QStringLiteral("DefaultName"), text}},
                                           cboPayee);
    if (answer.cancelled)
        return refuse(cboPayee);
    // The dialog hands back only a number, and the entry's text is looked up from it.
    return acceptNewPayee(cboPayee, answer.number(QStringLiteral("PayeeNumber")));
}
