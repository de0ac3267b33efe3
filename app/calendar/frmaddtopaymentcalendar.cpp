// frmAddToPaymentCalendar: a register transaction copied into a new schedule.
#include "calendar/frmaddtopaymentcalendar.h"

#include "calendar/schedule.h"
#include "calendar/schedulefacts.h"
#include "register/datevalidator.h"
#include "register/transactionsave.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/busycursor.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void place(QWidget *w, double left, double top, double width, double height)
{
    TwipsGeometry::of(w)->Move(left, top, width, height);
}

// Runs one copy from start to end. TransactionRecordNumber has to be set before exec(), because
// prepare() and write() both look the source up by it; a missing input becomes 0. The outcome is
// read from the dialog's fields and not from exec()'s return value: Success and
// NewTransactionRecordNumber keep their initial false and 0 unless write() commits.
QVariantMap openAddToPaymentCalendar(const QVariantMap &inputs, QWidget *owner)
{
    frmAddToPaymentCalendar dialog(owner);
    dialog.TransactionRecordNumber = inputs.value(QStringLiteral("TransactionRecordNumber")).toInt();
    dialog.exec();
    return {{QStringLiteral("Success"), dialog.Success},
            {QStringLiteral("TransactionRecordNumber"), dialog.NewTransactionRecordNumber}};
}

const QString kTableFull = TableIsFullText();

}  // namespace

const QString frmAddToPaymentCalendar::kDialogName = QStringLiteral("frmAddToPaymentCalendar");

// Can be called repeatedly: the isRegistered() test keeps a second call from registering the
// opener again.
void frmAddToPaymentCalendar::ensureRegistered()
{
    if (!ModalDialogs::isRegistered(kDialogName))
        ModalDialogs::registerDialog(kDialogName, openAddToPaymentCalendar);
}

frmAddToPaymentCalendar::frmAddToPaymentCalendar(QWidget *parent)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kDialogName);
    setWindowTitle(QStringLiteral("Add to Payment Calendar"));
    // Sizes and positions are in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so 4560
    // by 2085 gives 304 by 139 pixels.
    setFixedSize(Twips::toPixelsX(4560), Twips::toPixelsY(2085));
    // The flag "right" also decides wrapping: a caption beside a box is right-aligned on one line,
    // while the hint about leaving the date blank may wrap.
    auto label = [this](const char *caption, double left, double top, double width, double height, bool right) {
        auto *l = new QLabel(QString::fromUtf8(caption), this);
        if (right)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setWordWrap(!right);
        // The captions may be wider in this font than in the design; they grow to the left.
        place(l, left, top, width, height);
        return l;
    };
    QLabel *lblFrequency = label("&Frequency:", 30, 180, 1455, 195, true);
    cboFrequencyType = new PickList(PickList::Style::DropDownList, this);
    cboFrequencyType->setObjectName(QStringLiteral("cboFrequencyType"));
    place(cboFrequencyType, 1560, 120, 2715, 315);
    // The buddy is what makes the ampersand in the caption work: Alt+F moves the focus to the
    // list. The two date captions do the same for their boxes.
    lblFrequency->setBuddy(cboFrequencyType);
    QLabel *lblNext = label("&Next due date:", 30, 600, 1455, 195, true);
    txtNextDueDate = new QLineEdit(this);
    txtNextDueDate->setObjectName(QStringLiteral("txtNextDueDate"));
    place(txtNextDueDate, 1560, 540, 1155, 315);
    lblNext->setBuddy(txtNextDueDate);
    QLabel *lblLast = label("&Expiration date:", 30, 1020, 1455, 195, true);
    txtLastDueDate = new QLineEdit(this);
    txtLastDueDate->setObjectName(QStringLiteral("txtLastDueDate"));
    place(txtLastDueDate, 1560, 960, 1155, 315);
    lblLast->setBuddy(txtLastDueDate);
    label("(Leave blank: never ends)", 2760, 900, 1515, 435, false);
    // Created hidden, yet its text is still used: frequencyChosen() and write() read it as the
    // count that goes with the frequency, and a blank text counts as 1.
    txtFrequencyExtInfo = new QLineEdit(this);
    txtFrequencyExtInfo->setObjectName(QStringLiteral("txtFrequencyExtInfo"));
    place(txtFrequencyExtInfo, 120, 1440, 195, 195);
    txtFrequencyExtInfo->setVisible(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    place(cmdOK, 1920, 1560, 1095, 315);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 3180, 1560, 1095, 315);
    for (QWidget *w : std::initializer_list<QWidget *>{cboFrequencyType, txtNextDueDate, txtLastDueDate,
                                                       txtFrequencyExtInfo})
        ChangedFlag::of(w);

    // The list is filled before Click is connected, so filling it cannot run frequencyChosen().
    // The first run is meant to come from prepare(), once the source date is known.
    FillFrequencyTypeCombo(cboFrequencyType);
    QObject::connect(cboFrequencyType, &PickList::Click, this, [this] { frequencyChosen(); });
    QObject::connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, this, [this] { hide(); reject(); });
    // A box is checked once when it is left, unless for Cancel; a refused box keeps the focus
    // and the click that tried to leave it does not reach its target.
    m_commit = new FieldCommitController(this);
    m_commit->addNonDestination(cmdCancel);
    for (QLineEdit *box : {txtFrequencyExtInfo, txtNextDueDate, txtLastDueDate})
        m_commit->addField(box, [this](QWidget *field) { return checkField(static_cast<QLineEdit *>(field)); });
}

