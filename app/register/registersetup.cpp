// RegisterPane's set-up for one account: OpenAccountRegister and the three layout routines it
// shares with the view options and the window layout (appearance, column fit, edit area height).
#include "views/registerpane.h"

#include "register/categorypicklist.h"
#include "shell/captioncolumn.h"
#include "shell/currentaccount.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "register/picklistfillers.h"
#include "shell/titlestrip.h"

#include "clsqdf.h"
#include "keyedimagelist.h"
#include "plcommandbutton.h"
#include "qdfshowntext.h"
#include "ui/grid.h"
#include "ui/picklist.h"
#include "ui/textmeasurer.h"
#include "ui/twipsgeometry.h"

#include <QStyle>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {

// Seven columns with content (0 to 6) plus the end column 7. The layout routines compare Cols()
// with this count to tell whether setUpColumns has already shaped the grid.
constexpr int kColumnCount = 8;
constexpr int kEndColumn = 7;   // empty and zero-wide: where the columns end

// Column samples of the fixed-width columns.
const QString kNumberSample = QStringLiteral("12345678X");
// Widths are measured from these samples in the grid's own font, so they follow a font change. The
// closing X leaves a character's room beyond the text.
const QString kFlagSample = QStringLiteral("CX");
const QString kQuantitySample = QStringLiteral("1,234,567X");
const QString kActivityTitleSample = QStringLiteral("Act/CategoryX");
const QString kPriceTitleSample = QStringLiteral("Price/CommX");

// The fund bit wins: an account type with both bits is laid out as a fund register, matching the
// routines below that test qdfBATFund first. With neither bit the register has no layout of its
// own.
bool IsInvestmentRegister()
{
    return (lngCurrBasicAccountType & qdfBATFund) == 0 && (lngCurrBasicAccountType & qdfBATInvestment) != 0;
}

QString AccountTypeText(qint32 lngInfo, qint32 lngAccountType, const QString &strColumn = QString())
{
    return Qdf().GetAccountTypeInfo(lngInfo, lngAccountType, strColumn).toString();
}

// The account type is a parameter because stackSideButtons also asks for the title of the
// associated cash account, whose type is not the current one.
QString BalanceTitle(qint32 lngAccountType)
{
    return shownLookupText(AccountTypeText(qdfAccountTypeColumnString, lngAccountType, QStringLiteral("Balance")));
}

// The activity column of an investment register: as wide as the longest activity name, and in
// all details at least as wide as its title.
double InvestmentActivityWidth(const QFont &font, bool blnAllDetails)
{
    // The width comes from a count of characters, not from the names themselves: if the longest
    // name has 12 characters, 13 blanks are measured. That keeps the width the same whichever
    // activities are listed.
    const qint32 longest =
        Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxTransactionTypeNameLen, qdfBATInvestment).toLong();
    const double blanks = SampleColumnWidth(font, QString(longest + 1, QLatin1Char(' ')));
    return blnAllDetails ? std::max(blanks, SampleColumnWidth(font, kActivityTitleSample)) : blanks;
}

// The amount sample is the lower limit; in all details the longer title "Price/Comm" may widen the
// column further. ApplyRegisterAppearance calls this again when the appearance changes.
double InvestmentPriceWidth(const QFont &font, bool blnAllDetails)
{
    const double amount = SampleColumnWidth(font, kAmountColumnSample);
    return blnAllDetails ? std::max(amount, SampleColumnWidth(font, kPriceTitleSample)) : amount;
}

// Gives a grid back the repainting state it had, also when the routine ends on an error.
class RedrawKeeper {
public:
    // The state to restore is passed in rather than read here, because FitRegisterColumnWidths has
    // already switched repainting by the time it makes its keeper. The grid is not owned and must
    // outlive the keeper.
    RedrawKeeper(Grid *grid, bool found) : m_grid(grid), m_found(found) {}
    ~RedrawKeeper()
    {
        // Set only when it differs, so a nested routine that found repainting off leaves it off
        // and causes no repaint in the middle of its caller's work.
        if (m_grid && m_grid->Redraw() != m_found)
            m_grid->setRedraw(m_found);
    }
    RedrawKeeper(const RedrawKeeper &) = delete;
    RedrawKeeper &operator=(const RedrawKeeper &) = delete;

private:
    Grid *m_grid;
    bool m_found;
};

}  // namespace

