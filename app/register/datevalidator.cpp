// The date validator.
#include "register/datevalidator.h"

#include "clsqdf.h"
#include "qdftypedtexts.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "ui/changedflag.h"
#include "ui/messagebox.h"

#include <QLineEdit>
#include <exception>
#include <optional>

namespace {

// An exception from the conversion and an invalid date both come back as nullopt, so the caller
// has a single unreadable case to handle.
std::optional<QDate> readDate(const QString &text)
{
    try {
        // ConvertToDate gives the date part only: a time typed after it is dropped.
        const QDate date = Qdf().ConvertToDate(text);
        if (date.isValid())
            return date;
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

}  // namespace

QString InvalidDateMessage()
{
    return InvalidDateText();
}

bool ValidateDateText(QLineEdit *txtDate)
{
    if (!txtDate)
        return true;
    // A field without a flag, or with a clear one, passes unread, even if its text is no date.
    const ChangedFlag *flag = ChangedFlag::of(txtDate);
    if (!flag || !flag->isSet())
        return true;

    const QString trimmed = txtDate->text().trimmed();
    if (trimmed != txtDate->text())
        txtDate->setText(trimmed);
    if (trimmed.isEmpty())
        return true;

    const std::optional<QDate> date = readDate(trimmed);
    // Tested before the range, so this date empties the field whether or not it lies within the
    // limits.
    if (date && *date == Qdf().qdfMaxDate()) {
        txtDate->clear();
        return true;
    }
    // Both limits count: 1 January 1900 passes, 31 December 1899 is refused.
    if (date && *date >= minTypedDate() && *date <= maxTypedDate()) {
        txtDate->setText(Qdf().FormatDate(Variant(*date)));
        return true;
    }

    MessageBox::ask(InvalidDateMessage(), Msg::OkOnly, Msg::Exclamation, strAppTitle);
    // Only after the box has closed, since a modal box takes the focus itself.
    SetFocusAndSelect(txtDate);
    return false;
}