// The controller's check calls checkField() on this object. When the QWidget base destroys the
// child boxes, this class's part of the object is already gone, so the controller has to go first.
frmAddToPaymentCalendar::~frmAddToPaymentCalendar()
{
    // The boxes' last focus-outs, while the dialog is torn down, check nothing.
    delete m_commit;
    m_commit = nullptr;
}

// Accepts or refuses the source and then sets the starting values. Each refusal calls
// closeAtOnce() and returns false: no facts found, a null account number, a source that is neither
// a fund transaction nor a scheduled buy, or an exception while reading.
bool frmAddToPaymentCalendar::prepare()
{
    try {
        const std::optional<ScheduleFacts> source = ReadScheduleFacts(TransactionRecordNumber);
        // The order of the two tests matters: the shared grecTransactionRecord is looked at only
        // after ReadScheduleFacts() has found the transaction, and the test relies on that record
        // standing on it.
        if (!source || grecTransactionRecord->Fields(QStringLiteral("AccountNumber")).isNull()) {
            closeAtOnce();
            return false;
        }
        // Must be set before the frequency is selected below, because frequencyChosen() proposes
        // no date while m_sourceDate is invalid.
        m_sourceDate = source->next;
        if (!source->isFund() && !source->isScheduledBuy()) {
            closeAtOnce();
            return false;
        }
    } catch (const std::exception &error) {
        qWarning("Add to Payment Calendar: the transaction was not read: %s", error.what());
        closeAtOnce();
        return false;
    }
    // The entry is found by its item data, not by its position or text, so the list can be
    // reordered. Without a monthly entry the loop selects nothing.
    for (int i = 0; i < cboFrequencyType->ListCount(); ++i) {
        if (cboFrequencyType->ItemData(i) == qdfFTMonthly) {
            cboFrequencyType->setListIndex(i);   // its Click proposes the next due date
            break;
        }
    }
    // The preset is not the user's change, so its flag is cleared again.
    ChangedFlag::of(cboFrequencyType)->clear();
    // After the Click, which empties the boxes that the frequency does not take.
    txtFrequencyExtInfo->setText(QStringLiteral("1"));
    txtFrequencyExtInfo->selectAll();
    ChangedFlag::of(txtFrequencyExtInfo)->clear();
    return true;
}

