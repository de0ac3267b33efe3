// AccountManagerPane and InvestmentManagerPane: the controls as designed and their set-up at load.
#include "views/accountmanagerpane.h"
#include "views/viewbutton.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/panelayout.h"
#include "views/panesetup.h"
#include "shell/qdsettings.h"

#include "clsqdf.h"
#include "keyedimagelist.h"
#include "plcommandbutton.h"
#include "ui/captionfit.h"
#include "ui/grid.h"
#include "ui/listview.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace {

// Indexed by view type 0 to 3, so the order is fixed. The ampersands mark access keys, which
// SetAccountViewType strips before a name goes on the view button.
const char *const kAccountViewCaptions[] = {"&Large Icons", "&Small Icons", "L&ist", "Account &Details"};
const char *const kCommandCaptions[] = {"Account Register", "Account Details", "New Account...", "Delete"};
// These three measures serve both the constructor and LeastSizeAtSetUp, so that the size counted
// before the pane exists agrees with the one its layout block gives later.
constexpr double kCommandDesignWidth = 1635;
constexpr double kViewButtonHeight = 315;
constexpr double kBarHeight = 675;

}  // namespace

AccountManagerPane::AccountManagerPane(QWidget *box) : m_box(box)
{
    m_controls.begin(box);
    m_viewButton = new PLCommandButton(box);
    m_viewButton->setObjectName(QStringLiteral("plcAM0"));
    // The fallback caption is exactly six characters long, the part that SetAccountViewType keeps
    // when it adds the view's name.
    if (!ReadStoredButtonSettings(m_viewButton, QStringLiteral("plcAM(0)")))
        m_viewButton->SetCaption(QStringLiteral("&View:"));
    SetViewButtonStyle(m_viewButton);
    // The button never keeps the focus: the pane keeps it.
    m_viewButton->setFocusPolicy(Qt::NoFocus);
    TwipsGeometry::of(m_viewButton)->Move(120, 120, 6900, kViewButtonHeight);
    m_lvwAM = new ListView(box);
    m_lvwAM->setObjectName(QStringLiteral("lvwAM0"));
    m_lvwAM->setColumns({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Account Number"),
                         QStringLiteral("Bank Name"), QStringLiteral("Balance")});
    m_lvwAM->setColumnAlignment(4, Qt::AlignRight);
    FollowFocusWithSelectionColors(m_lvwAM);
    TabStopOnlyWithRows(m_lvwAM);
    TwipsGeometry::of(m_lvwAM)->Move(120, 435, 6900, 360);

    m_lblAM = new QLabel(box);
    m_lblAM->setObjectName(QStringLiteral("lblAM0"));
    m_lblAM->setAutoFillBackground(true);
    QPalette bar = m_lblAM->palette();
    bar.setColor(QPalette::Window, QColor(240, 235, 230));
    m_lblAM->setPalette(bar);
    TwipsGeometry::of(m_lblAM)->Move(120, 1155, 6900, kBarHeight);
    // One width for the four, wide enough for the longest caption to stand clear of its frame.
    double buttonWidth = kCommandDesignWidth;
    // Each button is measured with the width found so far, so the final width is known only after
    // the fourth. That is why the buttons are placed in a loop of their own: at 1635 twips their
    // left edges fall at 180, 1880, 3580 and 5280.
    for (int i = 0; i < 4; ++i) {
        auto *button = new QPushButton(QString::fromLatin1(kCommandCaptions[i]), box);
        button->setObjectName(QStringLiteral("cmdAM%1").arg(i));
        m_cmdAM[static_cast<size_t>(i)] = button;
        buttonWidth = PushButtonWidthTwips(button, buttonWidth);
    }
    for (int i = 0; i < 4; ++i)
        TwipsGeometry::of(m_cmdAM[static_cast<size_t>(i)])->Move(180 + (buttonWidth + 65) * i, 1335, buttonWidth, 315);
    // The four shapes get no position here; they are first placed when the layout block's place
    // routine runs.
    for (int i = 0; i < 4; ++i) {
        auto *shape = new QFrame(box);
        shape->setObjectName(QStringLiteral("shpAM%1").arg(i));
        shape->setFrameShape(QFrame::NoFrame);
        shape->setStyleSheet(QStringLiteral("background-color: rgb(150, 180, 150);"));
        m_shpAM[static_cast<size_t>(i)] = shape;
    }
    // The command buttons are siblings of the bar, not its children, so the bar has to lie at the
    // bottom of the stack for them to show over it.
    m_lblAM->lower();
    m_controls.adopt(box);
}