// Makes the account current first, as nearly everything after it reads the lngCurr... globals: the
// pick lists, the columns, the activity controls and the side buttons. Rows are loaded last, into
// a grid whose columns and row height are already set.
void RegisterPane::OpenAccountRegister(qint32 lngAccountNumber)
{
    // Opening the account that is already current skips the switch but still rebuilds the pane. A
    // current type of 255 forces the switch even when the numbers match.
    if (lngAccountNumber != lngCurrAccountNumber || lngCurrAccountType == 255) {
        if (auto *window = qobject_cast<frmMain *>(m_box->window())) {
            SelectAccount(*window, lngAccountNumber);
        } else {
            // Without a main window the pane does both steps itself. The position must be saved
            // before the switch: the callback set at the last opening answers "missing" once
            // lngCurrAccountNumber is no longer the account it was made for.
            SaveAccountPosition();
            SetCurrentAccount(lngAccountNumber, true);
        }
    }
    // The register position that is saved when the account is left is this grid's selected row,
    // as long as the grid shows that account (after the account was deleted, or another made
    // current elsewhere, its rows are of no account's). Put in place once the account left has
    // saved its own.
    CurrentAccountViews views = currentAccountViews();
    // The QPointer lets the callback outlive the grid, and the account number is captured by value
    // so that it can be compared with whichever account is current when the position is asked for.
    views.registerPosition = [grid = QPointer<Grid>(m_msgAR), shown = lngAccountNumber]() -> Variant {
        if (!grid || grid->Rows() <= grid->FixedRows() || shown != lngCurrAccountNumber)
            return Variant::missing();
        // Three answers are kept apart: missing when the grid cannot speak for the account, null
        // for the blank row, otherwise a record number. With one title row and 12 rows in all,
        // rows 1 to 10 give a number and row 11 gives null.
        const int row = grid->Row();
        if (row < grid->FixedRows() || row >= grid->Rows() - 1)
            return Variant::null();   // the blank row: no transaction
        return Variant::fromLong(grid->RowData(row));
    };
    // Only registerPosition was replaced in the copy; writing the whole set back keeps the
    // callbacks that other views have put in.
    setCurrentAccountViews(views);
    const bool fund = (lngCurrBasicAccountType & qdfBATFund) != 0;
    const bool investment = IsInvestmentRegister();

    if (auto *window = qobject_cast<frmMain *>(m_box->window())) {
        TitleStrip *strip = window->picToolbar();
        const QString iconKey = AccountTypeText(qdfAccountTypeIconKey, lngCurrAccountType);
        // Only when the strip does not show it already (another pane may have shown its own).
        if (strip && iconKey != strip->iconKey()) {
            // The image list travels inside a Variant as a shared pointer. The pointer form of
            // any_cast gives null for any other content, in which case the strip keeps the icon it
            // has.
            const Variant lists = Qdf().GetAccountTypeInfo(qdfAccountTypeLargeIconImageList);
            if (const auto *list = std::any_cast<std::shared_ptr<const KeyedImageList>>(&lists.toObject()))
                strip->setIcon(QPixmap::fromImage((*list)->Image(iconKey)), iconKey);
        }
        if (strip)
            SetLabelText(strip->lblTB(1), strCurrAccountName, true, 0, false, true);
    }

    if (arrangeTransactionEditArea)
        arrangeTransactionEditArea(ShowTransactionEditArea);

    // The pick lists keep what was chosen, where it is still listed.
    if (investment)
        FillInvestmentCombo(m_cboARTE[0], lngCurrBasicAccountType, false, 0);
    if (fund) {
        FillAccountCombo(m_cboARTE[1], qdfBATFund, false, 0);
        FillAccountCombo(m_cboARTE[2], qdfBATFund, false, 0);
    }
    FillPayeeCombo(m_cboARTE[3], false, 0);
    // The direction of the activity being edited decides the category list's last argument, which
    // is true only for a decrease. Fund and investment accounts keep this direction under
    // different info codes.
    const qint32 direction = Qdf()
                                 .GetBasicAccountTransactionTypeInfo(
                                     fund ? qdfBasicAccountTransactionTypeIncreaseOrDecreaseType
                                          : qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType,
                                     lngEditActivity, lngCurrBasicAccountType, QString(), false)
                                 .toLong();
    FillCategoryCombo(m_cboARTE[4], cfcIncome | cfcExpense | cfcReserved | cfcEmptyFirst, lngCurrBasicAccountType,
                      false, false, 0, 0, nullptr, true, direction == qdfIODTDecrease);
    // Lists 6 and 8 serve the first and second classification (0 and 1). As with the two account
    // lists above, an investment register does not fill them.
    if (fund) {
        FillClassificationItemCombo(m_cboARTE[6], 0, false, 0, 0, nullptr);
        FillClassificationItemCombo(m_cboARTE[8], 1, false, 0, 0, nullptr);
    }
    FillNumberCombo(m_cboARTE[10], false, 0);

    // Repainting stays off until the rows are loaded. Routines called in between may switch it for
    // themselves, but their RedrawKeeper returns it to off.
    m_msgAR->setRedraw(false);
    // Rows of the last load still to be written are not written now only to go.
    m_cells.dropDeferredRows();
    // The rows shown are dropped before the columns are set up: the load writes every row anew,
    // and a refit of the columns on the way (another kind of account changes the edit area and so
    // the layout) would otherwise rewrite the text of each row about to go, reading it from the
    // file, as they need not be this account's.
    ClearGrid(m_msgAR, true);
    setUpColumns();
    setUpActivityControls();
    stackSideButtons();
    // Taken before the appearance is applied, to tell afterwards whether the rows have changed
    // height.
    const double rowHeight = lastRowHeight();
    // Mode 2 is neither 0 nor 1, so heights, titles and widths are set without rewriting the text
    // columns; the load below fills the rows anyway.
    ApplyRegisterAppearance(2);
    // Needed only to satisfy the reference parameter; it is written only when the maximum height
    // is asked for. The returned flag is what counts: true means the pane has just been laid out,
    // so a second relayout is not pressed.
    float unused = 0;
    // The pane's least height follows the rows' height: laid out again, the window takes its new
    // least size, and a window at the least size grows to keep two transactions in view.
    if (!SetRegisterButtons(0, false, unused) && lastRowHeight() != rowHeight)
        pressRelayout();
    m_rows.LoadRegisterRows();
    m_msgAR->setRedraw(true);
}

