// TransactionEditArea: which fields an activity shows, under which captions and in which rows.
#include "register/editarea.h"

#include "register/categorypicklist.h"
#include "register/classificationview.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "register/picklistfillers.h"
#include "views/registerpane.h"

#include "clsqdf.h"
#include "qdfshowntext.h"
#include "ui/accesskeys.h"
#include "ui/changedflag.h"
#include "ui/picklist.h"
#include "ui/twipsgeometry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace {

// Decides, for an activity and the current account, which edit fields a transaction has, what
// their captions read and, in the forms, which row each takes. The answers come from clsQdf
// lookups keyed by activity, account type and the column names below. SetupTransactionEditFields
// drives the work: it refills the account and category lists, records the activity, hands over to
// the forms layout or the in-grid one, and last names the fields for screen readers. The mode flag
// and the globals describing the current account must be set before it runs, because the steps
// read them afresh.
const QString kColumnAccountItem = QStringLiteral("AccountItem");
const QString kColumnFrom = QStringLiteral("FromAccount");
const QString kColumnTo = QStringLiteral("ToAccount");
const QString kColumnPayee = QStringLiteral("Payee");
const QString kColumnCategory = QStringLiteral("Category");
const QString kColumnClassification = QStringLiteral("Classification");
const QString kColumnCommission = QStringLiteral("Commission");
const QString kColumnComment = QStringLiteral("Comment");
const QString kColumnNumber = QStringLiteral("Number");
const QString kColumnDate = QStringLiteral("Date");
const QString kColumnQuantity = QStringLiteral("Quantity");
const QString kColumnPrice = QStringLiteral("Price");
const QString kColumnTotal = QStringLiteral("Total");

// These are the alignment codes setCaption hands on to SetLabelText. The forms use the first for
// the left column and the second for the right, while captions inside the grid cells are
// right-aligned.
constexpr int kLeftAligned = 0;
constexpr int kRightAligned = 1;

}  // namespace

// A fund account is looked up by lngCurrAccountType and its rule ignores blnHasAccountItem. Other
// accounts are looked up by lngCurrBasicAccountType, and there the flag is part of the key, so
// callers must pass the same flag here and to fieldCaption.
bool TransactionEditArea::fieldShown(qint32 lngActivity, const QString &strColumn, bool blnHasAccountItem) const
{
    const clsQdf &qdf = Qdf();
    if (isFund())
        return qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeColumnBoolean, lngActivity,
                                                     lngCurrAccountType, strColumn)
            .toBool();
    return qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeColumnBoolean, lngActivity,
                                                  lngCurrBasicAccountType, strColumn, blnHasAccountItem)
        .toBool();
}

// Chooses between the two lookups exactly as fieldShown does, but asks for the string instead of
// the boolean. Only the text for accounts that are not funds passes through shownLookupText.
QString TransactionEditArea::fieldCaption(qint32 lngActivity, const QString &strColumn, bool blnHasAccountItem) const
{
    const clsQdf &qdf = Qdf();
    if (isFund())
        return qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeColumnString, lngActivity,
                                                     lngCurrAccountType, strColumn)
            .toString();
    return shownLookupText(qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeColumnString,
                                                                  lngActivity, lngCurrBasicAccountType, strColumn,
                                                                  blnHasAccountItem)
                               .toString());
}

void TransactionEditArea::setCaption(int lngLabel, const QString &strText, int lngAlignment)
{
    SetLabelText(m_pane.lblARTE(lngLabel), strText, true, lngAlignment, true, true);
}

