/*
 * Moves one side of a transaction to another account picked from a list. MoveAccountNumber chooses
 * the side throughout: which column is read, which prompt is shown and which account argument is
 * written. The opening step finds the account now on that side and lists the accounts of the same
 * kind. OK reads the transaction again, turns away a choice that changes nothing or clashes with
 * the other side of a transfer, and then edits the record. Both steps position the shared
 * recordsets themselves before reading from them.
 */
#include "accounts/frmmoveto.h"

#include "accounts/accountchoosers.h"
#include "accounts/liabilitysign.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "db/database.h"
#include "db/recordset.h"
#include "db/textcompare.h"
#include "ui/modaldialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <vector>

const QString frmMoveTo::kDialogName = QStringLiteral("frmMoveTo");

namespace {

// Called with MoveAccountNumber negated, this gives the opposite side of the same transaction,
// which cmdOK_Click needs for its transfer check.
QString sideColumn(bool own)
{
    return own ? QStringLiteral("AccountNumber") : QStringLiteral("ToOrFundAccountNumber");
}

bool seekTransaction(qint32 number)
{
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(number)});
    return !grecTransactionRecord->NoMatch();
}

}  // namespace

frmMoveTo::frmMoveTo(QWidget *parent)
    : MasterDialog(parent, kDialogName, QStringLiteral("Move Transaction"), 5070, 3480)
{
    lblChooseAccount = addLabel(QStringLiteral("&Move the transaction to:"), 120, 120, 4815, 195);
    lblChooseAccount->setWordWrap(true);
    lstAccount = new QListWidget(this);
    lstAccount->setObjectName(QStringLiteral("lstAccount"));
    place(lstAccount, 120, 420, 4815, 2400);
    lblChooseAccount->setBuddy(lstAccount);
    lstAccount->installEventFilter(this);
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 2580, 3000, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3840, 3000, false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(lstAccount, &QListWidget::itemDoubleClicked, this, [this] { cmdOK_Click(); });
}

// Takes both Enter keys while the list has the focus. Returning true stops the key here, so
// neither the list nor the dialog's default button acts on it and OK runs once.
bool frmMoveTo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstAccount && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOK_Click();
            return true;
        }
    }
    return MasterDialog::eventFilter(watched, event);
}

bool frmMoveTo::prepare()
{
    Success = false;
    lstAccount->clear();
    if (!gdbQdf || !grecTransactionRecord || !grecAccount)
        return false;
    struct Entry {
        QString text;
        qint32 number;
    };
    std::vector<Entry> entries;
    qint32 side = 0;
    try {
        if (!seekTransaction(TransactionRecordNumber))
            return false;
        m_transactionType = grecTransactionRecord->Fields(QStringLiteral("TransactionType")).toLong();
        const Variant sideAccount = grecTransactionRecord->Fields(sideColumn(MoveAccountNumber));
        // A transaction with no account on the chosen side has nothing to move, so the set-up ends
        // here.
        if (sideAccount.isNull())
            return false;
        side = sideAccount.toLong();
        if (!MoveAccountNumber) {
            lblChooseAccount->setText(m_transactionType == qdfTTTransfer
                                          ? QStringLiteral("Please &select the account to use as the to account.")
                                          : QStringLiteral("Please &select the account to use as the cash account."));
            // A prompt longer than its line in the screen's font takes a second one from the list.
            fitPromptAbove(lblChooseAccount, lstAccount);
        }
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(side)});
        if (grecAccount->NoMatch())
            return false;
        const qint32 basic = BasicAccountTypeOf(grecAccount->Fields(QStringLiteral("AccountType")).toLong());
        // Basic types are tested as bits: an account is offered when its basic type shares a bit
        // with this mask. If the side now holds a fund account, the list offers fund accounts;
        // otherwise it offers investment accounts.
        const qint32 kind = (basic & qdfBATFund) ? qdfBATFund : qdfBATInvestment;
        // The loop has a recordset of its own and leaves the grecAccount cursor alone. Fields are
        // read by position, so 0, 1 and 2 must match the order of the SELECT columns.
        for (auto rs = gdbQdf->OpenRecordset(QStringLiteral("SELECT AccountNumber, AccountType, AccountName FROM Account "
                                                            "ORDER BY AccountNumber"));
             !rs->AtEOF(); rs->MoveNext()) {
            const qint32 type = rs->Fields(1).toLong();
            if (BasicAccountTypeOf(type) & kind)
                entries.push_back({AccountListEntryText(type, rs->Fields(2).toString()), rs->Fields(0).toLong()});
        }
    } catch (const std::exception &error) {
        qWarning("Move to: not set up: %s", error.what());
        return false;
    }
    // The sort is stable, so entries with equal text stay in the query's order, by account number.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return db::compareText(a.text, b.text) < 0; });
    for (const Entry &entry : entries)
        AddComboItem(lstAccount, entry.text, entry.number, false);
    // The present account starts out selected, so pressing OK at once finds no change and closes
    // without a write.
    for (int row = 0; row < lstAccount->count(); ++row) {
        if (ListItemData(lstAccount, row) == side) {
            lstAccount->setCurrentRow(row);
            break;
        }
    }
    lstAccount->setFocus();
    return true;
}

