// frmEditTransaction: the edit frame's height, the chosen account, and which fields an activity
// shows, under which captions and where. Nothing here is a table of fields per activity: each
// column is asked of the engine's lookups.
#include "transactiondialog/frmedittransaction.h"

#include "transactiondialog/categoryboxwidths.h"

#include "register/categorypicklist.h"
#include "register/picklistfillers.h"
#include "shell/captioncolumn.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "qdfshowntext.h"
#include "ui/picklist.h"
#include "ui/screensize.h"
#include "ui/twips.h"
#include "ui/accesskeys.h"
#include "ui/readingorder.h"
#include "ui/twipsgeometry.h"

#include <QLabel>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

// Alignment codes for setCaption. They choose how a caption's text is aligned, not where its label
// stands.
constexpr int kLeft = 0;
constexpr int kRight = 1;
// The dialog's and the edit frame's widths as designed, in twips.
constexpr double kDesignWidth = 8625;
// fitWidthToCaptions adds the present extras to these two design widths each time. The result
// therefore depends on what is needed now, not on how often the layout has run.
constexpr double kDesignFrameWidth = 8415;
// Where the right column starts in the edit frame as designed, and the left column's fields.
constexpr double kRightColumn = 5340;
// Besides placing the second box of a pair, this serves as a test in fitCategoryBoxesToNames: a
// memo box whose left edge is here stands in the left column.
constexpr double kFieldLeft = 1800;
constexpr double kFieldWidth = 3495;

// Any alignment other than kRight gives a left-aligned caption. Right-column captions stand before
// their fields, so right alignment keeps the text next to the field when the label widens.
void setCaption(QLabel *label, const QString &caption, int alignment)
{
    label->setText(caption);
    label->setAlignment((alignment == kRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

// Filling the list again is not an edit by the user, so the changed mark is saved before the fill
// and put back after it.
void refillKeepingChoice(PickList *combo, qint32 lngBasicAccountType)
{
    const bool changed = combo->DataChanged();
    FillAccountCombo(combo, lngBasicAccountType, false, 0);
    combo->setDataChanged(changed);
}

// The width in pixels a closed drop-down list needs to show its longest item whole, its arrow
// and frame as the style draws them.
int ClosedListWidthForItems(const QComboBox *list)
{
    // An empty list leaves this at 0, and the result is then just the room the style wants for the
    // arrow and frame.
    int text = 0;
    for (int i = 0; i < list->count(); ++i)
        text = std::max(text, list->fontMetrics().horizontalAdvance(list->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    const QSize contents(text, list->fontMetrics().height());
    return list->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, list).width();
}

}  // namespace

// Turns a row count into the frame's height. LayoutEditArea compares the memo's row with this
// height, so it must be set before the layout runs. The engine gives a row count for none, one, or
// more classifications; two rows are added to it, or one for a fund transfer, which shows no
// Account row.
void frmEditTransaction::SetEditAreaHeight()
{
    const long classifications = grecClassification->RecordCount();
    const qint32 kind = classifications == 0   ? qdfTransactionEditAreaRows0
                        : classifications == 1 ? qdfTransactionEditAreaRows1
                                               : qdfTransactionEditAreaRows2;
    const qint32 rows = Qdf().GetTransactionEditAreaInfo(kind, BasicAccountType);
    const qint32 n = isFundDialog() && TransactionType == qdfTTTransfer ? rows + 1 : rows + 2;
    const double e = sngEditRowHeight > 0 ? sngEditRowHeight : sngRowHeight;
    // Each row takes its height plus a gap of 15, the first starts at 180, the last needs no gap,
    // and 60 stays free below. With e = 300 and n = 8 this is 315 * 8 + 225 = 2745 twips.
    TwipsGeometry::of(fraEditTransaction)->setHeight((e + 15) * n + 180 - 15 + 60);
}

// Finds the account whose type decides the fields and stores its number and type. The type 255
// stands for "none known" and makes columnShown and columnTitle fall back on the basic account
// type. Call it before LayoutEditArea whenever the governing choice may have changed, since the
// layout reads the stored type and does not work it out itself.
void frmEditTransaction::UpdateChosenAccountType()
{
    // A fund transfer is governed by its From account and other fund activities by the Account
    // box. An investment dialog uses the Account box while that is shown, else the From box.
    // isVisibleTo gives the right answer even before the dialog itself is on the screen.
    PickList *governing = nullptr;
    if (isFundDialog())
        governing = TransactionType == qdfTTTransfer ? cboET(2) : cboET(0);
    else if (BasicAccountType & qdfBATInvestment)
        governing = cboET(0)->isVisibleTo(this) ? cboET(0) : cboET(2);
    // With no governing box the stored number and type stay as they were.
    if (!governing)
        return;
    if (governing->ListIndex() < 0) {
        mlngChosenAccountNumber = 0;
        mlngChosenAccountType = 255;
        return;
    }
    mlngChosenAccountNumber = governing->ItemData(governing->ListIndex());
    // This moves the shared account cursor, so a caller must not count on its position afterwards.
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(mlngChosenAccountNumber)});
    mlngChosenAccountType = grecAccount->NoMatch() ? 255 : grecAccount->Fields(QStringLiteral("AccountType")).toLong();
}

// Tells whether the activity uses a column. A fund dialog with a known account type asks by that
// exact type; otherwise the basic account type decides. Only the second lookup takes
// blnHasAccountItem into account.
bool frmEditTransaction::columnShown(qint32 lngActivity, const QString &strColumn, bool blnHasAccountItem) const
{
    if (isFundDialog() && mlngChosenAccountType != 255)
        return Qdf()
            .GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeColumnBoolean, lngActivity,
                                               mlngChosenAccountType, strColumn)
            .toBool();
    return Qdf()
        .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeColumnBoolean, lngActivity, BasicAccountType,
                                            strColumn, blnHasAccountItem)
        .toBool();
}

