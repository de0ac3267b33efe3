// frmNAWizard: the checks that decide whether a step may be left, the name test, the tidying of
// the two text boxes when they lose the focus, and the Finish that creates the accounts.
#include "frmnawizard.h"

#include "modnawizard.h"
#include "nawizardamount.h"
#include "nawizardtextbox.h"

#include "clsqdf.h"
#include "qdftypedtexts.h"

#include "db/recordset.h"
#include "db/writefailuretext.h"
#include "ui/messagebox.h"
#include "ui/textlimit.h"
#include "variant/charactercount.h"
#include "variant/cwlerror.h"

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

namespace {

// The name test, the length check and the creation all append this same text; if they differed, a
// name could pass the checks and still clash when the cash account is inserted. It is seven
// characters long, the leading blank included.
const QString kCashAccountSuffix = QStringLiteral(" (Cash)");

// Blanks only, as the names were always trimmed (a tab is then refused by the name rule).
QString trimBlanks(const QString &text)
{
    // first and last bound a half-open range. For two blanks, "Cash" and two blanks, first stops
    // at 2 and last at 6, so four characters are kept.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    // The test against first ends the loop for text made of blanks alone, where the result is the
    // empty string.
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

void warn(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation, NAWizardProgramName());
}

// The type as it reads inside a sentence: "another credit card account".
QString accountTypeName(qint32 lngAccountType)
{
    return objQdf().GetAccountTypeInfo(qdfAccountTypeName, lngAccountType).toString().toLower();
}

// A basic account type is a set of bits, so one value can be tested for the fund bit and for the
// liability bit independently.
bool hasBit(qint32 value, qint32 bit)
{
    return (value & bit) != 0;
}

// The amount as the box shows it, when the text reads as one.
std::optional<QString> shownAmount(const QString &strAmount)
{
    // Reading and then formatting brings every accepted spelling to one form: with comma grouping
    // and a decimal point, "1234.5" becomes "1,234.50".
    const std::optional<Currency> amount = NAWizardAmount::parse(strAmount);
    if (!amount)
        return std::nullopt;
    return NAWizardAmount::format(*amount);
}

}  // namespace