// Sets the titles, alignments and widths for the account's kind and leaves the transaction rows
// alone. For an account that is neither fund nor investment the grid stays as it was.
void RegisterPane::setUpColumns()
{
    const bool fund = (lngCurrBasicAccountType & qdfBATFund) != 0;
    const bool investment = IsInvestmentRegister();
    if (!fund && !investment)
        return;
    const bool all = AppearanceType != 0;
    const QFont font = m_msgAR->font();
    // At least one row must remain under the fixed title row, also when the grid has just been
    // emptied.
    if (m_msgAR->Rows() < 2)
        m_msgAR->setRows(2);
    m_msgAR->setFixedRows(1);
    m_msgAR->setCols(kColumnCount);
    for (int col = 0; col < kColumnCount; ++col)
        m_msgAR->setFixedAlignment(col, FlexAlign::CenterCenter);

    struct Column {
        QString title;
        int alignment;
        double width;   // < 0: the stretched column, left as it is
    };
    // Each list must have exactly seven entries. The positions are relied on elsewhere: the
    // stretched column is 2 for a fund and 1 for an investment register in the fit and least-width
    // routines, and applyCaptionColumnWidths and ApplyRegisterAppearance address other columns by
    // number. Moving a column means changing those too.
    std::vector<Column> columns;
    if (fund) {
        const QString payee = AccountTypeText(qdfAccountTypePayeeTitle, lngCurrAccountType);
        const double amount = SampleColumnWidth(font, kAmountColumnSample);
        columns = {{QStringLiteral("Number"), FlexAlign::LeftTop, SampleColumnWidth(font, kNumberSample)},
                   {QStringLiteral("Date"), FlexAlign::LeftTop, SampleColumnWidth(font, kDateColumnSample)},
                   {all ? payee + QStringLiteral("/Category/Memo") : payee, FlexAlign::LeftTop, -1},
                   {QStringLiteral("C"), FlexAlign::CenterTop, SampleColumnWidth(font, kFlagSample)},
                   {AccountTypeText(qdfAccountTypeDecreaseTitle, lngCurrAccountType), FlexAlign::RightTop, amount},
                   {AccountTypeText(qdfAccountTypeIncreaseTitle, lngCurrAccountType), FlexAlign::RightTop, amount},
                   {BalanceTitle(lngCurrAccountType), FlexAlign::RightTop, SampleColumnWidth(font, kBalanceColumnSample)}};
    } else {
        columns = {{QStringLiteral("Date"), FlexAlign::LeftTop, SampleColumnWidth(font, kDateColumnSample)},
                   {all ? QStringLiteral("Inv/Cash/Memo") : QStringLiteral("Investment"), FlexAlign::LeftTop, -1},
                   {all ? QStringLiteral("Act/Category") : QStringLiteral("Activity"), FlexAlign::LeftTop,
                    InvestmentActivityWidth(font, all)},
                   {QStringLiteral("C"), FlexAlign::CenterTop, SampleColumnWidth(font, kFlagSample)},
                   {QStringLiteral("Quantity"), FlexAlign::RightTop, SampleColumnWidth(font, kQuantitySample)},
                   {all ? QStringLiteral("Price/Comm") : QStringLiteral("Price"), FlexAlign::RightTop,
                    InvestmentPriceWidth(font, all)},
                   {QStringLiteral("Total"), FlexAlign::RightTop, SampleColumnWidth(font, kBalanceColumnSample)}};
    }
    for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
        const Column &c = columns[static_cast<size_t>(col)];
        m_msgAR->setTextMatrix(0, col, c.title);
        m_msgAR->setColAlignment(col, c.alignment);
        // A negative width marks the stretched column, which FitRegisterColumnWidths sizes from
        // the space the others leave.
        if (c.width >= 0)
            m_msgAR->setColWidth(col, c.width);
    }
    m_msgAR->setTextMatrix(0, kEndColumn, QString());
    m_msgAR->setColWidth(kEndColumn, 0);
    // Must follow the loop, which has just put the date and quantity columns back to their plain
    // sample widths.
    applyCaptionColumnWidths();
    // If the account type's balance title is "Balance", a fund register shows "Ending Balance" and
    // an investment register "Account Balance".
    SetLabelText(m_lblAR[3],
                 (fund ? QStringLiteral("Ending ") : QStringLiteral("Account ")) + BalanceTitle(lngCurrAccountType), true,
                 1, true, true);
}

