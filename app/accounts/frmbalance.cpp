/*
 * Compares an account's recorded balance with the one the user types and, when they differ, adds
 * one adjusting transaction for the difference. prepare() reads the account, decides whether the
 * dialog can be used and fills the fields; cmdOK_Click() reads the balance again and writes.
 * Amounts in the dialog have the sign the user sees, and are turned into the stored sign before
 * they are compared with the file. The caller gets Balanced, true only after a transaction was
 * written, and its number.
 */
#include "accounts/frmbalance.h"

#include "accounts/liabilitysign.h"
#include "register/transactionsave.h"
#include "register/validatornumbertext.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdfshowntext.h"
#include "qdferrors.h"
#include "qdftypedtexts.h"
#include "ui/clock.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/modaldialogs.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

const QString frmBalance::kDialogName = QStringLiteral("frmBalance");

using ValidatorNumberText::formatMoney;
using ValidatorNumberText::readMoney;

namespace {

// In twips, for the prompts at their designed heights; fitPrompts() adds what the texts need
// beyond that.
constexpr double kDesignHeight = 3450;

// The amount with the two decimals it is shown with.
Currency asShown(Currency amount)
{
    // Formatting and reading back drops what the two decimals cannot show: 10.004 becomes the text
    // for 10.00 and then the amount 10.00. If the text cannot be read back, the amount is used as
    // it is.
    return readMoney(formatMoney(amount)).value_or(amount);
}

}  // namespace

// The texts set here are placeholders that prepare() replaces, apart from the long advice. The
// positions are repeated in fitPrompts(), so the two have to be changed together.
frmBalance::frmBalance(QWidget *parent)
    : MasterDialog(parent, kDialogName, QStringLiteral("Balance"), 5025, kDesignHeight)
{
    lblBalance[0] = addLabel(QStringLiteral("The recorded balance"), 120, 120, 4755, 495);
    lblBalance[1] = addLabel(
        QStringLiteral("If the recorded balance is not the same as the actual balance, please check whether some "
                       "transactions have not been entered yet, or whether the amount or the type of a transaction "
                       "was entered wrongly. For a bank account, you can check the balance with the bank. If you "
                       "still cannot find the cause, you can set the recorded balance to the actual balance."),
        120, 720, 4755, 1275);
    for (QLabel *label : lblBalance) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    lblBalanceInFileTitle = addLabel(QStringLiteral("Recorded balance:"), 120, 2100, 1755, 195);
    lblBalanceInFile = addLabel(QStringLiteral("0.00"), 1920, 2100, 2955, 195);
    lblBalanceInFile->setObjectName(QStringLiteral("lblBalanceInFile"));
    lblActualBalance = addLabel(QStringLiteral("Actual balance:"), 120, 2460, 1755, 195);
    txtActualBalance = new QLineEdit(this);
    txtActualBalance->setObjectName(QStringLiteral("txtActualBalance"));
    place(txtActualBalance, 1920, 2400, 1875, 315);
    lblActualBalance->setBuddy(txtActualBalance);   // a screen reader names the box by its caption
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 2520, 2940, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3780, 2940, false);

    m_commit = new FieldCommitController(this);
    // The same check runs when the box is left and when OK commits it, so an amount is judged in
    // one place.
    m_commit->addField(txtActualBalance, [this](QWidget *) { return validateActualBalance(); });
    m_commit->addNonDestination(cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(false); });
}