// Puts the tidied text back in the box of step 1 or 3 before judging it. A refusal shows one
// message, returns the focus to the box and gives false, so cmdNextOrFinish_Click stays on the
// step. Errors from reading the data file are not caught here but by that caller.
bool frmNAWizard::ValidateCurrentStep()
{
    if (mlngStep == 1) {
        const QString strName = trimBlanks(txtAccountName->text());
        txtAccountName->setText(strName);
        if (strName.isEmpty()) {
            warn(QStringLiteral("Account name cannot be empty."));
            txtAccountName->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // The rules for the text itself come first, so the data file is searched only for a name
        // that could be stored.
        if (const std::optional<QString> refusal = clsQdf::NameRefusal(
                strName, TextLimit::of(txtAccountName), QStringLiteral("account name"))) {
            warn(*refusal);
            txtAccountName->selectAll();
            txtAccountName->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // AccountNameExists overwrites both arguments when the clash is with a cash account, so it
        // gets copies: the message then names the account really found, while strName stays what
        // the user typed.
        qint32 lngType = SelectedAccountType();
        QString strTaken = strName;
        if (AccountNameExists(lngType, strTaken)) {
            warn(QStringLiteral("Another ") + accountTypeName(lngType) + QStringLiteral(" account is already named \"")
                 + strTaken + QStringLiteral("\". Please choose another type or enter another name."));
            // The length is that of strName, which the box holds; strTaken may be longer by the
            // cash suffix.
            txtAccountName->setSelection(0, int(strName.size()));
            txtAccountName->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // CashAccountNameFits has already shown its own message, so only the selection and the
        // focus are left to do.
        if (!CashAccountNameFits(strName)) {
            txtAccountName->selectAll();
            txtAccountName->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // Stored after the last check, so a refused name never replaces the one remembered for
        // this type.
        mcolAccountName.insert(SelectedAccountType(), strName);
        txtAccountName->selectAll();
        return true;
    }

    if (mlngStep == 3) {
        QString strAmount = trimBlanks(txtOpeningBalance->text());
        // An empty box counts as a zero opening balance and is shown as such, not refused.
        if (strAmount.isEmpty())
            strAmount = NAWizardAmount::format(Currency());
        txtOpeningBalance->setText(strAmount);
        const std::optional<QString> strShown = shownAmount(strAmount);
        if (!strShown) {
            warn(InvalidAmountText());
            txtOpeningBalance->selectAll();
            txtOpeningBalance->setFocus(Qt::OtherFocusReason);
            return false;
        }
        txtOpeningBalance->setText(*strShown);
        txtOpeningBalance->selectAll();
        return true;
    }
    // Steps 0 and 2 have nothing to check here; the length check for step 2 is made by
    // cmdNextOrFinish_Click.
    return true;
}

// Looks first for the name under the given type, then for its cash account name under each listed
// cash type. The arguments change only in the second case. The caller's database must be set in
// the shared state.
bool frmNAWizard::AccountNameExists(qint32 &lngAccountType, QString &strAccountName)
{
    // The unique index's own comparison, so that a name passed here is never refused on insert.
    std::unique_ptr<db::TableCursor> recAccount = NAWizardState().mdbQdf->OpenTable(QStringLiteral("Account"));
    recAccount->SetIndex(QStringLiteral("AccountType_AccountNameIndex"));
    // The keys follow the index, type before name, so the same name under another type is no
    // clash.
    recAccount->Seek({Variant::fromLong(lngAccountType), Variant(strAccountName)});
    if (!recAccount->NoMatch())
        return true;

    const qint32 lngBasicAccountType =
        objQdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType).toLong();
    // The collection only tells whether this basic type takes a cash account at all; the types
    // searched below come from the combo box.
    const Variant cashTypes =
        objQdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeAssociatedAccountTypeCollection, lngBasicAccountType);
    if (!cashTypes.isCollection() || !cashTypes.toCollection())
        return false;

    // Whatever the user will answer on the cash account step.
    const QString strCashName = strAccountName + kCashAccountSuffix;
    // The name "Broker" is thus looked up as "Broker (Cash)" under each listed type, and the first
    // hit is the one reported.
    for (int i = 0; i < cboAssociatedAccountType->count(); ++i) {
        const qint32 lngCashType = cboAssociatedAccountType->itemData(i).toInt();
        recAccount->Seek({Variant::fromLong(lngCashType), Variant(strCashName)});
        if (!recAccount->NoMatch()) {
            lngAccountType = lngCashType;
            strAccountName = strCashName;
            return true;
        }
    }
    return false;
}

bool frmNAWizard::CashAccountWanted() const
{
    // The option counts only while step 2 is on the path, so a checked "Yes" makes no cash account
    // for a type that skips the step.
    return mblnStepEnabled[2] && optHasAssociatedAccount->isChecked();
}

bool frmNAWizard::CashAccountNameFits(const QString &strAccountName)
{
    if (!CashAccountWanted())
        return true;
    const qint32 lngMaxLength =
        objQdf().GetEditTableFieldCtrMaxLength(QStringLiteral("Account"), QStringLiteral("AccountName"));
    const QString strCashName = strAccountName + kCashAccountSuffix;
    // A maximum of zero or less is taken as no limit. With a maximum of 40, a name of 33
    // characters gives 40 and fits; one of 34 gives 41 and is refused, and the message then offers
    // 40 - 7 = 33.
    if (lngMaxLength <= 0 || CharacterCount(strCashName) <= lngMaxLength)
        return true;
    warn(QStringLiteral("The associated cash account would be named \"%1\", which is longer than %2 characters. "
                        "Please enter a name of at most %3 characters, or create the account without an "
                        "associated cash account.")
             .arg(strCashName)
             .arg(lngMaxLength)
             .arg(lngMaxLength - CharacterCount(kCashAccountSuffix)));
    return false;
}

void frmNAWizard::ShowTooManyAccountsMessage(const QString &strAccountName)
{
    (void)strAccountName;   // the advice is the same whichever account it was
    warn(QStringLiteral("You have created as many accounts as a file can hold. To create this account, first delete "
                        "some other accounts."));
}

void frmNAWizard::ShowCannotCreateAccountMessage(const QString &strAccountName, long lngErrNumber)
{
    MessageBox::ask(db::WriteFailureText(QStringLiteral("Cannot create the account \"") + strAccountName
                                             + QStringLiteral("\". Please contact us."),
                                         lngErrNumber),
                    Msg::OkOnly, Msg::Critical, NAWizardProgramName());
}

// Only tidies and never refuses, so moving to Back or Cancel brings up no message; the name rules
// wait for ValidateCurrentStep.
void frmNAWizard::txtAccountName_LostFocus()
{
    txtAccountName->setText(trimBlanks(txtAccountName->text()));
    txtAccountName->selectAll();
}

// Applies the same zero default and the same format as the step check, so leaving the box already
// shows the amount that the check will accept.
void frmNAWizard::txtOpeningBalance_LostFocus()
{
    QString strAmount = trimBlanks(txtOpeningBalance->text());
    if (strAmount.isEmpty())
        strAmount = NAWizardAmount::format(Currency());
    // Text that does not read as an amount stays as typed; the step check refuses it.
    if (const std::optional<QString> strShown = shownAmount(strAmount))
        strAmount = *strShown;
    txtOpeningBalance->setText(strAmount);
    txtOpeningBalance->selectAll();
}

// One button serves both purposes: after the checks, mblnLastStep decides between moving on and
// creating the accounts. The dialog closes on success or on a full table; after another failure it
// stays open.
void frmNAWizard::cmdNextOrFinish_Click()
{
    // The checks read the data file; a failure there is shown and the wizard stays on its step.
    try {
        if (!ValidateCurrentStep())
            return;
        // Leaving the cash account step with "Yes" after a long name was accepted with "No".
        if (mlngStep == 2 && !CashAccountNameFits(trimBlanks(txtAccountName->text())))
            return;
    } catch (const std::exception &e) {
        // The cast gives null for an exception that is not a CwlError, and the text then comes
        // from what().
        const auto *error = dynamic_cast<const CwlError *>(&e);
        warn(error ? error->description() : QString::fromLocal8Bit(e.what()));
        return;
    }
    if (!mblnLastStep) {
        GotoStep(-1, GotoNextStep);
        return;
    }

    // The Finish. The step checks have made the amount readable.
    const QString strAmount = trimBlanks(txtOpeningBalance->text());
    txtOpeningBalance->setText(strAmount);
    const Currency curAmount = strAmount.isEmpty() ? Currency() : NAWizardAmount::parse(strAmount).value_or(Currency());
    const qint32 lngAccountType = SelectedAccountType();
    std::optional<qint32> lngCashAccountType;
    // Left without a value, lngCashAccountType tells CreateAccounts to make neither a cash account
    // nor a link.
    if (CashAccountWanted())
        lngCashAccountType = cboAssociatedAccountType->currentData().toInt();
    const QString strName = trimBlanks(txtAccountName->text());
    txtAccountName->setText(strName);

    if (const std::optional<CreateFailure> failure =
            CreateAccounts(lngAccountType, strName, curAmount, lngCashAccountType)) {
        // A full table cannot be cured by changing what was typed, so this failure alone closes
        // the wizard, as a cancelled one.
        if (failure->number == qdfENTableIsFull) {
            ShowTooManyAccountsMessage(failure->strAccountName);
            reject();
            return;
        }
        // What was typed on every step stays: the user can make room and press Finish again.
        ShowCannotCreateAccountMessage(failure->strAccountName, failure->number);
        return;
    }
    accept();
}

// Creates the account, then if asked the cash account, and last edits the first account to point
// to the second, since the link needs the number of a record that exists. Exceptions become a
// CreateFailure, so the caller needs no try block for this call.
std::optional<frmNAWizard::CreateFailure> frmNAWizard::CreateAccounts(qint32 lngAccountType,
                                                                       const QString &strAccountName,
                                                                       Currency curOpeningBalance,
                                                                       std::optional<qint32> lngCashAccountType)
{
    db::Database *dbQdf = NAWizardState().mdbQdf;
    clsQdf &qdf = objQdf();
    const Variant missing = Variant::missing();
    const QString strCashName = strAccountName + kCashAccountSuffix;
    QString strCreating = strAccountName;   // the account that the call under way is about
    qint32 lngAccountNumber = 0;
    qint32 lngCashAccountNumber = 0;

    try {
        // Declared before the transaction and so destroyed after it: if an exception leaves the
        // block before the commit, the unit is undone while the cursor is still open.
        std::unique_ptr<db::TableCursor> recAccount = dbQdf->OpenTable(QStringLiteral("Account"));
        // The account, its cash account and their link are one unit: a failure of any part
        // leaves the file as it was, never an investment account without the cash account asked for.
        db::Transaction unit;

        qdf.ModifyAccountTableRecord(qdfMTRTIfCanNew, dbQdf, recAccount.get(), nullptr, qdfATNone);
        const qint32 lngBasicAccountType =
            qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType).toLong();
        Variant varAccountNumber;
        // Only a fund type carries the opening balance itself; for other types the amount is used
        // for the cash account alone. For a fund type that is also a liability, a typed 250 is
        // stored as -250.
        if (hasBit(lngBasicAccountType, qdfBATFund)) {
            // A debt is kept negative; the user types what is owed.
            const Currency curAmount =
                hasBit(lngBasicAccountType, qdfBATLiability) ? -curOpeningBalance : curOpeningBalance;
            // Values go by position after the account type: the name is first and the opening
            // balance tenth, with missing holding the places between. Dropping one would move the
            // amount into another field.
            qdf.ModifyAccountTableRecord(qdfMTRTNew, dbQdf, recAccount.get(), &varAccountNumber, lngAccountType,
                                         Variant(strAccountName), missing, missing, missing, missing, missing,
                                         missing, missing, missing, Variant(curAmount), missing, missing, missing,
                                         missing, missing, qdfFTVOTNone);
        } else {
            qdf.ModifyAccountTableRecord(qdfMTRTNew, dbQdf, recAccount.get(), &varAccountNumber, lngAccountType,
                                         Variant(strAccountName), missing, missing, missing, missing, missing,
                                         missing, missing, missing, missing, missing, missing, missing, missing,
                                         missing, qdfFTVOTNone);
        }
        // The engine hands back the new account's number through the variable whose address was
        // passed.
        lngAccountNumber = varAccountNumber.toLong();

        if (lngCashAccountType) {
            // From here a failure is reported under the cash account's name, although the first
            // account is undone with it.
            strCreating = strCashName;
            qdf.ModifyAccountTableRecord(qdfMTRTIfCanNew, dbQdf, recAccount.get(), nullptr, qdfATNone);
            // The sign follows the cash account's own basic type, not that of the account it
            // belongs to.
            const qint32 lngCashBasicType =
                qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, *lngCashAccountType).toLong();
            const Currency curAmount =
                hasBit(lngCashBasicType, qdfBATLiability) ? -curOpeningBalance : curOpeningBalance;
            Variant varCashAccountNumber;
            qdf.ModifyAccountTableRecord(qdfMTRTNew, dbQdf, recAccount.get(), &varCashAccountNumber,
                                         *lngCashAccountType, Variant(strCashName), missing, missing, missing,
                                         missing, missing, missing, missing, missing, Variant(curAmount), missing,
                                         missing, missing, missing, missing, qdfFTVOTNone);
            lngCashAccountNumber = varCashAccountNumber.toLong();

            // The link changes the first account's record, so a failure is again reported under
            // that name.
            strCreating = strAccountName;
            Variant varLinked = Variant::fromLong(lngAccountNumber);
            // Here the number variable is input and picks the record to edit. The cash account's
            // number stands in the fifteenth place, after fourteen values left missing.
            qdf.ModifyAccountTableRecord(qdfMTRTEdit, dbQdf, recAccount.get(), &varLinked, qdfATNone, missing,
                                         missing, missing, missing, missing, missing, missing, missing, missing,
                                         missing, missing, missing, missing, missing,
                                         Variant::fromLong(lngCashAccountNumber), qdfFTVOTNone);
        }
        // Inside the try block, so that a failing commit is also returned as a CreateFailure.
        unit.commit();
    } catch (const CwlError &e) {
        // CwlError must be caught before its base std::exception, or its number would be lost and
        // a full table could not be told from other failures.
        return CreateFailure{e.number(), strCreating};
    } catch (const std::exception &) {
        return CreateFailure{0, strCreating};
    }

    // Written only after the commit, so a failed Finish publishes no number of an account that was
    // undone.
    modNAWizard &state = NAWizardState();
    state.mlngAccountNumber = lngAccountNumber;
    state.mblnHasAccountNumber = true;
    if (lngCashAccountType) {
        state.mlngAssociatedAccountNumber = lngCashAccountNumber;
        state.mblnHasAssociatedAccountNumber = true;
    }
    return std::nullopt;
}
