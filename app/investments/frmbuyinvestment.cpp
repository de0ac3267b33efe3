// frmBuyInvestment: controls, the load step, the first-paint set-up, the field events and the
// dialog seam.
#include "investments/frmbuyinvestment.h"

#include "calendar/schedule.h"
#include "shell/captioncolumn.h"
#include "register/picklistfillers.h"
#include "register/transactionview.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "ui/accesskeys.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"
#include "ui/twipsgeometry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <exception>
#include <vector>

namespace {

// Runs f and turns a std::exception into a logged warning, because Qt does not support exceptions
// that leave an event handler. What f did before the throw stays done.
template <typename F>
void guarded(const char *what, F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        qWarning("Buy Investment dialog, %s: %s", what, e.what());
    }
}

void place(QWidget *w, double left, double top, double width, double height)
{
    TwipsGeometry::of(w)->Move(left, top, width, height);
}

// The client width: the frames and the buttons with the design's margin on the right.
constexpr double kClientWidth = 4815;
constexpr double kButtonHeight = 315;

// Copies the inputs into the dialog's public fields, runs it and reads the outcome from the same
// fields after exec. A key that is absent from inputs gives 0, false or an empty text. The fields
// are set after the constructor has run, so Form_Load cannot use them; what depends on them
// belongs in prepare.
QVariantMap openBuyInvestment(const QVariantMap &inputs, QWidget *owner)
{
    // Widgets need a QApplication; without one the caller gets the same answer as for a cancelled
    // dialog.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {{QStringLiteral("Cancel"), true}};
    frmBuyInvestment dialog(owner);
    auto in = [&inputs](const char *key) { return inputs.value(QString::fromLatin1(key)); };
    dialog.EditTransactionType = in("EditTransactionType").toInt();
    dialog.EnterPaymentCalendarTransactionWork = in("EnterPaymentCalendarTransactionWork").toBool();
    dialog.FundAccountNumber = in("FundAccountNumber").toInt();
    dialog.PayeeNumber = in("PayeeNumber").toInt();
    dialog.ShowCmdAllDonotEnterNow = in("ShowCmdAllDonotEnterNow").toBool();
    dialog.TransactionDate = in("TransactionDate").toDate();
    // An invalid date becomes the maximum date, which dateText turns into an empty box.
    if (!dialog.TransactionDate.isValid())
        dialog.TransactionDate = Qdf().qdfMaxDate();
    dialog.TransactionFlagType = in("TransactionFlagType").toInt();
    dialog.TransactionNumber = in("TransactionNumber").toString();
    dialog.TransactionRecordNumber = in("TransactionRecordNumber").toInt();
    dialog.TransactionRecordType = in("TransactionRecordType").toInt();
    dialog.exec();
    // Form_Load set Cancel to true, so a dialog that prepare refuses to show reports a cancel
    // here.
    return {{QStringLiteral("Cancel"), dialog.Cancel},
            {QStringLiteral("TransactionRecordNumber"), dialog.TransactionRecordNumber},
            {QStringLiteral("AllDonotEnterNow"), dialog.AllDonotEnterNow},
            {QStringLiteral("FrequencyInfoModified"), dialog.FrequencyInfoModified}};
}

// The entry whose ItemData is number, else an empty text.
void selectByNumber(PickList *combo, const Variant &number)
{
    // The tests for no value come before toLong, so that none of them is looked up as if it were a
    // number; they and a number the list does not hold both end as -1.
    const int index = number.isNull() || number.isEmpty() || number.isMissing() ? -1 : combo->findItemData(number.toLong());
    if (index < 0) {
        combo->setText(QString());
        return;
    }
    if (combo->ListIndex() != index)
        combo->setListIndex(index);
}

// Selects the whole text, so that the first key typed in the box replaces it.
void showSelected(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setSelection(0, static_cast<int>(text.size()));
}

// Both an invalid date and the maximum date mean that there is no date to show.
QString dateText(const QDate &date)
{
    if (!date.isValid() || date == Qdf().qdfMaxDate())
        return QString();
    return Qdf().FormatDate(Variant(date));
}

}  // namespace

const QString frmBuyInvestment::kDialogName = QStringLiteral("frmBuyInvestment");

// Can be called repeatedly: a name that is already registered is left alone.
void frmBuyInvestment::ensureRegistered()
{
    if (!ModalDialogs::isRegistered(kDialogName))
        ModalDialogs::registerDialog(kDialogName, openBuyInvestment);
}

// The order matters: connectEvents and Form_Load both use the controls that createControls makes.
frmBuyInvestment::frmBuyInvestment(QWidget *parent)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                 | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kDialogName);
    setWindowTitle(QStringLiteral("Buy Investment"));
    createControls();
    connectEvents();
    Form_Load();
}

