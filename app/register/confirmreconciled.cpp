// The reconciled-transaction question.
#include "register/confirmreconciled.h"

#include "shell/globals.h"
#include "shell/qdsettings.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "ui/messagebox.h"

namespace {

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");

}  // namespace

// The message box seam has no owner window; the argument is kept so that every editor calls
// this one routine the same way.
bool ConfirmChangeReconciledTransaction(qint32 lngTransactionRecordNumber, QWidget * /*owner*/)
{
    // The store writes "True" back over a value that is no Boolean.
    if (!QdSettings::TransactionEdit::WarningWhenChangingReconciledTransactions.read())
        return true;

    grecTransactionRecord->SetIndex(kPrimaryIndex);
    grecTransactionRecord->Seek({Variant::fromLong(lngTransactionRecordNumber)});
    if (grecTransactionRecord->NoMatch())
        return true;   // nothing stored, nothing reconciled to warn about
    qint32 flag = grecTransactionRecord->Fields(QStringLiteral("TransactionFlagType")).toLong();
    if (flag > 127)
        flag -= qdfTFTPriceRecordTransaction;
    const Variant owner = grecTransactionRecord->Fields(QStringLiteral("AccountNumber"));
    const Variant other = grecTransactionRecord->Fields(QStringLiteral("ToOrFundAccountNumber"));
    // The own side wins when both are reconciled.
    Variant reconciled = Variant::null();
    if ((flag & 0x0F) == qdfTFTReconciled && !owner.isNull())
        reconciled = owner;
    else if (flag / qdfTFTToOrFundAccountTransactionFlag == qdfTFTReconciled && !other.isNull())
        reconciled = other;
    if (reconciled.isNull())
        return true;

    grecAccount->SetIndex(kPrimaryIndex);
    grecAccount->Seek({Variant::fromLong(reconciled.toLong())});
    QString typeName;
    QString accountName;
    if (!grecAccount->NoMatch()) {
        typeName = Qdf()
                       .GetAccountTypeInfo(qdfAccountTypeName,
                                           grecAccount->Fields(QStringLiteral("AccountType")).toLong(), QString())
                       .toString()
                       .toLower();
        accountName = grecAccount->Fields(QStringLiteral("AccountName")).toString();
    }
    const QString quote = QStringLiteral("\"");
    const QString text = QStringLiteral("The transaction in the ") + typeName + QStringLiteral(" account ") + quote +
                         accountName + quote + QStringLiteral(" has been marked as ") + quote +
                         QStringLiteral("Reconciled") + quote + QStringLiteral(".\r\n\r\nDo you really want to change it?");
    return MessageBox::ask(text, Msg::YesNo, Msg::Question, strAppTitle, 0) == Msg::Yes;
}
