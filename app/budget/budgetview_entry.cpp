// BudgetView: the entry panel, the save of a month box, the quick setting and the leave check.
#include "budget/budgetview.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/leavesavefailure.h"
#include "shell/writefailure.h"
#include "views/budgetpane.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "qdfenums.h"
#include "qdftypedtexts.h"
#include "ui/busycursor.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "variant/numbertext.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A text that is no amount, or a negative amount, in the program's one wording for a refused
// amount: a negative one is told the least a budget takes.
QString badAmountText(const std::optional<Currency> &amount)
{
    // A value here means the text was read and only its sign is wrong, so the wording then names
    // zero, formatted like the other amounts.
    return amount ? InvalidAmountText(BudgetAmounts::Text(Currency())) : InvalidAmountText();
}

// An amount that would take a figure of the pane beyond what it can show: the largest one that
// would not, so that the user knows what to type.
const QString kTooLarge =
    QStringLiteral("This budget amount is too large: the largest amount accepted here is %1.");
const QString kTooLargeQuick =
    QStringLiteral("This budget amount is too large: the largest amount that can be set here is %1.");
const QString kBelowSubCategories = QStringLiteral(
    "The budget amount of a category cannot be less than the sum of the budget amounts of its "
    "subcategories.");

// Unassigned rows are left out on purpose: they show the own part alone, so the callers neither
// add nor subtract a sub-category sum for them.
bool isCategoryCode(qint32 code)
{
    return code == bvrIncomeCategory || code == bvrExpenseCategory;
}

bool isSubCategoryCode(qint32 code)
{
    return code == bvrIncomeSubCategory || code == bvrExpenseSubCategory;
}

// The remainder is not spread: 100 divided by 3 gives 33.3333, and three such months make 99.9999.
Currency divided(Currency amount, int by)
{
    return Currency::fromDouble(amount.toDouble() / double(by));
}

}  // namespace

// Months before F stay zero. With A 1200, P 2 and F 2 the step is 3: unchecked, February to
// December get 400 each; checked, February, May, August and November get 1200 each.
BudgetMonths SpreadQuickSetting(Currency A, qint32 P, qint32 F, bool checked)
{
    BudgetMonths months{};
    // Besides giving twelve zeros for a choice out of range, this keeps P within the table of
    // period lengths indexed below.
    if (F < 1 || F > 12 || P < 0 || P > 4)
        return months;
    static const int periodMonths[] = {1, 2, 3, 6, 12};
    const int step = periodMonths[P];
    // A period of one month puts the whole amount into each month from F on, whether checked or
    // not.
    if (P == 0 || !checked) {
        const Currency each = P == 0 ? A : divided(A, step);
        for (int m = F; m <= 12; ++m)
            months[static_cast<size_t>(m - 1)] = each;
    } else {
        for (int m = F; m <= 12; m += step)
            months[static_cast<size_t>(m - 1)] = A;
    }
    return months;
}

// The upper column bound is Cols() - 2 because the last column holds the row codes and is not a
// cell the user can be on.
bool BudgetView::cellIsValid() const
{
    const Grid *g = grid();
    return g->Col() >= g->FixedCols() && g->Col() <= g->Cols() - 2 && g->Row() >= g->FixedRows() &&
           g->Row() <= g->Rows() - 1;
}