frmBuyInvestment::~frmBuyInvestment()
{
    // The controller's filters go before the fields they watch.
    delete m_commit;
    m_commit = nullptr;
}

// Builds the controls at their design places in twips. Labels and fields are numbered apart:
// combos 0 to 4 are investment account, investment, transfer account, check number and payee,
// boxes 0 to 5 are shares, price, total, commission, memo and date. Label 8, for example, belongs
// to box 5.
void frmBuyInvestment::createControls()
{
    // This height is only a start; layOut fixes the size again once it knows which frames are
    // shown.
    setFixedSize(Twips::toPixelsX(kClientWidth), Twips::toPixelsY(5715));
    auto label = [](int, const char *caption, QWidget *parent, double left, double top, double width) {
        auto *l = new QLabel(QString::fromUtf8(caption), parent);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, left, top, width, 195);
        return l;
    };
    // Stores the combo in m_cboBI itself, unlike label, whose callers store what it returns.
    auto combo = [this](int index, QWidget *parent, double left, double top, double width, bool sorted) {
        auto *c = new PickList(PickList::Style::DropDownCombo, parent);
        c->setObjectName(QStringLiteral("cboBI(%1)").arg(index));
        c->setSorted(sorted);
        place(c, left, top, width, 315);
        m_cboBI[static_cast<size_t>(index)] = c;
        return c;
    };
    auto text = [this](int index, QWidget *parent, double left, double top, double width) {
        auto *t = new QLineEdit(parent);
        t->setObjectName(QStringLiteral("txtBI(%1)").arg(index));
        place(t, left, top, width, 315);
        ChangedFlag::of(t);
        m_txtBI[static_cast<size_t>(index)] = t;
        return t;
    };

    m_lblBI[0] = label(0, "Inv &Account:", this, 60, 120, 1515);
    combo(0, this, 1620, 60, 3015, true);
    m_lblBI[1] = label(1, "&Investment:", this, 60, 480, 1515);
    combo(1, this, 1620, 420, 3015, true);
    const char *const amountCaptions[] = {"&Number of shares:", "&Price per share:", "&Total amount paid:",
                                          "&Commission:", "&Memo:"};
    // Box i goes with label i + 2, and a row is 360 twips below the one before. For the memo, i =
    // 4: label 6 is at 2400, the box at 2340, and it is 3015 wide instead of 1515.
    for (int i = 0; i < 5; ++i) {
        m_lblBI[static_cast<size_t>(i + 2)] = label(i + 2, amountCaptions[i], this, 60, 960 + 360 * i, 1515);
        text(i, this, 1620, 900 + 360 * i, i == 4 ? 3015 : 1515);
    }

    // Places inside the frame count from the frame's corner: 1560 in a frame at 60 lines up with
    // the fields at 1620 above. Hiding the frame hides the fields in it too.
    fraFundAccount = new QWidget(this);
    fraFundAccount->setObjectName(QStringLiteral("fraFundAccount"));
    place(fraFundAccount, 60, 2820, 4575, 1455);
    m_lblBI[7] = label(7, "Transfer acc&ount:", fraFundAccount, 0, 60, 1515);
    combo(2, fraFundAccount, 1560, 0, 3015, true);
    m_lblBI[8] = label(8, "&Date:", fraFundAccount, 0, 420, 1515);
    text(5, fraFundAccount, 1560, 360, 1515);
    m_lblBI[9] = label(9, "Check n&umber:", fraFundAccount, 0, 780, 1515);
    // Left unsorted, so the numbers stay in the order in which they are filled in.
    combo(3, fraFundAccount, 1560, 720, 1515, false);
    m_lblBI[10] = label(10, "Pa&yee:", fraFundAccount, 0, 1140, 1515);
    combo(4, fraFundAccount, 1560, 1080, 3015, true);

    fraFrequency = new QWidget(this);
    fraFrequency->setObjectName(QStringLiteral("fraFrequency"));
    place(fraFrequency, 60, 4380, 4575, 795);
    lblFrequency = label(0, "&Frequency:", fraFrequency, 0, 60, 1275);
    cboFrequencyType = new PickList(PickList::Style::DropDownList, fraFrequency);
    cboFrequencyType->setObjectName(QStringLiteral("cboFrequencyType"));
    place(cboFrequencyType, 1320, 0, 3255, 315);
    lblLastDueDate = label(0, "&Expiration date:", fraFrequency, 0, 420, 1275);
    txtLastDueDate = new QLineEdit(fraFrequency);
    txtLastDueDate->setObjectName(QStringLiteral("txtLastDueDate"));
    place(txtLastDueDate, 1320, 360, 1515, 315);
    // Stays disabled until a frequency is picked and EnableFrequencyControls sets up the box;
    // loadRecord looks at the enabled state before it fills in a date.
    txtLastDueDate->setEnabled(false);
    ChangedFlag::of(txtLastDueDate);
    lblLastDueDateComment = new QLabel(QStringLiteral("(Leave blank: never ends)"), fraFrequency);
    lblLastDueDateComment->setWordWrap(true);
    lblLastDueDateComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblLastDueDateComment, 2880, 360, 1695, 435);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    place(cmdOK, 120, 5280, 1395, kButtonHeight);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 1620, 5280, 1395, kButtonHeight);
    cmdAllDonotEnterNow = new QPushButton(QStringLiteral("Don't Enter Any Now"), this);
    cmdAllDonotEnterNow->setObjectName(QStringLiteral("cmdAllDonotEnterNow"));
    place(cmdAllDonotEnterNow, 3120, 5280, 1575, kButtonHeight);
    // In a dialog, a push button with autoDefault takes over the Enter key while it has the focus.
    // With it off, Enter stays with OK, the default button.
    for (QPushButton *b : {cmdOK, cmdCancel, cmdAllDonotEnterNow})
        b->setAutoDefault(false);
    // Starts hidden but is a full field: both loading methods fill it, EnableFrequencyControls
    // works with it and it has its own check on leaving.
    txtFrequencyExtInfo = new QLineEdit(this);
    txtFrequencyExtInfo->setObjectName(QStringLiteral("txtFrequencyExtInfo"));
    place(txtFrequencyExtInfo, 4080, 900, 195, 195);
    txtFrequencyExtInfo->setVisible(false);
    ChangedFlag::of(txtFrequencyExtInfo);

    // Each label's access key reaches its field; the tab order is the design's.
    const std::pair<QLabel *, QWidget *> buddies[] = {
        {m_lblBI[0], cboBI(0)}, {m_lblBI[1], cboBI(1)}, {m_lblBI[2], txtBI(0)}, {m_lblBI[3], txtBI(1)},
        {m_lblBI[4], txtBI(2)}, {m_lblBI[5], txtBI(3)}, {m_lblBI[6], txtBI(4)}, {m_lblBI[7], cboBI(2)},
        {m_lblBI[8], txtBI(5)}, {m_lblBI[9], cboBI(3)}, {m_lblBI[10], cboBI(4)}, {lblFrequency, cboFrequencyType},
        {lblLastDueDate, txtLastDueDate}};
    for (const auto &[l, field] : buddies)
        l->setBuddy(field);
    // One call for each group with a common parent, since left edges are relative to the parent. A
    // long caption in one group therefore does not move the fields of another.
    AlignCaptionColumn({{m_lblBI[0], cboBI(0)}, {m_lblBI[1], cboBI(1)}, {m_lblBI[2], txtBI(0)}, {m_lblBI[3], txtBI(1)},
                 {m_lblBI[4], txtBI(2)}, {m_lblBI[5], txtBI(3)}, {m_lblBI[6], txtBI(4)}});
    AlignCaptionColumn({{m_lblBI[7], cboBI(2)}, {m_lblBI[8], txtBI(5)}, {m_lblBI[9], cboBI(3)}, {m_lblBI[10], cboBI(4)}});
    AlignCaptionColumn({{lblFrequency, cboFrequencyType}, {lblLastDueDate, txtLastDueDate}});
    QWidget *order[] = {cboBI(0), cboBI(1), txtBI(0), txtBI(1), txtBI(2), txtBI(3), txtBI(4), cboBI(2), txtBI(5),
                        cboBI(3), cboBI(4), cboFrequencyType, txtLastDueDate, cmdOK, cmdCancel, cmdAllDonotEnterNow,
                        txtFrequencyExtInfo};
    // The pairs must be set from first to last, because each call puts the second control directly
    // behind the first. To change the tab order, change the array.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Two helpers share the work. m_combos follows typing, picks and focus in the five combos, and
