// frmSplitTransaction: editing one line in cells laid over its grid row, and its save as one
// temporary split line. A transfer line is always written from the paying account to the
// receiving one; a purchase line is entered in the buy-investment dialog and only shown here.
#include "transactiondialog/frmsplittransaction.h"

#include "register/amountvalidators.h"
#include "register/categoryvalidator.h"
#include "register/classificationvalidators.h"
#include "register/classificationview.h"
#include "register/combovalidatorsupport.h"
#include "register/confirmreconciled.h"
#include "register/picklistfillers.h"
#include "register/subcategoryvalidator.h"
#include "register/transactionsave.h"
#include "register/transactionview.h"
#include "register/validatornumbertext.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "ui/busycursor.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/picklist.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// Picks the list item whose number is the value; a null or empty value, or a number the list
// lacks, leaves the fallback text in the box instead. A line can therefore still show a name that
// the list does not offer, but SaveSplitLine reads ListIndex, not the text.
void selectOrText(PickList *combo, const Variant &value, const QString &fallback)
{
    if (value.isNull() || value.isEmpty()) {
        combo->setText(fallback);
        return;
    }
    // The value is matched by item number and not by name, so two items with the same name are
    // told apart.
    const int index = combo->findItemData(value.toLong());
    if (index < 0) {
        combo->setText(fallback);
        return;
    }
    if (combo->ListIndex() != index)
        combo->setListIndex(index);
}

// Null and empty both become an empty string, so callers need no test of their own before putting
// a field into an editor.
QString textOf(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

void warn(const QString &text) { MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation, strAppTitle); }

}  // namespace

// Remembers the editor as the one CommitActiveSplitField must check. If the grid's selection has
// moved off the edited line, it is brought back, because the cells lie over that row and
// commitCombo reads the record number from the selected row.
void frmSplitTransaction::editorGotFocus(QWidget *editor)
{
    SplitLastFocusControl = editor;
    if (SplitEditState != 0 && msgTransactionView->Row() != lngSplitEditRow) {
        SelectGridRow(sgrRowNumber, msgTransactionView, blnSplitGridEventsOn, false, lngSplitEditRow, 0, 0, 0);
        UpdateSplitButtons();
    }
}

