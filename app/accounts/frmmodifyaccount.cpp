/*
 * Lets the user rename an account and change its type and associated cash account, then writes
 * everything with one record edit. The opening step reads the account through shared recordsets,
 * remembers the old values, fills the lists and hides the frame for an account that cannot have an
 * associated one. From then on the frame's visibility tells the later steps which kind of account
 * is open. OK checks the input, writes, and only after success compares new values with old ones
 * to set the output flags.
 */
#include "accounts/frmmodifyaccount.h"

#include "accounts/accountchoosers.h"
#include "accounts/liabilitysign.h"
#include "accounts/newaccount.h"
#include "shell/captioncolumn.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "db/textcompare.h"
#include "ui/modaldialogs.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <vector>

const QString frmModifyAccount::kDialogName = QStringLiteral("frmModifyAccount");

namespace {

// In twips. The type list at 960 is 315 high, so the buttons go to 960 + 315 + 225 = 1500. That
// leaves 540 below their top edge, the same as 3720 - 3180 in the full window.
constexpr double kShortHeight = 2040;

QList<qint32> typeList(const Variant &collection)
{
    QList<qint32> types;
    // Nothing (no collection, or an empty reference) offers no type.
    if (!collection.isCollection() || !collection.toCollection())
        return types;
    for (const Variant &type : collection.toCollection()->items())
        types << type.toLong();
    return types;
}

// An empty result means that this basic type cannot have an associated cash account; prepare and
// HasAssociatedAccountType both use that as their test.
QList<qint32> associatedTypes(qint32 lngBasicAccountType)
{
    return typeList(Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeAssociatedAccountTypeCollection, lngBasicAccountType));
}

// findData gives -1 for a number that is not in the list, and index -1 leaves nothing selected. An
// old type that is not offered therefore shows as blank, and OK asks for a choice.
void selectData(QComboBox *combo, qint32 data)
{
    combo->setCurrentIndex(combo->findData(data));
}

}  // namespace

frmModifyAccount::frmModifyAccount(QWidget *parent)
    : MasterDialog(parent, kDialogName, QStringLiteral("Modify Account"), 4905, 3720)
{
    QLabel *oldName = addLabel(QStringLiteral("Old name:"), 120, 120, 975, 195);
    lblOldAccountName = addLabel(QString(), 1140, 120, 3555, 195);
    lblOldAccountName->setObjectName(QStringLiteral("lblOldAccountName"));
    lblOldAccountName->setTextFormat(Qt::PlainText);
    QLabel *newName = addLabel(QStringLiteral("&New name:"), 120, 540, 975, 195);
    txtNewAccountName = addTextBox(QStringLiteral("txtNewAccountName"), QStringLiteral("Account"),
                                   QStringLiteral("AccountName"), 1140, 480, 3555, 315);
    newName->setBuddy(txtNewAccountName);
    // The names stay in one column, beside the wider caption in the screen's font.
    AlignCaptionColumn({{oldName, lblOldAccountName}, {newName, txtNewAccountName}});
    QLabel *type = addLabel(QStringLiteral("Account &type:"), 120, 1020, 1155, 195);
    cboAccountType = new QComboBox(this);
    cboAccountType->setObjectName(QStringLiteral("cboAccountType"));
    place(cboAccountType, 1320, 960, 1755, 315);
    type->setBuddy(cboAccountType);
    WidenCaptionsInRow({type, cboAccountType});

    fraAssociatedAccountInfo = new QFrame(this);
    fraAssociatedAccountInfo->setObjectName(QStringLiteral("fraAssociatedAccountInfo"));
    place(fraAssociatedAccountInfo, 120, 1560, 4575, 1335);
    // Both option buttons have the frame as parent, so Qt makes them exclusive: checking one
    // clears the other.
    optHasAssociatedAccount = new QRadioButton(QStringLiteral("&Have an associated cash account"), fraAssociatedAccountInfo);
    optHasAssociatedAccount->setObjectName(QStringLiteral("optHasAssociatedAccount"));
    place(optHasAssociatedAccount, 0, 60, 4575, 195);
    cboAssociatedAccount = new QComboBox(fraAssociatedAccountInfo);
    cboAssociatedAccount->setObjectName(QStringLiteral("cboAssociatedAccount"));
    place(cboAssociatedAccount, 960, 300, 3615, 315);
    // Its caption is the option above it: a screen reader names it.
    cboAssociatedAccount->setAccessibleName(QStringLiteral("Associated cash account"));
    cboAssociatedAccount->setAccessibleDescription(QStringLiteral("Associated cash account"));
    cmdCreate = new QPushButton(QStringLiteral("N&ew..."), fraAssociatedAccountInfo);
    cmdCreate->setObjectName(QStringLiteral("cmdCreate"));
    // Push buttons in a dialog are auto-default, and Enter would then open the wizard whenever
    // this button has the focus.
    cmdCreate->setAutoDefault(false);
    place(cmdCreate, 960, 660, 1095, 315);
    optHasnotAssociatedAccount =
        new QRadioButton(QStringLiteral("N&o associated cash account"), fraAssociatedAccountInfo);
    optHasnotAssociatedAccount->setObjectName(QStringLiteral("optHasnotAssociatedAccount"));
    place(optHasnotAssociatedAccount, 0, 1080, 4575, 195);

    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 2340, 3180, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3600, 3180, false);
    followNameBox(txtNewAccountName, cmdOK);
    setNameRule(QStringLiteral("Account"), QStringLiteral("AccountName"), QStringLiteral("account name"));

    // The clicked signal comes from the user's action and not from setChecked, so prepare has to
    // call enableAssociatedAccount itself after it checks an option.
    connect(optHasAssociatedAccount, &QRadioButton::clicked, this, [this] { enableAssociatedAccount(true); });
    connect(optHasnotAssociatedAccount, &QRadioButton::clicked, this, [this] { enableAssociatedAccount(false); });
    connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(false); });
}

