/*
 * Fills two modal account pickers and makes them openable by name through ModalDialogs. Both turn
 * account rows into Entry values, text plus account number, and pass them to one sorter that loads
 * the list box, so the two lists read and sort alike. One picker queries the database for a given
 * name and filters by account kind; the other walks the shared grecAccount recordset from first
 * record to last. The openers copy the caller's inputs into the dialog before exec and afterwards
 * return its Cancel flag and the picked number.
 */
#include "accounts/accountchoosers.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "db/database.h"
#include "db/recordset.h"
#include "db/textcompare.h"
#include "ui/modaldialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <vector>

const QString frmChooseSpecificAccount::kDialogName = QStringLiteral("frmChooseSpecificAccount");
const QString frmOtherAccount::kDialogName = QStringLiteral("frmOtherAccount");

namespace {

struct Entry {
    QString text;
    qint32 number;
};

// Sorted as a sorted list box sorts: by the text, letter case aside; equal texts keep their order.
void addSorted(QListWidget *list, std::vector<Entry> entries)
{
    // The sort must be stable: two accounts of one type whose names differ in letter case alone
    // compare equal, and they then stay in the order in which they were read.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return db::compareText(a.text, b.text) < 0; });
    for (const Entry &entry : entries)
        AddComboItem(list, entry.text, entry.number, false);
}

}  // namespace

QString AccountListEntryText(qint32 lngAccountType, const QString &strAccountName)
{
    // The type comes first, so sorting by this text groups the accounts by type and then by name.
    // A type named "Bank" and an account named "Main" give "Bank: Main".
    return Qdf().GetAccountTypeInfo(qdfAccountTypeName, lngAccountType, QString()).toString() + QStringLiteral(": ")
           + strAccountName;
}

// ---- frmChooseSpecificAccount ----

frmChooseSpecificAccount::frmChooseSpecificAccount(QWidget *parent)
    : ChooseSpecificDialog(parent, kDialogName, QStringLiteral("Choose a Specific Account"), 4905, 3810)
{
    lblChoose = addLabel(QStringLiteral("There are accounts of different types with the same name. Please &choose a "
                                        "specific account and click OK."),
                         120, 120, 4635, 495);
    lblChoose->setWordWrap(true);
    lstChoice = new QListWidget(this);
    place(lstChoice, 120, 720, 4635, 840);
    fraAccountInfo = new QGroupBox(QStringLiteral("Selected Account Info"), this);
    place(fraAccountInfo, 120, 1680, 4635, 1395);
    lblComment = addInfoLine(fraAccountInfo, QStringLiteral("Memo:"), QStringLiteral("lblComment"), 300, 615, 195, 780,
                             3735, 975, true);
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 2400, 3300, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3660, 3300, false);
    keepInfoBelowCaption(fraAccountInfo);
    connectControls();
}

bool frmChooseSpecificAccount::prepare()
{
    // The lambda captures this because it needs AccountName and BasicAccountType, which the caller
    // must have set by the time it runs.
    return prepareChoices([this] {
        std::vector<Entry> entries;
        // The name is bound, never spliced: quotes in it are only text.
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT AccountNumber, AccountType, AccountName FROM Account WHERE AccountName = ? "
                           "ORDER BY AccountNumber"),
            {Variant(AccountName)});
        while (!rs->AtEOF()) {
            const qint32 type = rs->Fields(1).toLong();
            const qint32 basic = Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, type, QString()).toLong();
            // A bit test, not an equality: with BasicAccountType 2, a basic type of 3 passes (3 &
            // 2 = 2) and a basic type of 1 does not. The default of 0 matches no account, which
            // leaves the list empty.
            if (basic & BasicAccountType)
                entries.push_back({AccountListEntryText(type, rs->Fields(2).toString()), rs->Fields(0).toLong()});
            // Stands outside the test, since a skipped account must advance the cursor too or the
            // loop would never end.
            rs->MoveNext();
        }
        // With the query ordered by AccountNumber and a stable sort, entries with equal text are
        // listed by rising account number.
        addSorted(lstChoice, std::move(entries));
    });
}

void frmChooseSpecificAccount::showInfo()
{
    lblComment->setText(infoText(grecAccount.get(), selectedNumber(), QStringLiteral("Comment")));
}

// ---- frmOtherAccount ----

frmOtherAccount::frmOtherAccount(QWidget *parent)
    : SelectDialog(parent, {"frmOtherAccount", "Select Account", 5100, 4920,
                            "&Select an account below, and then click the OK button.", 195, 420, 3765, 4815, 2580,
                            false})
{
    fitPromptAbove(lblChoose, lstChoice);
}

void frmOtherAccount::fill()
{
    std::vector<Entry> entries;
    // Without an open account recordset the list stays empty.
    if (!grecAccount)
        return;
    // Sets the reading order, and with it the order of entries whose texts are equal.
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    // An empty table has no first record to move to, so it is left before MoveFirst.
    if (grecAccount->RecordCount() == 0)
        return;
    grecAccount->MoveFirst();
    while (!grecAccount->AtEOF()) {
        entries.push_back({AccountListEntryText(grecAccount->Fields(QStringLiteral("AccountType")).toLong(),
                                                grecAccount->Fields(QStringLiteral("AccountName")).toString()),
                           grecAccount->Fields(QStringLiteral("AccountNumber")).toLong()});
        grecAccount->MoveNext();
    }
    addSorted(lstChoice, std::move(entries));
}

// ---- Registration ----

void RegisterAccountChoosers()
{
    const auto add = [](const QString &name, ModalDialogs::Opener open) {
        // Registering again keeps the opener already there, so RegisterAccountChoosers may be
        // called more than once.
        if (!ModalDialogs::isRegistered(name))
            ModalDialogs::registerDialog(name, std::move(open));
    };
    add(frmChooseSpecificAccount::kDialogName, [](const QVariantMap &inputs, QWidget *owner) -> QVariantMap {
        // Widgets need a QApplication. With a plain QCoreApplication, or no application object at
        // all, the cast gives null and the caller gets the same answer as from a user who
        // cancelled.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return {{QStringLiteral("Cancel"), true}};
        frmChooseSpecificAccount dialog(owner);
        dialog.AccountName = inputs.value(QStringLiteral("AccountName")).toString();
        // A missing input reads as 0, a kind that matches no account.
        dialog.BasicAccountType = inputs.value(QStringLiteral("BasicAccountType")).toInt();
        dialog.exec();
        // The dialog lives on the stack, so its results are copied into the map before it is
        // destroyed.
        return {{QStringLiteral("Cancel"), dialog.Cancel}, {QStringLiteral("AccountNumber"), dialog.AccountNumber}};
    });
    add(frmOtherAccount::kDialogName, [](const QVariantMap &inputs, QWidget *owner) -> QVariantMap {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return {{QStringLiteral("Cancel"), true}};
        frmOtherAccount dialog(owner);
        dialog.DefaultNumber = inputs.value(QStringLiteral("DefaultAccountNumber")).toInt();
        // The separate flag tells a default that was not given from one that is 0, because a
        // missing number also reads as 0.
        dialog.HasDefaultNumber = inputs.value(QStringLiteral("HasDefaultAccountNumber")).toBool();
        dialog.exec();
        return {{QStringLiteral("Cancel"), dialog.Cancel}, {QStringLiteral("AccountNumber"), dialog.Number}};
    });
}