// Keeps the date column, and in an investment register the quantity column too, at least as wide
// as leastCaptionColumnWidth asks. It starts from the sample each time, so a column widened
// earlier can also become narrower again.
void RegisterPane::applyCaptionColumnWidths()
{
    const bool fund = (lngCurrBasicAccountType & qdfBATFund) != 0;
    if ((!fund && !IsInvestmentRegister()) || m_msgAR->Cols() < kColumnCount)
        return;
    const QFont font = m_msgAR->font();
    auto widen = [&](int col, const QString &sample) {
        // Without the hook the caption width counts as 0 and the sample decides. With a sample of
        // 900 and captions needing 1000, the column becomes 1000.
        const double captions = leastCaptionColumnWidth ? leastCaptionColumnWidth(col) : 0;
        m_msgAR->setColWidth(col, std::max(SampleColumnWidth(font, sample), captions));
    };
    if (fund) {
        widen(1, kDateColumnSample);
    } else {
        widen(0, kDateColumnSample);
        widen(4, kQuantitySample);
    }
}

// Offers the activities the account allows: as tab buttons for a fund account, as pick list 11 for
// an investment account. The edit frame is then fitted into what is left of the backdrop. For an
// account of neither kind only the tags are cleared.
void RegisterPane::setUpActivityControls()
{
    TwipsGeometry *backdrop = TwipsGeometry::of(m_lblAR[5]);
    TwipsGeometry *frame = TwipsGeometry::of(m_editArea);
    // One tag per button, holding the activity type as text. All are emptied first, so a button
    // without an activity does not keep the type of the account shown before.
    m_activityTags.assign(m_plcARActivity.size(), QString());
    if (lngCurrBasicAccountType & qdfBATFund) {
        const CollectionPtr activities =
            Qdf()
                .GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeCollection, qdfTTNone, lngCurrAccountType)
                .toCollection();
        // Every button is reset before the loop below, which touches only as many buttons as there
        // are activities.
        for (PLCommandButton *button : m_plcARActivity) {
            button->SetCaption(QString());
            button->setEnabled(false);
            button->SetStatus(0);
        }
        const auto &types = activities->items();
        // Ends at the shorter of the two lists, so neither the activities nor the buttons are read
        // past their end.
        for (size_t k = 0; k < types.size() && k < m_plcARActivity.size(); ++k) {
            const qint32 type = types[k].toLong();
            const QString name =
                Qdf().GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeName, type, lngCurrAccountType)
                    .toString();
            // The ampersand makes the digit the button's access key: the first activity, if named
            // "Check", becomes "&1 Check".
            m_plcARActivity[k]->SetCaption(QStringLiteral("&%1 %2").arg(k + 1).arg(name));
            m_plcARActivity[k]->setEnabled(true);
            m_activityTags[k] = QString::number(type);
        }
        // An account with fewer activities than buttons shows no blank tab: the buttons it uses
        // share the row.
        for (size_t k = 0; k < m_plcARActivity.size(); ++k)
            m_plcARActivity[k]->setVisible(ShowTransactionEditArea && hasActivity(static_cast<int>(k)));
        // Called after the buttons are shown or hidden, since only those in use share the row.
        placeActivityButtons();
        m_cboARTE[11]->setVisible(false);
        const double buttons = TwipsGeometry::of(m_plcARActivity[0])->Height();
        // The frame starts 60 below the buttons and keeps 60 free on the other sides. With a
        // backdrop 2000 high and buttons of 300, it begins at 360 and is 1580 high, ending at
        // 1940.
        frame->Move(backdrop->Left() + 60, backdrop->Top() + buttons + 60, backdrop->Width() - 120,
                    backdrop->Height() - buttons - 120);
        return;
    }
    if (lngCurrBasicAccountType & qdfBATInvestment) {
        PickList *list = m_cboARTE[11];
        list->Clear();
        const CollectionPtr activities = Qdf()
                                             .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeCollection,
                                                                                 qdfTTNone, lngCurrBasicAccountType,
                                                                                 QString(), false)
                                             .toCollection();
        for (const Variant &item : activities->items()) {
            const qint32 type = item.toLong();
            if (type == qdfTTSplitShares)   // it has a button of its own
                continue;
            list->AddItem(shownLookupText(Qdf()
                                              .GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName,
                                                                                  type, lngCurrBasicAccountType,
                                                                                  QString(), false)
                                              .toString()));
            // The type is stored with the entry because the list shows only names. NewIndex is the
            // place where AddItem has just put the entry, so the two stay together.
            list->setItemData(list->NewIndex(), type);
        }
        // No activity is chosen after the refill, and the tag is cleared so that nothing from the
        // previous account remains.
        list->setListIndex(-1);
        list->setTag(QString());
        for (PLCommandButton *button : m_plcARActivity)
            button->setVisible(false);
        frame->Move(backdrop->Left() + 60, backdrop->Top() + 60, backdrop->Width() - 120, backdrop->Height() - 120);
    }
}