// Makes the grid's current row the panel's row. The saves write to the row remembered here, so the
// remembered number and code, the name and the month boxes must change together; a failure part
// way ends with no row remembered.
void BudgetView::ShowCurrentBudgetRow()
{
    Grid *g = grid();
    QLabel *name = m_pane.lblBud(1);
    if (!cellIsValid()) {
        lngCurrBudgetRowNumber = 0;
        lngCurrBudgetRowType = 0;
        name->setText(QString());
    } else {
        lngCurrBudgetRowNumber = g->RowData(g->Row());
        lngCurrBudgetRowType = rowCode(g->Row());
        const qint32 code = lngCurrBudgetRowType;
        // A title row is remembered like the others, but its boxes are not refilled:
        // EnableBudgetEntryPanel disables them instead.
        if (code == bvrIncomeTitle || code == bvrExpenseTitle) {
            name->setText(QString());
        } else {
            try {
                QString caption;
                if (isCategoryCode(code)) {
                    auto rec = gdbQdf->OpenRecordset(
                        QStringLiteral("SELECT CategoryName FROM Category WHERE CategoryNumber=?"),
                        {Variant::fromLong(lngCurrBudgetRowNumber)});
                    if (!rec->AtEOF())
                        caption = rec->Fields(0).toString();
                } else if (isSubCategoryCode(code)) {
                    auto rec = gdbQdf->OpenRecordset(
                        QStringLiteral("SELECT SubCategoryName FROM SubCategory WHERE SubCategoryNumber=?"),
                        {Variant::fromLong(lngCurrBudgetRowNumber)});
                    if (!rec->AtEOF())
                        caption = rec->Fields(0).toString();
                } else {
                    caption = QStringLiteral("Unassigned");
                }
                name->setText(caption);
                // By month, grid columns 1 to 12 already hold the twelve texts, so they are copied
                // without reading amounts. The other views show sums over several months, so there
                // the months are read from the file.
                if (lngBudgetViewType == 0) {
                    for (int m = 1; m <= 12; ++m)
                        m_pane.txtBUD(m)->setText(g->TextMatrix(g->Row(), m));
                } else {
                    BudgetSums months;
                    if (isSubCategoryCode(code)) {
                        months = BudgetAmounts::Sums(
                            BudgetAmounts::SubCategory(*gdbQdf, lngCurrBudgetNumber, lngCurrBudgetRowNumber));
                    } else {
                        const BudgetMonths own =
                            BudgetAmounts::CategoryOwn(*gdbQdf, lngCurrBudgetNumber, lngCurrBudgetRowNumber);
                        // A category takes its own part plus its sub-categories, the same sum its
                        // grid row shows. An own part of 100 with sub-categories of 250 gives 350,
                        // while the Unassigned row of that category gives 100.
                        months = isCategoryCode(code)
                                     ? BudgetAmounts::Added(own, BudgetAmounts::SubCategorySum(
                                                                     *gdbQdf, lngCurrBudgetNumber, lngCurrBudgetRowNumber))
                                     : BudgetAmounts::Sums(own);
                    }
                    for (int m = 1; m <= 12; ++m)
                        m_pane.txtBUD(m)->setText(BudgetAmounts::Text(months[static_cast<size_t>(m - 1)]));
                }
            } catch (const std::exception &e) {
                // The boxes would show another row's amounts: no row is shown instead.
                showReadError(e);
                // The zero type is also what makes EnableBudgetEntryPanel disable the boxes
                // although the grid's cell is valid.
                lngCurrBudgetRowNumber = 0;
                lngCurrBudgetRowType = 0;
                name->setText(QString());
            }
            // Filling a box is not typing: a flag left set would make the next leave check save
            // the amount just shown. The quick amount box keeps its flag, since it belongs to no
            // row.
            for (int m = 1; m <= 12; ++m)
                ChangedFlag::of(m_pane.txtBUD(m))->clear();
        }
    }
    EnableBudgetEntryPanel();
    if (m_services.updateEditMenu)
        m_services.updateEditMenu(false);
}

void BudgetView::EnableBudgetEntryPanel()
{
    const qint32 code = cellIsValid() ? rowCode(grid()->Row()) : 0;
    // The remembered type is tested as well as the grid's code, because after a failed read the
    // grid is on a good row while the panel has none.
    const bool enabled = cellIsValid() && code != bvrIncomeTitle && code != bvrExpenseTitle &&
                         lngCurrBudgetRowType != 0;
    m_pane.cboBUD(0)->setEnabled(enabled);
    m_pane.txtBUD(0)->setEnabled(enabled);
    m_pane.cboBUD(1)->setEnabled(enabled);
    m_pane.chkBUD(0)->setEnabled(enabled);
    m_pane.cmdBUD(1)->setEnabled(enabled);
    for (int m = 1; m <= 12; ++m)
        m_pane.txtBUD(m)->setEnabled(enabled);
}