void frmMoveTo::cmdOK_Click()
{
    const int row = lstAccount->currentRow();
    if (row < 0)
        return;
    const qint32 chosen = ListItemData(lstAccount, row);
    try {
        // The transaction is sought again because the shared cursor may have moved, or the record
        // may have gone, while the dialog was open.
        if (!seekTransaction(TransactionRecordNumber)) {
            finish(false);
            return;
        }
        const Variant now = grecTransactionRecord->Fields(sideColumn(MoveAccountNumber));
        if (!now.isNull() && now.toLong() == chosen) {
            finish(false);
            return;
        }
        // Take a transfer from account 3 to account 5 with the AccountNumber side being moved.
        // Choosing 3 has already closed the dialog above, 5 is refused here because both sides
        // would be 5, and 8 goes on to the write.
        if (grecTransactionRecord->Fields(QStringLiteral("TransactionType")).toLong() == qdfTTTransfer) {
            const Variant opposite = grecTransactionRecord->Fields(sideColumn(!MoveAccountNumber));
            if (!opposite.isNull() && opposite.toLong() == chosen) {
                warn(QStringLiteral("The from account and the to account of a transfer cannot be the same. Please "
                                    "choose another account."));
                lstAccount->setFocus();
                return;
            }
        }
    } catch (const std::exception &error) {
        // A failed read is only logged. The write is still tried, and its error code decides what
        // the user sees.
        qWarning("Move to: transaction not read: %s", error.what());
    }
    const long error = runWrite([&] {
        const Variant m = Variant::missing();
        Variant number = Variant::fromLong(TransactionRecordNumber);
        const Variant account = Variant::fromLong(chosen);
        // Only one of the two account arguments carries the chosen number, depending on
        // MoveAccountNumber; the other is passed as missing. The arguments go by position, so
        // their order must be kept.
        Qdf().ModifyTransactionRecordTableRecord(qdfMTRTEdit, gdbQdf.get(), grecTransactionRecord.get(), &number, 255,
                                                 MoveAccountNumber ? account : m, m, 255, m, m,
                                                 MoveAccountNumber ? m : account, m, m, m, m, m, m, m, 255, m, m, m,
                                                 m, m, 255, m, m, FundOrderType);
    });
    if (error != 0) {
        // The name serves only the message. If the lookup fails it stays empty, and the write
        // error is still reported, with nothing between the quotes.
        QString name;
        try {
            grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
            grecAccount->Seek({Variant::fromLong(chosen)});
            if (!grecAccount->NoMatch())
                name = grecAccount->Fields(QStringLiteral("AccountName")).toString();
        } catch (const std::exception &) {
        }
        const QString opening = MoveAccountNumber ? QStringLiteral("Cannot move the transaction to the account ")
                                : m_transactionType == qdfTTTransfer
                                    ? QStringLiteral("Cannot move the to account of the transaction to the account ")
                                    : QStringLiteral("Cannot move the cash account of the transaction to the account ");
        fail(WriteFailureText(opening + QStringLiteral("\"") + name + QStringLiteral("\". Please contact us."),
                              error));
        // The choice stays: the user can make room and press OK again.
        return;
    }
    Success = true;
    finish(Success);
}

void RegisterMoveToDialog()
{
    if (ModalDialogs::isRegistered(frmMoveTo::kDialogName))
        return;
    ModalDialogs::registerDialog(frmMoveTo::kDialogName, [](const QVariantMap &inputs, QWidget *owner) -> QVariantMap {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return {{QStringLiteral("Success"), false}};
        frmMoveTo dialog(owner);
        dialog.TransactionRecordNumber = inputs.value(QStringLiteral("TransactionRecordNumber")).toInt();
        // When the caller leaves this input out, the AccountNumber side is the one moved.
        dialog.MoveAccountNumber = inputs.value(QStringLiteral("MoveAccountNumber"), true).toBool();
        dialog.exec();
        return {{QStringLiteral("Success"), dialog.Success}};
    });
}