// Shows the side buttons the account's kind needs, one below the other under button 0, then sizes
// the panel around them. Button 4 leads to the associated account, investment or cash, and its tag
// carries that account's number.
void RegisterPane::stackSideButtons()
{
    const TwipsGeometry *anchor = TwipsGeometry::of(m_cmdAR[0]);
    TwipsGeometry *backdrop = TwipsGeometry::of(m_lblAR[6]);
    // The space above button 0 is reused between the buttons and below the last. With the panel at
    // 100 and a first button at 160 that is 300 high, the gap is 60 and the next button starts at
    // 520.
    const double gap = anchor->Top() - backdrop->Top();
    double bottom = anchor->Top() + anchor->Height();
    // The running bottom is captured by reference, so the order of the calls is the order on
    // screen. Hidden buttons are not passed here and leave no hole.
    const auto stack = [&bottom, gap](QWidget *button) {
        button->setVisible(true);
        TwipsGeometry *place = TwipsGeometry::of(button);
        place->setTop(bottom + gap);
        bottom = place->Top() + place->Height();
    };
    if (lngCurrBasicAccountType & qdfBATFund) {
        for (QWidget *w : {static_cast<QWidget *>(m_lblAR[1]), static_cast<QWidget *>(m_lblAR[2]),
                           static_cast<QWidget *>(m_cmdAR[2]), static_cast<QWidget *>(m_cmdAR[3])})
            w->setVisible(false);
        stack(m_cmdAR[1]);
        // The lookup runs backwards: the index is on the associated account's number, so a hit is
        // the account that names the current one as its associate. The index must be chosen before
        // the Seek.
        grecAssociatedAccountInfo->SetIndex(QStringLiteral("AssociatedAccountInfo_AssociatedAccountNumberIndex"));
        grecAssociatedAccountInfo->Seek({Variant::fromLong(lngCurrAccountNumber)});
        if (!grecAssociatedAccountInfo->NoMatch()) {
            // This account is the cash account of an investment account.
            m_cmdAR[4]->setText(QStringLiteral("Inv Account"));
            m_cmdARTags[4] = QString::number(grecAssociatedAccountInfo->Fields(QStringLiteral("AccountNumber")).toLong());
            stack(m_cmdAR[4]);
        } else {
            m_cmdAR[4]->setVisible(false);
        }
    } else if (lngCurrBasicAccountType & qdfBATInvestment) {
        m_cmdAR[1]->setVisible(false);
        stack(m_cmdAR[2]);
        stack(m_cmdAR[3]);
        if (blnCurrHasAssociatedAccount) {
            grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
            grecAccount->Seek({Variant::fromLong(lngCurrAssociatedAccountNumber)});
            // Read from the record the Seek has just found, so that the label uses the cash
            // account's own balance title, not that of the investment account.
            const qint32 cashType = grecAccount->Fields(QStringLiteral("AccountType")).toLong();
            SetLabelText(m_lblAR[1], QStringLiteral("Cash ") + BalanceTitle(cashType), true, 1, true, true);
            m_lblAR[1]->setVisible(true);
            m_lblAR[2]->setVisible(true);
            m_cmdAR[4]->setText(QStringLiteral("Cash Account"));
            m_cmdARTags[4] = QString::number(lngCurrAssociatedAccountNumber);
            stack(m_cmdAR[4]);
        } else {
            for (QWidget *w : {static_cast<QWidget *>(m_lblAR[1]), static_cast<QWidget *>(m_lblAR[2]),
                               static_cast<QWidget *>(m_cmdAR[4])})
                w->setVisible(false);
        }
    }
    // The buttons, alike in width, take the width the longest caption needs in the screen's font,
    // and the panel keeps its margins beside them.
    const double margin = (backdrop->Width() - anchor->Width()) / 2;
    double widest = 0;
    // All five buttons are measured, hidden ones included. This has to come after the captions are
    // set, as button 4 gets its text above.
    for (int i = 0; i <= 4; ++i)
        widest = std::max(widest, ButtonWidthForCaption(m_cmdAR[static_cast<size_t>(i)]));
    // The margin was worked out before this loop; button 0 is the anchor, and taking it after the
    // change would give a different margin.
    for (int i = 0; i <= 4; ++i)
        TwipsGeometry::of(m_cmdAR[static_cast<size_t>(i)])->setWidth(widest);
    // The panel only grows. With a panel of 1500 and buttons of 1300 the margin is 100; buttons
    // widened to 1400 make the panel 1600.
    if (widest + 2 * margin > backdrop->Width())
        backdrop->setWidth(widest + 2 * margin);
    backdrop->setHeight(bottom + gap - backdrop->Top());
    // These two strips, 60 thick and shifted by 60, follow the panel's bottom and right edges, so
    // they are placed once its width and height are final.
    TwipsGeometry::of(m_shpAR[4])->Move(backdrop->Left() + 60, backdrop->Top() + backdrop->Height(), backdrop->Width(), 60);
    TwipsGeometry::of(m_shpAR[5])->Move(backdrop->Left() + backdrop->Width(), backdrop->Top() + 60, 60, backdrop->Height());
}