// Builds the block on the first call and hands out the same one afterwards. The pane owns it, and
// its routines hold a plain pointer to the pane, so the block must not be used after the pane is
// gone.
const PaneLayoutBlock *AccountManagerPane::layoutBlock() const
{
    if (m_layoutBlock)
        return m_layoutBlock.get();
    auto *self = const_cast<AccountManagerPane *>(this);
    m_layoutBlock = std::make_shared<PaneLayoutBlock>();
    const auto geo = [](QWidget *w) { return TwipsGeometry::of(w); };
    // Read from the live controls at each call. With buttons of 1635 twips the result is 7140 by
    // 315 + 675 + 1320 = 2310. LeastSizeAtSetUp repeats this sum, so a change to 600 or 1320
    // belongs in both.
    m_layoutBlock->minimumSize = [self, geo] {
        return QSizeF(4 * geo(self->cmdAM(0))->Width() + 600,
                      geo(self->m_viewButton)->Height() + geo(self->m_lblAM)->Height() + 1320);
    };
    // The steps build on each other: the list hangs from the view button, the bar from the list,
    // and the buttons and shapes from the bar. Moving a control before the one it reads from would
    // use its position from the previous layout.
    m_layoutBlock->place = [self, geo](const PaneLayoutSize &size) {
        const double W = size.W;
        const double H = size.H;
        TwipsGeometry *view = geo(self->m_viewButton);
        TwipsGeometry *list = geo(self->m_lvwAM);
        TwipsGeometry *bar = geo(self->m_lblAM);
        const auto shape = [self, geo](int i) { return geo(self->shpAM(i)); };
        const auto button = [self, geo](int i) { return geo(self->cmdAM(i)); };
        view->Move(120, 120, W - 240);
        // The list takes the height that is left over. The 840 is the 360 between list and bar
        // plus 480 under the bar; at the least height of 2310 the list still gets 360.
        list->Move(120, view->Top() + view->Height(), view->Width(),
                   H - view->Top() - view->Height() - bar->Height() - 840);
        // The first two shapes form one L-shaped edge, shifted by 60, along the bottom and right
        // of the view button and list together. The last two do the same for the bar.
        shape(0)->Move(list->Left() + 60, list->Top() + list->Height(), list->Width(), 60);
        shape(1)->Move(list->Left() + list->Width(), view->Top() + 60, 60, view->Height() + list->Height());
        // The width left over by four buttons, in ten gap units: two each side, one between the
        // buttons of a pair, two between the pairs.
        const double G = (W - 4 * button(0)->Width()) / 10;
        // With W 9540 and buttons of 1635, G is 300: the bar runs from 600 to 8940 and the buttons
        // start at 900, 2835, 5070 and 7005. The last ends at 8640, one G inside the bar. At the
        // least width G is 60.
        bar->Move(2 * G, list->Top() + list->Height() + 360, W - 4 * G);
        button(0)->Move(bar->Left() + G, bar->Top() + (bar->Height() - button(0)->Height()) / 2);
        button(1)->Move(button(0)->Left() + button(0)->Width() + G, button(0)->Top());
        button(2)->Move(button(1)->Left() + button(1)->Width() + 2 * G, button(1)->Top());
        button(3)->Move(button(2)->Left() + button(2)->Width() + G, button(2)->Top());
        shape(2)->Move(bar->Left() + 60, bar->Top() + bar->Height(), bar->Width(), 60);
        shape(3)->Move(bar->Left() + bar->Width(), bar->Top() + 60, 60, bar->Height());
    };
    return m_layoutBlock.get();
}

