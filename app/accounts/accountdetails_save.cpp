// AccountDetailsPane: the save of one box and the commits that run it.
#include "accounts/accountdetails.h"

#include "accounts/liabilitysign.h"
#include "register/datevalidator.h"
#include "register/transactionview.h"
#include "register/validatornumbertext.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/leavesavefailure.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdftypedtexts.h"
#include "ui/busycursor.h"
#include "ui/changedflag.h"
#include "ui/messagebox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace {

// The box's argument among the fifteen field arguments of the account's record operation.
constexpr std::array<int, 10> kArgument{1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
// Box indexes, not argument positions. These two boxes need converting before a write and
// formatting after it; the other eight are stored as trimmed text.
constexpr int kOpeningDate = 3;
constexpr int kOpeningBalance = 8;

// Must keep the same order as kArgument: one box index picks both the argument that is written and
// the column that is read back.
const char *const kColumnOf[] = {"BankName", "AccountNames", "Accounts", "OpeningDate", "BankAddress",
                                 "PC",       "Contact",      "PhoneNumber", "OpeningBalance", "Comment"};

}  // namespace

// Loud mode leaves the whole check to ValidateDateText. Quiet mode makes its own check and shows
// no message, which the commit before closing relies on.
bool AccountDetailsPane::validateOpeningDate(bool quiet)
{
    auto *box = static_cast<QLineEdit *>(txtAD(kOpeningDate));
    if (!quiet)
        return ValidateDateText(box);
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return true;
    try {
        const QDate date = Qdf().ConvertToDate(text);
        // Both limits are included: a date equal to minTypedDate() or maxTypedDate() passes.
        return date.isValid() && date >= minTypedDate() && date <= maxTypedDate();
    } catch (const std::exception &) {
        // Text that the conversion throws on counts as refused, so the exception does not reach
        // the commit.
        return false;
    }
}

// Sets value only when it returns true. Quiet mode changes neither the box nor the focus and shows
// nothing.
bool AccountDetailsPane::readOpeningBalance(bool quiet, Variant &value)
{
    QString text = txtADText(kOpeningBalance).trimmed();
    if (text.isEmpty())
        text = QStringLiteral("0.00");
    if (!quiet)
        setTxtADText(kOpeningBalance, text);
    const std::optional<Currency> amount = ValidatorNumberText::readMoney(text);
    if (!amount) {
        if (!quiet) {
            MessageBox::ask(InvalidAmountText(), Msg::OkOnly, Msg::Exclamation,
                            strAppTitle);
            SetFocusAndSelect(txtAD(kOpeningBalance));
        }
        return false;
    }
    // The typed amount has the sign the user sees; it is turned into the stored sign for the basic
    // account type. showStoredValue() turns it the other way with ShownAmount().
    value = Variant(StoredAmount(*amount, lngCurrBasicAccountType));
    return true;
}

// Writes one box as one record edit. An engine error ends here as false, and stay is set only when
// a loud write failed, so the caller must give it a starting value.
bool AccountDetailsPane::writeField(int index, const Variant &value, bool quiet, bool *stay)
{
    std::array<Variant, 15> args;
    args.fill(Variant::missing());
    // The positions are not simply the index plus one: box 0 goes to args[1] and box 8 to args[9],
    // but box 9, the comment, goes to args[11]. The rest stay marked as missing, so one edit
    // carries one field.
    args[static_cast<size_t>(kArgument[static_cast<size_t>(index)])] = value;
    try {
        BusyCursor busy;
        Variant account = Variant::fromLong(lngCurrAccountNumber);
        Qdf().ModifyAccountTableRecord(qdfMTRTEdit, gdbQdf.get(), grecAccount.get(), &account, qdfATNone, args[0],
                                       args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8], args[9],
                                       args[10], args[11], args[12], args[13], args[14],
                                       index == kOpeningBalance ? FundOrderType : qdfFTVOTNone);
        return true;
    } catch (const std::exception &error) {
        qWarning("Account details: %s not saved: %s", kColumnOf[index], error.what());
        if (!quiet) {
            const FailedLeaveSave choice =
                AskAfterFailedLeaveSave(QStringLiteral("Cannot modify the account."), error);
            if (stay)
                *stay = choice == FailedLeaveSave::Stay;
        }
        return false;
    }
}

void AccountDetailsPane::showStoredValue(int index)
{
    // What the file holds, so that the box never shows a value that was not written.
    try {
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(lngCurrAccountNumber)});
        // With no such account record there is nothing to show, and the box keeps its text.
        if (grecAccount->NoMatch())
            return;
        const Variant stored = grecAccount->Fields(QString::fromLatin1(kColumnOf[index]));
        QString text;
        // A null balance is shown as zero, while a null in another column leaves the box empty.
        if (index == kOpeningBalance)
            text = FormatMoneyText(ShownAmount(stored.isNull() ? Currency() : stored.toCurrency(), lngCurrBasicAccountType));
        else if (!stored.isNull())
            text = index == kOpeningDate ? Qdf().FormatDate(stored) : stored.toString();
        setTxtADText(index, text);
    } catch (const std::exception &error) {
        qWarning("Account details: stored value not read: %s", error.what());
    }
}

