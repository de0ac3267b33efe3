// TransactionEditArea: Enter, Cancel and Close of the pending edit, and the question that leaving
// the register with changes asks.
//
// Enter checks the fields once more, saves one transaction through the engine's record
// operation and, for a split, makes the temporary split lines its lines, both in one database
// transaction: a split is never left saved without its lines. A refusal keeps the edit open with
// the focus on the field to mend, and so does a write that failed (as a rule on a full disk), with
// every field as typed; every other way out ends the edit: the temporary split lines are dropped,
// the edit area goes back to its idle state and the grid shows the saved row (or the current row
// again).
#include "register/editarea.h"

#include "register/editarea_end_record.h"
#include "register/splitlinesbackup.h"
#include "register/transactionsave.h"
#include "shell/focusmemory.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/leavesavefailure.h"
#include "views/registerpane.h"

#include "clsqdf.h"
#include "db/database.h"
#include "ui/busycursor.h"
#include "ui/changedflag.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "variant/cwlerror.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Failed: nothing was saved and the user has been told why.
enum class EnterOutcome { Refused, NotSaved, Failed, Saved };

void warn(const QString &text) { MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation, strAppTitle); }

long errorNumberOf(const CwlError &e) { return TransactionSaveErrorNumber(e); }

EnterOutcome enterEdit(RegisterPane &pane, const MenuModel *menus, qint32 lngEntryState, qint32 &lngRecordNumber,
                       const TransactionEditArea::SaveFailureAnswer &failed)
{
    // A failed write leaves the file as it was; the answer says whether the edit stays open.
    const auto failure = [&failed](long lngErrNumber) {
        return failed(lngErrNumber) ? EnterOutcome::Refused : EnterOutcome::Failed;
    };
    EnterReading reading;
    try {
        if (!AnyEditFieldChanged(pane, menus, lngEntryState))
            return EnterOutcome::NotSaved;
        reading = ReadEnteredTransaction(pane, menus, lngEntryState);
    } catch (const CwlError &e) {
        return failure(errorNumberOf(e));
    }
    if (!reading.record) {
        warn(reading.strRefusal);
        SetFocusAndSelect(reading.focus);
        return EnterOutcome::Refused;
    }
    if (!reading.strNotice.isEmpty())
        MessageBox::ask(reading.strNotice, Msg::OkOnly, Msg::Information, strAppTitle);

    const EnteredTransaction &r = *reading.record;
    Variant varRecordNumber = r.lngModifyType == qdfMTRTNew ? Variant::missing()
                                                            : Variant::fromLong(r.lngTransactionRecordNumber);
    int lngFailedStage = 0;
    const long lngErrNumber = SaveTransactionUnit(r, varRecordNumber, lngFailedStage);
    if (lngErrNumber == 0) {
        lngRecordNumber = varRecordNumber.toLong();
        if (r.lngModifyType == qdfMTRTNew)
            dtmLastTransactionDate = r.dtmTransactionDate;
        return EnterOutcome::Saved;
    }
    if (lngFailedStage == 2) {
        // Nothing was saved; the edit and its split lines may stay so that the user can try again.
        const EnterOutcome outcome = failure(lngErrNumber);
        if (outcome == EnterOutcome::Refused)
            SetFocusAndSelect(pane.cboARTE(4));
        return outcome;
    }
    if (lngErrNumber == qdfENDataIsTooBig) {
        warn(QStringLiteral("The number can have at most ")
             + QString::number(Qdf().GetEditTableFieldCtrMaxLength(QStringLiteral("TransactionRecord"),
                                                                   QStringLiteral("TransactionNumber")))
             + QStringLiteral(" digits, letters or other characters."));
        SetFocusAndSelect(pane.cboARTE(10));
        return EnterOutcome::Refused;
    }
    return failure(lngErrNumber);
}

void clearChangedFlags(RegisterPane &pane)
{
    for (int i = 0; i < 12; ++i)
        pane.cboARTE(i)->setDataChanged(false);
    for (int i = 0; i < TransactionEditArea::kTextCount; ++i)
        ChangedFlag::of(pane.txtARTE(i))->clear();
    for (int i = 0; i <= 1; ++i) {
        if (auto *flag = pane.lblARTE(i)->findChild<ChangedFlag *>(QString(), Qt::FindDirectChildrenOnly))
            flag->clear();
    }
}

}  // namespace

void TransactionEditArea::rememberRefusedField()
{
    // The message box may have left the window inactive: the field then holds the window's focus
    // without having received it yet.
    QWidget *refused = m_pane.box()->window()->focusWidget();
    if (focusMemory && refused && m_pane.box()->isAncestorOf(refused))
        focusMemory->setLastFocusControl(wtAccountRegister, refused);
}

