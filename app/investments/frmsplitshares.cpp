/*
 * Takes a share split from the dialog's boxes to a stored transaction. The constructor builds the
 * controls and hands the three text boxes to a field commit controller; prepare() then fills the
 * investment list, from which OK later reads the item number. OK puts the boxes through their
 * checks, converts the date and the counts, looks for a split already stored for the same
 * investment and day, and ends in one table call that adds a record or edits the found one. The
 * database and its record tables are shared globals, and Success turns true only after a write
 * without error.
 */
#include "investments/frmsplitshares.h"

#include "investments/accountitemchoosers.h"
#include "shell/captioncolumn.h"
#include "register/combovalidatorsupport.h"
#include "register/datevalidator.h"
#include "register/transactionsave.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "qdftypedtexts.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const QString frmSplitShares::kDialogName = QStringLiteral("frmSplitShares");

// Positions and sizes are twips on a design of 4170 by 2640. The ratio's row is built before the
// buttons because their left edges depend on how far that row had to grow.
frmSplitShares::frmSplitShares(QWidget *parent)
    : MasterDialog(parent, kDialogName, QStringLiteral("Split Shares"), 4170, 2640)
{
    m_title = addLabel(QStringLiteral("Enter the investment name, date, and ratio for the split."), 120, 120, 3855,
                       435);
    m_title->setWordWrap(true);
    QLabel *lblAccountItem = addLabel(QStringLiteral("&Investment:"), 120, 720, 1095, 195);
    cboAccountItem = new PickList(PickList::Style::DropDownList, this);
    cboAccountItem->setObjectName(QStringLiteral("cboAccountItem"));
    cboAccountItem->setSorted(true);
    place(cboAccountItem, 1260, 660, 2715, 315);
    lblAccountItem->setBuddy(cboAccountItem);
    QLabel *lblDate = addLabel(QStringLiteral("&Date:"), 120, 1080, 1095, 195);
    txtDate = addTextBox(QStringLiteral("txtDate"), QString(), QString(), 1260, 1020, 1155, 315);
    lblDate->setBuddy(txtDate);
    ChangedFlag::of(txtDate);
    txtTargetShares = addTextBox(QStringLiteral("txtTargetShares"), QString(), QString(), 120, 1500, 795, 315);
    QLabel *forEvery = addLabel(QStringLiteral("share(s) for every"), 960, 1560, 1395, 195);
    txtSourceShares = addTextBox(QStringLiteral("txtSourceShares"), QString(), QString(), 2400, 1500, 795, 315);
    QLabel *shares = addLabel(QStringLiteral("share(s)"), 3240, 1560, 735, 195);
    // The ratio's boxes have no caption of their own: a screen reader names them.
    txtTargetShares->setAccessibleName(QStringLiteral("Shares after the split"));
    txtSourceShares->setAccessibleName(QStringLiteral("Shares before the split"));
    // The ratio reads as one line; where the screen's font needs more room than the design's,
    // the dialog widens with it and the buttons keep to its right edge.
    const double grow = WidenCaptionsInRow({txtTargetShares, forEvery, txtSourceShares, shares});
    // Kept for prepare(), which may widen the dialog a second time for the investment names and
    // must not count this growth twice.
    m_ratioGrow = grow;
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 1620 + grow, 2100, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 2880 + grow, 2100, false);
    if (grow > 0)
        setFixedSize(Twips::toPixelsX(4170 + grow), height());
    setTabOrder(cboAccountItem, txtDate);
    setTabOrder(txtDate, txtTargetShares);
    setTabOrder(txtTargetShares, txtSourceShares);
    setTabOrder(txtSourceShares, cmdOK);

    m_commit = new FieldCommitController(this);
    m_commit->addNonDestination(cmdCancel);
    m_commit->addField(txtDate, [this](QWidget *) {
        // Returning false refuses the text. An accepted date is left selected, so that typing
        // replaces it whole.
        if (!ValidateDateText(txtDate))
            return false;
        txtDate->selectAll();
        return true;
    });
    m_commit->addField(txtSourceShares, [this](QWidget *) { return checkCount(txtSourceShares); });
    m_commit->addField(txtTargetShares, [this](QWidget *) { return checkCount(txtTargetShares); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(false); });
}