// m_commit runs a field's handler when the focus leaves it. Both ask mayCommit whether the new
// place of the focus calls for a check.
void frmBuyInvestment::connectEvents()
{
    // m_combos gets a pointer into m_comboCommitted, not a copy, so it sees what Form_Load and
    // eventFilter write there. The array must therefore live as long as m_combos is in use.
    m_combos = std::make_unique<EditComboBookkeeping>(
        ComboClickEnabled, m_comboCommitted.data(), int(m_comboCommitted.size()),
        m_comboDepth, m_comboChecking, [this](int index) { return cboBI(index); },
        [this](int index, bool) { return commitCombo(index); }, [this](int index) { return mayCommit(cboBI(index)); });
    m_commit = new FieldCommitController(this);
    m_commit->setDestinationRule([this](QWidget *, QWidget *newFocus) { return mayCommit(newFocus); });
    // A button that is to be reached without a check has to be named here for the controller and
    // in mayCommit too, which m_combos asks directly.
    m_commit->addNonDestination(cmdCancel);
    m_commit->addNonDestination(cmdAllDonotEnterNow);
    for (int i = 0; i < 5; ++i) {
        PickList *c = cboBI(i);
        connect(c, &PickList::Change, this, [this, i] { guarded("change", [&] { m_combos->Change(i); }); });
        connect(c, &PickList::Click, this, [this, i] { guarded("click", [&] { m_combos->Click(i, true); }); });
        m_commit->addField(c, [this, i](QWidget *) { return m_combos->LostFocus(i); });
        // Qt calls the filter installed last first, so the dialog's eventFilter sees an event of
        // the combo before any filter that addField put on it.
        c->installEventFilter(this);
    }
    for (int i = 0; i < 6; ++i) {
        m_commit->addField(txtBI(i), [this, i](QWidget *) { return txtBI_LostFocus(i); });
        txtBI(i)->installEventFilter(this);
    }
    m_commit->addField(txtFrequencyExtInfo, [this](QWidget *) { return txtFrequencyExtInfo_LostFocus(); });
    m_commit->addField(txtLastDueDate, [this](QWidget *) { return txtLastDueDate_LostFocus(); });
    // Leaving the list runs the same set-up as picking from it, and the result of that set-up is
    // the answer the controller gets.
    m_commit->addField(cboFrequencyType, [this](QWidget *) {
        return EnableFrequencyControls(cboFrequencyType, txtFrequencyExtInfo, txtLastDueDate);
    });
    // Picking a frequency sets up the two boxes at once, before anything fills them.
    connect(cboFrequencyType, &PickList::Click, this, [this] {
        guarded("frequency", [&] { EnableFrequencyControls(cboFrequencyType, txtFrequencyExtInfo, txtLastDueDate); });
    });
    // These controls need the filter for two reasons: the three fields so that LastFocusField
    // follows the focus, the three buttons so that a mouse click on them hands the focus back.
    for (QWidget *w : {static_cast<QWidget *>(txtFrequencyExtInfo), static_cast<QWidget *>(txtLastDueDate),
                       static_cast<QWidget *>(cboFrequencyType), static_cast<QWidget *>(cmdOK),
                       static_cast<QWidget *>(cmdCancel), static_cast<QWidget *>(cmdAllDonotEnterNow)})
        w->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { guarded("OK", [&] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { guarded("Cancel", [&] { cmdCancel_Click(); }); });
    connect(cmdAllDonotEnterNow, &QPushButton::clicked, this,
            [this] { guarded("Don't Enter Any Now", [&] { cmdAllDonotEnterNow_Click(); }); });
}

// Sets the state that holds before any input is known. Cancel starts as true, so a way out that
// does not change it counts as a cancel. The two combos filled here are needed for every kind of
// purchase; layOut fills the others when their frames are used.
void frmBuyInvestment::Form_Load()
{
    AllDonotEnterNow = false;
    Cancel = true;
    FrequencyInfoModified = false;
    ComboClickEnabled = false;
    SetUpDone = false;
    IsPaymentCalendarTransaction = false;
    IsTempSplitTransaction = false;
    LastFocusField = cboBI(0);
    m_comboCommitted.fill(true);
    // Without a database the lists stay empty, and prepare will refuse to show the dialog.
    if (!gdbQdf)
        return;
    FillAccountCombo(cboBI(0), qdfBATInvestment, false, 0);
    FillInvestmentCombo(cboBI(1), qdfBATInvestment, false, 0);
}

// ---- First paint ----

bool frmBuyInvestment::prepare()
{
    // The set-up is done once; a later call must not load the record again over what the user has
    // typed.
    if (SetUpDone)
        return true;
    // SetUpDone stays false here, so a later call tries again.
    if (!gdbQdf)
        return false;
    // 1. Record type.
    if (TransactionRecordType == qdfTRTTempSplit)
        IsTempSplitTransaction = true;
    else if (TransactionRecordType & qdfTRTPaymentCalendar)
        IsPaymentCalendarTransaction = true;

    // 2. Captions. An occurrence is entered only from a plain schedule: anything else closes
    // unseen, Cancel true.
    bool closeNow = false;
    // The captions are set before layOut runs, because it measures the button captions: "Don't
    // Enter Now" needs more room than "Cancel".
    if (EnterPaymentCalendarTransactionWork) {
        closeNow = IsPaymentCalendarTransaction || IsTempSplitTransaction;
        setWindowTitle(QStringLiteral("Buy Investment (Enter Scheduled Transaction)"));
        cmdCancel->setText(QStringLiteral("Don't Enter Now"));
    } else if (IsPaymentCalendarTransaction) {
        lblBI(8)->setText(QStringLiteral("Next due &date:"));
        setWindowTitle(EditTransactionType == qdfMTRTNew
                           ? QStringLiteral("Buy Investment (New Scheduled Transaction)")
                           : QStringLiteral("Buy Investment (Edit Scheduled Transaction)"));
    }
    if (closeNow) {
        SetUpDone = true;
        return false;
    }

    try {
        // layOut comes first because it fills the transfer account, number, payee and frequency
        // lists, in which the loading methods look up their entries.
        layOut();
        // Entering an occurrence makes a new transaction but starts from a stored record, so it is
        // loaded as an edit is; loadRecord then takes the date and check number from the inputs.
        const bool enter = EditTransactionType == qdfMTRTNew && EnterPaymentCalendarTransactionWork;
        if (EditTransactionType == qdfMTRTEdit || enter)
            loadRecord(enter);
        else if (EditTransactionType == qdfMTRTNew)
            fillNewPurchase();
        // Comes last, as the title depends on the transfer account and the investment just
        // selected.
        showPayeeTitle();
    } catch (const std::exception &e) {
        // The details go to the log and the user sees a general message. Cancel is still true, so
        // the caller gets a cancel.
        qWarning("Buy Investment dialog: the purchase was not loaded: %s", e.what());
        MessageBox::ask(QStringLiteral("Cannot save the transaction. Please contact us."), Msg::OkOnly,
                        Msg::Critical, strAppTitle);
        SetUpDone = true;
        return false;
    }
    SetUpDone = true;
    // Switched on only after loading, so the combos were filled while it was off.
    ComboClickEnabled = true;
    return true;
}

// Hides the frames this purchase does not use, moves up what is below them, places the buttons and
// fixes the dialog's size. It relies on the design's positions, so the gaps have to be read before
// anything moves.
void frmBuyInvestment::layOut()
{
    TwipsGeometry *ok = TwipsGeometry::of(cmdOK);
    TwipsGeometry *cancel = TwipsGeometry::of(cmdCancel);
    TwipsGeometry *all = TwipsGeometry::of(cmdAllDonotEnterNow);
    TwipsGeometry *fund = TwipsGeometry::of(fraFundAccount);
    TwipsGeometry *freq = TwipsGeometry::of(fraFrequency);
    // By the design's numbers the frequency frame ends at 4380 + 795 = 5175 and OK starts at 5280,
    // so vGap is 105. hGap is 1620 - (120 + 1395), also 105.
    const double vGap = ok->Top() - (freq->Top() + freq->Height());
    const double hGap = cancel->Left() - (ok->Left() + ok->Width());

    if (IsTempSplitTransaction) {
        fraFundAccount->setVisible(false);
        // The frequency frame moves up even if it is hidden further down, because its top is then
        // the place for the buttons.
        freq->setTop(fund->Top());
    } else {
        FillAccountCombo(cboBI(2), qdfBATFund, false, 0);
        FillNumberCombo(cboBI(3), false, 0);
        FillPayeeCombo(cboBI(4), false, 0);
    }
    // The top of the buttons: 4380 for a plain purchase, 4380 + 795 + 105 = 5280 for a schedule
    // and 2820 for a temporary split.
    double top = 0;
    if (IsPaymentCalendarTransaction) {
        FillFrequencyTypeCombo(cboFrequencyType);
        top = freq->Top() + freq->Height() + vGap;
    } else {
        fraFrequency->setVisible(false);
        top = freq->Top();
    }
    // Taken from the last button's design place, 4815 - (3120 + 1575) = 120, and thus before the
    // widths change below.
    const double margin = kClientWidth - (all->Left() + all->Width());
    const bool withAll = EnterPaymentCalendarTransactionWork && ShowCmdAllDonotEnterNow;
    cmdAllDonotEnterNow->setVisible(withAll);
    // The buttons stand at the right, hGap apart, each as wide as the design made it or, where
    // its caption needs more in the screen's font, as wide as that; a wider row widens the dialog.
    std::vector<QPushButton *> row{cmdOK, cmdCancel};
    if (withAll)
        row.push_back(cmdAllDonotEnterNow);
    double rowWidth = hGap * double(row.size() - 1);
    for (QPushButton *b : row) {
        TwipsGeometry::of(b)->setWidth(ButtonWidthForCaption(b));
        rowWidth += TwipsGeometry::of(b)->Width();
    }
    // Three buttons at their design widths take 1395 + 1395 + 1575 + 2 * 105 = 4575, and with both
    // margins exactly 4815. With three buttons, any caption that needs more room widens the
    // dialog; two buttons leave room to spare.
    const double width = std::max(kClientWidth, margin + rowWidth + margin);
    double right = width - margin;
    // Goes from the last button to the first, since the right edge is the known one and each
    // button's left edge gives the next right edge.
    for (auto b = row.rbegin(); b != row.rend(); ++b) {
        TwipsGeometry *g = TwipsGeometry::of(*b);
        g->Move(right - g->Width(), top);
        right = g->Left() - hGap;
    }
    // A plain purchase comes to 4380 + 315 + 105 = 4800 twips in height.
    setFixedSize(Twips::toPixelsX(width), Twips::toPixelsY(top + ok->Height() + vGap));
}

// Leaves the investment side empty and takes the transfer account, date, check number and payee
// from the inputs. A temporary split has no such fields: its frame is hidden and its lists were
// not filled.
void frmBuyInvestment::fillNewPurchase()
{
    for (int i : {0, 1}) {
        cboBI(i)->setText(QString());
        cboBI(i)->setTag(QString());
    }
    for (int i = 0; i < 5; ++i)
        txtBI(i)->setText(QString());
    if (!IsTempSplitTransaction) {
        // Number 0 means that no account was given. As null it empties the combo, instead of being
        // looked up as an entry.
        selectByNumber(cboBI(2), FundAccountNumber ? Variant::fromLong(FundAccountNumber) : Variant::null());
        cboBI(2)->setTag(cboBI(2)->Text());
        showSelected(txtBI(5), dateText(TransactionDate));
        cboBI(3)->setText(TransactionNumber);
        selectByNumber(cboBI(4), PayeeNumber ? Variant::fromLong(PayeeNumber) : Variant::null());
        cboBI(4)->setTag(QString());
    }
    // The values filled in are the starting state and must not count as changes by the user.
    clearChangedFlags();
    if (IsPaymentCalendarTransaction) {
        showSelected(txtFrequencyExtInfo, QStringLiteral("1"));
        ChangedFlag::of(txtFrequencyExtInfo)->clear();
        // The pick runs EnableFrequencyControls (as a person's pick would) before the expiration
        // is filled.
        cboFrequencyType->setDataChanged(true);
        // A new schedule starts as monthly, with 1 as its extra information and no expiration
        // date.
        const int monthly = cboFrequencyType->findItemData(qdfFTMonthly);
        if (cboFrequencyType->ListIndex() != monthly)
            cboFrequencyType->setListIndex(monthly);
        cboFrequencyType->setDataChanged(false);
        txtLastDueDate->setText(QString());
        ChangedFlag::of(txtLastDueDate)->clear();
    }
}

// Fills the fields from the stored record. With blnEnter, the date and check number come from the
// inputs instead. Throws when the record is gone, which prepare catches. It moves the shared
// cursors grecTransactionRecord and grecAccount, so callers cannot count on their old positions.
void frmBuyInvestment::loadRecord(bool blnEnter)
{
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(TransactionRecordNumber)});
    if (grecTransactionRecord->NoMatch())
        throw std::runtime_error("the purchase is gone");
    // A reference to the shared cursor, not a copy: a seek on grecTransactionRecord before the end
    // of this method would change what the later reads return.
    const db::TableCursor &row = *grecTransactionRecord;
    const qint32 own = row.Fields(QStringLiteral("AccountNumber")).toLong();
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(own)});
    // If the account is not found, the record is treated as belonging to an investment account and
    // loading goes on.
    const qint32 basic =
        grecAccount->NoMatch()
            ? qint32(qdfBATInvestment)
            : Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, grecAccount->Fields(QStringLiteral("AccountType")).toLong())
                  .toLong();

    selectByNumber(cboBI(0), Variant::fromLong(own));
    cboBI(0)->setTag(cboBI(0)->Text());
    selectByNumber(cboBI(1), TransactionInvestmentField(fgtValue, row));
    cboBI(1)->setTag(cboBI(1)->Text());
    showSelected(txtBI(0), TransactionQuantityText(row));
    showSelected(txtBI(1), TransactionPriceText(row));
    showSelected(txtBI(2), TransactionTotalField(fgtText, row, qdfBATInvestment, false).toString());
    showSelected(txtBI(3), TransactionCommissionText(row, basic));
    showSelected(txtBI(4), TransactionMemoText(row, own, basic));

    if (!IsTempSplitTransaction) {
        selectByNumber(cboBI(2), TransactionFundAccountField(fgtValue, row));
        cboBI(2)->setTag(cboBI(2)->Text());
        if (blnEnter) {
            showSelected(txtBI(5), dateText(TransactionDate));
            cboBI(3)->setText(TransactionNumber);
        } else {
            const QDate stored = row.Fields(QStringLiteral("TransactionDate")).toDate();
            showSelected(txtBI(5), dateText(stored));
            if (IsPaymentCalendarTransaction)
                LoadedNextDueDate = stored;
            // A check number is stored as the value of a list entry or as a text. The value is
            // tried first; if it is empty or the list lacks it, the text is shown.
            const Variant numberType = TransactionNumberField(fgtValue, row);
            const int index = numberType.isNull() || numberType.isEmpty() ? -1 : cboBI(3)->findItemData(numberType.toLong());
            if (index >= 0) {
                if (cboBI(3)->ListIndex() != index)
                    cboBI(3)->setListIndex(index);
            } else {
                cboBI(3)->setText(TransactionNumberField(fgtText, row).toString());
            }
        }
        selectByNumber(cboBI(4), TransactionPayeeField(fgtValue, row));
        cboBI(4)->setTag(cboBI(4)->Text());
    }
    clearChangedFlags();

    if (IsPaymentCalendarTransaction) {
        const Variant extInfo = GetScheduleFrequencyExtInfo(1, row);
        showSelected(txtFrequencyExtInfo, GetScheduleFrequencyExtInfo(0, row).toString());
        // Nothing stored counts as 1, the value a new schedule starts with.
        LoadedFrequencyExtInfo = extInfo.isNull() || extInfo.isEmpty() ? 1 : extInfo.toLong();
        LoadedFrequencyType = GetScheduleFrequencyType(row);
        const QString lastText = GetScheduleLastDueDate(0, row).toString();
        const Variant last = GetScheduleLastDueDate(1, row);
        // Without a stored last due date, the record's own date is kept here, while the box takes
        // its text from lastText.
        LoadedLastDueDate = last.isNull() || last.isEmpty() ? row.Fields(QStringLiteral("TransactionDate")).toDate()
                                                             : last.toDate();
        // The pick sets up the boxes first (as a person's pick would); the expiration comes after.
        cboFrequencyType->setDataChanged(true);
        const int index = cboFrequencyType->findItemData(LoadedFrequencyType);
        if (cboFrequencyType->ListIndex() != index)
            cboFrequencyType->setListIndex(index);
        // Only a box that the picked frequency left enabled takes the stored date; otherwise it is
        // emptied.
        showSelected(txtLastDueDate, txtLastDueDate->isEnabled() ? lastText : QString());
        cboFrequencyType->setDataChanged(false);
        // Cleared again, because these boxes were filled after clearChangedFlags had run.
        ChangedFlag::of(txtFrequencyExtInfo)->clear();
        ChangedFlag::of(txtLastDueDate)->clear();
    }
}

