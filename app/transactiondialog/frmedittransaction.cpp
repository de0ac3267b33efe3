// frmEditTransaction: controls, the load step, the first-paint set-up, the field events and the
// dialog seam.
#include "transactiondialog/frmedittransaction.h"

#include "shell/captioncolumn.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"
#include "ui/twipsgeometry.h"
#include "variant/currency.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <exception>

namespace {

// Runs one handler of an event; nothing it raises leaves the event loop.
template <typename F>
void guarded(const char *what, F &&f)
{
    // A handler that throws is cut short where it threw: what it changed before that stays, the
    // warning names it through what, and the dialog goes on running. f runs before guarded
    // returns, so callers may pass a lambda that captures by reference.
    try {
        f();
    } catch (const std::exception &e) {
        qWarning("Transaction dialog, %s: %s", what, e.what());
    }
}

// All positions in this dialog are twips relative to the parent widget; for the fields and labels
// of the edit area that is fraEditTransaction, not the window.
void place(QWidget *w, double left, double top, double width, double height)
{
    TwipsGeometry::of(w)->Move(left, top, width, height);
}

// The opener behind the dialog seam. A key missing from inputs reads as 0, false or an invalid
// date, so a caller passes only what differs from that. The dialog lives on this function's stack,
// and its public members are read after exec returns.
QVariantMap openEditTransaction(const QVariantMap &inputs, QWidget *owner)
{
    frmEditTransaction dialog(owner);
    auto in = [&inputs](const char *key) { return inputs.value(QString::fromLatin1(key)); };
    dialog.EditTransactionType = in("EditTransactionType").toInt();
    dialog.TransactionRecordNumber = in("TransactionRecordNumber").toInt();
    dialog.EnterPaymentCalendarTransactionWork = in("EnterPaymentCalendarTransactionWork").toBool();
    dialog.IsPaymentCalendarTransaction = in("IsPaymentCalendarTransaction").toBool();
    dialog.ShowCmdAllDonotEnterNow = in("ShowCmdAllDonotEnterNow").toBool();
    dialog.TransactionType = in("TransactionType").toInt();
    dialog.BasicAccountType = in("BasicAccountType").toInt();
    dialog.TransactionDate = in("TransactionDate").toDate();
    // A new record may come without a date; an invalid one is replaced by the database object's
    // qdfMaxDate before the dialog runs.
    if (!dialog.TransactionDate.isValid())
        dialog.TransactionDate = Qdf().qdfMaxDate();
    dialog.DefaultAccountNumber = in("DefaultAccountNumber").toInt();
    dialog.HasDefaultAccountNumber = in("HasDefaultAccountNumber").toBool();
    dialog.DefaultAccountItemNumber = in("DefaultAccountItemNumber").toInt();
    dialog.HasDefaultAccountItemNumber = in("HasDefaultAccountItemNumber").toBool();
    dialog.ClientHeight = in("ClientHeight").toInt();
    // Blocks until the dialog ends. A dialog that closes unseen comes back the same way, with
    // Cancel still at the true that Form_Load gave it.
    dialog.exec();
    // The number is cast because QVariant has no constructor for long, and a plain long would be
    // ambiguous between its integer types.
    return {{QStringLiteral("Cancel"), dialog.Cancel},
            {QStringLiteral("TransactionRecordNumber"), dialog.TransactionRecordNumber},
            {QStringLiteral("AllDonotEnterNow"), dialog.AllDonotEnterNow},
            {QStringLiteral("FrequencyInfoModified"), dialog.FrequencyInfoModified},
            {QStringLiteral("OpenErrNumber"), qint64(dialog.OpenErrNumber)}};
}

}  // namespace

const QString frmEditTransaction::kDialogName = QStringLiteral("frmEditTransaction");

// The check makes repeated calls harmless, so any code about to open the dialog can call this
// first.
void frmEditTransaction::ensureRegistered()
{
    if (!ModalDialogs::isRegistered(kDialogName))
        ModalDialogs::registerDialog(kDialogName, openEditTransaction);
}

frmEditTransaction::frmEditTransaction(QWidget *parent)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                 | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kDialogName);
    setWindowTitle(QStringLiteral("Edit Transaction"));
    // The controls come first: Form_Load reads cboET(0), txtET(0) and txtET(2), which are null
    // until createControls has filled the arrays.
    createControls();
    createMenu();
    Form_Load();
}