// The names of the first two classifications in primary-key order; fewer when the file has
// fewer.
std::array<QStringList, TransactionEditArea::kLabelCount> TransactionEditArea::possibleCaptions() const
{
    // The array is indexed by lblARTE number. Each list gathers the distinct captions that label
    // can get over the activities of the current account, and labels without such a caption keep
    // an empty list.
    std::array<QStringList, kLabelCount> texts;
    const clsQdf &qdf = Qdf();
    CollectionPtr activities;
    if (isFund())
        activities = qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeCollection, qdfTTNone,
                                                           lngCurrAccountType)
                         .toCollection();
    else if (isInvestment())
        activities = qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeCollection, qdfTTNone,
                                                            lngCurrBasicAccountType, QString(), false)
                         .toCollection();
    // The pointer stays null for an account that is neither fund nor investment, and the result is
    // then a full array of empty lists.
    if (!activities)
        return texts;
    std::vector<qint32> types;
    for (const Variant &item : activities->items())
        types.push_back(item.toLong());
    if (isInvestment())
        types.push_back(255);  // no activity chosen yet
    // Many activities share a caption, so a text is kept once, in the order first met. An empty
    // caption is dropped.
    auto add = [&texts](int lngLabel, const QString &strText) {
        QStringList &list = texts[static_cast<size_t>(lngLabel)];
        if (!strText.isEmpty() && !list.contains(strText))
            list << strText;
    };
    // The account item's caption is the basic type's name followed by the looked-up text, joined
    // here just as setupFormsFields joins it. The two must stay alike, or this list would hold
    // texts the forms never show.
    const QString typeName = qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeName, lngCurrBasicAccountType).toString();
    // Pairs each column with the lblARTE that carries its caption. Labels 2, 7, 8 and 12 are
    // missing because their texts are not plain column captions and are added separately.
    const std::pair<QString, int> columns[] = {
        {kColumnFrom, 3},     {kColumnTo, 4},     {kColumnPayee, 5},     {kColumnCategory, 6},
        {kColumnCommission, 9}, {kColumnComment, 10}, {kColumnNumber, 11}, {kColumnDate, 13},
        {kColumnQuantity, 14}, {kColumnPrice, 15}, {kColumnTotal, 16}};
    bool classification = false;
    for (const qint32 activity : types) {
        // The rules of an investment account can differ with and without an account item, so both
        // cases are collected. A fund rule does not look at the flag, so a second pass would only
        // repeat the first.
        for (const bool item : {false, true}) {
            if (item && isFund())
                continue;
            if (fieldShown(activity, kColumnAccountItem, item))
                add(2, typeName + fieldCaption(activity, kColumnAccountItem, item));
            for (const auto &[column, label] : columns) {
                if (fieldShown(activity, column, item))
                    add(label, fieldCaption(activity, column, item));
            }
            // One activity that shows classifications is enough. Their names come from
            // ClassificationNames and not from the activity, so they are added once after the
            // loop.
            classification = classification || fieldShown(activity, kColumnClassification, item);
        }
    }
    if (classification) {
        const QStringList names = ClassificationNames();
        // The first name goes to label 7 and the second to label 8. This relies on there being at
        // most two names, since a third would land on label 9, which belongs to the commission.
        for (int i = 0; i < names.size(); ++i)
            add(7 + i, names.at(i));
    }
    if (isInvestment())
        add(12, QStringLiteral("Activity"));
    return texts;
}