// Makes the present contents of all fields count as unchanged. It has to run after the filling,
// and a field filled later must clear its own flag.
void frmBuyInvestment::clearChangedFlags()
{
    for (PickList *c : m_cboBI)
        c->setDataChanged(false);
    for (QLineEdit *t : m_txtBI)
        ChangedFlag::of(t)->clear();
    cboFrequencyType->setDataChanged(false);
    ChangedFlag::of(txtFrequencyExtInfo)->clear();
    ChangedFlag::of(txtLastDueDate)->clear();
}

// Words the payee caption for the transfer account's type. Without a selected account it uses the
// general fund wording, which also depends on whether an investment is selected. Moves the shared
// grecAccount cursor when an account is selected.
void frmBuyInvestment::showPayeeTitle()
{
    QString title;
    if (cboBI(2)->ListIndex() < 0) {
        title = Qdf()
                    .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeColumnString, qdfTTDecrease,
                                                        qdfBATFund, QStringLiteral("Payee"), cboBI(1)->ListIndex() >= 0)
                    .toString();
    } else {
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(cboBI(2)->ItemData(cboBI(2)->ListIndex()))});
        const qint32 type = grecAccount->NoMatch() ? qint32(qdfATNone)
                                                   : grecAccount->Fields(QStringLiteral("AccountType")).toLong();
        title = Qdf()
                    .GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeColumnString, qdfTTDecrease, type,
                                                       QStringLiteral("Payee"))
                    .toString();
    }
    // The account kind's title for the payee, reached by the designed key where it holds that
    // letter, else by one the dialog's other captions leave free.
    QSet<QChar> taken;
    // The payee label itself is left out, or its present key would count as taken.
    for (const QLabel *label : findChildren<QLabel *>()) {
        if (label != lblBI(10))
            taken.insert(AccessKeyOf(label->text()));
    }
    for (const QAbstractButton *button : findChildren<QAbstractButton *>())
        taken.insert(AccessKeyOf(button->text()));
    // A null character stands for a caption without an access key and is not a letter to avoid.
    taken.remove(QChar());
    // Passes the design's caption, not the label's present text, so after earlier title changes y
    // is still the key tried first.
    lblBI(10)->setText(CaptionKeepingAccessKey(QStringLiteral("Pa&yee:"), title + QLatin1Char(':'), taken));
}