// False means that the user has to stay in the box. True covers a written value, a box with
// nothing to save, a save put off, and a failed write where the user chose not to stay.
bool AccountDetailsPane::SaveAccountDetailsField(int index)
{
    if (index < 0 || index >= 10 || !isChanged(index) || !gdbQdf)
        return true;
    // A save left for a control outside the pane waits for the pane's commit.
    QWidget *focus = QApplication::focusWidget();
    if (focus && !(m_box && m_box->isAncestorOf(focus)))
        return true;

    Variant value;
    if (index == kOpeningDate) {
        if (!validateOpeningDate(false)) {
            // The count tells CommitAccountDetailsEdits() of a refusal that happened inside its
            // setFocus() call, where this return value does not reach it.
            ++m_refusals;
            return false;
        }
        const QString text = txtADText(kOpeningDate);
        // An empty date is stored as null, not as a date.
        value = text.isEmpty() ? Variant::null() : Variant(Qdf().ConvertToDate(text));
    } else if (index == kOpeningBalance) {
        if (!readOpeningBalance(false, value)) {
            ++m_refusals;
            return false;
        }
    } else {
        const QString text = txtADText(index).trimmed();
        if (text != txtADText(index))
            setTxtADText(index, text);
        value = Variant(text);
    }

    bool stay = false;
    if (writeField(index, value, false, &stay)) {
        if (index == kOpeningDate && !value.isNull())
            setTxtADText(index, Qdf().FormatDate(value));
        if (index == kOpeningBalance)
            setTxtADText(index, FormatMoneyText(ShownAmount(value.toCurrency(), lngCurrBasicAccountType)));
    } else if (stay) {
        // Counted as a refusal: the commit must not leave the pane.
        ++m_refusals;
        StayInField(txtAD(index), m_commit);
        return false;
    } else {
        // The write failed and the user gave the value up, so the box goes back to what is stored.
        showStoredValue(index);
    }
    // A written value and one given up both end as unchanged. The refusing paths returned earlier
    // with the mark still set, so the next save tries the box again.
    clearChanged(index);
    if (index == kOpeningBalance)
        DrawAccountDetailsChart();
    selectAllText(index);
    return true;
}

bool AccountDetailsPane::CommitAccountDetailsEdits()
{
    // A guarded pointer, because the saves below can show messages and move the focus; it turns
    // null if the widget is destroyed meanwhile.
    QPointer<QWidget> remembered = QApplication::focusWidget();
    for (int i = 0; i < 10; ++i) {
        if (!isChanged(i))
            continue;
        // The save writes only while the focus rests on a control of the pane. Moving it there
        // already runs the leave of the box that had it; a refusal there keeps the box. The
        // focus may come back to the box only once the window is active again after the
        // warning (a real display): the refusal itself says so, and the box is not saved twice.
        const int refusals = m_refusals;
        // The refusal count is taken just before this call, so a difference afterwards can only
        // come from a save that the focus change set off.
        cmdAD(0)->setFocus(Qt::OtherFocusReason);
        QWidget *focus = QApplication::focusWidget();
        if (m_refusals != refusals || (focus && focus != cmdAD(0) && m_box && m_box->isAncestorOf(focus)))
            return false;
        // Asked again because the focus change may already have saved this box.
        if (isChanged(i) && !SaveAccountDetailsField(i))
            return false;
    }
    if (remembered && remembered->isVisible())
        remembered->setFocus(Qt::OtherFocusReason);
    return true;
}

// Works without messages or focus changes, unlike CommitAccountDetailsEdits(). A date or balance
// that does not read is dropped.
void AccountDetailsPane::CommitBeforeClose()
{
    if (!gdbQdf || !grecAccount || lngCurrAccountType == qdfATNone)
        return;
    for (int i = 0; i < 10; ++i) {
        if (!isChanged(i))
            continue;
        Variant value;
        bool reads = true;
        if (i == kOpeningDate) {
            reads = validateOpeningDate(true);
            if (reads) {
                const QString text = txtADText(i).trimmed();
                value = text.isEmpty() ? Variant::null() : Variant(Qdf().ConvertToDate(text));
            }
        } else if (i == kOpeningBalance) {
            reads = readOpeningBalance(true, value);
        } else {
            value = Variant(txtADText(i).trimmed());
        }
        // The result is not used: a failed write leaves only the log line of writeField(), and the
        // mark is cleared either way so that closing goes on.
        if (reads)
            writeField(i, value, true);
        clearChanged(i);
    }
}