// Takes the same branch as columnShown, so that a field's caption and its visibility come from the
// same kind of lookup.
QString frmEditTransaction::columnTitle(qint32 lngActivity, const QString &strColumn, bool blnHasAccountItem) const
{
    if (isFundDialog() && mlngChosenAccountType != 255)
        return Qdf()
            .GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeColumnString, lngActivity,
                                               mlngChosenAccountType, strColumn)
            .toString();
    return shownLookupText(Qdf()
                               .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeColumnString,
                                                                   lngActivity, BasicAccountType, strColumn,
                                                                   blnHasAccountItem)
                               .toString());
}

// Rebuilds the edit area for an activity: which lists the account boxes offer, which rows are
// shown, and where. Two running tops, l for the left column and t for the right, move on only when
// a row is shown, so hidden fields leave no holes. It can be called again for the same activity.
// The activity 255 means that none is chosen.
void frmEditTransaction::LayoutEditArea(qint32 lngActivity, bool blnHasAccountItem)
{
    const qint32 previous = mlngEditActivity;
    const qint32 next = lngActivity;

    // 1. The account fields of an investment dialog follow a change to or from Transfer.
    if (BasicAccountType & qdfBATInvestment && !isFundDialog()) {
        // A transfer runs between two investment accounts, so the single Account row goes and both
        // From and To offer investment accounts. From Buy to Sell neither of the first two
        // branches runs and the lists stay untouched; from Transfer to Sell the next branch brings
        // the fund accounts back.
        if (previous != qdfTTTransfer && next == qdfTTTransfer) {
            cboET(0)->setVisible(false);
            lblET(1)->setVisible(false);
            refillKeepingChoice(cboET(2), qdfBATInvestment);
            refillKeepingChoice(cboET(3), qdfBATInvestment);
        } else if ((previous == qdfTTTransfer || previous == 255) && next != qdfTTTransfer && next != 255) {
            refillKeepingChoice(cboET(0), qdfBATInvestment);
            cboET(0)->setVisible(true);
            lblET(1)->setVisible(true);
            // Before the dialog is painted the focus is left alone, because LoadTransaction
            // chooses the first field itself after the layout.
            if (blnPainted && isVisible())
                cboET(0)->setFocus();
            refillKeepingChoice(cboET(2), qdfBATFund);
            refillKeepingChoice(cboET(3), qdfBATFund);
        } else if (next == 255) {
            // Without an activity the Account row is hidden, while the From and To lists keep what
            // they hold.
            cboET(0)->setVisible(false);
            lblET(1)->setVisible(false);
        }
    }

    // 2. The category list puts the section the activity most likely uses first.
    const qint32 infoType = isFundDialog() ? qdfBasicAccountTransactionTypeIncreaseOrDecreaseType
                                           : qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType;
    const bool decreasing =
        Qdf().GetBasicAccountTransactionTypeInfo(infoType, next, BasicAccountType, QString(), false).toLong() ==
        qdfIODTDecrease;
    {
        // As in refillKeepingChoice, filling the list must not make the category look edited.
        const bool changed = cboET(5)->DataChanged();
        FillCategoryCombo(cboET(5), cfcIncome | cfcExpense, BasicAccountType, false, false, 0, 2, nullptr, true,
                          decreasing);
        cboET(5)->setDataChanged(changed);
    }

    // 3. From here every lookup uses the new activity.
    mlngEditActivity = next;
    mblnHasAccountItem = blnHasAccountItem;

    const double r = sngRowHeight;
    auto shownRule = [&](const QString &column) { return columnShown(next, column, blnHasAccountItem); };
    auto title = [&](const QString &column) { return columnTitle(next, column, blnHasAccountItem); };
    // Places a control in the middle of a row and shows it, keeping its own height. With r = 300,
    // a list 240 high in the row at 180 gets its top at 180 + 30 = 210.
    auto centre = [&](QWidget *w, double top) {
        TwipsGeometry *g = TwipsGeometry::of(w);
        g->setTop(top + (r - g->Height()) / 2);
        w->setVisible(true);
    };
    // A text box, unlike a list, is stretched to the full row height, so it starts exactly at the
    // row's top.
    auto textAt = [&](QLineEdit *box, double top) {
        TwipsGeometry *g = TwipsGeometry::of(box);
        g->Move(g->Left(), top, g->Width(), r);
        box->setVisible(true);
    };
    auto hide = [](std::initializer_list<QWidget *> ws) {
        for (QWidget *w : ws)
            w->setVisible(false);
    };

    // 4. The left column, below the title row.
    double l = r + 180 + 15;
    // Whether there is an Account row was settled by step 1 or by LoadTransaction, so both must
    // have set the box's visibility before this point. With r = 300 the row stands at 495 and the
    // next one at 810.
    if (cboET(0)->isVisibleTo(this)) {
        centre(lblET(1), l);
        lblET(1)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        centre(cboET(0), l);
        l += r + 15;
    }
    // Lays out one left-column row, or hides its label and boxes. Everything in a hidden row has
    // to be hidden explicitly, because an earlier activity may have shown it.
    auto comboRow = [&](bool shown, int label, std::initializer_list<PickList *> combos, const QString &caption) {
        if (!shown) {
            lblET(label)->setVisible(false);
            for (PickList *c : combos)
                c->setVisible(false);
            return;
        }
        setCaption(lblET(label), caption, kLeft);
        centre(lblET(label), l);
        for (PickList *c : combos)
            centre(c, l);
        l += r + 15;
    };
    comboRow(shownRule(QStringLiteral("AccountItem")), 2, {cboET(1)}, QStringLiteral("Investment:"));
    const bool from = shownRule(QStringLiteral("FromAccount"));
    // The title is asked for only when the column is shown; a hidden row ignores its caption.
    comboRow(from, 3, {cboET(2)}, from ? title(QStringLiteral("FromAccount")) + QLatin1Char(':') : QString());
    const bool to = shownRule(QStringLiteral("ToAccount"));
    comboRow(to, 4, {cboET(3)}, to ? title(QStringLiteral("ToAccount")) + QLatin1Char(':') : QString());
    const bool payee = shownRule(QStringLiteral("Payee"));
    comboRow(payee, 5, {cboET(4)}, payee ? title(QStringLiteral("Payee")) + QLatin1Char(':') : QString());
    const bool category = shownRule(QStringLiteral("Category"));
    comboRow(category, 6, {cboET(5), cboET(6)},
             category ? title(QStringLiteral("Category")) + QLatin1Char(':') : QString());
    const bool classification = shownRule(QStringLiteral("Classification"));
    const long classifications = grecClassification->RecordCount();
    // Classification k has label 7 + k, item box 7 + 2k and sub-item box 8 + 2k, so the second one
    // uses label 8 and boxes 9 and 10. With a single classification in the book, the pass for k =
    // 1 hides these.
    for (int k = 0; k < 2; ++k) {
        const int label = 7 + k;
        const bool shown = classification && classifications > k;
        if (!shown) {
            comboRow(false, label, {cboET(7 + 2 * k), cboET(8 + 2 * k)}, QString());
            continue;
        }
        // The caption is the name in the first or second record by primary key. Since the row is
        // shown only when the count exceeds k, both moves find a record.
        grecClassification->SetIndex(QStringLiteral("PrimaryIndex"));
        grecClassification->MoveFirst();
        if (k == 1)
            grecClassification->MoveNext();
        const QString name = grecClassification->Fields(QStringLiteral("ClassificationName")).toString();
        SetLabelText(lblET(label), name, true, 0, true, true);
        // The sub-item box has no label of its own, so its accessible name is made from the
        // classification's name.
        cboET(8 + 2 * k)->setAccessibleName(name + QStringLiteral(" sub-item"));
        centre(lblET(label), l);
        centre(cboET(7 + 2 * k), l);
        centre(cboET(8 + 2 * k), l);
        l += r + 15;
    }
    if (shownRule(QStringLiteral("Commission"))) {
        setCaption(lblET(9), title(QStringLiteral("Commission")) + QLatin1Char(':'), kLeft);
        centre(lblET(9), l);
        textAt(txtET(0), l);
        l += r + 15;
    } else {
        hide({lblET(9), txtET(0)});
    }

    // 5. The Activity row of an investment dialog.
    const bool investment = isInvestmentDialog();
    // The Activity row is level with the first row of the left column, one row below the top of
    // the right column. Its place is fixed, and advance steps over it.
    if (investment) {
        setCaption(lblET(12), QStringLiteral("Activity:"), kRight);
        centre(lblET(12), r + 180 + 15);
        centre(cboET(12), r + 180 + 15);
    } else {
        hide({lblET(12), cboET(12)});
    }

    // 6. The right column.
    double t = 180;
    // In an investment dialog the first field of the right column sits above the Activity row, so
    // the first step covers two rows. With r = 300 the first field is at 180, Activity at 495 and
    // the next field at 810; after that each step is 315. The test on 180 holds just once, because
    // t only grows.
    auto advance = [&] { t += (investment && t == 180) ? 2 * (r + 15) : r + 15; };
    if (shownRule(QStringLiteral("Number"))) {
        setCaption(lblET(11), title(QStringLiteral("Number")) + QLatin1Char(':'), kRight);
        centre(lblET(11), t);
        centre(cboET(11), t);
        advance();
    } else {
        hide({lblET(11), cboET(11)});
    }
    if (shownRule(QStringLiteral("Date"))) {
        setCaption(lblET(13),
                   IsPaymentCalendarTransaction ? QStringLiteral("Next due date:")
                                                : title(QStringLiteral("Date")) + QLatin1Char(':'),
                   kRight);
        centre(lblET(13), t);
        textAt(txtET(2), t);
        advance();
    } else {
        hide({lblET(13), txtET(2)});
    }
    // Each entry gives a column, the number of its label and the number of its text box.
    for (const auto &[column, label, box] : {std::tuple{QStringLiteral("Quantity"), 14, 3},
                                            std::tuple{QStringLiteral("Price"), 15, 4},
                                            std::tuple{QStringLiteral("Total"), 16, 5}}) {
        if (shownRule(column)) {
            setCaption(lblET(label), title(column) + QLatin1Char(':'), kRight);
            centre(lblET(label), t);
            textAt(txtET(box), t);
            advance();
        } else {
            hide({lblET(label), txtET(box)});
        }
    }

    // 7. The memo: the left column while it fits the frame, else the right one.
    if (shownRule(QStringLiteral("Comment"))) {
        // With r = 300 and a frame 2745 high, a memo at l = 2385 ends at 2685 and stays on the
        // left. One more row puts l at 2700, the memo would end at 3000, and it goes to the right
        // column.
        const bool left = l + r <= TwipsGeometry::of(fraEditTransaction)->Height();
        // The place and width are copied from controls of the chosen column, shown or not, because
        // both columns may have been widened since the design. A caption copied from the right
        // column already includes the present shift, which fitWidthToCaptions subtracts again when
        // it measures.
        const TwipsGeometry *captionColumn = TwipsGeometry::of(left ? lblET(2) : lblET(11));
        const TwipsGeometry *fieldColumn =
            TwipsGeometry::of(left ? static_cast<QWidget *>(cboET(1)) : static_cast<QWidget *>(cboET(11)));
        TwipsGeometry *label = TwipsGeometry::of(lblET(10));
        label->Move(captionColumn->Left(), label->Top(), captionColumn->Width(), label->Height());
        setCaption(lblET(10), title(QStringLiteral("Comment")) + QLatin1Char(':'), left ? kLeft : kRight);
        const double top = left ? l : t;
        centre(lblET(10), top);
        TwipsGeometry::of(txtET(1))->Move(fieldColumn->Left(), top, fieldColumn->Width(), r);
        txtET(1)->setVisible(true);
    } else {
        hide({lblET(10), txtET(1)});
    }
    // These two come last: the tab order follows the positions just set, and the widths depend on
    // the captions now shown.
    keyAndChainFields();
    fitWidthToCaptions();
}