// Needs only AccountNumber, not a finished prepare. An unknown account or a failed read counts as
// no. It moves the shared grecAccount cursor and sets its index, so a caller that stood on another
// record must seek again.
bool frmModifyAccount::HasAssociatedAccountType() const
{
    try {
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(AccountNumber)});
        if (grecAccount->NoMatch())
            return false;
        return !associatedTypes(BasicAccountTypeOf(grecAccount->Fields(QStringLiteral("AccountType")).toLong())).isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

// The selection in the list is kept, so a user who tries the other option and comes back finds the
// same account chosen. cmdOK_Click ignores it while the other option is checked.
void frmModifyAccount::enableAssociatedAccount(bool enabled)
{
    cboAssociatedAccount->setEnabled(enabled);
    cmdCreate->setEnabled(enabled);
}

bool frmModifyAccount::prepare()
{
    // Set before the first early return, so a set-up that fails leaves the output at cancelled.
    Cancel = true;
    if (!gdbQdf || !grecAccount)
        return false;
    QList<qint32> types;
    qint32 basic = 0;
    try {
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(AccountNumber)});
        if (grecAccount->NoMatch())
            return false;
        // The old values are copied now because the steps below move grecAccount to other records.
        m_oldAccountType = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
        m_oldAccountName = grecAccount->Fields(QStringLiteral("AccountName")).toString();
        basic = BasicAccountTypeOf(m_oldAccountType);
        if (associatedTypes(basic).isEmpty()) {
            fraAssociatedAccountInfo->hide();
            TwipsGeometry *type = TwipsGeometry::of(cboAccountType);
            const double top = type->Top() + type->Height() + 225;
            TwipsGeometry::of(cmdOK)->setTop(top);
            TwipsGeometry::of(cmdCancel)->setTop(top);
            setFixedHeight(Twips::toPixelsY(kShortHeight));
            types = typeList(Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeAccountTypeCollection, qdfBATFund));
            // A cash account stays a type that a cash account may have.
            grecAssociatedAccountInfo->SetIndex(QStringLiteral("AssociatedAccountInfo_AssociatedAccountNumberIndex"));
            // This index searches from the cash side: a hit means that an investment account uses
            // this one, and the record's AccountNumber is that investment account.
            grecAssociatedAccountInfo->Seek({Variant::fromLong(AccountNumber)});
            if (!grecAssociatedAccountInfo->NoMatch()) {
                const qint32 investment = grecAssociatedAccountInfo->Fields(QStringLiteral("AccountNumber")).toLong();
                // grecAccount leaves the edited account here. If the investment account is found,
                // its associated types replace the fund types; otherwise the fund types stay.
                grecAccount->Seek({Variant::fromLong(investment)});
                if (!grecAccount->NoMatch())
                    types = associatedTypes(BasicAccountTypeOf(grecAccount->Fields(QStringLiteral("AccountType")).toLong()));
            }
        } else {
            types = typeList(Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeAccountTypeCollection, qdfBATInvestment));
            // Here the search goes by the investment account's own number. No record means no
            // associated account, and m_hadAssociatedAccount stays false.
            grecAssociatedAccountInfo->SetIndex(QStringLiteral("PrimaryIndex"));
            grecAssociatedAccountInfo->Seek({Variant::fromLong(AccountNumber)});
            if (!grecAssociatedAccountInfo->NoMatch()) {
                m_hadAssociatedAccount = true;
                m_oldAssociatedAccountNumber =
                    grecAssociatedAccountInfo->Fields(QStringLiteral("AssociatedAccountNumber")).toLong();
            }
            const QList<qint32> cashTypes = associatedTypes(basic);
            struct Entry {
                QString text;
                qint32 number;
            };
            std::vector<Entry> entries;
            grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
            if (grecAccount->RecordCount() > 0) {
                grecAccount->MoveFirst();
                while (!grecAccount->AtEOF()) {
                    const qint32 t = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
                    if (cashTypes.contains(t))
                        entries.push_back({AccountListEntryText(t, grecAccount->Fields(QStringLiteral("AccountName")).toString()),
                                           grecAccount->Fields(QStringLiteral("AccountNumber")).toLong()});
                    grecAccount->MoveNext();
                }
            }
            // Entries with equal text keep the order in which the table gave them. cmdCreate_Click
            // finds its insertion place with the same comparison, so the two must change together.
            std::stable_sort(entries.begin(), entries.end(),
                             [](const Entry &a, const Entry &b) { return db::compareText(a.text, b.text) < 0; });
            for (const Entry &entry : entries)
                cboAssociatedAccount->addItem(entry.text, entry.number);
        }
    } catch (const std::exception &error) {
        qWarning("Modify account: not set up: %s", error.what());
        return false;
    }
    SetLabelText(lblOldAccountName, m_oldAccountName, true, 0, false, true);
    txtNewAccountName->setText(m_oldAccountName);
    txtNewAccountName->selectAll();
    // Each item carries its type number as data, and cmdOK_Click reads that number, not the text.
    for (qint32 type : types)
        cboAccountType->addItem(Qdf().GetAccountTypeInfo(qdfAccountTypeName, type, QString()).toString(), type);
    selectData(cboAccountType, m_oldAccountType);
    // isVisibleTo asks whether the frame would show along with the dialog, so the answer does not
    // depend on the dialog being on screen yet.
    if (fraAssociatedAccountInfo->isVisibleTo(this)) {
        if (m_hadAssociatedAccount) {
            optHasAssociatedAccount->setChecked(true);
            selectData(cboAssociatedAccount, m_oldAssociatedAccountNumber);
            enableAssociatedAccount(true);
        } else {
            optHasnotAssociatedAccount->setChecked(true);
            // An empty combo box selects the first item added to it. Without this line the first
            // cash account would look chosen, and OK would accept it once the other option was
            // clicked.
            cboAssociatedAccount->setCurrentIndex(-1);
            enableAssociatedAccount(false);
        }
    }
    txtNewAccountName->setFocus();
    return true;
}