// Adapts the other boxes to the frequency and proposes a next due date counted from the source's
// date. A date the user has typed is kept: the proposal is made only while the changed flag of
// txtNextDueDate is clear.
void frmAddToPaymentCalendar::frequencyChosen()
{
    EnableFrequencyControls(cboFrequencyType, txtFrequencyExtInfo, txtLastDueDate);
    if (ChangedFlag::of(txtNextDueDate)->isSet() || !m_sourceDate.isValid())
        return;
    const qint32 type = cboFrequencyType->ListIndex() >= 0 ? cboFrequencyType->ItemData(cboFrequencyType->ListIndex())
                                                           : qint32(qdfFTMonthly);
    // During prepare() this can run before the box has received its "1"; the blank fallback gives
    // the same count.
    const qint32 n = txtFrequencyExtInfo->text().trimmed().isEmpty() ? 1 : txtFrequencyExtInfo->text().toInt();
    QDate next;
    try {
        next = NextDueDate(m_sourceDate, type, n);
    } catch (const std::exception &) {
        // The maximum date serves as the mark for "no next date", so a failed calculation and one
        // that returns this mark share the fallback below: the day after the source. A source
        // dated 31 March then proposes 1 April.
        next = Qdf().qdfMaxDate();
    }
    if (next == Qdf().qdfMaxDate())
        next = m_sourceDate.addDays(1);
    txtNextDueDate->setText(Qdf().FormatDate(Variant(next)));
    txtNextDueDate->selectAll();
    // Cleared because this text is a proposal. If the flag stayed set, the next change of
    // frequency would take the date for the user's own and leave it alone.
    ChangedFlag::of(txtNextDueDate)->clear();
}

// Shared by the commit controller, when a box is left, and by CheckScheduleFields(). True lets the
// focus move on; a refused text is not reselected here.
bool frmAddToPaymentCalendar::checkField(QLineEdit *box)
{
    const bool ok = box == txtFrequencyExtInfo ? ValidateFrequencyExtInfo(box) : ValidateDateText(box);
    if (ok)
        box->selectAll();
    return ok;
}