void TransactionEditArea::EndTransactionEdit(bool blnCancel, bool blnSave, qint32 lngTransactionRecordNumber)
{
    // The Enter button tells a failed write, and the edit stays open with what was typed, so that
    // the user can make room and press Enter again. A full table ends it: more transactions can be
    // entered only after others were deleted.
    endTransactionEdit(blnCancel, blnSave, lngTransactionRecordNumber, [](long lngErrNumber) {
        ReportTransactionSaveFailure(lngErrNumber);
        return lngErrNumber != qdfENTableIsFull;
    });
}

bool TransactionEditArea::LeaveTransactionEdit()
{
    if (RegisterEditState == 0)
        return true;
    bool changed = true;
    try {
        changed = AnyEditFieldChanged(m_pane, menus, RegisterEditState);
    } catch (const CwlError &e) {
        qWarning("Edit area: the changes of the edit were not read: %s", e.what());
    }
    Msg::Answer answer = Msg::No;
    if (changed)
        answer = MessageBox::ask(QStringLiteral("Save the changes to this transaction?"), Msg::YesNoCancel,
                                 Msg::Question, strAppTitle);
    if (answer == Msg::Cancel) {
        rememberRefusedField();
        return false;
    }
    if (answer != Msg::Yes) {
        EndTransactionEdit(true, true, 0);
        return true;
    }
    // A write that fails is a failed save on the way out: the user stays with the edit or leaves
    // without it, and at the program's end leaves without it.
    endTransactionEdit(false, true, 0, [](long lngErrNumber) {
        const CwlError error(lngErrNumber, lngErrNumber == qdfENTableIsFull ? TableIsFullText() : QString());
        return AskAfterFailedLeaveSave(QStringLiteral("The transaction could not be saved."), error) ==
               FailedLeaveSave::Stay;
    });
    return RegisterEditState == 0;
}

void TransactionEditArea::endTransactionEdit(bool blnCancel, bool blnSave, qint32 lngTransactionRecordNumber,
                                             const SaveFailureAnswer &failed)
{
    const qint32 lngEntryState = RegisterEditState;
    bool saved = false;
    qint32 lngRecordNumber = 0;
    if (!blnCancel && !blnSave) {
        saved = true;
        lngRecordNumber = lngTransactionRecordNumber;
    } else if (!blnCancel && lngEntryState != 0) {
        if (!CommitActiveEditField()) {
            rememberRefusedField();
            return;
        }
        switch (enterEdit(m_pane, menus, lngEntryState, lngRecordNumber, failed)) {
        case EnterOutcome::Refused:
            rememberRefusedField();
            return;
        case EnterOutcome::Saved:
            saved = true;
            break;
        case EnterOutcome::Failed:
        case EnterOutcome::NotSaved:
            break;
        }
    }

    // The ending, for every use.
    SplitLinesBackup::forget();
    if (gdbQdf) {
        try {
            BusyCursor busy;
            Qdf().ModifyTempSplitTransactionRecord(qdfMTSTRTDelAllTempSplit, gdbQdf.get(), Variant::missing(),
                                                   Variant::missing(), Variant::missing(), FundOrderType);
        } catch (const CwlError &e) {
            // Left-over temporary lines belong to no transaction: the next edit empties the set
            // before it works on it, the next open removes them, and the edit ends. A saved entry
            // is in the file whatever became of the lines: the message says so. Otherwise (a
            // cancel, an Enter with nothing to save, a failed Enter that has told its cause) the
            // user asked for no delete, and the file is as it was: nothing to tell.
            if (saved)
                MessageBox::ask(TempSplitLinesLeftText(TransactionSaveErrorNumber(e)), Msg::OkOnly, Msg::Exclamation,
                                strAppTitle);
        }
    }
    RegisterEditState = 0;
    if (ShowTransactionEditArea) {
        m_pane.cmdARTE(0)->setEnabled(true);
        m_pane.cmdARTE(2)->setEnabled(false);
        m_pane.cmdARTE(3)->setEnabled(false);
        EnableTransactionEditFields(false);
    } else {
        SetTransactionEditCellsVisible(false);
    }

    Grid *grid = m_pane.msgAR(0);
    try {
        if (saved) {
            if (lngEntryState == qdfMTRTNew)
                m_pane.rows().UpdateRegisterRow(qdfMTRTNew, lngRecordNumber);
            else
                m_pane.rows().UpdateRegisterRow(qdfMTRTEdit, grid->Row());
            // The rows show the selected row themselves when the pane has plugged that in.
            if (!m_pane.rows().showCurrentTransaction)
                ShowCurrentTransaction();
        } else {
            SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, false, grid->Row(), 0, 0, grid->Row());
            ShowCurrentTransaction();
        }
    } catch (const CwlError &) {
        MessageBox::ask(QStringLiteral("Cannot show the transaction. Please contact us."), Msg::OkOnly,
                        Msg::Critical, strAppTitle);
    }
    clearChangedFlags(m_pane);

    if (ShowTransactionEditArea)
        m_pane.cmdARTE(0)->setFocus();
    else
        grid->setFocus();
}