// Gives every row the height for the current AppearanceType and adjusts the titles that depend on
// it. Mode 0 rewrites the text when the height changed, mode 1 in any case, another mode not at
// all. Returns whether the text was rewritten.
bool RegisterPane::ApplyRegisterAppearance(qint32 lngRefreshMode)
{
    RedrawKeeper keep(m_msgAR, m_msgAR->Redraw());
    m_msgAR->setRedraw(false);
    const bool investment = IsInvestmentRegister();
    const bool all = AppearanceType != 0;
    double lines = 1;
    if (all) {
        // Lines per row in all details: an investment register has 3; a fund register has 3 plus
        // one per classification, at most two, so 0, 1, 2 and 4 classifications give 3, 4, 5 and
        // 5.
        const long classifications = grecClassification ? grecClassification->RecordCount() : 0;
        lines = investment ? 3 : (classifications > 2 ? 5 : static_cast<double>(classifications) + 3);
    }
    const double height = std::round(sngRegisterGridLineWidth + lines * sngEditRowHeight);
    bool result = false;
    const int last = m_msgAR->Rows() - 1;
    // The last row stands for all of them, since every row gets the same height here. A grid
    // without rows counts as changed.
    const bool unchanged = last >= 0 && m_msgAR->RowHeight(last) == height;
    if (!unchanged) {
        m_msgAR->setWordWrap(all);
        for (int row = m_msgAR->FixedRows(); row < m_msgAR->Rows(); ++row)
            m_msgAR->setRowHeight(row, height);
        // Only titles that differ between the two appearances are rewritten; they must agree with
        // those in setUpColumns. Before the columns exist there is nothing to rename.
        if (m_msgAR->Cols() >= kColumnCount) {
            if (lngCurrBasicAccountType & qdfBATFund) {
                const QString payee = AccountTypeText(qdfAccountTypePayeeTitle, lngCurrAccountType);
                m_msgAR->setTextMatrix(0, 2, all ? payee + QStringLiteral("/Category/Memo") : payee);
            } else if (investment) {
                const QFont font = m_msgAR->font();
                m_msgAR->setTextMatrix(0, 1, all ? QStringLiteral("Inv/Cash/Memo") : QStringLiteral("Investment"));
                m_msgAR->setTextMatrix(0, 2, all ? QStringLiteral("Act/Category") : QStringLiteral("Activity"));
                m_msgAR->setTextMatrix(0, 5, all ? QStringLiteral("Price/Comm") : QStringLiteral("Price"));
                m_msgAR->setColWidth(2, InvestmentActivityWidth(font, all));
                m_msgAR->setColWidth(5, InvestmentPriceWidth(font, all));
            }
        }
    }
    // Done even when the height is unchanged, because the widths the captions need can change
    // independently of it.
    applyCaptionColumnWidths();
    if ((!unchanged && lngRefreshMode == 0) || lngRefreshMode == 1) {
        m_cells.RefreshTextColumns();
        if (investment)
            m_cells.RefreshInvestmentColumns();
        result = true;
    }
    return result;
}