QSizeF AccountManagerPane::LeastSizeAtSetUp(QWidget *box)
{
    // The command buttons' width as the pane's own buttons get it, from buttons of the same
    // captions in the same box (its font and style), gone again at once.
    double buttonWidth = kCommandDesignWidth;
    for (const char *caption : kCommandCaptions) {
        const QPushButton probe(QString::fromLatin1(caption), box);
        buttonWidth = PushButtonWidthTwips(&probe, buttonWidth);
    }
    // The same sum as the layout block's minimumSize, with the designed heights in place of the
    // controls' own.
    return QSizeF(4 * buttonWidth + 600, kViewButtonHeight + kBarHeight + 1320);
}

QWidget *AccountManagerPane::defaultFocusControl() const
{
    return m_lvwAM;
}

// A type outside 0 to 3 changes nothing, which also guards the caption table's index. A stored
// setting out of range therefore leaves the pane with its initial type 3 and the caption without a
// view name.
void AccountManagerPane::SetAccountViewType(qint32 lngType)
{
    if (lngType < 0 || lngType > 3)
        return;
    lngAccountViewType = lngType;
    m_viewType = lngType;
    // Keeping only the first six characters drops the previous view's name, so names don't pile
    // up: "&View: List" becomes "&View: Account Details".
    m_viewButton->SetCaption(m_viewButton->Caption().left(6) + QStringLiteral(" ")
                             + StripAccessKeys(QString::fromLatin1(kAccountViewCaptions[lngType])));
    m_lvwAM->setView(lngType);
}

std::optional<qint32> AccountManagerPane::UserColumnWidth(int column) const
{
    // Columns count from 1 in this class and from 0 in the list.
    const int shown = m_lvwAM->columnWidth(column - 1);
    // The comparison is made in pixels because twips don't survive the round trip. At 15 twips to
    // the pixel, a width of 1000 falls between two pixels and would look changed though nobody
    // touched it.
    if (m_lvwAM->columnGrowsToFit(column - 1) || shown == Twips::toPixelsX(ColumnWidth(column)))
        return std::nullopt;
    return static_cast<qint32>(std::lround(Twips::fromPixelsX(shown)));
}

// Keeps the exact twips beside the rounded pixels on screen, as UserColumnWidth needs them to
// compare with. A column outside 1 to 5 throws before the list is touched.
void AccountManagerPane::setColumnWidth(int column, qint32 twips)
{
    m_colWidths.at(static_cast<size_t>(column - 1)) = twips;
    m_lvwAM->setColumnWidth(column - 1, Twips::toPixelsX(twips));
}