// Opens the edit cells, for the selected line when lngKind is 2 and otherwise for a new line. The
// editors are filled first, then their change marks are cleared, then the cells are shown and
// placed, and only then is the state set and the focus given. lngKind becomes SplitEditState,
// which SaveSplitLine later reads as 1 for new and 2 for edit.
void frmSplitTransaction::BeginSplitLineEdit(qint32 lngKind)
{
    Grid *grid = msgTransactionView;
    // Combo clicks are switched off while the code below sets list positions and texts, and on
    // again once the first editor has the focus.
    blnSplitComboClickOn = false;
    blnSplitComboChecked.fill(true);
    qint32 n = 0;
    qint32 lineType = 0;
    qint32 lineBasic = lngSplitBasicAccountType;
    if (lngKind == 2) {
        // The fixed rows and the last row cannot be edited as an existing line. With one fixed row
        // and five rows in all, rows 1 to 3 pass.
        if (grid->Row() < grid->FixedRows() || grid->Row() >= grid->Rows() - 1)
            return;
        // The row data of a line is its transaction record number, the key of the seeks below.
        n = grid->RowData(grid->Row());
        if (!ConfirmChangeReconciledTransaction(n, this))
            return;
        grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
        grecTransactionRecord->Seek({Variant::fromLong(n)});
        lineType = grecTransactionRecord->Fields(QStringLiteral("TransactionType")).toLong();
        // The line's own account need not be the parent's: a transfer into the parent is stored
        // under the sending account. The basic type is therefore looked up again from this
        // account, since the meaning of the line's transaction type is asked for together with it.
        const qint32 lineAccount = grecTransactionRecord->Fields(QStringLiteral("AccountNumber")).toLong();
        const Variant payee = grecTransactionRecord->Fields(QStringLiteral("PayeeNumber"));
        const Variant date = grecTransactionRecord->Fields(QStringLiteral("TransactionDate"));
        const Variant number = grecTransactionRecord->Fields(QStringLiteral("TransactionNumber"));
        const qint32 flag = grecTransactionRecord->Fields(QStringLiteral("TransactionFlagType")).toLong();
        const qint32 recordType = grecTransactionRecord->Fields(QStringLiteral("TransactionRecordType")).toLong();
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(lineAccount)});
        lineBasic = Qdf()
                        .GetAccountTypeInfo(qdfAccountTypeBasicAccountType,
                                            grecAccount->Fields(QStringLiteral("AccountType")).toLong())
                        .toLong();

        // A purchase line is changed in the buy-investment dialog at once.
        if (Qdf()
                .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeCategoryReservedType, lineType,
                                                    lineBasic, QString(), false)
                .toLong() == qdfCAReservedBuyInvestment) {
            // SaveSplitLine selects and refreshes this row when it closes the edit, so it must be
            // set although no cells are opened.
            lngSplitEditRow = grid->Row();
            const DialogResult buy = ModalDialogs::show(
                QStringLiteral("frmBuyInvestment"),
                {{QStringLiteral("EditTransactionType"), qint32(qdfMTRTEdit)},
                 {QStringLiteral("EnterPaymentCalendarTransactionWork"), false},
                 {QStringLiteral("FundAccountNumber"), AccountNumber},
                 {QStringLiteral("PayeeNumber"), payee.isNull() ? QVariant() : QVariant(payee.toLong())},
                 {QStringLiteral("ShowCmdAllDonotEnterNow"), false},
                 {QStringLiteral("TransactionDate"), date.isNull() ? QVariant() : QVariant(date.toDate())},
                 {QStringLiteral("TransactionFlagType"), flag},
                 {QStringLiteral("TransactionNumber"), textOf(number)},
                 {QStringLiteral("TransactionRecordNumber"), n},
                 {QStringLiteral("TransactionRecordType"), recordType}},
                this);
            // The state is set only after the dialog has closed, so that SaveSplitLine takes its
            // path for an existing line. A dialog that was not shown, or gave no Cancel value,
            // counts as cancelled.
            SplitEditState = 2;
            if (!buy.shown || buy.value(QStringLiteral("Cancel"), true).toBool())
                SaveSplitLine(true, false, 0);
            else
                SaveSplitLine(false, false, n);
            return;
        }

        // The editors show the line as the parent's account sees it.
        grecTransactionRecord->Seek({Variant::fromLong(n)});
        // This is a reference to the shared cursor, not a copy of the record. Filling a list or
        // running another lookup may move that cursor, so the code seeks the line again before it
        // reads further fields.
        const db::TableCursor &line = *grecTransactionRecord;
        selectOrText(cboST(0),
                     TransactionCategoryField(fgtValue, line, AccountNumber, lngSplitBasicAccountType, lineBasic, true),
                     textOf(TransactionCategoryField(fgtText, line, AccountNumber, lngSplitBasicAccountType, lineBasic,
                                                     true)));
        // The tag starts out equal to the box's text; commitCombo replaces it when a category is
        // clicked.
        cboST(0)->setTag(cboST(0)->Text());
        cboST(0)->setDataChanged(false);
        const bool split = !strReservedSplit.isEmpty() && cboST(0)->Text() == strReservedSplit;
        // The sub-category list is built from the category box, so the category must be in place
        // before the list is filled and the item picked.
        FillSubCategoryCombo(cboST(1), cboST(0), lngSplitBasicAccountType, false, 0);
        grecTransactionRecord->Seek({Variant::fromLong(n)});
        selectOrText(cboST(1), TransactionSubCategoryField(fgtValue, line, AccountNumber),
                     textOf(TransactionSubCategoryField(fgtText, line, AccountNumber)));
        cboST(1)->setDataChanged(false);
        using Accessor = Variant (*)(qint32, const db::TableCursor &, qint32, bool);
        // The two classifications are handled by one loop: k = 0 uses boxes 2 and 3, k = 1 uses
        // boxes 4 and 5, with the item in the even box and its sub-item in the odd one.
        const Accessor items[2] = {TransactionClassification1ItemField, TransactionClassification2ItemField};
        const Accessor subs[2] = {TransactionClassification1SubItemField, TransactionClassification2SubItemField};
        for (int k = 0; k < 2; ++k) {
            PickList *item = cboST(2 + 2 * k);
            PickList *sub = cboST(3 + 2 * k);
            grecTransactionRecord->Seek({Variant::fromLong(n)});
            selectOrText(item, items[k](fgtValue, line, AccountNumber, split),
                         textOf(items[k](fgtText, line, AccountNumber, split)));
            item->setTag(item->Text());
            item->setDataChanged(false);
            FillClassificationSubItemCombo(sub, item, false, 0);
            grecTransactionRecord->Seek({Variant::fromLong(n)});
            // Unlike the other boxes, a sub-item that is not in the list leaves the box blank
            // instead of showing its stored text.
            selectOrText(sub, subs[k](fgtValue, line, AccountNumber, split), QString());
            sub->setDataChanged(false);
        }
        grecTransactionRecord->Seek({Variant::fromLong(n)});
        txtST(0)->setText(TransactionMemoText(line, AccountNumber, lineBasic));
        Currency amount = lineValue(line.Fields(QStringLiteral("Total")).toCurrency(), lineType, lineAccount);
        // The sign is turned so that an amount going the parent's way is shown as positive.
        // SaveSplitLine turns it back in the same manner, and the two must be changed together.
        if (parentDecreases())
            amount = -amount;
        txtST(1)->setText(ValidatorNumberText::formatMoney(amount));
    } else {
        cboST(0)->setText(QString());
        cboST(0)->setTag(QString());
        FillSubCategoryCombo(cboST(1), cboST(0), lngSplitBasicAccountType, false, 0);
        // The ascending order matters: box 2 is emptied before the list of box 3 is built from it,
        // and box 4 before that of box 5.
        for (int i = 1; i < 6; ++i) {
            if (i == 3)
                FillClassificationSubItemCombo(cboST(3), cboST(2), false, 0);
            if (i == 5)
                FillClassificationSubItemCombo(cboST(5), cboST(4), false, 0);
            if (cboST(i)->ListIndex() != -1)
                cboST(i)->setListIndex(-1);
            cboST(i)->setText(QString());
            if (i == 2 || i == 4)
                cboST(i)->setTag(QString());
        }
        if (cboST(0)->ListIndex() != -1)
            cboST(0)->setListIndex(-1);
        txtST(0)->setText(QString());
        txtST(1)->setText(QString());
    }
    // Filling the editors must not count as a change by the user. SaveSplitLine writes a line only
    // if one of these marks is set, so pressing OK on an untouched line writes nothing.
    for (int i = 0; i < 6; ++i) {
        cboST(i)->setDataChanged(false);
        m_combos->clearTypedText(i);
    }
    for (QLineEdit *t : m_txtST) {
        ChangedFlag::of(t)->clear();
        t->setSelection(0, static_cast<int>(t->text().size()));
    }
    m_commit->clearPending();

    ShowSplitEditCells(true);
    PlaceSplitEditCells();
    // Row and state are set before the focus moves. editorGotFocus then finds the selection
    // already on the edited row and does not select it again.
    lngSplitEditRow = grid->Row();
    SplitEditState = lngKind;
    UpdateSplitButtons();
    cboST(0)->setFocus(Qt::OtherFocusReason);
    // The edited line's cells cover the grid's selection: Tab passes the grid by until the line
    // is closed (ShowSplitEditCells), while a click on another line still saves this one. Set
    // once the editor has the focus, so that the buttons disabled above hand theirs to the grid.
    msgTransactionView->setFocusPolicy(Qt::ClickFocus);
    SplitLastFocusControl = cboST(0);
    blnSplitComboClickOn = true;
}