// The wizard's account is already in the table when it is looked up here, so it exists before OK
// is pressed; only the choice of it as associated account waits for cmdOK_Click.
void frmModifyAccount::cmdCreate_Click()
{
    const NewAccountResult created = RunNewAccountWizard(this, BasicAccountTypeOf(m_oldAccountType), true);
    if (!created.hasAccount)
        return;
    try {
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(created.account)});
        if (grecAccount->NoMatch())
            return;
        const QString text = AccountListEntryText(grecAccount->Fields(QStringLiteral("AccountType")).toLong(),
                                                  grecAccount->Fields(QStringLiteral("AccountName")).toString());
        int at = 0;
        // Passes entries that sort before the new text or equal to it. With Cash and Savings
        // listed, Checking passes Cash, stops at Savings and goes in at index 1; a text that sorts
        // last is appended.
        while (at < cboAssociatedAccount->count() && db::compareText(cboAssociatedAccount->itemText(at), text) <= 0)
            ++at;
        cboAssociatedAccount->insertItem(at, text, created.account);
        cboAssociatedAccount->setCurrentIndex(at);
    } catch (const std::exception &error) {
        qWarning("Modify account: new cash account not listed: %s", error.what());
    }
}

void frmModifyAccount::cmdOK_Click()
{
    const QString name = trimmed(txtNewAccountName->text());
    txtNewAccountName->setText(name);
    if (name.isEmpty())
        return;
    if (!nameAllowed(name, txtNewAccountName))
        return;
    if (cboAccountType->currentIndex() < 0) {
        warn(QStringLiteral("Please choose an account type first."));
        SetFocusAndSelect(cboAccountType);
        return;
    }
    const qint32 type = cboAccountType->currentData().toInt();
    // Null stands for no associated account. It stays null for an account whose frame is hidden
    // and when the option without an associated account is checked.
    Variant associated = Variant::null();
    if (fraAssociatedAccountInfo->isVisibleTo(this) && optHasAssociatedAccount->isChecked()) {
        if (cboAssociatedAccount->currentIndex() < 0) {
            warn(QStringLiteral("Please choose an associated cash account first."));
            SetFocusAndSelect(cboAssociatedAccount);
            return;
        }
        associated = Variant::fromLong(cboAssociatedAccount->currentData().toInt());
    }
    const long error = runWrite([&] {
        // Missing marks an argument as not given, which is different from null. The arguments go
        // by position, so one m too many or too few would move associated to another parameter.
        const Variant m = Variant::missing();
        Variant number = Variant::fromLong(AccountNumber);
        Qdf().ModifyAccountTableRecord(qdfMTRTEdit, gdbQdf.get(), grecAccount.get(), &number, type, Variant(name), m,
                                       m, m, m, m, m, m, m, m, m, m, m, m, associated, qdfFTVOTNone);
    });
    if (error == qdfENNameIsBeingUsed) {
        warn(QStringLiteral("Another ")
             + Qdf().GetAccountTypeInfo(qdfAccountTypeName, type, QString()).toString().toLower()
             + QStringLiteral(" account is already named \"") + name
             + QStringLiteral("\". Please choose another type or enter another name."));
        SetFocusAndSelect(txtNewAccountName);
        return;
    }
    if (error != 0) {
        // What was typed stays: the user can make room and press OK again.
        fail(WriteFailureText(QStringLiteral("Cannot modify the account. Please contact us."), error));
        return;
    }
    // The comparison is case-sensitive, so a change from cash to Cash counts as a new name. A
    // refused or failed write returns above and leaves the three flags as they were.
    NameModified = name != m_oldAccountName;
    TypeModified = type != m_oldAccountType;
    // With 7 as the old associated account, choosing 7 gives false, while 9 or none gives true.
    // With no old one, a chosen account gives true. The null test comes first so that toLong is
    // not called on null.
    AssociatedAccountInfoModified = m_hadAssociatedAccount
                                        ? associated.isNull() || associated.toLong() != m_oldAssociatedAccountNumber
                                        : !associated.isNull();
    finish(true);
}

void RegisterModifyAccountDialog()
{
    if (ModalDialogs::isRegistered(frmModifyAccount::kDialogName))
        return;
    ModalDialogs::registerDialog(frmModifyAccount::kDialogName,
                                 [](const QVariantMap &inputs, QWidget *owner) -> QVariantMap {
                                     // Widgets need a QApplication. Under a plain
                                     // QCoreApplication, or with no application object, the answer
                                     // is Cancel and no dialog is built.
                                     if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
                                         return {{QStringLiteral("Cancel"), true}};
                                     frmModifyAccount dialog(owner);
                                     dialog.AccountNumber = inputs.value(QStringLiteral("AccountNumber")).toInt();
                                     dialog.exec();
                                     return {{QStringLiteral("Cancel"), dialog.Cancel},
                                             {QStringLiteral("NameModified"), dialog.NameModified},
                                             {QStringLiteral("TypeModified"), dialog.TypeModified},
                                             {QStringLiteral("AssociatedAccountInfoModified"),
                                              dialog.AssociatedAccountInfoModified}};
                                 });
}