// The order of steps matters. The account lists are refilled by comparing the previous activity,
// still in lngEditActivity, with the new one; only then is the new one stored and the fields laid
// out and named. While no edit is under way the account lists are left alone.
void TransactionEditArea::SetupTransactionEditFields(qint32 lngTransactionType, bool blnHasAccountItem)
{
    const qint32 activity = lngTransactionType;
    PickList *from = m_pane.cboARTE(1);
    PickList *to = m_pane.cboARTE(2);
    // An investment transaction's From and To list investment accounts for a transfer and fund
    // accounts otherwise; the refill and its default choice are no change made by the user.
    if (RegisterEditState != 0 && isInvestment()) {
        // Both flags are saved before the lists are touched and put back afterwards, so
        // AnyEditFieldChanged does not take a refill or a default choice for the user's work.
        const bool fromChanged = from->DataChanged();
        const bool toChanged = to->DataChanged();
        const qint32 old = lngEditActivity;
        // A default is set only when the list has neither text nor a chosen row, so it never
        // replaces an entry. If the account is not in the list, the field stays empty.
        auto selectIfEmpty = [](PickList *list, qint32 lngAccountNumber) {
            if (list->Text().isEmpty() && list->ListIndex() < 0) {
                const int index = list->findItemData(lngAccountNumber);
                if (index >= 0)
                    list->setListIndex(index);
            }
        };
        // Only the step into a transfer refills the lists; choosing Transfer again keeps them.
        // From starts as the current account, which matters in the grid, where From is hidden for
        // a transfer.
        if (old != qdfTTTransfer && activity == qdfTTTransfer) {
            FillAccountCombo(from, qdfBATInvestment, false, 0);
            FillAccountCombo(to, qdfBATInvestment, false, 0);
            selectIfEmpty(from, lngCurrAccountNumber);
        } else if ((old == qdfTTTransfer || old == 255) && activity != qdfTTTransfer && activity != 255) {
            // Reached when a real activity other than Transfer follows either a transfer or 255,
            // no activity. Going from Buy to Sell matches neither branch, so lists and choices
            // stay. Going from Transfer to 255 keeps the investment accounts for the moment; the
            // next step, say from 255 to Buy, brings in the fund accounts, which is why 255 counts
            // as an old state here.
            FillAccountCombo(from, qdfBATFund, false, 0);
            FillAccountCombo(to, qdfBATFund, false, 0);
            if (blnCurrHasAssociatedAccount) {
                // The associated account pays for a purchase or an expense, so it is proposed as
                // From. For a sale or income it receives the money and is proposed as To.
                if (activity == qdfTTBuy || activity == qdfTTOtherExpense)
                    selectIfEmpty(from, lngCurrAssociatedAccountNumber);
                else if (activity == qdfTTSell || activity == qdfTTDivident || activity == qdfTTInterest ||
                         activity == qdfTTOtherIncome)
                    selectIfEmpty(to, lngCurrAssociatedAccountNumber);
            }
        }
        from->setDataChanged(fromChanged);
        to->setDataChanged(toChanged);
    }

    // The category list puts the section the activity most likely uses first.
    if (isFund() || isInvestment()) {
        // A fund account is judged by the activity's effect on itself, an investment account by
        // the effect on the fund account at the other end.
        const qint32 infoType = isFund() ? qdfBasicAccountTransactionTypeIncreaseOrDecreaseType
                                         : qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType;
        // Only an exact qdfIODTDecrease counts as decreasing; any other answer leaves the flag
        // false. The lookup goes by the basic account type even for a fund, unlike the one in
        // fieldShown.
        const bool decreasing =
            Qdf().GetBasicAccountTransactionTypeInfo(infoType, activity, lngCurrBasicAccountType, QString(), false)
                .toLong() == qdfIODTDecrease;
        FillCategoryCombo(m_pane.cboARTE(4), cfcIncome | cfcExpense, lngCurrBasicAccountType, false, false, 0, 2,
                          nullptr, true, decreasing);
    }

    // Stored only after the refills above, which need the old value. Set any earlier, old and new
    // would be equal and the lists would never switch between investment and fund accounts.
    lngEditActivity = activity;
    blnEditHasAccountItem = blnHasAccountItem;
    if (ShowTransactionEditArea)
        setupFormsFields(activity, blnHasAccountItem);
    else
        setupInGridFields(activity, blnHasAccountItem);
    nameFields(activity, blnHasAccountItem);
}