frmSplitShares::~frmSplitShares()
{
    // The field callbacks use this object's members, so the controller goes here, before the base
    // class destructors run and while those members still exist.
    delete m_commit;
    m_commit = nullptr;
}

bool frmSplitShares::prepare()
{
    // Reset first, so that a dialog prepared again does not report the split of an earlier run.
    Success = false;
    if (!gdbQdf)
        return false;
    if (!FillAccountItemCombo(cboAccountItem, BasicAccountType)) {
        inform(QStringLiteral("There is no investment whose shares can be split."));
        return false;
    }
    // The investment box shows its longest entry whole; the dialog widens with it as far as the
    // ratio's row has not widened it already.
    const double longer = WidthShortfall(cboAccountItem);
    // With a shortfall of 500 twips and a ratio row that has already added 300, the box grows by
    // the full 500 and the dialog is asked for only 200 more.
    TwipsGeometry::of(cboAccountItem)->setWidth(TwipsGeometry::of(cboAccountItem)->Width() + longer);
    WidenDialog(this, longer - m_ratioGrow, {m_title}, {cmdOK, cmdCancel});
    // A default that is not in the list gives -1 and falls back to the first entry, so a
    // successful prepare() leaves an investment chosen.
    int index = HasDefaultAccountItemNumber ? cboAccountItem->findItemData(DefaultAccountItemNumber) : -1;
    cboAccountItem->setListIndex(index < 0 ? 0 : index);
    return true;
}

// Accepts whole numbers from 1 to 32767 and an empty box; "0", "2.5" and "40000" get a warning and
// the focus returns to the box. Emptiness is left to cmdOK_Click(), so the user can pass through a
// box without filling it.
bool frmSplitShares::checkCount(QLineEdit *box)
{
    const QString text = box->text().trimmed();
    if (text != box->text())
        box->setText(text);
    if (text.isEmpty())
        return true;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > 32767) {
        warn(InvalidCountText());
        SetFocusAndSelect(box);
        return false;
    }
    // Writes the number back in its plain form: "007" becomes "7". The later conversion in
    // cmdOK_Click() relies on this.
    box->setText(QString::number(n));
    box->selectAll();
    return true;
}