// The width at which every column fits, with the stretched one at its least, plus frame and scroll
// bar. Gives 0 while there is no register to measure.
double RegisterPane::LeastRegisterGridWidth() const
{
    const bool fund = (lngCurrBasicAccountType & qdfBATFund) != 0;
    if (!(fund || (lngCurrBasicAccountType & qdfBATInvestment)) || m_msgAR->Cols() < kColumnCount)
        return 0;
    const int stretched = fund ? 2 : 1;
    double columns = std::round(fund ? sngFundColumnTextWidth : sngInvestmentColumnTextWidth);
    for (int col = 0; col < kColumnCount; ++col) {
        if (col != stretched)
            columns += m_msgAR->ColWidth(col);
    }
    // The frame and scroll bar are known in pixels and converted to twips before being added to
    // the column widths. Room for the scroll bar is counted whether or not it is showing.
    const int chrome = 2 * m_msgAR->frameWidth() + m_msgAR->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_msgAR);
    return columns + Twips::fromPixelsX(chrome);
}

double RegisterPane::LeastRegisterGridHeight() const
{
    const bool fund = (lngCurrBasicAccountType & qdfBATFund) != 0;
    if (!(fund || (lngCurrBasicAccountType & qdfBATInvestment)) || m_msgAR->Rows() <= m_msgAR->FixedRows())
        return 0;
    // Whole pixels, as the grid draws its rows; every row of a register is as high as the last.
    // Two whole transactions and, under them, the blank row of a new one.
    int pixels = 2 * m_msgAR->frameWidth() + 3 * Twips::toPixelsY(m_msgAR->RowHeight(m_msgAR->Rows() - 1));
    // Each row is converted by itself, because a sum of rounded heights can differ from the
    // rounded sum by some pixels.
    for (int row = 0; row < m_msgAR->FixedRows(); ++row)
        pixels += Twips::toPixelsY(m_msgAR->RowHeight(row));
    return Twips::fromPixelsY(pixels);
}