// ---- Events ----

bool frmBuyInvestment::mayCommit(QWidget *newFocus) const
{
    // Leaving for Cancel, Don't Enter Any Now or another window checks nothing.
    if (!newFocus)
        return true;
    // A null newFocus was answered with true above, so a field that loses the focus to no control
    // is still checked.
    if (newFocus == cmdCancel || newFocus == cmdAllDonotEnterNow)
        return false;
    // A message box is a window of its own, so the focus going there does not count as leaving the
    // field.
    return newFocus->window() == this;
}

// QDialog calls this for the Esc key, which thus takes the same path as the Cancel button.
void frmBuyInvestment::reject()
{
    guarded("Cancel", [&] { cmdCancel_Click(); });
}

void frmBuyInvestment::closeEvent(QCloseEvent *event)
{
    // A dialog that a button has already finished must not be finished a second time as a cancel.
    if (!m_finished)
        finish(false);
    event->accept();
}

// Passes the combos' focus and key events to m_combos, keeps LastFocusField up to date and gives
// the focus back after a mouse click on a button. Focus and key events of the fields are only
// observed: false is returned, so the control still handles them.
bool frmBuyInvestment::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    for (int i = 0; i < 5; ++i) {
        if (watched != cboBI(i))
            continue;
        if (type == QEvent::FocusIn) {
            // FocusArrives judges by the focus reason whether this is a real arrival; if not,
            // LastFocusField stays as it was.
            if (m_combos->FocusArrives(i, static_cast<QFocusEvent *>(event)->reason())) {
                LastFocusField = cboBI(i);
                m_combos->GotFocus(i);
            }
        } else if (type == QEvent::FocusOut) {
            m_combos->FocusLeaves(i, static_cast<QFocusEvent *>(event)->reason());
            // A check moving the focus passes this combo over; it holds nothing pending.
            if (m_commit->isChecking() &&
                std::find(m_comboChecking.begin(), m_comboChecking.end(), i) == m_comboChecking.end() &&
                !m_commit->isPending(cboBI(i)))
                m_comboCommitted[static_cast<size_t>(i)] = true;
        } else if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // m_combos takes Windows key codes: 40 for Down, 38 for Up, 33 for Page Up, 34 for
            // Page Down. Other keys are passed as 0.
            const int code = key == Qt::Key_Down ? 40 : key == Qt::Key_Up ? 38 : key == Qt::Key_PageUp ? 33
                             : key == Qt::Key_PageDown ? 34 : 0;
            m_combos->KeyDown(code);
        } else if (type == QEvent::KeyRelease) {
            m_combos->KeyUp();
        }
        return false;
    }
    if (type == QEvent::FocusIn) {
        for (QLineEdit *t : m_txtBI) {
            if (watched == t)
                LastFocusField = t;
        }
        if (watched == txtFrequencyExtInfo || watched == txtLastDueDate || watched == cboFrequencyType)
            LastFocusField = static_cast<QWidget *>(watched);
        return false;
    }
    if (type == QEvent::MouseButtonRelease &&
        (watched == cmdOK || watched == cmdCancel || watched == cmdAllDonotEnterNow)) {
        // The button's own click first; then no button keeps the focus.
        watched->event(event);
        // The click may have closed the dialog, and then there is no field to return to.
        if (isVisible() && !m_finished)
            guarded("focus back", [&] { FocusFirstBuyInvestmentField(); });
        // The button has already had the event; returning false would deliver it again.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Returns to the field used last. If that one has since been hidden or disabled, as the expiration
// box can be after another frequency is picked, the investment account takes the focus.
void frmBuyInvestment::FocusFirstBuyInvestmentField()
{
    QWidget *field = LastFocusField;
    if (!field || !field->isVisible() || !field->isEnabled())
        field = cboBI(0);
    if (field->isVisible() && field->isEnabled())
        field->setFocus(Qt::OtherFocusReason);
}