bool frmSplitShares::CommitSplitSharesFields()
{
    // Return can press OK while the focus is still in a text box. Moving the focus to the button
    // makes that box commit; if the focus does not arrive, the entry was refused and OK stops. A
    // dialog that is not visible cannot show this, so the test is skipped there.
    QWidget *before = QApplication::focusWidget();
    cmdOK->setFocus(Qt::OtherFocusReason);
    if (isVisible() && QApplication::focusWidget() != cmdOK)
        return false;
    ChangedFlag::of(txtDate)->set();
    // The box that had the focus is not the only one that may need checking, so all three are run
    // through their checks here, stopping at the first refusal.
    if (!m_commit->commit(txtDate) || !checkCount(txtSourceShares) || !checkCount(txtTargetShares))
        return false;
    if (before && before != cmdOK && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmSplitShares::cmdOK_Click()
{
    if (!CommitSplitSharesFields())
        return;
    if (txtDate->text().trimmed().isEmpty()) {
        inform(QStringLiteral("Please enter the date first."));
        SetFocusAndSelect(txtDate);
        return;
    }
    // checkCount() lets empty boxes through, so they are caught here. If both are empty, the focus
    // goes to the right box, the count before the split.
    if (txtSourceShares->text().isEmpty() || txtTargetShares->text().isEmpty()) {
        inform(QStringLiteral("Please enter the ratio first."));
        SetFocusAndSelect(txtSourceShares->text().isEmpty() ? txtSourceShares : txtTargetShares);
        return;
    }
    const qint32 item = cboAccountItem->ItemData(cboAccountItem->ListIndex());
    QDate date;
    try {
        date = Qdf().ConvertToDate(txtDate->text().trimmed());
    } catch (const std::exception &) {
        warn(InvalidDateMessage());
        SetFocusAndSelect(txtDate);
        return;
    }
    // The conversions need no check of their own: checkCount() has just left a whole number from 1
    // to 32767 in each box, and empty boxes were turned back above.
    const qint32 source = txtSourceShares->text().toInt();
    const qint32 target = txtTargetShares->text().toInt();

    // Starts as a new record without a number. Only a confirmed replacement below changes both
    // values, and they must change together, as an edit needs the number of its record.
    qint32 modifyType = qdfMTRTNew;
    Variant number = Variant::missing();
    try {
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber, Price, Quantity FROM TransactionRecord WHERE "
                           "TransactionType=? AND AccountItemNumber=? AND TransactionDate=? "
                           "ORDER BY TransactionRecordNumber"),
            {Variant::fromLong(qdfTTSplitShares), Variant::fromLong(item), Variant(date)});
        if (!rs->AtEOF()) {
            const Variant price = rs->Fields(1), quantity = rs->Fields(2);
            // Counts are stored as doubles, hence the rounding before the comparison. For "2 for
            // 1" target is 2 and source is 1, so a stored Price of 2 and Quantity of 1 match, and
            // the dialog closes with Success still false. A null in either field counts as a
            // different ratio and leads to the question.
            if (!price.isNull() && !quantity.isNull() && qRound64(quantity.toDouble()) == source &&
                qRound64(price.toDouble()) == target) {
                finish(false);
                return;
            }
            const QString question = QStringLiteral("The investment \"") +
                                     ComboValidator::readText(grecAccountItem.get(), item, QStringLiteral("AccountItemName"))
                                         .value_or(QString()) +
                                     QStringLiteral("\" already has a share split on ") +
                                     Qdf().FormatDate(Variant(date)) +
                                     QStringLiteral(". Replace it with this one?");
            // No is the default: Return at once never replaces the split.
            if (MessageBox::ask(question, Msg::YesNo, Msg::Question, strAppTitle, 1) != Msg::Yes) {
                SetFocusAndSelect(txtDate);
                return;
            }
            modifyType = qdfMTRTEdit;
            // Taken from the first row, so of several splits on that day the one with the lowest
            // record number is replaced. The recordset is released at the end of this block,
            // before the write starts.
            number = Variant::fromLong(rs->Fields(0).toLong());
        }
    } catch (const std::exception &) {
        fail(QStringLiteral("Cannot save the transaction. Please contact us."));
        finish(false);
        return;
    }
    // The count before the split is passed ahead of the count after it, the reverse of the boxes
    // on screen: "3 for 2" passes 2.0 and then 3.0. Swapping them would store the inverse ratio.
    const long error = runWrite([&] {
        Qdf().ModifyTransactionRecordTableRecord(
            modifyType, gdbQdf.get(), grecTransactionRecord.get(), &number, qdfTTSplitShares, Variant::missing(),
            Variant::fromLong(item), 255, Variant(date), Variant::missing(), Variant::missing(), Variant::missing(),
            Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(), Variant::missing(),
            Variant::missing(), 255, Variant(double(source)), Variant(double(target)), Variant::missing(),
            Variant::missing(), Variant::missing(), 255, Variant::missing(), Variant::missing(), FundOrderType);
    });
    if (error == qdfENTableIsFull) {
        warn(TableIsFullText());
    } else if (error != 0) {
        // What was typed stays: the user can make room and press OK again.
        fail(WriteFailureText(QStringLiteral("Cannot save the transaction. Please contact us."), error));
        return;
    } else {
        Success = true;
    }
    // Cancel is true unless the split was written.
    finish(error == 0);
}