// Gives the stretched column the width the others leave. With a grid of 9000, other columns of
// 5000 and a least width of 2000 it gets 4000; with others of 7500 it stays at 2000 and the
// columns run past the edge. Returns whether the text columns were rewritten.
bool RegisterPane::FitRegisterColumnWidths(qint32 lngRefreshMode)
{
    const bool found = m_msgAR->Redraw();
    if (!found)
        m_msgAR->setRedraw(true);
    m_msgAR->setRedraw(false);
    // Receives the state found on entry, not the one just set, so a caller that had repainting off
    // gets it back off.
    RedrawKeeper keep(m_msgAR, found);
    bool result = false;
    const bool fund = (lngCurrBasicAccountType & qdfBATFund) != 0;
    if ((fund || (lngCurrBasicAccountType & qdfBATInvestment)) && m_msgAR->Cols() >= kColumnCount) {
        const int stretched = fund ? 2 : 1;
        const double least = std::round(fund ? sngFundColumnTextWidth : sngInvestmentColumnTextWidth);
        // Kept for the comparison after the fit, so that mode 0 rewrites the text only if the
        // final width really differs.
        const double old = m_msgAR->ColWidth(stretched);
        double others = 0;
        for (int col = 0; col < kColumnCount; ++col) {
            if (col != stretched)
                others += m_msgAR->ColWidth(col);
        }
        const double gridWidth = Twips::fromPixelsX(m_msgAR->width());
        const double width = gridWidth > others + least ? std::round(gridWidth - others) : least;
        m_msgAR->setColWidth(stretched, width);
        if (width > least) {
            // Down in whole pixels to where the end of the columns comes into view, then one
            // pixel back so that no strip is left between the last column and the grid's edge.
            const double pixel = Twips::fromPixelsX(1);
            // The least width also ends the loop, so it finishes even if the end column does not
            // come into view.
            while (m_msgAR->ColWidth(stretched) > least && !m_msgAR->ColIsVisible(kEndColumn))
                m_msgAR->setColWidth(stretched, m_msgAR->ColWidth(stretched) - pixel);
            // The pixel is given back only if the end column was reached, not when the loop
            // stopped at the least width.
            if (m_msgAR->ColIsVisible(kEndColumn))
                m_msgAR->setColWidth(stretched, m_msgAR->ColWidth(stretched) + pixel);
        }
        if (lngRefreshMode == 0 && m_msgAR->ColWidth(stretched) != old) {
            m_cells.RefreshTextColumns();
            result = true;
        }
    }
    if (lngRefreshMode == 1) {
        m_cells.RefreshTextColumns();
        result = true;
    }
    return result;
}

void RegisterPane::pressRelayout()
{
    if (layoutPane)
        layoutPane();
}

// The last row stands for the height of all rows; a grid without rows gives 0.
double RegisterPane::lastRowHeight() const
{
    return m_msgAR->Rows() > 0 ? m_msgAR->RowHeight(m_msgAR->Rows() - 1) : 0;
}

// Has two uses: with blnGetMaxHeight it only measures and changes nothing; otherwise it sets the
// edit area's height for the account. Mode 0 lays the pane out again if the height changed, mode 1
// in any case, another mode not at all. Returns true when a relayout was pressed.
bool RegisterPane::SetRegisterButtons(qint32 lngRelayoutMode, bool blnGetMaxHeight, float &sngMaxHeight)
{
    if (blnGetMaxHeight) {
        sngMaxHeight = MeasureMaxEditAreaHeight();
        return false;
    }
    if (lngCurrAccountType == 255)
        return false;
    const long classifications = grecClassification->RecordCount();
    // Two or more classifications share one layout, as the edit area has lists for no more than
    // two.
    const qint32 kind = classifications == 0   ? qdfTransactionEditAreaRows0
                        : classifications == 1 ? qdfTransactionEditAreaRows1
                                               : qdfTransactionEditAreaRows2;
    const qint32 rows = Qdf().GetTransactionEditAreaInfo(kind, lngCurrBasicAccountType);
    const double height = EditAreaHeight((lngCurrBasicAccountType & qdfBATFund) != 0, rows);
    bool result = false;
    TwipsGeometry *backdrop = TwipsGeometry::of(m_lblAR[5]);
    // Comparing first means that reopening an account with the same edit area height costs no
    // relayout in mode 0.
    if (backdrop->Height() != height) {
        backdrop->setHeight(height);
        if (lngRelayoutMode == 0) {
            pressRelayout();
            result = true;
        }
    }
    if (lngRelayoutMode == 1) {
        pressRelayout();
        result = true;
    }
    return result;
}