// The controller is a child of the dialog and would otherwise be deleted by the base class, after
// members such as m_combos, which its callbacks use, are gone. Deleting it here also takes it off
// the parent's child list, so it is not deleted twice.
frmEditTransaction::~frmEditTransaction()
{
    // The controller's filters go before the fields they watch.
    delete m_commit;
    m_commit = nullptr;
}

// Builds the widgets from tables at their design places, then wires the events. The index in each
// table row is the position in m_lblET, m_cboET or m_txtET, and the rest of the class finds fields
// by that number. Everything is owned through its Qt parent.
void frmEditTransaction::createControls()
{
    setFixedSize(Twips::toPixelsX(8625), Twips::toPixelsY(5145));
    fraFrequency = new QWidget(this);
    fraFrequency->setObjectName(QStringLiteral("fraFrequency"));
    place(fraFrequency, 120, 120, 4695, 795);
    lblFrequency = new QLabel(QStringLiteral("Frequency:"), fraFrequency);
    place(lblFrequency, 120, 60, 1275, 195);
    cboFrequencyType = new PickList(PickList::Style::DropDownList, fraFrequency);
    cboFrequencyType->setObjectName(QStringLiteral("cboFrequencyType"));
    place(cboFrequencyType, 1440, 0, 3075, 315);
    lblLastDueDate = new QLabel(QStringLiteral("Expiration date:"), fraFrequency);
    place(lblLastDueDate, 120, 420, 1275, 195);
    txtLastDueDate = new QLineEdit(fraFrequency);
    txtLastDueDate->setObjectName(QStringLiteral("txtLastDueDate"));
    place(txtLastDueDate, 1440, 360, 1755, 300);
    txtLastDueDate->setEnabled(false);
    lblLastDueDateComment = new QLabel(QStringLiteral("(Leave blank: never ends)"), fraFrequency);
    lblLastDueDateComment->setWordWrap(true);
    place(lblLastDueDateComment, 3300, 360, 1215, 435);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::NoFrame);
    fraEditTransaction = frame;
    fraEditTransaction->setObjectName(QStringLiteral("fraEditTransaction"));
    place(fraEditTransaction, 120, 900, 8415, 3615);

    struct LabelSpec {
        int index;
        const char *caption;
        double left, top, width;
        bool right;
    };
    // The rows follow the layout, not the index, but carry 0 to 18 once each. Leaving one out
    // would keep a null in m_lblET, and the loop that installs the event filters goes through the
    // whole array.
    const LabelSpec labels[] = {
        {0, "", 120, 240, 4155, false},          {17, "", 4320, 240, 975, true},
        {1, "Account:", 120, 540, 1635, false},   {2, "Investment:", 120, 840, 1635, false},
        {12, "Activity:", 5340, 540, 1115, true}, {13, "Next due date:", 5340, 840, 1155, true},
        {3, "From account:", 120, 1140, 1335, false}, {4, "To account:", 120, 1440, 1635, false},
        {5, "Payee:", 120, 1740, 1635, false},    {6, "Category:", 120, 2040, 1635, false},
        {7, "Classification1:", 120, 2340, 1635, false}, {8, "Classification2:", 120, 2640, 1635, false},
        {14, "Quantity:", 5340, 1140, 1115, true}, {15, "Price:", 5340, 1440, 1115, true},
        {16, "Total:", 5340, 1740, 1115, true},   {9, "Commission:", 120, 2940, 1635, false},
        {10, "Memo:", 120, 3240, 1635, false},    {11, "Number:", 5340, 240, 1115, true},
        {18, "", 6180, 2040, 195, false},
    };
    for (const LabelSpec &s : labels) {
        auto *label = new QLabel(QString::fromLatin1(s.caption), fraEditTransaction);
        label->setObjectName(QStringLiteral("lblET(%1)").arg(s.index));
        label->setAlignment((s.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        place(label, s.left, s.top, s.width, 195);
        m_lblET[static_cast<size_t>(s.index)] = label;
    }
    struct ComboSpec {
        int index;
        double left, top, width;
        bool sorted;
        bool list;
    };
    // Paired boxes share the span of a full-width one: the first runs from 1800 to 3555, the
    // second from 3540 to 5295, which is also where a box 3495 wide ends (1800 + 3495). The 15
    // twips of overlap let the borders meet. The list flag is set for index 12 alone.
    const ComboSpec combos[] = {
        {0, 1800, 480, 3495, true, false},  {1, 1800, 780, 3495, true, false},  {12, 6540, 480, 1755, false, true},
        {2, 1800, 1080, 3495, true, false}, {3, 1800, 1380, 3495, true, false}, {4, 1800, 1680, 3495, true, false},
        {5, 1800, 1980, 1755, false, false}, {6, 3540, 1980, 1755, true, false}, {7, 1800, 2280, 1755, true, false},
        {8, 3540, 2280, 1755, true, false}, {9, 1800, 2580, 1755, true, false}, {10, 3540, 2580, 1755, true, false},
        {11, 6540, 180, 1755, false, false},
    };
    for (const ComboSpec &s : combos) {
        auto *combo = new PickList(s.list ? PickList::Style::DropDownList : PickList::Style::DropDownCombo,
                                   fraEditTransaction);
        combo->setObjectName(QStringLiteral("cboET(%1)").arg(s.index));
        combo->setSorted(s.sorted);
        place(combo, s.left, s.top, s.width, 315);
        m_cboET[static_cast<size_t>(s.index)] = combo;
    }
    struct TextSpec {
        int index;
        double left, top, width;
    };
    const TextSpec texts[] = {{2, 6540, 780, 1755}, {3, 6540, 1080, 1755}, {4, 6540, 1380, 1755},
                              {5, 6540, 1680, 1755}, {0, 1800, 2880, 1755}, {1, 1800, 3180, 3495}};
    for (const TextSpec &s : texts) {
        auto *box = new QLineEdit(fraEditTransaction);
        box->setObjectName(QStringLiteral("txtET(%1)").arg(s.index));
        place(box, s.left, s.top, s.width, 300);
        m_txtET[static_cast<size_t>(s.index)] = box;
        ChangedFlag::of(box);
    }
    // Tab order: the design's, field by field.
    QWidget *order[] = {cboFrequencyType, txtLastDueDate, cboET(0), cboET(1), cboET(12), txtET(2), cboET(2),
                        cboET(3), cboET(4), cboET(5), cboET(6), cboET(7), cboET(8), cboET(9), cboET(10),
                        txtET(3), txtET(4), txtET(5), txtET(0), txtET(1), cboET(11)};
    // Each call links one neighbouring pair, so the 21 fields need 20 calls in array order. Both
    // widgets of a pair must already be in the same window. The hidden txtFrequencyExtInfo is left
    // out.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // A screen reader names each field by the caption beside it; the second list of a category or
    // a classification by what it holds.
    for (const auto &[label, field] : {std::pair<int, QWidget *>{1, cboET(0)}, {2, cboET(1)}, {3, cboET(2)},
                                       {4, cboET(3)}, {5, cboET(4)}, {6, cboET(5)}, {7, cboET(7)}, {8, cboET(9)},
                                       {9, txtET(0)}, {10, txtET(1)}, {11, cboET(11)}, {12, cboET(12)},
                                       {13, txtET(2)}, {14, txtET(3)}, {15, txtET(4)}, {16, txtET(5)}})
        lblET(label)->setBuddy(field);
    cboET(6)->setAccessibleName(QStringLiteral("Subcategory"));
    // Together with the two loops below this leaves lblET 0, 1, 16 and 17, cboET(0) and txtET(5)
    // showing, that is, the account and the total. The other fields start hidden.
    for (int i : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18})
        lblET(i)->setVisible(false);
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        cboET(i)->setVisible(false);
    for (int i : {0, 1, 2, 3, 4})
        txtET(i)->setVisible(false);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    place(cmdOK, 3660, 4680, 1455, 315);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 5280, 4680, 1455, 315);
    cmdAllDonotEnterNow = new QPushButton(QStringLiteral("Don't Enter Any Now"), this);
    cmdAllDonotEnterNow->setObjectName(QStringLiteral("cmdAllDonotEnterNow"));
    place(cmdAllDonotEnterNow, 6900, 4680, 1635, 315);
    // QDialog makes push buttons auto-default, so a focused Cancel would take over the Enter key.
    // With that off, cmdOK stays the default button wherever the focus is.
    for (QPushButton *b : {cmdOK, cmdCancel, cmdAllDonotEnterNow})
        b->setAutoDefault(false);
    txtFrequencyExtInfo = new QLineEdit(this);
    txtFrequencyExtInfo->setObjectName(QStringLiteral("txtFrequencyExtInfo"));
    place(txtFrequencyExtInfo, 120, 4680, 195, 195);
    // The box is hidden and disabled here and serves as a holder for a value. It still gets a
    // changed flag and a commit handler like the visible fields.
    txtFrequencyExtInfo->setVisible(false);
    txtFrequencyExtInfo->setEnabled(false);
    ChangedFlag::of(txtFrequencyExtInfo);
    ChangedFlag::of(txtLastDueDate);
    AlignCaptionColumn({{lblFrequency, cboFrequencyType}, {lblLastDueDate, txtLastDueDate}});
    lblFrequency->setBuddy(cboFrequencyType);
    lblLastDueDate->setBuddy(txtLastDueDate);

    // ---- Events ----
    m_combos = std::make_unique<EditComboBookkeeping>(
        blnComboClickOn, blnComboValidated.data(), int(blnComboValidated.size()), m_comboDepth, m_comboChecking,
        [this](int index) { return cboET(index); },
        [this](int index, bool blnFromClick) { return commitCombo(index, blnFromClick); },
        [this](int index) { return mayCommit(cboET(index)); });
    m_commit = new FieldCommitController(this);
    // Decides which focus targets count as leaving a field for the controller. No target at all is
    // accepted; another window's widget is not, and the two buttons named next are excluded
    // because they abandon the entry.
    m_commit->setDestinationRule([this](QWidget *, QWidget *newFocus) { return mayCommit(newFocus) || !newFocus; });
    m_commit->addNonDestination(cmdCancel);
    m_commit->addNonDestination(cmdAllDonotEnterNow);
    // The slots outlive the loop, so the outer lambdas capture i by value; the inner ones may
    // capture by reference since guarded runs them at once. Change, Click, DropDown and the loss
    // of focus all go through m_combos, which calls back into commitCombo.
    for (int i = 0; i < 13; ++i) {
        PickList *combo = cboET(i);
        connect(combo, &PickList::Change, this, [this, i] { guarded("change", [&] { m_combos->Change(i); }); });
        connect(combo, &PickList::Click, this, [this, i] { guarded("click", [&] { m_combos->Click(i, true); }); });
        connect(combo, &PickList::DropDown, this,
                [this, i] { guarded("drop-down", [&] { m_combos->DropDown(i); }); });
        m_commit->addField(combo, [this, i](QWidget *) { return m_combos->LostFocus(i); });
        combo->installEventFilter(this);
    }
    for (int i = 0; i < 6; ++i) {
        m_commit->addField(txtET(i), [this, i](QWidget *) { return txtET_LostFocus(i); });
        txtET(i)->installEventFilter(this);
    }
    m_commit->addField(txtFrequencyExtInfo, [this](QWidget *) { return txtFrequencyExtInfo_LostFocus(); });
    m_commit->addField(txtLastDueDate, [this](QWidget *) { return txtLastDueDate_LostFocus(); });
    // Leaving the list runs the same handler as a click in it, so one choice can run
    // cboFrequencyType_Click twice and the handler must bear being repeated. It always returns
    // true: this field never refuses to be left.
    m_commit->addField(cboFrequencyType, [this](QWidget *) {
        cboFrequencyType_Click();
        return true;
    });
    // The six text fields and the combos got the filter in their loops above. The frame and the
    // labels need it for the right-click menu, the buttons for giving the focus back after a
    // click.
    for (QWidget *w : {static_cast<QWidget *>(txtFrequencyExtInfo), static_cast<QWidget *>(txtLastDueDate),
                       static_cast<QWidget *>(cboFrequencyType), fraEditTransaction,
                       static_cast<QWidget *>(cmdOK), static_cast<QWidget *>(cmdCancel),
                       static_cast<QWidget *>(cmdAllDonotEnterNow)})
        w->installEventFilter(this);
    for (QLabel *label : m_lblET)
        label->installEventFilter(this);
    connect(cboFrequencyType, &PickList::Click, this, [this] { guarded("frequency", [&] { cboFrequencyType_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { guarded("OK", [&] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { guarded("Cancel", [&] { cmdCancel_Click(); }); });
    connect(cmdAllDonotEnterNow, &QPushButton::clicked, this,
            [this] { guarded("Don't Enter Any Now", [&] { cmdAllDonotEnterNow_Click(); }); });
}

// Sets the state that must hold before prepare runs. It does not touch the public inputs, which
// the opener assigns after the constructor has returned.
void frmEditTransaction::Form_Load()
{
    Cancel = true;
    AllDonotEnterNow = false;
    FrequencyInfoModified = false;
    blnPainted = false;
    blnComboClickOn = false;
    blnComboValidated.fill(true);
    // Gives RestoreFocus a field to go to before any field has had the focus.
    ctlLastField = txtET(2);
    mblnHasAccountItem = false;
    blnCanSplit = false;
    mlngChosenAccountType = 255;
    mlngChosenAccountNumber = 0;
    mlngEditActivity = 255;
    // The taller kind of field sets the row height: the design has 315 twips for a combo and 300
    // for a text box, so 315 wins.
    sngRowHeight = std::max(TwipsGeometry::of(cboET(0))->Height(), TwipsGeometry::of(txtET(0))->Height());
}

// These two tests never both hold. An account type with both the fund and the investment bit
// counts as a fund.
bool frmEditTransaction::isFundDialog() const { return (BasicAccountType & qdfBATFund) != 0; }

bool frmEditTransaction::isInvestmentDialog() const { return !isFundDialog() && (BasicAccountType & qdfBATInvestment); }

// Settles the mode, reads the record's type and account, places the frame and buttons, then loads
// the fields. False means the dialog cannot be shown. The order matters: the split permission
// needs the final types, the button row needs the frame's final height, and the load comes last.
bool frmEditTransaction::prepare()
{
    if (blnPainted)
        return true;
    if (ClientHeight > 0)
        setFixedSize(Twips::toPixelsX(8625), Twips::toPixelsY(ClientHeight));
    // Three modes follow from two inputs: edit, enter an occurrence, or new when both are false.
    // An edit wins, so EnterPaymentCalendarTransactionWork does not make an edited record an
    // entered one.
    const bool edit = EditTransactionType != qdfMTRTNew;
    const bool enter = !edit && EnterPaymentCalendarTransactionWork;
    try {
        if (edit || enter) {
            // Seek searches through the current index, so the index is chosen first. The recordset
            // is a shared global, and the Fields calls below read whichever record it stands on
            // after the Seek.
            grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
            grecTransactionRecord->Seek({Variant::fromLong(TransactionRecordNumber)});
            if (grecTransactionRecord->NoMatch())
                return false;
            const Variant account = grecTransactionRecord->Fields(QStringLiteral("AccountNumber"));
            if (account.isNull() || account.isEmpty())
                return false;
            const qint32 recordType = grecTransactionRecord->Fields(QStringLiteral("TransactionRecordType")).toLong();
            // An occurrence can be entered only from a record that has the payment calendar bit
            // and lacks the split bit; anything else ends the set-up.
            if (enter && (!(recordType & qdfTRTPaymentCalendar) || (recordType & qdfTRTSplit)))
                return false;
            // The stored type is folded to the one the dialog works with: check and ATM become a
            // decrease, both transfer directions become one transfer, others stay. Without this,
            // the split test below, which compares with qdfTTTransfer alone, would let a
            // transfer-to record through.
            qint32 type = grecTransactionRecord->Fields(QStringLiteral("TransactionType")).toLong();
            if (type == qdfTTCheck || type == qdfTTATM)
                type = qdfTTDecrease;
            else if (type == qdfTTTransferTo || type == qdfTTTransferFrom)
                type = qdfTTTransfer;
            TransactionType = type;
            grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
            grecAccount->Seek({account});
            if (grecAccount->NoMatch())
                return false;
            // For an existing record the account itself decides the basic type, replacing what the
            // caller passed in. A new record keeps the caller's value.
            BasicAccountType = Qdf()
                                   .GetAccountTypeInfo(qdfAccountTypeBasicAccountType,
                                                       grecAccount->Fields(QStringLiteral("AccountType")).toLong())
                                   .toLong();
            if (edit) {
                IsPaymentCalendarTransaction = (recordType & qdfTRTPaymentCalendar) != 0;
                setWindowTitle(IsPaymentCalendarTransaction ? QStringLiteral("Edit Scheduled Transaction")
                                                            : QStringLiteral("Edit Transaction"));
            } else {
                // The source is a scheduled record, but what is being entered is an ordinary
                // transaction, so the flag is cleared and the frequency frame is hidden below.
                IsPaymentCalendarTransaction = false;
                setWindowTitle(QStringLiteral("Enter Scheduled Transaction"));
                cmdCancel->setText(QStringLiteral("Don't Enter Now"));
                m_menus->item(QStringLiteral("mnuETCancel"))->setCaption(QStringLiteral("&Don't Enter Now"));
            }
        } else {
            // A new record: the title says it is new, as the scheduled one's first step did.
            setWindowTitle(IsPaymentCalendarTransaction ? QStringLiteral("New Scheduled Transaction")
                                                        : QStringLiteral("New Transaction"));
        }
        // Splitting needs both the reserved split category to be shown for this basic account type
        // and a type other than transfer. It is worked out here because both values may just have
        // been replaced from the record.
        blnCanSplit = Qdf().GetCategoryInfo(qdfCategoryIfShow, qdfCAReservedSplit, BasicAccountType, false).toBool() &&
                      TransactionType != qdfTTTransfer;
        SetEditAreaHeight();
    } catch (const std::exception &e) {
        qWarning("Transaction dialog: the record was not read: %s", e.what());
        return false;
    }

    TwipsGeometry *ok = TwipsGeometry::of(cmdOK);
    TwipsGeometry *frame = TwipsGeometry::of(fraEditTransaction);
    // Without a schedule the edit area moves up into the place of the hidden frequency frame, from
    // 900 to 120 twips in the design, and the buttons and the window's lower edge follow it by the
    // same 780.
    if (!IsPaymentCalendarTransaction) {
        fraFrequency->setVisible(false);
        const TwipsGeometry *freq = TwipsGeometry::of(fraFrequency);
        frame->Move(freq->Left(), freq->Top());
    }
    // The button row stands 300 twips below the frame, and the window ends 300 below the buttons.
    // A frame at 900 that is 3615 high puts the buttons at 4815 and makes the window 4815 + 315 +
    // 300 = 5430 high.
    const double top = frame->Top() + frame->Height() + 300;
    for (QPushButton *b : {cmdOK, cmdCancel, cmdAllDonotEnterNow})
        TwipsGeometry::of(b)->setTop(top);
    cmdAllDonotEnterNow->setVisible(EnterPaymentCalendarTransactionWork && ShowCmdAllDonotEnterNow);
    // Replaces the provisional height taken from ClientHeight; the width is kept here and left to
    // fitWidthToCaptions.
    setFixedSize(width(), Twips::toPixelsY(ok->Top() + ok->Height() + 300));
    fitWidthToCaptions();

    // Set before the load, so a call that arrives during it, or any later one, returns at once and
    // does not load the record again. The early returns above leave it false.
    blnPainted = true;
    try {
        LoadTransaction();
    } catch (const std::exception &e) {
        qWarning("Transaction dialog: the record was not loaded: %s", e.what());
        MessageBox::ask(QStringLiteral("Cannot save the transaction. Please contact us."), Msg::OkOnly,
                        Msg::Critical, strAppTitle);
        return false;
    }
    // The load can end the dialog by itself; it must then not be shown.
    if (m_finished)
        return false;
    // Turned on last, so it is false throughout the load and stays false when the set-up fails.
    blnComboClickOn = true;
    return true;
}

// Replaces the base version, which would hide the dialog without going through FinishEdit and so
// skip its clean-up. The dialog closes only if the Cancel handler closes it.
void frmEditTransaction::reject()
{
    // Esc is the Cancel button (Don't Enter Now while an occurrence is entered).
    guarded("Cancel", [&] { cmdCancel_Click(); });
}

// The m_finished test keeps FinishEdit from running a second time when the window closes after OK
// or Cancel has already ended the edit.
void frmEditTransaction::closeEvent(QCloseEvent *event)
{
    // The close box is Cancel: the temporary split lines go and nothing is written.
    if (!m_finished)
        guarded("close", [&] { FinishEdit(true, true, 0); });
    // The close is accepted even if the handler threw. The base closeEvent is not called, because
    // it would call reject and run the Cancel handler as well.
    event->accept();
}

// Answers whether a field losing the focus to newFocus should be committed. No new focus counts as
// yes, the two abandoning buttons as no, and otherwise the target must be in this window, so a
// message box or another dialog taking the focus commits nothing.
bool frmEditTransaction::mayCommit(QWidget *newFocus) const
{
    if (!newFocus)
        return true;
    if (newFocus == cmdCancel || newFocus == cmdAllDonotEnterNow)
        return false;
    return newFocus->window() == this;
}

bool frmEditTransaction::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Combo events are handled here in full and the function returns false, so the combo still
    // gets each of them afterwards. None reaches the code below the loop.
    for (int i = 0; i < 13; ++i) {
        if (watched != cboET(i))
            continue;
        if (type == QEvent::FocusIn) {
            if (m_combos->FocusArrives(i, static_cast<QFocusEvent *>(event)->reason()))
                guarded("focus", [&] { cboET_GotFocus(i); });
        } else if (type == QEvent::FocusOut) {
            m_combos->FocusLeaves(i, static_cast<QFocusEvent *>(event)->reason());
            // Outside a check the bookkeeping call above is all that is needed. During one, a
            // combo that is neither being checked nor pending is marked validated, so that merely
            // passing over it does not leave it waiting for a commit.
            if (!m_commit->isChecking())
                return false;
            // A check moving the focus passes this combo over; it holds nothing pending.
            if (std::find(m_comboChecking.begin(), m_comboChecking.end(), i) == m_comboChecking.end() &&
                !m_commit->isPending(cboET(i)))
                blnComboValidated[static_cast<size_t>(i)] = true;
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // The bookkeeping takes Windows virtual key codes: 40 down, 38 up, 33 page up, 34 page
            // down. Every other key is passed on as 0, so it still learns that a key is held until
            // KeyUp.
            const int code = key == Qt::Key_Down ? 40 : key == Qt::Key_Up ? 38 : key == Qt::Key_PageUp ? 33
                             : key == Qt::Key_PageDown ? 34 : 0;
            m_combos->KeyDown(code);
        } else if (type == QEvent::KeyRelease) {
            m_combos->KeyUp();
        }
        return false;
    }
    // Remembers the text or frequency field that was entered, for RestoreFocus. Combos have
    // already returned above, so their focus is not recorded at this place.
    if (type == QEvent::FocusIn) {
        for (int i = 0; i < 6; ++i) {
            if (watched == txtET(i))
                ctlLastField = txtET(i);
        }
        if (watched == txtFrequencyExtInfo || watched == txtLastDueDate || watched == cboFrequencyType)
            ctlLastField = static_cast<QWidget *>(watched);
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Calling event directly bypasses the event filters, so this does not recurse, and clicked
        // fires inside the call. Returning true then stops Qt from delivering the same release
        // again. The click may have ended the dialog, so the focus goes back only if it is still
        // open.
        if (watched == cmdOK || watched == cmdCancel || watched == cmdAllDonotEnterNow) {
            // The button's own click first, then the focus goes back to the field edited last.
            watched->event(event);
            if (isVisible() && !m_finished)
                guarded("focus back", [&] { RestoreFocus(); });
            return true;
        }
        const bool label = std::find(m_lblET.begin(), m_lblET.end(), watched) != m_lblET.end();
        if ((watched == fraEditTransaction || label) && mouse->button() == Qt::RightButton) {
            // SetupEditMenu runs first because it decides which items show. popup returns at once
            // without waiting for a choice; the chosen item's handler runs later.
            guarded("menu", [&] {
                SetupEditMenu();
                m_mnuET->popup(mouse->globalPosition().toPoint());
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