// Each field's name for a screen reader: the caption its column has for the activity, the same
// in the forms, where a caption stands beside it, and in the row, under the grid's titles (the
// row's two amounts are named by their columns).
void TransactionEditArea::nameFields(qint32 lngActivity, bool blnHasAccountItem)
{
    // The names are set for hidden fields too, and a column without a caption for this activity
    // gives an empty name. They must be set again whenever the activity changes, which is why
    // SetupTransactionEditFields ends with this call.
    RegisterPane &p = m_pane;
    auto caption = [&](const QString &column) { return fieldCaption(lngActivity, column, blnHasAccountItem); };
    auto text = [&](const QString &column) { return SpokenCaption(caption(column)); };
    const QString typeName =
        isFund() ? QString()
                 : Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeName, lngCurrBasicAccountType).toString();
    p.cboARTE(0)->setAccessibleName(SpokenCaption(typeName + caption(kColumnAccountItem)));
    p.cboARTE(1)->setAccessibleName(text(kColumnFrom));
    p.cboARTE(2)->setAccessibleName(text(kColumnTo));
    p.cboARTE(3)->setAccessibleName(text(kColumnPayee));
    const QString category = text(kColumnCategory);
    // The activity may have no caption for the category, so a fixed word stands in and the list is
    // not left nameless.
    p.cboARTE(4)->setAccessibleName(category.isEmpty() ? QStringLiteral("Category") : category);
    p.cboARTE(5)->setAccessibleName(QStringLiteral("Subcategory"));
    const QStringList names = ClassificationNames();
    for (int i = 0; i < 2; ++i) {
        // Classification i owns lists 6 + 2i and 7 + 2i: the first has 6 and 7, the second 8 and
        // 9. value() gives an empty string past the end, so with a single classification lists 8
        // and 9 get empty names instead of a bare " sub-item".
        const QString name = SpokenCaption(names.value(i));
        p.cboARTE(6 + 2 * i)->setAccessibleName(name);
        p.cboARTE(7 + 2 * i)->setAccessibleName(name.isEmpty() ? QString() : name + QStringLiteral(" sub-item"));
    }
    p.cboARTE(10)->setAccessibleName(text(kColumnNumber));
    p.cboARTE(11)->setAccessibleName(QStringLiteral("Activity"));
    // A list's name reads its value on Linux once it has one: its description says what it is.
    for (int i = 0; i <= 11; ++i)
        p.cboARTE(i)->setAccessibleDescription(p.cboARTE(i)->accessibleName());
    p.txtARTE(0)->setAccessibleName(text(kColumnCommission));
    p.txtARTE(1)->setAccessibleName(text(kColumnComment));
    p.txtARTE(2)->setAccessibleName(text(kColumnDate));
    p.txtARTE(3)->setAccessibleName(text(kColumnQuantity));
    p.txtARTE(4)->setAccessibleName(text(kColumnPrice));
    // Only in the row of a fund register is the amount split over two fields, 5 under the decrease
    // column and 6 under the increase column. Elsewhere field 5 alone holds the total and field 6
    // is hidden.
    if (!ShowTransactionEditArea && isFund()) {
        const auto title = [](qint32 info) {
            return SpokenCaption(Qdf().GetAccountTypeInfo(info, lngCurrAccountType, QString()).toString());
        };
        p.txtARTE(5)->setAccessibleName(title(qdfAccountTypeDecreaseTitle));
        p.txtARTE(6)->setAccessibleName(title(qdfAccountTypeIncreaseTitle));
    } else {
        p.txtARTE(5)->setAccessibleName(text(kColumnTotal));
        p.txtARTE(6)->setAccessibleName(text(kColumnTotal));
    }
}