// Shows or hides the cells together. Hiding them also lets Tab reach the grid again; showing them
// raises them, since they are siblings laid over the grid and would otherwise be drawn beneath it.
void frmSplitTransaction::ShowSplitEditCells(bool blnVisible)
{
    for (QWidget *cell : m_cells)
        cell->setVisible(blnVisible);
    if (!blnVisible)
        msgTransactionView->setFocusPolicy(Qt::StrongFocus);
    if (blnVisible) {
        for (QWidget *cell : m_cells)
            cell->raise();
    }
}

// Lays the cells over the selected row, so that row must be the line being edited. Grid events are
// off meanwhile and are put back to what they were, not simply switched on, because a caller may
// have them off already.
void frmSplitTransaction::PlaceSplitEditCells()
{
    Grid *grid = msgTransactionView;
    const bool events = blnSplitGridEventsOn;
    blnSplitGridEventsOn = false;
    const TwipsGeometry *g = TwipsGeometry::of(grid);
    const int row = grid->Row();
    // The last grid column gets no cell. Columns without a visible width are passed by and their
    // cells keep the geometry they had.
    for (int c = 0; c < grid->Cols() - 1; ++c) {
        const QRect cell = grid->cellRect(row, c);
        if (cell.width() <= 0)
            continue;
        // The cell rectangle is in the grid's coordinates, while the edit cells are placed in the
        // window's.
        const QPoint at = grid->mapTo(this, cell.topLeft());
        QWidget *pic = m_cells[static_cast<size_t>(c)];
        pic->setGeometry(at.x(), at.y(), cell.width(), cell.height());
        m_overlays[static_cast<size_t>(c)]->setGeometry(0, 0, cell.width(), cell.height());
    }
    (void)g;
    // The category box and the sub-category box share the cell as their names need.
    const int width = m_cells[0]->width();
    // The split is worked out in twips and rounded to pixels, then held between 0 and the cell's
    // width. The right-hand boxes take the rest, so a cell of 200 pixels split at 120 gives boxes
    // of 120 and 80 with no gap.
    const int left = std::clamp(
        static_cast<int>(std::lround(SplitCategoryBoxes(Twips::fromPixelsX(width), m_boxes).first / Twips::perPixelX())),
        0, width);
    const int rowHeight = Twips::toPixelsY(sngSplitEditRowHeight);
    cboST(0)->setGeometry(0, 0, left, rowHeight);
    cboST(1)->setGeometry(left, 0, width - left, rowHeight);
    // Category and classifications stand one below the other, so with a row height of 20 pixels
    // they start at 0, 20 and 40.
    if (m_classifications > 0) {
        cboST(2)->setGeometry(0, rowHeight, left, rowHeight);
        cboST(3)->setGeometry(left, rowHeight, width - left, rowHeight);
    } else {
        // Boxes of a classification that is not in use are moved below the cell's bottom edge,
        // where the cell clips them. They still exist, so the validators can be handed all six
        // boxes.
        cboST(2)->move(0, m_cells[0]->height());
        cboST(3)->move(left, m_cells[0]->height());
    }
    if (m_classifications > 1) {
        cboST(4)->setGeometry(0, 2 * rowHeight, left, rowHeight);
        cboST(5)->setGeometry(left, 2 * rowHeight, width - left, rowHeight);
    } else {
        cboST(4)->move(0, m_cells[0]->height() + rowHeight);
        cboST(5)->move(left, m_cells[0]->height() + rowHeight);
    }
    txtST(0)->setGeometry(0, 0, m_cells[1]->width(), rowHeight);
    txtST(1)->setGeometry(0, 0, m_cells[2]->width(), rowHeight);
    blnSplitGridEventsOn = events;
}