// False means that there is nothing to balance: no open file, no such account, a type without the
// fund bit, or a failed read. Balanced is reset first, so each of these reports false.
bool frmBalance::prepare()
{
    Balanced = false;
    if (!gdbQdf || !grecAccount)
        return false;
    QString sentence;
    Currency shown;
    QString word;
    try {
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(AccountNumber)});
        if (grecAccount->NoMatch())
            return false;
        const qint32 type = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
        m_basicAccountType = BasicAccountTypeOf(type);
        // A bit test, because the basic type is a set of flags and may carry others beside the
        // fund bit.
        if (!(m_basicAccountType & qdfBATFund))
            return false;
        const Variant balance = grecAccount->Fields(QStringLiteral("Balance"));
        // Turned to the shown sign, so the sentence, the label and the box all begin with the same
        // amount.
        shown = ShownAmount(balance.isNull() ? Currency() : balance.toCurrency(), m_basicAccountType);
        // The noun for the balance depends on the account type. It is put in lower case because it
        // stands inside a sentence and after the first word of the labels.
        word = shownLookupText(Qdf().GetAccountTypeInfo(qdfAccountTypeColumnString, type, QStringLiteral("Balance"))
                                   .toString())
                   .toLower();
        // The verb follows the noun: a word ending in "s" gets "are", another gets "is", as in
        // "The recorded balance of the ... is 10.00."
        sentence = QStringLiteral("The recorded ") + word + QStringLiteral(" of the ")
                   + Qdf().GetAccountTypeInfo(qdfAccountTypeName, type, QString()).toString().toLower()
                   + QStringLiteral(" account \"") + grecAccount->Fields(QStringLiteral("AccountName")).toString()
                   + (word.endsWith(QLatin1Char('s')) ? QStringLiteral("\" are ") : QStringLiteral("\" is "))
                   + formatMoney(shown) + QStringLiteral(".");
    } catch (const std::exception &error) {
        qWarning("Balance: account not read: %s", error.what());
        return false;
    }
    // The widgets are filled only after all reads have succeeded, so a failure leaves no
    // half-filled dialog.
    lblBalance[0]->setText(sentence);
    lblBalanceInFileTitle->setText(QStringLiteral("Recorded ") + word + QStringLiteral(":"));
    lblBalanceInFile->setText(formatMoney(shown));
    lblActualBalance->setText(QStringLiteral("Actual ") + word + QStringLiteral(":"));
    txtActualBalance->setText(formatMoney(shown));
    // Has to follow the setting of the texts, because the heights are measured from them.
    fitPrompts();
    txtActualBalance->setFocus();
    txtActualBalance->selectAll();
    // Marks the prefilled amount as not yet checked, so OK runs validateActualBalance() even if
    // the user typed nothing.
    m_commit->setPending(txtActualBalance, true);
    return true;
}

// Works from the designed positions each time, not from the present ones, so a second call does
// not add the growth twice.
void frmBalance::fitPrompts()
{
    // The design's heights hold the two prompts in a smaller font: each takes the lines its text
    // needs at its width, everything under it moves down by as much, and the dialog grows.
    struct Designed {
        QWidget *w;
        double top;
    };
    const Designed below[] = {{lblBalanceInFileTitle, 2100}, {lblBalanceInFile, 2100}, {lblActualBalance, 2460},
                              {txtActualBalance, 2400},      {cmdOK, 2940},            {cmdCancel, 2940}};
    const double designTops[] = {120, 720};
    const double designHeights[] = {495, 1275};
    double grow = 0;
    for (size_t i = 0; i < lblBalance.size(); ++i) {
        const double need = Twips::fromPixelsY(lblBalance[i]->heightForWidth(lblBalance[i]->width()));
        // A prompt is never made lower than designed, so a short text leaves the layout as it was.
        const double height = std::max(designHeights[i], need);
        TwipsGeometry::of(lblBalance[i])->Move(120, designTops[i] + grow, std::nullopt, height);
        // The growth adds up from top to bottom. If the first prompt needs 735 instead of 495,
        // grow is 240 and the second begins at 720 + 240 = 960. What that one needs beyond 1275 is
        // added for the controls below.
        grow += height - designHeights[i];
    }
    for (const Designed &d : below)
        TwipsGeometry::of(d.w)->setTop(d.top + grow);
    setFixedSize(width(), Twips::toPixelsY(kDesignHeight + grow));
}

// An empty box counts as 0.00. A good amount is written back in the standard format, so
// cmdOK_Click() reads the same text that was checked; a bad one keeps the focus in the box.
bool frmBalance::validateActualBalance()
{
    QString text = txtActualBalance->text().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("0.00");
    const std::optional<Currency> value = readMoney(text);
    if (!value) {
        warn(InvalidAmountText());
        SetFocusAndSelect(txtActualBalance);
        return false;
    }
    txtActualBalance->setText(formatMoney(*value));
    txtActualBalance->selectAll();
    return true;
}