// Shows the fields the activity has and stacks them without gaps in two columns, each with its own
// row counter. Mostly only the top of a control changes; left edge and width stay as they were,
// except for the memo, which can change columns.
void TransactionEditArea::setupFormsFields(qint32 lngActivity, bool blnHasAccountItem)
{
    RegisterPane &p = m_pane;
    // Enter needs both an edit under way and an activity the engine accepts. When idle, the first
    // test already fails and no lookup is made.
    const bool canEnter = RegisterEditState != 0 &&
                          Qdf().GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeIfCanOK, lngActivity,
                                                                   lngCurrBasicAccountType, QString(), blnHasAccountItem)
                              .toBool();
    p.cmdARTE(2)->setEnabled(canEnter);
    p.lblARTE(0)->setVisible(true);
    // The second flag label is used only in the row of a fund register, so the forms hide it.
    p.lblARTE(1)->setVisible(false);

    const double h = sngEditRowHeight;
    const TwipsGeometry *newButton = TwipsGeometry::of(p.cmdARTE(0));
    // Row 0 stands beside the buttons and later rows start 30 twips below them, 15 apart. With the
    // New button at 60 and 360 high, and h = 300, row 1 starts at 60 + 360 + 30 = 450 and row 2 at
    // 450 + 315 = 765.
    auto rowTop = [&](int k) {
        return k == 0 ? newButton->Top() : newButton->Top() + newButton->Height() + 30 + (k - 1) * (h + 15);
    };
    // Centres the control on the row height: with h = 300 a caption 255 high sits 22.5 twips below
    // the row's top. A control taller than the row gets a negative offset and sticks out equally
    // above and below.
    auto putInRow = [&](QWidget *control, int k) {
        TwipsGeometry *g = TwipsGeometry::of(control);
        g->setTop(rowTop(k) + (h - g->Height()) / 2);
    };
    // One field: caption and controls in a row when its rule shows it, else all hidden.
    auto field = [&](bool shown, int label, std::initializer_list<QWidget *> controls, const QString &caption,
                     int alignment, int &row) {
        p.lblARTE(label)->setVisible(shown);
        for (QWidget *c : controls)
            c->setVisible(shown);
        // A hidden field leaves before the counter moves, so the next shown field takes its row.
        if (!shown)
            return;
        setCaption(label, caption, alignment);
        putInRow(p.lblARTE(label), row);
        for (QWidget *c : controls)
            putInRow(c, row);
        ++row;
    };
    auto rule = [&](const QString &column) { return fieldShown(lngActivity, column, blnHasAccountItem); };
    auto text = [&](const QString &column) { return fieldCaption(lngActivity, column, blnHasAccountItem); };

    // The left column starts at row 1 because the buttons fill its row 0. The right column lies
    // beyond the buttons and can start at row 0.
    int left = 1;
    const bool item = rule(kColumnAccountItem);
    const QString typeName =
        item ? Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeName, lngCurrBasicAccountType).toString() : QString();
    field(item, 2, {p.cboARTE(0)}, item ? typeName + text(kColumnAccountItem) : QString(), kLeftAligned, left);
    for (const auto &[column, label, list] : {std::tuple{kColumnFrom, 3, 1}, std::tuple{kColumnTo, 4, 2},
                                             std::tuple{kColumnPayee, 5, 3}}) {
        const bool shown = rule(column);
        field(shown, label, {p.cboARTE(list)}, shown ? text(column) : QString(), kLeftAligned, left);
    }
    const bool category = rule(kColumnCategory);
    field(category, 6, {p.cboARTE(5), p.cboARTE(4)}, category ? text(kColumnCategory) : QString(), kLeftAligned,
          left);
    const bool classification = rule(kColumnClassification);
    // When the rule hides classifications the list is empty, and the two size tests below then
    // hide both fields. One name shows just the first field, two names show both.
    const QStringList names = classification ? ClassificationNames() : QStringList();
    field(names.size() >= 1, 7, {p.cboARTE(7), p.cboARTE(6)}, names.value(0), kLeftAligned, left);
    field(names.size() >= 2, 8, {p.cboARTE(9), p.cboARTE(8)}, names.value(1), kLeftAligned, left);
    const bool commission = rule(kColumnCommission);
    field(commission, 9, {p.txtARTE(0)}, commission ? text(kColumnCommission) : QString(), kLeftAligned, left);

    // Outside fund accounts the Activity list always has row 1 of the right column, and the loop
    // below steers round it.
    int right = 0;
    const bool investment = !isFund();
    p.lblARTE(12)->setVisible(investment);
    p.cboARTE(11)->setVisible(investment);
    if (investment) {
        setCaption(12, QStringLiteral("Activity"), kRightAligned);
        putInRow(p.lblARTE(12), 1);
        putInRow(p.cboARTE(11), 1);
    }
    for (const auto &[column, label, control] :
         {std::tuple<QString, int, QWidget *>{kColumnNumber, 11, p.cboARTE(10)},
          std::tuple<QString, int, QWidget *>{kColumnDate, 13, p.txtARTE(2)},
          std::tuple<QString, int, QWidget *>{kColumnQuantity, 14, p.txtARTE(3)},
          std::tuple<QString, int, QWidget *>{kColumnPrice, 15, p.txtARTE(4)},
          std::tuple<QString, int, QWidget *>{kColumnTotal, 16, p.txtARTE(5)}}) {
        // In an investment account without a number, the date takes row 0, the counter goes from 1
        // to 2, and quantity, price and total get rows 2, 3 and 4. In a fund account nothing is
        // skipped: number, date and total get rows 0, 1 and 2. The jump can happen only once,
        // since the counter never returns to 1.
        const bool shown = rule(column);
        field(shown, label, {control}, shown ? text(column) : QString(), kRightAligned, right);
        // The Activity row of an investment account is passed over.
        if (shown && right == 1 && investment)
            right = 2;
    }
    p.txtARTE(6)->setVisible(false);

    // The memo goes last, into the left column while it fits the frame, else into the right one.
    QLabel *memoLabel = p.lblARTE(10);
    QLineEdit *memo = p.txtARTE(1);
    const bool comment = rule(kColumnComment);
    memoLabel->setVisible(comment);
    memo->setVisible(comment);
    if (comment) {
        // Tests whether the bottom of the next free left row passes the frame. With the button at
        // 60 and 360 high, h = 300 and left = 5, the row spans 1710 to 2010, so a frame 2000 high
        // sends the memo to the right column.
        const bool toRight = rowTop(left) + h > TwipsGeometry::of(p.fraAR(0))->Height();
        const int row = toRight ? right : left;
        // One caption and one field of each column serve as its measure. Their left edge and width
        // are read even when they are hidden themselves.
        const TwipsGeometry *captionColumn = TwipsGeometry::of(toRight ? p.lblARTE(11) : p.lblARTE(2));
        const TwipsGeometry *fieldColumn =
            TwipsGeometry::of(toRight ? static_cast<QWidget *>(p.cboARTE(10)) : static_cast<QWidget *>(p.cboARTE(0)));
        TwipsGeometry *label = TwipsGeometry::of(memoLabel);
        label->Move(captionColumn->Left(), label->Top(), captionColumn->Width(), label->Height());
        // The alignment is more than looks: ApplyTransactionEditMode reads it from this label to
        // tell which column the memo's caption belongs to.
        setCaption(10, text(kColumnComment), toRight ? kRightAligned : kLeftAligned);
        putInRow(memoLabel, row);
        // The memo field is given the full row height h, so it takes the row's top directly and
        // needs no centring.
        TwipsGeometry::of(memo)->Move(fieldColumn->Left(), rowTop(row), fieldColumn->Width(), h);
    }
    // The window's chain follows the fields' new places.
    setTabOrder();
}