// Checks the boxes before a write. Moving the focus to OK makes the box being edited go through
// its normal leave check; the direct calls then cover boxes that were never entered, and a dialog
// that is not visible.
bool frmAddToPaymentCalendar::CheckScheduleFields()
{
    // Remembered before the focus moves, so that it can be put back at the end. This matters when
    // Enter triggers OK while the user is still in a box.
    QWidget *active = QApplication::focusWidget();
    cmdOK->setFocus(Qt::OtherFocusReason);
    // Leaving a box for OK has checked it; a refusal has said so and taken the focus back.
    if (isVisible() && focusWidget() != cmdOK)
        return false;
    // A disabled box is skipped, since its content does not apply to the chosen frequency. The
    // checks stop at the first refusal, so the user deals with one box at a time.
    if (txtFrequencyExtInfo->isEnabled() && !checkField(txtFrequencyExtInfo))
        return false;
    if (!checkField(txtNextDueDate) || !checkField(txtLastDueDate))
        return false;
    if (active && active != cmdOK && active->window() == this)
        active->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmAddToPaymentCalendar::cmdOK_Click()
{
    if (!CheckScheduleFields())
        return;
    // The field checks let a blank date pass, as the expiration date may be blank, so the required
    // next due date is tested separately here.
    if (txtNextDueDate->text().trimmed().isEmpty()) {
        MessageBox::ask(QStringLiteral("Please enter the next due date first."), Msg::OkOnly, Msg::Exclamation,
                        strAppTitle);
        SetFocusAndSelect(txtNextDueDate);
        return;
    }
    if (!write())
        return;
    hide();
    accept();
}

bool frmAddToPaymentCalendar::write()
{
    clsQdf &qdf = Qdf();
    const QDate next = qdf.ConvertToDate(txtNextDueDate->text());
    // A blank expiration date is stored as the maximum date, which stands for a schedule that
    // never ends.
    const QDate last = txtLastDueDate->text().trimmed().isEmpty() ? qdf.qdfMaxDate()
                                                                  : qdf.ConvertToDate(txtLastDueDate->text());
    const qint32 n = txtFrequencyExtInfo->text().trimmed().isEmpty() ? 1 : txtFrequencyExtInfo->text().toInt();
    const qint32 type = cboFrequencyType->ItemData(cboFrequencyType->ListIndex());
    long failed = 0;
    try {
        BusyCursor busy;
        // The source and its lines are read before anything is written.
        std::unique_ptr<db::Recordset> source = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordNumber=?"),
            {Variant::fromLong(TransactionRecordNumber)});
        if (source->AtEOF())
            throw CwlError(qdfENFatalErr, QStringLiteral("The transaction is gone."));
        // SplitTransactionInfo links the source to the records of its split lines. Ordering by
        // record number makes the copies follow the order of the originals.
        std::unique_ptr<db::Recordset> lines = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1,SplitTransactionInfo AS T2 "
                           "WHERE T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber AND "
                           "T2.TransactionRecordNumber=? ORDER BY T1.TransactionRecordNumber"),
            {Variant::fromLong(TransactionRecordNumber)});
        auto f = [](const db::Recordset &rs, const char *name) { return rs.Fields(QString::fromLatin1(name)); };
        // Copies one row as a new record. Accounts, payee, categories, classifications, amounts
        // and comment come from the source; the date becomes the next due date, for the lines too,
        // and the state is reset to unreconciled.
        auto writeRow = [&](const db::Recordset &rs, qint32 recordType, const Variant &parent, qint32 frequency,
                            const Variant &extInfo, const Variant &lastDue) {
            // Passed by address and returned after the call as the new record's number, which the
            // split lines need as their parent.
            Variant number = Variant::missing();
            qdf.ModifyTransactionRecordTableRecord(
                qdfMTRTNew, gdbQdf.get(), grecTransactionRecord.get(), &number, f(rs, "TransactionType").toLong(),
                f(rs, "AccountNumber"), f(rs, "AccountItemNumber"), recordType, Variant(next), Variant(QString()),
                f(rs, "ToOrFundAccountNumber"), f(rs, "PayeeNumber"), f(rs, "CategoryNumber"),
                f(rs, "SubCategoryNumber"), f(rs, "Classification1ItemNumber"), f(rs, "Classification1SubItemNumber"),
                f(rs, "Classification2ItemNumber"), f(rs, "Classification2SubItemNumber"), qdfTFTUnreconciled,
                f(rs, "Quantity"), f(rs, "Price"), f(rs, "Total"), f(rs, "Comment"), parent, frequency, extInfo,
                lastDue, FundOrderType);
            return number;
        };
        // The schedule is written first because its number is the parent of each line. A source
        // with two split lines gives three new rows. An exception in writeRow() skips commit() and
        // the two results set after it, so the caller gets no number for rows that were not kept.
        db::Transaction unit;
        const Variant schedule = writeRow(*source, qdfTRTPaymentCalendar, Variant::missing(), type,
                                          Variant::fromLong(n), Variant(last));
        for (; !lines->AtEOF(); lines->MoveNext())
            writeRow(*lines, qdfTRTPaymentCalendarSplit, schedule, 255, Variant::missing(), Variant::missing());
        unit.commit();
        NewTransactionRecordNumber = schedule.toLong();
        Success = true;
    } catch (const CwlError &error) {
        // A CwlError keeps its own number for the message below; other standard exceptions carry
        // none and are reported as qdfENFatalErr.
        qWarning("Add to Payment Calendar: nothing written: %s", error.what());
        failed = error.number();
    } catch (const std::exception &error) {
        qWarning("Add to Payment Calendar: nothing written: %s", error.what());
        failed = qdfENFatalErr;
    }
    if (failed == qdfENTableIsFull) {
        MessageBox::ask(kTableFull, Msg::OkOnly, Msg::Exclamation, strAppTitle);
    } else if (failed != 0) {
        MessageBox::ask(WriteFailureText(QStringLiteral("Cannot save the transaction. Please contact us."),
                                         failed),
                        Msg::OkOnly, Msg::Critical, strAppTitle);
        // What was typed stays: the user can make room and press OK again.
        return false;
    }
    return true;
}