void frmBalance::cmdOK_Click()
{
    // A refused amount has already been reported by the check, so the dialog just stays open.
    if (m_commit->isPending(txtActualBalance) && !m_commit->commit(txtActualBalance))
        return;
    // Read from the file again, because the text in the dialog has only two decimals and the
    // difference must be taken from the exact stored value.
    Currency recorded;
    try {
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(AccountNumber)});
        if (grecAccount->NoMatch()) {
            finish(false);
            return;
        }
        const Variant balance = grecAccount->Fields(QStringLiteral("Balance"));
        recorded = balance.isNull() ? Currency() : balance.toCurrency();
    } catch (const std::exception &error) {
        qWarning("Balance: account not read: %s", error.what());
        fail(QStringLiteral("Cannot save the transaction. Please contact us."));
        finish(false);
        return;
    }
    const QString text = txtActualBalance->text().trimmed();
    // Back to the stored sign, so that it can be compared with recorded and the direction below is
    // that of the file.
    const Currency actual = StoredAmount(text.isEmpty() ? Currency() : readMoney(text).value_or(Currency()),
                                         m_basicAccountType);
    // The user saw the recorded balance with two decimals: that same value is no difference.
    if (actual == recorded || actual == StoredAmount(asShown(ShownAmount(recorded, m_basicAccountType)),
                                                     m_basicAccountType)) {
        // Example: 10.004 is recorded and shown as 10.00. If the user leaves 10.00, the second
        // comparison matches and no transaction over 0.004 is written.
        finish(false);
        return;
    }
    // The transaction type carries the direction, so total is always positive: 100.00 recorded and
    // 80.00 actual gives a decrease of 20.00.
    const bool increase = recorded < actual;
    const Currency total = increase ? actual - recorded : recorded - actual;
    Variant number;
    // runWrite() hands back an error number, with 0 for success, so the cases below are told apart
    // by number.
    const long error = runWrite([&] {
        const Variant m = Variant::missing();
        Qdf().ModifyTransactionRecordTableRecord(
            qdfMTRTNew, gdbQdf.get(), grecTransactionRecord.get(), &number, increase ? qdfTTIncrease : qdfTTDecrease,
            Variant::fromLong(AccountNumber), m, 255, Variant(Clock::today()), Variant(strAdjustBalanceText), m, m, m,
            m, m, m, m, m, qdfTFTNone, m, m, Variant(total), m, m, 255, m, m, FundOrderType);
    });
    if (error == qdfENTableIsFull) {
        // Unlike other write errors, a full table closes the dialog after the warning, with
        // Balanced still false.
        warn(TableIsFullText());
    } else if (error != 0) {
        // The typed balance stays: the user can make room and press OK again.
        fail(WriteFailureText(QStringLiteral("Cannot save the transaction. Please contact us."), error));
        return;
    } else {
        Balanced = true;
        // Set only after a successful write, so callers should look at Balanced before they use
        // the number.
        TransactionRecordNumber = number.toLong();
    }
    finish(Balanced);
}

void RegisterBalanceDialog()
{
    // A second call leaves the first registration in place.
    if (ModalDialogs::isRegistered(frmBalance::kDialogName))
        return;
    ModalDialogs::registerDialog(frmBalance::kDialogName, [](const QVariantMap &inputs, QWidget *owner) -> QVariantMap {
        // Without a widget application no dialog can be built, so the answer is the same as for a
        // cancelled one.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return {{QStringLiteral("Balanced"), false}};
        frmBalance dialog(owner);
        dialog.AccountNumber = inputs.value(QStringLiteral("AccountNumber")).toInt();
        dialog.exec();
        // Copied into the result while the dialog still exists; it is destroyed when this function
        // returns.
        return {{QStringLiteral("Balanced"), dialog.Balanced},
                {QStringLiteral("TransactionRecordNumber"), dialog.TransactionRecordNumber}};
    });
}