void AccountManagerPane::SetUp()
{
    namespace AV = QdSettings::AccountView;
    SetAccountViewType(AV::ViewType.read());

    // Both image lists are kept for Icons() and SmallIcons() to give out; they are not passed to
    // the list here.
    m_icons = Qdf().GetAccountTypeInfo(qdfAccountTypeLargeIconImageList, qdfATNone, QString());
    m_smallIcons = Qdf().GetAccountTypeInfo(qdfAccountTypeSmallIconImageList, qdfATNone, QString());

    setColumnWidth(1, AV::AccountNameColWidth.read());
    const qint32 typeWidth = QdSettings::ReadAccountTypeColWidth();
    setColumnWidth(2, typeWidth);
    // A column still at its default width is widened where its heading is longer in the
    // screen's font; a width the user has set is kept.
    const auto fitted = [this](int column, const WholeNumberSetting &setting) {
        const qint32 stored = setting.read();
        if (stored != setting.defaultValue())
            return stored;
        const QHeaderView *header = m_lvwAM->findChild<QHeaderView *>();
        if (!header)
            return stored;
        const QStyle *style = header->style();
        // Room beside the text: the header's margin on both sides, the sort mark and one spare
        // pixel.
        const int margins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                            style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 1;
        const double need =
            TextMeasurer::widthTwips(m_lvwAM->headerText(column - 1), header->font()) + Twips::fromPixelsX(margins);
        // Rounds up so that no fraction of the heading is cut, and never goes under the default: a
        // default of 1500 with a need of 1612.4 gives 1613, with a need of 1400 it stays 1500.
        return std::max(stored, qint32(std::ceil(need)));
    };
    // The widened figure is not written to the setting, so the test below still reads the default
    // and lets this column grow.
    setColumnWidth(3, fitted(3, AV::AccountsColWidth));
    setColumnWidth(4, AV::BankNameColWidth.read());
    setColumnWidth(5, AV::BalanceColWidth.read());
    // Columns still at their default widths widen to their longest texts where the list has
    // room, and the names take what is left; a width the user has set (a stored one that is not
    // the default) is kept as it stands.
    const bool userSet[] = {AV::AccountNameColWidth.read() != AV::AccountNameColWidth.defaultValue(),
                            typeWidth != AV::AccountTypeColMissingWidth,
                            AV::AccountsColWidth.read() != AV::AccountsColWidth.defaultValue(),
                            AV::BankNameColWidth.read() != AV::BankNameColWidth.defaultValue(),
                            AV::BalanceColWidth.read() != AV::BalanceColWidth.defaultValue()};
    for (int column = 0; column < 5; ++column)
        m_lvwAM->setColumnGrowsToFit(column, !userSet[column]);
    m_lvwAM->setFillColumn(0);
    m_controls.adopt(m_box);
}

InvestmentManagerPane::InvestmentManagerPane(QWidget *box) : m_box(box)
{
    m_controls.begin(box);
    m_header = new Grid(box);
    m_header->setObjectName(QStringLiteral("msgIM0"));
    m_body = new Grid(box);
    m_body->setObjectName(QStringLiteral("msgIM1"));
    // Both grids need the same columns, since the header's headings stand over the body's cells.
    for (Grid *grid : {m_header, m_body}) {
        grid->setWheelScrolls(false);
        grid->setCols(6);
        grid->setFixedCols(0);
    }
    m_header->setRows(1);
    m_header->setFixedRows(1);
    m_body->setRows(0);
    m_body->setSelectionByRow(true);
    // These are pixels, not twips. The header ends at 32 + 20 = 52, where the body begins, so the
    // two look like one table.
    m_header->setGeometry(4, 32, 600, 20);
    m_body->setGeometry(4, 52, 600, 280);
    m_controls.adopt(box);
}

QWidget *InvestmentManagerPane::defaultFocusControl() const
{
    return m_body;
}

// The view and account number are kept in program-wide variables and not in the pane; each call
// replaces both.
void InvestmentManagerPane::SetInvestmentViewType(qint32 lngType, qint32, qint32 lngAccountNumber)
{
    lngInvestmentViewType = lngType;
    lngIMAccountNumber = lngAccountNumber;
}

void InvestmentManagerPane::SetUp()
{
    // Mode 2 is the load's, and account number 0 replaces whatever number was kept before.
    SetInvestmentViewType(QdSettings::InvestmentView::ViewType.read(), 2, 0);

    const QFont font = m_body->font();
    // Widths are measured in the body's font, so they follow the screen's font, and the name
    // column fills the rest. The quantity column takes the wider of a sample amount and the
    // no-activity text, with one letter X added as spare room.
    SetUpGridPair(m_header, m_body,
                  {{QStringLiteral("Name"), FlexAlign::LeftBottom, FlexAlign::LeftCenter, kFillColumn},
                   {QStringLiteral("Latest Price"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    MeasuredWidth(font, kAmountColumnSample)},
                   {QStringLiteral("Quantity"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    std::max(MeasuredWidth(font, kAmountColumnSample),
                             MeasuredWidth(font, NoActivityText() + QLatin1Char('X')))},
                   {QStringLiteral("Value"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    MeasuredWidth(font, kBalanceColumnSample)}},
                  2);
    m_controls.adopt(m_box);
}