// Returns the fields sorted by where they stand, so the result holds only until the next layout.
// LoadTransaction also walks it to find the first field to focus.
std::vector<QWidget *> frmEditTransaction::tabOrderFields() const
{
    std::vector<QWidget *> fields{cboFrequencyType, txtLastDueDate};
    for (int i = 0; i <= 12; ++i)
        fields.push_back(cboET(i));
    for (int i = 0; i <= 5; ++i)
        fields.push_back(txtET(i));
    return InReadingOrder(fields);
}

// Gives the captions their access keys and links the fields into one tab chain. It runs with each
// layout, since captions and positions change with the activity.
void frmEditTransaction::keyAndChainFields()
{
    QSet<QChar> taken;
    // The buttons' keys are collected first, so that no field caption is given one of them.
    for (const QPushButton *button : {cmdOK, cmdCancel, cmdAllDonotEnterNow}) {
        if (const QChar key = AccessKeyOf(button->text()); !key.isNull())
            taken.insert(key);
    }
    // Each caption is paired with the field its key leads to. The sub-category box and the
    // sub-item boxes, 6, 8 and 10, have no caption and are reached by Tab from the box before
    // them.
    std::vector<std::pair<QLabel *, QWidget *>> captions{
        {lblFrequency, cboFrequencyType}, {lblLastDueDate, txtLastDueDate}, {lblET(1), cboET(0)},
        {lblET(2), cboET(1)},             {lblET(3), cboET(2)},             {lblET(4), cboET(3)},
        {lblET(5), cboET(4)},             {lblET(6), cboET(5)},             {lblET(7), cboET(7)},
        {lblET(8), cboET(9)},             {lblET(9), txtET(0)},             {lblET(10), txtET(1)},
        {lblET(11), cboET(11)},           {lblET(12), cboET(12)},           {lblET(13), txtET(2)},
        {lblET(14), txtET(3)},            {lblET(15), txtET(4)},            {lblET(16), txtET(5)}};
    KeyFieldCaptions(captions, taken);
    std::vector<QWidget *> order = tabOrderFields();
    for (QWidget *button : {static_cast<QWidget *>(cmdOK), static_cast<QWidget *>(cmdCancel),
                            static_cast<QWidget *>(cmdAllDonotEnterNow)})
        order.push_back(button);
    // setTabOrder links just two widgets at a time, so the chain is built pair by pair, with the
    // buttons at its end.
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmEditTransaction::fitCategoryBoxesToNames()
{
    // The category box and the sub-category box beside it (and the classification boxes under
    // them, in the same two columns) take the width the book's names need: the left column's
    // fields widen, and the right column moves over, as far as the screen allows. Once, at load.
    const CategoryBoxWidths needs = MeasureCategoryBoxes({cboET(5), cboET(7), cboET(9)}, cboET(6));
    // The two boxes of a pair overlap by a frame's width, as designed.
    constexpr double kOverlap = 15;
    // Leaves 600 twips free on each side of the screen. On a narrow screen the value is negative,
    // and the inner max then keeps the upper bound of the clamp from falling below the lower one.
    const double most = ScreenSize::widthTwips() - 2 * 600 - kDesignWidth;
    // If the names need 4200 twips in all, the column widens by 4200 - 15 - 3495 = 690, given that
    // the screen has the room.
    const double extra = std::clamp(std::ceil(needs.total() - kOverlap - kFieldWidth), 0.0, std::max(0.0, most));
    // m_leftColumnExtra holds what is already applied, so only the difference is moved. A repeat
    // with the same needs changes nothing.
    const double delta = extra - m_leftColumnExtra;
    if (delta == 0)
        return;
    m_leftColumnExtra = extra;
    const double span = kFieldWidth + extra;
    const auto [left, right] = SplitCategoryBoxes(span + kOverlap, needs);
    for (QWidget *w : fraEditTransaction->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        TwipsGeometry *g = TwipsGeometry::of(w);
        // The member already has the new value here, so subtracting delta gives the column's start
        // before this change, where its controls still stand.
        if (g->Left() >= kRightColumn + m_leftColumnExtra - delta)
            g->setLeft(g->Left() + delta);
    }
    for (int i : {0, 1, 2, 3, 4})
        TwipsGeometry::of(cboET(i))->setWidth(span);
    // A memo in the right column keeps its width here; it moved with that column above.
    if (TwipsGeometry::of(txtET(1))->Left() == kFieldLeft)
        TwipsGeometry::of(txtET(1))->setWidth(span);
    // The second box starts 15 twips before the first one ends and runs to the common right edge,
    // whatever the rounding. With a span of 4185 and a first box of 2400, the second goes from
    // 4185 to 5985, a width of 1800.
    for (int i : {5, 7, 9}) {
        TwipsGeometry::of(cboET(i))->setWidth(std::round(left));
        TwipsGeometry::of(cboET(i + 1))->Move(kFieldLeft + std::round(left) - kOverlap, std::nullopt,
                                              kFieldLeft + span - (kFieldLeft + std::round(left) - kOverlap));
    }
    // The title row keeps its captions over the column's ends.
    TwipsGeometry::of(lblET(0))->setWidth(TwipsGeometry::of(lblET(0))->Width() + delta);
    TwipsGeometry::of(lblET(17))->setLeft(TwipsGeometry::of(lblET(17))->Left() + delta);
}

void frmEditTransaction::fitWidthToCaptions()
{
    // The design's widths assume a smaller font. The right column's captions (right-aligned
    // before their fields) take the room their whole text needs: the column's fields move right
    // and the frame and the dialog widen with them. The buttons stand at the right edge, each as
    // wide as its caption needs. Worked out again whenever the captions change.
    const double columnLeft = kRightColumn + m_leftColumnExtra;
    // The column is gathered once, before anything moves. Hidden controls are included, so that
    // they stand in the right place when a later activity shows them.
    const std::vector<QWidget *> column = [&] {
        std::vector<QWidget *> ws;
        for (QWidget *w : fraEditTransaction->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (TwipsGeometry::of(w)->Left() >= columnLeft)
                ws.push_back(w);
        }
        return ws;
    }();
    // The captions start at the column's left edge; everything else in it stands right of them.
    const auto isCaption = [&](QWidget *w) {
        return qobject_cast<QLabel *>(w) && TwipsGeometry::of(w)->Left() == columnLeft;
    };
    // The shift is measured from the design, not from the present state. A caption designed 1200
    // wide and now 1300 under a shift of 100 that needs 1450 gives 1450 - 1200 = 250, so delta is
    // 150. With shorter captions delta is negative and the column narrows again, but not below the
    // design, because the search starts at 0.
    double shift = 0;
    for (QWidget *w : column) {
        auto *label = qobject_cast<QLabel *>(w);
        if (isCaption(w) && label->isVisibleTo(this) && !label->text().isEmpty())
            shift = std::max(shift,
                             LabelWidthForCaption(label) - (TwipsGeometry::of(label)->Width() - m_rightColumnShift));
    }
    const double delta = shift - m_rightColumnShift;
    for (QWidget *w : column) {
        TwipsGeometry *g = TwipsGeometry::of(w);
        if (isCaption(w))
            g->setWidth(g->Width() + delta);
        else
            g->setLeft(g->Left() + delta);
    }
    m_rightColumnShift = shift;

    // An investment's activity list shows its longest activity whole ("Reinvest Dividend"): the
    // column's fields widen together, so that their right edges stay in line, and never narrow
    // again while the dialog is open, so that the dialog keeps its width as the list changes.
    if (isInvestmentDialog()) {
        PickList *activity = cboET(12);
        // Read after the move above, since the comparison below needs the place where the fields
        // stand now.
        const double fieldLeft = TwipsGeometry::of(activity)->Left();
        const double need = Twips::fromPixelsX(ClosedListWidthForItems(activity));
        // With a design width of 1500 and a need of 1710 the extra becomes 210. If a later list
        // needs just 1600, the formula gives 100 and the 210 stays.
        const double widen =
            std::max(m_rightFieldExtra, need - (TwipsGeometry::of(activity)->Width() - m_rightFieldExtra));
        const double more = widen - m_rightFieldExtra;
        if (more > 0) {
            for (QWidget *w : column) {
                TwipsGeometry *g = TwipsGeometry::of(w);
                if (!isCaption(w) && g->Left() == fieldLeft)
                    g->setWidth(g->Width() + more);
            }
        }
        m_rightFieldExtra = widen;
    }
    // The field extra is added after m_rightColumnShift was stored, because that member must hold
    // the caption part alone for the next measurement.
    shift += m_rightFieldExtra;
    TwipsGeometry::of(fraEditTransaction)->setWidth(kDesignFrameWidth + m_leftColumnExtra + shift);

    // This comes to 90 twips and is kept free at both ends of the button row.
    constexpr double kMargin = kDesignWidth - (6900 + 1635);
    constexpr double kGap = 165;
    std::vector<QPushButton *> row{cmdOK, cmdCancel};
    // A hidden third button takes no room, so the other two move to the right edge.
    if (cmdAllDonotEnterNow->isVisibleTo(this))
        row.push_back(cmdAllDonotEnterNow);
    double rowWidth = kGap * double(row.size() - 1);
    for (QPushButton *b : row) {
        TwipsGeometry::of(b)->setWidth(ButtonWidthForCaption(b));
        rowWidth += TwipsGeometry::of(b)->Width();
    }
    // The dialog is as wide as its columns need or as its buttons need, whichever is more.
    const double width = std::max(kDesignWidth + m_leftColumnExtra + shift, kMargin + rowWidth + kMargin);
    double right = width - kMargin;
    // The buttons are placed from the right edge leftwards, so the last one in the row touches the
    // margin.
    for (auto b = row.rbegin(); b != row.rend(); ++b) {
        TwipsGeometry *g = TwipsGeometry::of(*b);
        g->setLeft(right - g->Width());
        right = g->Left() - kGap;
    }
    setFixedSize(Twips::toPixelsX(width), height());
}