// Sets only visibility and captions. ArrangeTransactionEditArea puts the controls into their cells
// and PlaceTransactionEditCells gives them places and widths. An account that is neither fund nor
// investment is left untouched.
void TransactionEditArea::setupInGridFields(qint32 lngActivity, bool blnHasAccountItem)
{
    RegisterPane &p = m_pane;
    auto rule = [&](const QString &column) { return fieldShown(lngActivity, column, blnHasAccountItem); };
    auto text = [&](const QString &column) { return fieldCaption(lngActivity, column, blnHasAccountItem); };
    auto hide = [](std::initializer_list<QWidget *> controls) {
        for (QWidget *c : controls)
            c->setVisible(false);
    };
    // A field whose caption sits on a lower line beside it.
    auto captioned = [&](bool shown, int label, std::initializer_list<QWidget *> controls, const QString &caption) {
        // Caption and field sit in neighbouring cells, so they must be shown and hidden together.
        // Aligning the caption right brings it up against its field.
        p.lblARTE(label)->setVisible(shown);
        for (QWidget *c : controls)
            c->setVisible(shown);
        if (shown)
            setCaption(label, caption, kRightAligned);
    };
    if (isFund()) {
        p.lblARTE(0)->setVisible(true);
        p.lblARTE(1)->setVisible(true);
        // These are the controls that ArrangeTransactionEditArea leaves in the frame for a fund
        // register. A control given a cell there has to leave this list as well.
        hide({p.lblARTE(2), p.cboARTE(0), p.lblARTE(3), p.cboARTE(1), p.lblARTE(4), p.cboARTE(2), p.lblARTE(5),
              p.lblARTE(9), p.txtARTE(0), p.lblARTE(12), p.cboARTE(11), p.lblARTE(11), p.lblARTE(13),
              p.lblARTE(14), p.txtARTE(3), p.lblARTE(15), p.txtARTE(4), p.lblARTE(16)});
        // Payee, number, date and the amounts stand on the top line under the grid's column
        // titles, so only their visibility is set and no caption.
        p.cboARTE(3)->setVisible(rule(kColumnPayee));
        const bool category = rule(kColumnCategory);
        captioned(category, 6, {p.cboARTE(4), p.cboARTE(5)}, category ? text(kColumnCategory) : QString());
        const QStringList names = rule(kColumnClassification) ? ClassificationNames() : QStringList();
        captioned(names.size() >= 1, 7, {p.cboARTE(6), p.cboARTE(7)}, names.value(0));
        captioned(names.size() >= 2, 8, {p.cboARTE(8), p.cboARTE(9)}, names.value(1));
        const bool comment = rule(kColumnComment);
        captioned(comment, 10, {p.txtARTE(1)}, comment ? text(kColumnComment) : QString());
        p.cboARTE(10)->setVisible(rule(kColumnNumber));
        p.txtARTE(2)->setVisible(rule(kColumnDate));
        // One rule governs both amount fields, since the decrease and increase columns together
        // stand for the total.
        const bool total = rule(kColumnTotal);
        p.txtARTE(5)->setVisible(total);
        p.txtARTE(6)->setVisible(total);
    } else if (isInvestment()) {
        hide({p.lblARTE(2), p.lblARTE(5), p.cboARTE(3), p.lblARTE(6), p.lblARTE(7), p.cboARTE(6), p.cboARTE(7),
              p.lblARTE(8), p.cboARTE(8), p.cboARTE(9), p.lblARTE(12), p.lblARTE(11), p.cboARTE(10), p.lblARTE(13),
              p.lblARTE(14), p.lblARTE(15), p.lblARTE(16), p.txtARTE(6)});
        p.cboARTE(0)->setVisible(rule(kColumnAccountItem));
        // From and To are placed on the same line of the same cell, so for a transfer only To is
        // shown. From still holds its value, by default the current account.
        const bool from = rule(kColumnFrom) && lngActivity != qdfTTTransfer;
        captioned(from, 3, {p.cboARTE(1)}, from ? text(kColumnFrom) : QString());
        const bool to = rule(kColumnTo);
        captioned(to, 4, {p.cboARTE(2)}, to ? text(kColumnTo) : QString());
        const bool category = rule(kColumnCategory);
        p.cboARTE(4)->setVisible(category);
        p.cboARTE(5)->setVisible(category);
        const bool commission = rule(kColumnCommission);
        captioned(commission, 9, {p.txtARTE(0)}, commission ? text(kColumnCommission) : QString());
        const bool comment = rule(kColumnComment);
        captioned(comment, 10, {p.txtARTE(1)}, comment ? text(kColumnComment) : QString());
        // The activity stays visible whatever the rules say, because it is the choice the other
        // fields depend on.
        p.cboARTE(11)->setVisible(true);
        p.txtARTE(2)->setVisible(rule(kColumnDate));
        p.txtARTE(3)->setVisible(rule(kColumnQuantity));
        p.txtARTE(4)->setVisible(rule(kColumnPrice));
        p.txtARTE(5)->setVisible(rule(kColumnTotal));
    }
}

// The constructor hooks this to the pane's rows, so it runs after loads and one-row updates. The
// menu callback is optional and skipped when unset. In grid mode there are no forms to refresh, so
// only the menu is rebuilt.
void TransactionEditArea::ShowCurrentTransaction()
{
    if (rebuildEditMenu)
        rebuildEditMenu();
    if (ShowTransactionEditArea)
        ShowTransactionInEditArea();
}