// The quick amount box is not counted: its amount reaches the file only through "Set".
bool BudgetView::monthPending() const
{
    for (int m = 1; m <= 12; ++m) {
        if (ChangedFlag::of(m_pane.txtBUD(m))->isSet())
            return true;
    }
    return false;
}

// Only the direct parent is compared, so a control nested deeper in the pane does not count as a
// destination. No new focus at all does count.
bool BudgetView::isDestination(QWidget *newFocus) const
{
    // Only a control of the pane outside the "Set" box takes a pending amount with it.
    if (!newFocus)
        return true;
    QWidget *box = m_pane.box();
    QWidget *parent = newFocus->parentWidget();
    if (parent == box)
        return true;
    return parent && (parent == m_pane.fraBUD(0) || parent == m_pane.fraBUD(1));
}

// The message comes first and the focus second, so that the user is back in the refused box, text
// selected, once the message closes.
void BudgetView::refuse(int Index, const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation, strAppTitle);
    SetFocusAndSelect(m_pane.txtBUD(Index));
}

void BudgetView::refuseTooLarge(int Index)
{
    // The quick amount is refused in the words of "Set" whether "Set" or leaving its box found it.
    QString text;
    // Finding the largest amount reads the file again and can fail; the read error then takes the
    // place of the refusal, and the focus still returns to the box.
    try {
        text = Index == 0 ? kTooLargeQuick.arg(BudgetAmounts::LargestText(largestQuickAmount()))
                          : kTooLarge.arg(BudgetAmounts::LargestText(largestMonthAmount(Index)));
    } catch (const std::exception &e) {
        showReadError(e);
        SetFocusAndSelect(m_pane.txtBUD(Index));
        return;
    }
    refuse(Index, text);
}

// Works in own parts first, because that is what gets stored, and turns the result back into what
// the user types. If the room leaves 300 for a category's own part in a month whose sub-categories
// sum to 200, the answer is 500.
Currency BudgetView::largestMonthAmount(int Index) const
{
    const size_t month = static_cast<size_t>(Index - 1);
    const bool sub = isSubCategoryCode(lngCurrBudgetRowType);
    const BudgetMonths row = sub ? BudgetAmounts::SubCategory(*gdbQdf, lngCurrBudgetNumber, lngCurrBudgetRowNumber)
                                 : BudgetAmounts::CategoryOwn(*gdbQdf, lngCurrBudgetNumber, lngCurrBudgetRowNumber);
    const BudgetAmounts::BudgetRoom room = BudgetAmounts::RoomOf(*gdbQdf, lngCurrBudgetNumber, sub, lngCurrBudgetRowNumber);
    BudgetSum largest = room.largestMonth(row, month);
    if (isCategoryCode(lngCurrBudgetRowType))  // typed for a category: its sub-categories come on top
        largest += BudgetAmounts::SubCategorySum(*gdbQdf, lngCurrBudgetNumber, lngCurrBudgetRowNumber)[month];
    // The sum with the sub-categories may itself pass the currency range, where value() gives
    // nothing; the largest currency amount is then the most a box can take.
    return largest.value().value_or(Currency::max());
}