// Checks one box and returns whether its entry is accepted, passing on the related boxes that the
// validator may need. The index is the box's place in cboST: 0 and 1 are category and
// sub-category, 2 and 3 the first classification, 4 and 5 the second.
bool frmSplitTransaction::commitCombo(int index, bool blnFromClick)
{
    Grid *grid = msgTransactionView;
    // A new line has no record yet and is checked with record number 0.
    qint32 n = SplitEditState == 2 ? grid->RowData(grid->Row()) : 0;
    switch (index) {
    case 0: {
        PickList *category = cboST(0);
        if (blnFromClick && category->ListIndex() >= 0) {
            const std::optional<qint32> type = ComboValidator::readLong(
                grecCategory.get(), category->ItemData(category->ListIndex()), QStringLiteral("CategoryType"));
            // A reserved category, or one whose type cannot be read, leaves the tag empty; an
            // ordinary category is remembered by its name.
            category->setTag(type && *type != qdfCTReserved ? category->Text() : QString());
        }
        qint32 flag = 0;
        if (SplitEditState == 2)
            flag = ComboValidator::readLong(grecTransactionRecord.get(), n, QStringLiteral("TransactionFlagType"))
                       .value_or(0);
        Currency zero;
        bool showed = false;
        const bool valid = ValidateCategoryCombo(category, AccountNumber, lineActivity(), SplitEditState, n,
                                                 qdfTRTTempSplit, Qdf().qdfMaxDate(), QString(), Variant::null(), flag,
                                                 zero, showed, cboST(1), cboST(2), cboST(3), cboST(4), cboST(5));
        // The buy-investment category ends the edit at once. With blnSave false the editors are
        // not written to a record; SaveSplitLine only closes the cells and refreshes the grid. A
        // true result can therefore mean that the edit is already closed.
        if (valid && !strReservedBuyInvestment.isEmpty() && category->Text() == strReservedBuyInvestment)
            SaveSplitLine(false, false, n);
        return valid;
    }
    case 1:
        return ValidateSubCategoryCombo(cboST(1), cboST(0), lngSplitBasicAccountType, cboST(2), cboST(3), cboST(4),
                                        cboST(5));
    case 2:
    case 4: {
        Currency zero;
        bool showed = false;
        // Boxes 2 and 4 share this code. Each is passed its own sub-item box, index + 1, and then
        // the pair of the other classification: 4 and 5 for box 2, 2 and 3 for box 4.
        const int slot = index == 2 ? 0 : 1;
        return ValidateClassificationItemCombo(cboST(index), slot, AccountNumber, qdfTTAny, SplitEditState, false,
                                               zero, showed, false, cboST(index + 1), cboST(index == 2 ? 4 : 2),
                                               cboST(index == 2 ? 5 : 3), cboST(0), cboST(1));
    }
    case 3:
        return ValidateClassificationSubItemCombo(cboST(3), cboST(2), 0, cboST(4), cboST(5), cboST(0), cboST(1));
    case 5:
        return ValidateClassificationSubItemCombo(cboST(5), cboST(4), 1, cboST(2), cboST(3), cboST(0), cboST(1));
    default:
        return true;
    }
}