// Rounding in the spread and the sub-category sums, which differ by month, stand in the way of a
// direct formula, so the amount is found by bisection. The file is read once before the search,
// and each trial only computes.
Currency BudgetView::largestQuickAmount() const
{
    const bool sub = isSubCategoryCode(lngCurrBudgetRowType);
    const BudgetAmounts::BudgetRoom room = BudgetAmounts::RoomOf(*gdbQdf, lngCurrBudgetNumber, sub, lngCurrBudgetRowNumber);
    BudgetSums subs{};
    if (isCategoryCode(lngCurrBudgetRowType))
        subs = BudgetAmounts::SubCategorySum(*gdbQdf, lngCurrBudgetNumber, lngCurrBudgetRowNumber);
    // A larger amount never spreads to smaller months: the largest that fits is searched for.
    const auto fits = [&](qint64 raw) {
        BudgetMonths own = spreadOfQuickSetting(Currency::fromRaw(raw));
        for (size_t m = 0; m < 12; ++m) {
            const BudgetSum rest = BudgetSum(own[m]) - subs[m];
            // A month whose sub-categories exceed the spread amount counts as an own part of 0:
            // 100 against 150 gives 0, not -50. Own parts thus never shrink as the amount grows,
            // which the bisection relies on. Whether the amount is too small for the
            // sub-categories is checked by cmdBUD_Click, not here.
            own[m] = rest.isNegative() ? Currency() : *rest.value();
        }
        return room.fits(own);
    };
    // Zero is taken to fit without a trial, as it cannot raise the type's total above what it is
    // now.
    qint64 low = 0;
    qint64 high = Currency::max().raw();
    if (fits(high))
        return Currency::max();
    // From here low fits and high does not, and each round halves the gap, so it ends with low as
    // the largest raw value that fits. Trying the maximum beforehand is what makes this true of
    // high at the start.
    while (high - low > 1) {
        const qint64 middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return Currency::fromRaw(low);
}

BudgetMonths BudgetView::spreadOfQuickSetting(Currency A) const
{
    PickList *period = m_pane.cboBUD(0);
    PickList *first = m_pane.cboBUD(1);
    // A list with nothing chosen falls back to period 0 and first month 1, which puts the amount
    // into all twelve months.
    const qint32 P = period->ListIndex() >= 0 ? period->ItemData(period->ListIndex()) : 0;
    const qint32 F = first->ListIndex() >= 0 ? first->ItemData(first->ListIndex()) : 1;
    return SpreadQuickSetting(A, P, F, m_pane.chkBUD(0)->isChecked());
}

// Writes to the row the panel remembers, not to the grid's current one. A false result with stay
// set to false means that the save failed but the user chose to leave.
bool BudgetView::writeMonths(const std::array<Variant, 12> &v, bool *stay)
{
    BusyCursor busy;
    try {
        // A category and its Unassigned row share one record, the category's own part, so both
        // take the second branch. The caller must already have subtracted the sub-categories from
        // an amount typed for a category.
        if (isSubCategoryCode(lngCurrBudgetRowType))
            Qdf().ModifySubCategoryBudgetInfoTableRecord(qdfMTRTEdit, gdbQdf.get(), grecSubCategoryBudgetInfo.get(),
                                                         Variant::fromLong(lngCurrBudgetNumber),
                                                         Variant::fromLong(lngCurrBudgetRowNumber), v[0], v[1], v[2],
                                                         v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
        else
            Qdf().ModifyCategoryBudgetInfoTableRecord(qdfMTRTEdit, gdbQdf.get(), grecCategoryBudgetInfo.get(),
                                                      Variant::fromLong(lngCurrBudgetNumber),
                                                      Variant::fromLong(lngCurrBudgetRowNumber), v[0], v[1], v[2],
                                                      v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
        return true;
    } catch (const std::exception &e) {
        // The busy cursor is put back before either message below waits for an answer.
        busy.restore();
        // The engine rolled back; the refresh that follows shows the stored amounts again.
        if (stay) {
            *stay = AskAfterFailedLeaveSave(QStringLiteral("The budget amount was not saved."), e) ==
                    FailedLeaveSave::Stay;
            return false;
        }
        MessageBox::ask(WriteFailureWithCause(QStringLiteral("The budget amount was not saved."), e), Msg::OkOnly,
                        Msg::Critical, strAppTitle);
        return false;
    }
}

// Checks run from cheap to costly: the text, then the sub-category sum, then the currency range,
// and only then the write. A refusal returns false with the changed flag still set, so the amount
// stays pending and is checked again at the next leave.
bool BudgetView::txtBUD_LostFocus(int Index)
{
    if (Index < 0 || Index > 12)
        return true;
    QLineEdit *box = m_pane.txtBUD(Index);
    if (!ChangedFlag::of(box)->isSet())
        return true;
    // Looked up from the remembered row, because the grid's current row may already be the one the
    // user clicked to leave this box.
    const int C = FindBudgetRow(lngCurrBudgetRowNumber, lngCurrBudgetRowType);
    const QString trimmed = box->text().trimmed();
    if (trimmed != box->text())
        box->setText(trimmed);
    const std::optional<Currency> amount = BudgetAmounts::Read(trimmed);
    // Read gives nothing both for a text that is no number and for a number above the range; this
    // test separates the two so that each gets its own message.
    if (!amount && BudgetAmounts::TooLarge(trimmed)) {
        refuseTooLarge(Index);
        return false;
    }
    if (!amount || *amount < Currency()) {
        refuse(Index, badAmountText(amount));
        return false;
    }
    // Leaving the quick amount box only tidies its text. Nothing is stored until "Set" is pressed.
    if (Index == 0) {
        box->setText(BudgetAmounts::Text(*amount));
        box->setSelection(0, box->text().size());
        return true;
    }
    const size_t month = static_cast<size_t>(Index - 1);
    Currency value = *amount;
    bool fits = true;
    try {
        if (isCategoryCode(lngCurrBudgetRowType)) {
            // Typing 500 where the sub-categories sum to 200 stores 300. Where they sum to 600 the
            // difference is -100, which no own part can hold, so the amount is refused.
            const BudgetSum own =
                BudgetSum(*amount) -
                BudgetAmounts::SubCategorySum(*gdbQdf, lngCurrBudgetNumber, lngCurrBudgetRowNumber)[month];
            if (own.isNegative()) {
                refuse(Index, kBelowSubCategories);
                return false;
            }
            value = *own.value();  // between 0 and the amount
        }
        // The range check judges a whole record, so the stored months are read afresh and only the
        // typed one is replaced. Amounts pending in other boxes do not count until they are saved
        // themselves.
        BudgetMonths row = isSubCategoryCode(lngCurrBudgetRowType)
                               ? BudgetAmounts::SubCategory(*gdbQdf, lngCurrBudgetNumber, lngCurrBudgetRowNumber)
                               : BudgetAmounts::CategoryOwn(*gdbQdf, lngCurrBudgetNumber, lngCurrBudgetRowNumber);
        row[month] = value;
        fits = BudgetAmounts::ChangeFits(*gdbQdf, lngCurrBudgetNumber, isSubCategoryCode(lngCurrBudgetRowType),
                                         lngCurrBudgetRowNumber, row);
    } catch (const std::exception &e) {
        showReadError(e);
        SetFocusAndSelect(box);
        return false;
    }
    if (!fits) {
        refuseTooLarge(Index);
        return false;
    }
    std::array<Variant, 12> months;
    // Only the typed month carries a value; the other eleven are passed as null, not as the
    // amounts read for the check.
    months.fill(Variant::null());
    months[month] = Variant(value);
    bool stay = false;
    // Only a failed save with the user staying stops here. If the user leaves after a failure, the
    // code goes on to drop the pending state and refresh the row.
    if (!writeMonths(months, &stay) && stay) {
        StayInField(box, m_commit);
        return false;
    }
    box->setText(BudgetAmounts::Text(value));
    // Comes after setText so that a change of text made by the code does not leave the box
    // pending.
    ChangedFlag::of(box)->clear();
    UpdateBudgetGridRow(qdfMTRTEdit, C);
    // The grid has moved on since the amount was typed, so the panel is filled for the new current
    // row, which also replaces the text set above.
    if (C != grid()->Row())
        ShowCurrentBudgetRow();
    box->setSelection(0, box->text().size());
    return true;
}

// "Set" is all or nothing: the twelve months are checked against the sub-categories and the range
// before a single write stores them. The amount is read from the box again here, so it need not
// have been tidied by leaving the box first.
void BudgetView::cmdBUD_Click(int Index)
{
    if (Index == 2) {
        // Pressed by code only, and disabled: the leave check calls the saves itself.
        return;
    }
    if (Index != 1)
        return;
    QLineEdit *quick = m_pane.txtBUD(0);
    const QString trimmed = quick->text().trimmed();
    if (trimmed != quick->text())
        quick->setText(trimmed);
    // An empty box is no request, so it ends quietly; Read would take it as 0 and the year would
    // be overwritten with zeros.
    if (trimmed.isEmpty())
        return;
    const std::optional<Currency> A = BudgetAmounts::Read(trimmed);
    if (!A && BudgetAmounts::TooLarge(trimmed)) {
        refuseTooLarge(0);
        return;
    }
    if (!A || *A < Currency()) {
        MessageBox::ask(badAmountText(A), Msg::OkOnly, Msg::Exclamation, strAppTitle);
        SetFocusAndSelect(quick);
        return;
    }
    BudgetMonths months = spreadOfQuickSetting(*A);
    bool fits = true;
    try {
        if (isCategoryCode(lngCurrBudgetRowType)) {
            const BudgetSums subs =
                BudgetAmounts::SubCategorySum(*gdbQdf, lngCurrBudgetNumber, lngCurrBudgetRowNumber);
            for (size_t m = 0; m < 12; ++m) {
                const BudgetSum own = BudgetSum(months[m]) - subs[m];
                // One month too low refuses the whole setting. With 1200 in one month of each
                // quarter from January, February gets 0; sub-categories of 50 there make -50, and
                // nothing is stored.
                if (own.isNegative()) {
                    MessageBox::ask(kBelowSubCategories, Msg::OkOnly, Msg::Exclamation, strAppTitle);
                    SetFocusAndSelect(quick);
                    return;
                }
                months[m] = *own.value();  // between 0 and the spread amount
            }
        }
        fits = BudgetAmounts::ChangeFits(*gdbQdf, lngCurrBudgetNumber, isSubCategoryCode(lngCurrBudgetRowType),
                                         lngCurrBudgetRowNumber, months);
    } catch (const std::exception &e) {
        showReadError(e);
        return;
    }
    if (!fits) {
        refuseTooLarge(0);
        return;
    }
    // Unlike a single month's save, all twelve values are given, so months before the first chosen
    // one are written as 0 too.
    std::array<Variant, 12> values;
    for (size_t m = 0; m < 12; ++m)
        values[m] = Variant(months[m]);
    // The result is not needed: a failure has been reported by then, and the row is refreshed
    // either way.
    writeMonths(values);
    UpdateBudgetGridRow(qdfMTRTEdit, grid()->Row());
}

// Saves what is pending before the pane is left; false means that a box was refused or the user
// chose to stay. Boxes handled before that one keep their saves, as each is written on its own.
bool BudgetView::CommitBudgetEntry()
{
    // Noted before the loop, which may move the focus to a button.
    QWidget *focus = QApplication::focusWidget();
    // The saves are called here directly; the focus move below must not run them a second time.
    for (int i = 0; i <= 12; ++i)
        m_commit->setPending(m_pane.txtBUD(i), false);
    for (int i = 0; i <= 12; ++i) {
        QLineEdit *box = m_pane.txtBUD(i);
        if (!box->isEnabled() || !ChangedFlag::of(box)->isSet())
            continue;
        if (m_pane.cmdBUD(0)->isVisible())
            m_pane.cmdBUD(0)->setFocus(Qt::OtherFocusReason);
        // Returning at once leaves the focus in the box that was refused, because the restoring
        // step below is skipped.
        if (!txtBUD_LostFocus(i))
            return false;
    }
    // A refresh during the saves can disable or hide the control that had the focus, so it gets
    // the focus back only if it can still take it.
    if (focus && focus != QApplication::focusWidget() && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
    return true;
}