qint32 frmSplitTransaction::lineActivity() const
{
    // A line goes the parent's way unless its amount is negative; an amount not typed yet, or
    // not a number, leaves it the parent's way. So a new category of a line that pays out is
    // offered as an expense.
    const std::optional<Currency> amount = ValidatorNumberText::readMoney(txtST(1)->text());
    // Two directions combine here: for a parent that pays out, 50 gives a decrease and -50 an
    // increase; for a parent that receives, the results are the other way round.
    const bool decreases = parentDecreases() != (amount && *amount < Currency());
    return decreases ? qdfTTDecrease : qdfTTIncrease;
}

// Returns whether the text box may be left. Only the amount is checked, the memo is accepted as it
// stands, and with no line in edit there is nothing to refuse. An accepted text is selected whole,
// so that typing on return replaces it.
bool frmSplitTransaction::txtST_LostFocus(int index)
{
    if (SplitEditState == 0)
        return true;
    bool valid = true;
    if (index == 1)
        valid = ValidateAmountText(0, txtST(1), true, false, nullptr, nullptr, nullptr, 0, 255);
    if (valid)
        txtST(index)->setSelection(0, static_cast<int>(txtST(index)->text().size()));
    return valid;
}

// Settles the field being edited before a save and returns false if it is refused. Moving the
// focus to OK makes the field go through its normal leaving; the last used field is then checked
// explicitly as well, and the focus goes back to where it was.
bool frmSplitTransaction::CommitActiveSplitField()
{
    // The window's own focus widget, not the application's: a check that opened a dialog (New
    // Subcategory) leaves this window inactive for a moment after it closed, with the focus still
    // on OK when the check accepted, or on the refused field.
    QWidget *before = QApplication::focusWidget();
    cmdEditOK->setFocus(Qt::OtherFocusReason);
    // Focus that did not stay on OK means a check has pulled it back to a refused field. A hidden
    // window cannot be judged by its focus, so the test is left out there.
    if (isVisible() && focusWidget() != cmdEditOK)
        return false;
    QWidget *field = SplitLastFocusControl;
    bool valid = true;
    for (int i = 0; i < 6; ++i) {
        // LostFocus runs first in any case; a box it does not accept still passes if it is already
        // marked as checked.
        if (field == cboST(i))
            valid = m_combos->LostFocus(i) || blnSplitComboChecked[static_cast<size_t>(i)];
    }
    if (field == txtST(0) || field == txtST(1))
        valid = m_commit->commit(field);
    // The field is forgotten once dealt with, even when refused; editorGotFocus records it again
    // when an editor next gets the focus.
    SplitLastFocusControl = nullptr;
    if (!valid || (isVisible() && focusWidget() != cmdEditOK))
        return false;
    // The earlier widget may have been hidden or disabled by the checks, and then the focus stays
    // on OK.
    if (before && before != cmdEditOK && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    return true;
}

// Ends the edit in one of three ways. With blnCancel the entries are dropped. With blnSave they
// are checked and written here. With neither, the record was written elsewhere,
// lngWrittenRecordNumber names it, and only the grid is brought up to date. A refused entry
// returns early and leaves the cells open.
void frmSplitTransaction::SaveSplitLine(bool blnCancel, bool blnSave, qint32 lngWrittenRecordNumber)
{
    Grid *grid = msgTransactionView;
    // The state is kept here because SplitEditState is cleared before the grid is refreshed, and
    // that step still has to tell a new line from an edited one.
    const qint32 state = SplitEditState;
    qint32 r = lngWrittenRecordNumber;
    bool saved = false;
    if (!blnCancel && blnSave) {
        if (!CommitActiveSplitField())
            return;
        bool changed = false;
        for (PickList *c : m_cboST)
            changed = changed || c->DataChanged();
        for (QLineEdit *t : m_txtST)
            changed = changed || ChangedFlag::of(t)->isSet();
        // With nothing changed, saved stays false and the edit closes just as a cancelled one
        // does.
        if (changed) {
            const qint32 modifyType = state == 1 ? qdfMTRTNew : qdfMTRTEdit;
            // The record comes from the edited row, not the selected one, since a click on another
            // line may have moved the selection before this save.
            if (modifyType == qdfMTRTEdit)
                r = grid->RowData(lngSplitEditRow);
            const qint32 a = AccountNumber;
            Currency m;
            if (!txtST(1)->text().isEmpty())
                m = ValidatorNumberText::readMoney(txtST(1)->text()).value_or(Currency());
            // The typed amount is first given its sign as the parent's account sees it, then split
            // into a direction and an amount without sign. If the parent pays out, 40 becomes -40
            // and is saved as a decrease of 40; -15 becomes 15 and is saved as an increase of 15.
            if (parentDecreases())
                m = -m;
            qint32 activity = qdfTTIncrease;
            if (m < Currency()) {
                activity = qdfTTDecrease;
                m = -m;
            }
            // The category stays null when nothing is picked from the list and also for a
            // transfer, which is described by its two accounts instead.
            Variant category = Variant::null();
            bool transfer = false;
            if (cboST(0)->ListIndex() >= 0) {
                if (!strReservedTransfer.isEmpty() && cboST(0)->Text() == strReservedTransfer)
                    transfer = true;
                else
                    category = Variant::fromLong(cboST(0)->ItemData(cboST(0)->ListIndex()));
            }
            Variant sub = Variant::null();
            qint32 other = 0;
            // Box 1 has two meanings: for a transfer its item number is the other account,
            // otherwise it is the sub-category. A missing sub-category is allowed, a missing
            // account is not.
            if (cboST(1)->ListIndex() < 0) {
                if (transfer) {
                    warn(activity == qdfTTDecrease ? QStringLiteral("Please select a to account first.")
                                                   : QStringLiteral("Please select a from account first."));
                    cboST(1)->setFocus(Qt::OtherFocusReason);
                    return;
                }
            } else if (transfer) {
                other = cboST(1)->ItemData(cboST(1)->ListIndex());
            } else {
                sub = Variant::fromLong(cboST(1)->ItemData(cboST(1)->ListIndex()));
            }
            // A box with no list item picked is saved as null, whatever text it shows.
            auto chosen = [](PickList *c) {
                return c->ListIndex() >= 0 ? Variant::fromLong(c->ItemData(c->ListIndex())) : Variant::null();
            };
            qint32 own = a;
            Variant toOrFund = Variant::null();
            if (transfer) {
                if (other == a) {
                    warn(QStringLiteral("The from account and the to account cannot be the same."));
                    SetFocusAndSelect(cboST(1));
                    return;
                }
                // This moves the shared account cursor, so no account field read earlier may be
                // relied on afterwards. An account that is not found counts as neither type.
                auto liabilityLike = [](qint32 account) {
                    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
                    grecAccount->Seek({Variant::fromLong(account)});
                    if (grecAccount->NoMatch())
                        return false;
                    const qint32 type = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
                    return type == qdfATLiability || type == qdfATCreditorRights;
                };
                if (liabilityLike(a) && liabilityLike(other)) {
                    warn(QStringLiteral("Money cannot be transferred between two liability or creditor's rights "
                                         "accounts."));
                    SetFocusAndSelect(cboST(1));
                    return;
                }
                // Money coming into the parent's account is sent by the chosen one.
                if (activity == qdfTTIncrease) {
                    // With parent account 5 and chosen account 9, an increase is written as from 9
                    // to 5 and a decrease as from 5 to 9. The direction has to be used here,
                    // because activity is overwritten with the transfer type just below.
                    own = other;
                    toOrFund = Variant::fromLong(a);
                } else {
                    toOrFund = Variant::fromLong(other);
                }
                activity = qdfTTTransfer;
            }
            // The number goes both ways: a new line passes it as missing and reads its record
            // number from it after the call, while an edit passes the record to change.
            Variant number = modifyType == qdfMTRTNew ? Variant::missing() : Variant::fromLong(r);
            long failed = 0;
            {
                // The inner block ends the busy cursor before a failure message is shown.
                // Exceptions are turned into an error number here, so none derived from
                // std::exception leaves this method from the write.
                BusyCursor busy;
                try {
                    Qdf().ModifyTransactionRecordTableRecord(
                        modifyType, gdbQdf.get(), grecTransactionRecord.get(), &number, activity,
                        Variant::fromLong(own), Variant::missing(), qdfTRTTempSplit, Variant::missing(),
                        Variant::missing(), transfer ? toOrFund : Variant::null(), Variant::missing(), category, sub,
                        chosen(cboST(2)), chosen(cboST(3)), chosen(cboST(4)), chosen(cboST(5)), 255,
                        Variant::missing(), Variant::missing(), Variant(m), Variant(txtST(0)->text()),
                        Variant::missing(), 255, Variant::missing(), Variant::missing(), FundOrderType);
                    saved = true;
                    r = number.toLong();
                } catch (const CwlError &e) {
                    failed = TransactionSaveErrorNumber(e);
                } catch (const std::exception &) {
                    failed = qdfENFatalErr;
                }
            }
            if (failed != 0) {
                ReportTransactionSaveFailure(failed, QStringLiteral("Cannot save the split line. Please contact us."));
                // Nothing was written. The line stays in its edit as typed, so that the user can
                // make room and press OK again; a full table ends the edit.
                if (failed != qdfENTableIsFull)
                    return;
            }
        }
    } else if (!blnCancel && !blnSave) {
        // The record already exists, so this counts as a save and the row is refreshed below.
        saved = true;
    }

    if (saved)
        m_linesChanged = true;
    // The state is cleared before the cells are hidden. Focus changes that follow then find no
    // edit open, so txtST_LostFocus checks nothing and editorGotFocus does not pull the selection
    // back.
    SplitEditState = 0;
    ShowSplitEditCells(false);
    if (blnCancel || !saved) {
        SelectGridRow(sgrRowNumber, grid, blnSplitGridEventsOn, false, lngSplitEditRow, 0, 0, 0);
    } else if (state == 1) {
        // The second argument differs by kind: a new line passes its record number, an edited line
        // passes its grid row.
        UpdateSplitLineRow(qdfMTRTNew, r);
    } else {
        // The selection may stand on another line by now. It is brought back to the edited row
        // with grid events off, so that this move is not taken for the user's own.
        const bool events = blnSplitGridEventsOn;
        blnSplitGridEventsOn = false;
        if (grid->Row() != lngSplitEditRow)
            SelectGridRow(sgrRowNumber, grid, blnSplitGridEventsOn, false, lngSplitEditRow, 0, 0, 0);
        blnSplitGridEventsOn = events;
        UpdateSplitLineRow(qdfMTRTEdit, lngSplitEditRow);
    }
    // Hiding the cells has already given the grid its normal focus policy back, so it can take the
    // focus and the keyboard continues from there.
    msgTransactionView->setFocus(Qt::OtherFocusReason);
    UpdateSplitButtons();
}
