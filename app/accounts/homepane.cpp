/*
 * Builds the controls of the home pane, fills them from the open data file and places them for a
 * given pane size. The constructor creates the controls at designed twips positions, connect()
 * then hooks menus, buttons and redraw callbacks to them, and layoutBlock() supplies the functions
 * that rearrange them. A show runs ShowFinanceOfTheDay, which draws the chart, works out the
 * figures and then calls the reminder updater if one is set. The chart is chosen through the
 * global lngChartOfTheDayType, which is read afresh at each draw. Failures while drawing or
 * calculating are logged, and the affected control keeps its previous content.
 */
#include "accounts/homepane.h"

#include "calendar/billsduereminder.h"

#include "register/transactionview.h"
#include "reports/reservedchart.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/gotoolshelpmenu.h"
#include "shell/gridroutines.h"
#include "shell/panelayout.h"
#include "views/viewbutton.h"

#include "clsqdcr.h"
#include "qdcrbalancememo.h"
#include "qdfchartenums.h"
#include "plcommandbutton.h"
#include "ui/chartcontrol.h"
#include "ui/clock.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/twipsgeometry.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <algorithm>

namespace {

// The position in this table is the chart-of-the-day type, so type 4 is the current assets chart.
// connect() passes a menu item's index on as the type, so reordering entries here without the menu
// would draw another chart than the one picked.
constexpr qint32 kAttributes[12] = {
    qdfCRSTARESCurrentAssetsAndLiabilities, qdfCRSTARESIncomeAndExpensesForLastMonth,
    qdfCRSTARESIncomeAndExpensesForLast30Days, qdfCRSTARESIncomeAndExpensesForCurrentMonth,
    qdfCRSTARESCurrentAssets, qdfCRSTARESCurrentLiabilities, qdfCRSTARESIncomeForLastMonth,
    qdfCRSTARESExpensesForLastMonth, qdfCRSTARESIncomeForLast30Days, qdfCRSTARESExpensesForLast30Days,
    qdfCRSTARESIncomeForCurrentMonth, qdfCRSTARESExpensesForCurrentMonth};

// In the order of the figures in ShowHomeTotals. Caption n stands in label 2n+1 and its amount in
// label 2n+2, so "Income for last month:" (n = 2) is label 5 with its amount in label 6.
const char *const kFigureCaptions[] = {"Current assets:",        "Current liabilities:",    "Income for last month:",
                                       "Expenses for last month:", "Income for this month:", "Expenses for this month:",
                                       "Income for today:",      "Expenses for today:"};

TwipsGeometry *geo(QWidget *widget)
{
    return TwipsGeometry::of(widget);
}

void placeTwips(QWidget *widget, double left, double top, double width, double height)
{
    geo(widget)->setRect(TwipsRect{left, top, width, height});
}

// The button with its designed settings, kept in the main window's form under bagName.
PLCommandButton *newButton(QWidget *box, const QString &name, const QString &bagName, const QString &caption)
{
    // The caption is set after the stored settings are read, so the text given here is the one
    // that stays.
    auto *button = new PLCommandButton(box);
    button->setObjectName(name);
    ReadStoredButtonSettings(button, bagName);
    button->SetCaption(caption);
    return button;
}

}  // namespace

qint32 ChartOfTheDayAttribute(qint32 lngType)
{
    // The range test guards the table against a type outside 0 to 11.
    return lngType >= 0 && lngType < 12 ? kAttributes[lngType] : 0;
}

HomeFigureRanges HomeFigureRangesFor(const QDate &today)
{
    // Built from year, month and day numbers: a month ends the day before the next one begins.
    const QDate month(today.year(), today.month(), 1);
    // For 15 March 2024 the month is 1 to 31 March and last month 1 to 29 February. In January,
    // addMonths(-1) steps back to December of the year before.
    HomeFigureRanges ranges;
    ranges.lastMonthFrom = month.addMonths(-1);
    ranges.lastMonthTo = month.addDays(-1);
    ranges.monthFrom = month;
    ranges.monthTo = month.addMonths(1).addDays(-1);
    ranges.today = today;
    return ranges;
}

HomePane::HomePane(QWidget *box, frmMain &window) : m_window(window), m_box(box)
{
    // Paired with adopt(box) at the end of the constructor; the pane's controls are created
    // between the two calls.
    m_controls.begin(box);
    m_plcFTD[0] = newButton(box, QStringLiteral("plcFTD0"), QStringLiteral("plcFTD(0)"), QStringLiteral("Chart of the &Day"));
    SetViewButtonStyle(m_plcFTD[0]);
    // The pane's first stop, drawn with the focus: Space and Return drop its menu of charts, as
    // its access key does. The chart beside it takes no key, so Home opens here.
    m_plcFTD[0]->setFocusPolicy(Qt::StrongFocus);
    placeTwips(m_plcFTD[0], 120, 120, 3000, 315);
    m_mscFTD = new ChartControl(box);
    m_mscFTD->setObjectName(QStringLiteral("mscFTD0"));
    // Directly under the button: 120 + 315 = 435.
    placeTwips(m_mscFTD, 120, 435, 3000, 3615);

    m_lblFTD[0] = new QLabel(box);
    m_lblFTD[0]->setObjectName(QStringLiteral("lblFTD0"));
    m_lblFTD[0]->setAutoFillBackground(true);
    QPalette palette = m_lblFTD[0]->palette();
    palette.setColor(QPalette::Window, QColor(240, 235, 230));
    m_lblFTD[0]->setPalette(palette);
    // Eight rows of 195 plus 1080 for the spaces: seven gaps of 120 between rows and 120 above and
    // below them, 2640 in all.
    placeTwips(m_lblFTD[0], 3360, 120, 3675, 8 * 195 + 1080);
    // Odd labels are captions and even ones amounts. The halved index picks the caption: label 5
    // takes entry 2, label 15 entry 7.
    for (int i = 1; i <= 16; ++i) {
        auto *label = new QLabel(i % 2 ? QString::fromLatin1(kFigureCaptions[i / 2]) : QString(), box);
        label->setObjectName(QStringLiteral("lblFTD%1").arg(i));
        label->setTextFormat(Qt::PlainText);
        // The designed widths were made for a narrow 8-point face; the longest caption must fit.
        QFont font = label->font();
        font.setPointSizeF(std::min(font.pointSizeF(), 7.5));
        label->setFont(font);
        // Only the size matters here; the position comes from the layout block. The amount's width
        // is also replaced there by what the panel leaves free.
        placeTwips(label, 0, 0, i % 2 ? 1935 : 1575, 195);
        m_lblFTD[static_cast<size_t>(i)] = label;
    }
    m_imgFTD = new QLabel(box);
    m_imgFTD->setObjectName(QStringLiteral("imgFTD0"));
    m_imgFTD->setPixmap(box->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(29, 29));
    placeTwips(m_imgFTD, 0, 0, 435, 435);
    m_lblFTD[17] = new QLabel(QStringLiteral("You have bills due!"), box);
    m_lblFTD[17]->setObjectName(QStringLiteral("lblFTD17"));
    m_lblFTD[17]->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    placeTwips(m_lblFTD[17], 0, 0, 2400, 360);
    m_plcFTD[1] = newButton(box, QStringLiteral("plcFTD1"), QStringLiteral("plcFTD(1)"), QStringLiteral("Go to &payment calendar"));
    placeTwips(m_plcFTD[1], 0, 0, 2400, 375);
    for (int i = 0; i < 4; ++i) {
        auto *shape = new QFrame(box);
        shape->setObjectName(QStringLiteral("shpFTD%1").arg(i));
        shape->setFrameShape(QFrame::NoFrame);
        shape->setStyleSheet(QStringLiteral("background-color: rgb(150, 180, 150);"));
        m_shpFTD[static_cast<size_t>(i)] = shape;
    }
    // The captions and amounts are siblings of the panel, not its children, so the filled panel
    // has to lie beneath them or it could cover them.
    m_lblFTD[0]->lower();
    // Hidden until the payment calendar says bills are due.
    SetBillsDueReminderVisible(false);
    // The callback holds a plain pointer to this pane, which is why the destructor takes it out
    // again.
    SetBillsDueReminderShow([this](bool blnDue) { SetBillsDueReminderVisible(blnDue); });
    m_controls.adopt(box);
}

HomePane::~HomePane()
{
    // Replaces the callback that captured this pane, so a later reminder change does not call into
    // a destroyed object.
    SetBillsDueReminderShow({});
}

QWidget *HomePane::defaultFocusControl() const
{
    return m_plcFTD[0];
}

void HomePane::connect()
{
    MenuModel &menus = m_window.menus();
    // The chart serves as context object for the connections made here. They end when it is
    // destroyed, so the lambdas are not run after the controls they touch have gone.
    for (MenuItem *item : menus.array(QStringLiteral("mnuChartOfTheDayChartType"))) {
        QObject::connect(item, &MenuItem::Click, m_mscFTD, [this](MenuItem *chosen) {
            // The chart shown is not drawn again.
            if (!chosen->Checked())
                m_window.SetChartOfTheDayType(chosen->index(), 1);
        });
    }
    if (MenuItem *cycle = menus.item(QStringLiteral("mnuChartOfTheDayCycleShow")))
        QObject::connect(cycle, &MenuItem::Click, m_mscFTD, [cycle] { cycle->setChecked(!cycle->Checked()); });
    // The window keeps the drawer past the pane (a pane put in its place): it asks whether the
    // pane's chart is still there.
    const QPointer<ChartControl> alive = m_mscFTD;
    // The type handed in is ignored, because DrawChartOfTheDay reads the global type itself.
    m_window.setChartOfTheDayDrawer([this, alive](qint32) {
        if (alive)
            DrawChartOfTheDay();
    });
    // One callback is registered for each of the twelve definitions, but a redraw request takes
    // effect only for the chart now chosen. With type 4 shown, a request for the attribute of type
    // 5 does nothing.
    for (qint32 attr : kAttributes) {
        SetPaneChartRedraw(attr, [this, attr, alive] {
            if (alive && ChartOfTheDayAttribute(lngChartOfTheDayType) == attr)
                DrawChartOfTheDay();
        });
    }
    // Hooked to the press rather than the click, so the menu drops as soon as the button goes
    // down.
    QObject::connect(m_plcFTD[0], &PLCommandButton::MouseDown, m_mscFTD, [this](short button, short, float, float) {
        if (button & 1)
            dropChartOfTheDayMenu();
    });
    QObject::connect(m_plcFTD[0], &PLCommandButton::AccessKeyPress, m_mscFTD, [this](short) { dropChartOfTheDayMenu(); });
    QObject::connect(m_plcFTD[1], &PLCommandButton::Click, m_mscFTD, [this] {
        m_window.windowSwitch().GotoWindow(wtPaymentCalendar, Variant::null(), Variant::null(), Variant::null(), false);
        m_window.windowSwitch().RestoreWindowFocus();
    });
    // A right click anywhere on the chart opens the chart view menu there.
    QObject::connect(m_mscFTD, &ChartControl::MouseUp, m_mscFTD, [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &at) {
        if (button != Qt::RightButton)
            return;
        // An exception must not travel out of a Qt slot into the event loop, so a failed lookup
        // ends here in the log. The type is read at the time of the click, so the menu belongs to
        // the chart chosen then.
        try {
            PopupChartViewMenu(GetReservedChartReportSubTypeNumber(ChartOfTheDayAttribute(lngChartOfTheDayType)),
                               m_mscFTD->mapToGlobal(at));
        } catch (const std::exception &error) {
            qWarning("Home: chart menu not opened: %s", error.what());
        }
    });
}

void HomePane::dropChartOfTheDayMenu()
{
    // Shared by the mouse press and the access key. The guard is asked only when there is a menu,
    // and if it takes the press nothing is dropped and the focus is left as it is.
    QMenu *menu = m_window.mnuChartOfTheDay();
    if (!menu || m_window.DropDownGuardTakesPress(m_plcFTD[0], menu))
        return;
    m_window.DropDownMenu(m_plcFTD[0], menu);
    m_window.windowSwitch().RestoreWindowFocus();
}

void HomePane::ShowFinanceOfTheDay()
{
    // Without an open file even the reminder updater is not called.
    if (!gdbQdf)
        return;
    {
        // The chart of the day and the figures read the same balances of today (assets and
        // liabilities), and nothing is written between them: the book is read for them once.
        const QdcrBalanceMemo balances;
        // The enclosing braces end the memo before the reminder updater runs, so the remembered
        // balances serve just these two calls.
        DrawChartOfTheDay();
        ShowHomeTotals();
    }
    // The payment calendar decides about the reminder once it is there; until then it stays hidden.
    const BillsDueReminderUpdater update = SetBillsDueReminderUpdater({});
    // The setter hands back the function it replaces, so the current updater is read by swapping
    // in an empty one and putting it back at once. Without this second call the updater would be
    // lost after the first show.
    SetBillsDueReminderUpdater(update);
    if (update) {
        try {
            update();
        } catch (const std::exception &error) {
            qWarning("Home: reminder not updated: %s", error.what());
        }
    }
}

void HomePane::DrawChartOfTheDay()
{
    if (!gdbQdf || !grecChartReportSubType)
        return;
    // Counted before the attempt: a draw that fails still counts, while a call that returned above
    // for want of an open file does not.
    ++m_chartDraws;
    try {
        const qint32 number = GetReservedChartReportSubTypeNumber(ChartOfTheDayAttribute(lngChartOfTheDayType));
        AppQdcr().ShowChartReport(gdbQdf.get(), *grecChartReportSubType, number, m_mscFTD, nullptr);
    } catch (const std::exception &error) {
        // The pane shows no message of its own; the chart stays as it was.
        qWarning("Home: chart of the day not drawn: %s", error.what());
    }
}

void HomePane::ShowHomeTotals()
{
    if (!gdbQdf || !grecAccount)
        return;
    // The clock is read once, so the eight figures belong to the same day even if midnight passes
    // while they are worked out.
    const HomeFigureRanges r = HomeFigureRangesFor(Clock::today());
    db::Database *db = gdbQdf.get();
    clsQdcr &engine = AppQdcr();
    // Assets and liabilities are the two signs of the same balances: each is worked out once.
    const QdcrBalanceMemo balances;
    // Kept as functions so that each calculation runs inside its own try below: one that fails
    // leaves its label unchanged and the rest are still worked out. They capture locals by
    // reference and must not outlive this call. Their order has to match kFigureCaptions.
    const std::function<Currency()> figures[8] = {
        [&] { return engine.TotalAssets(db, *grecAccount, r.today); },
        [&] { return engine.TotalLiabilities(db, *grecAccount, r.today); },
        [&] { return engine.TotalIncome(db, r.lastMonthFrom, r.lastMonthTo); },
        [&] { return engine.TotalExpenses(db, r.lastMonthFrom, r.lastMonthTo); },
        [&] { return engine.TotalIncome(db, r.monthFrom, r.monthTo); },
        [&] { return engine.TotalExpenses(db, r.monthFrom, r.monthTo); },
        [&] { return engine.TotalIncome(db, r.today, r.today); },
        [&] { return engine.TotalExpenses(db, r.today, r.today); },
    };
    for (int i = 0; i < 8; ++i) {
        try {
            // Figure 3 goes to label 8, beside its caption in label 7.
            SetLabelText(lblFTD(2 * i + 2), FormatMoneyText(figures[i]()), true, 0, false, true);
        } catch (const std::exception &error) {
            qWarning("Home: figure %d not worked out: %s", i, error.what());
        }
    }
}

void HomePane::SetBillsDueReminderVisible(bool blnVisible)
{
    // Needs the three controls to exist, so the constructor calls it only after creating them.
    m_imgFTD->setVisible(blnVisible);
    m_lblFTD[17]->setVisible(blnVisible);
    m_plcFTD[1]->setVisible(blnVisible);
}

const PaneLayoutBlock *HomePane::layoutBlock() const
{
    // Built on the first call and kept; the pane owns the block and callers get a plain pointer.
    // The functions inside refer back to the pane, so the block must not be used after the pane is
    // destroyed.
    if (m_layoutBlock)
        return m_layoutBlock.get();
    auto *self = const_cast<HomePane *>(this);
    m_layoutBlock = std::make_shared<PaneLayoutBlock>();
    m_layoutBlock->minimumSize = [self] {
        // Width: 3360 is the panel's left edge when the button has its designed width (120 + 3000
        // + 240), and 120 is the right margin, 7155 with a panel of 3675. Height: top margin 120,
        // the panel, a gap of 360, the picture, a gap of 120, the calendar button and 480 below
        // it, 4530 with the designed sizes.
        return QSizeF(geo(self->lblFTD(0))->Width() + 3360 + 120,
                      geo(self->plcFTD(1))->Height()
                          + (8 * geo(self->lblFTD(2))->Height() + 120 + 1080 + 360 + geo(self->imgFTD(0))->Height() + 120)
                          + 480);
    };
    m_layoutBlock->place = [self](const PaneLayoutSize &size) {
        const double W = size.W;
        const double H = size.H;
        TwipsGeometry *button = geo(self->plcFTD(0));
        TwipsGeometry *chart = geo(self->mscFTD(0));
        TwipsGeometry *panel = geo(self->lblFTD(0));
        // The steps build on each other, so their order matters: the button fixes the chart and
        // the panel, and the panel fixes the rows and the reminder. The 480 is the left margin
        // 120, the gap 240 and the right margin 120; at the minimum width of 7155 the button gets
        // its designed 3000.
        button->Move(120, 120, W - 480 - panel->Width());
        // The chart takes the height left between the button and the bottom space of 480. At the
        // minimum height of 4530 that is 4530 - 120 - 315 - 480 = 3615, its designed height.
        chart->Move(button->Left(), button->Top() + button->Height(), button->Width(), H - 120 - button->Height() - 480);
        panel->Move(button->Left() + button->Width() + 240, button->Top(), panel->Width(),
                    8 * geo(self->lblFTD(2))->Height() + 1080);
        // Strips 60 wide, shifted by 60, run along the bottom and right edges like a drop shadow.
        // Button and chart count as one block, so the right strip spans both their heights.
        geo(self->shpFTD(0))->Move(chart->Left() + 60, chart->Top() + chart->Height(), chart->Width(), 60);
        geo(self->shpFTD(1))->Move(chart->Left() + chart->Width(), button->Top() + 60, 60, chart->Height() + button->Height());
        TwipsGeometry *caption = geo(self->lblFTD(1));
        TwipsGeometry *amount = geo(self->lblFTD(2));
        caption->Move(panel->Left() + 120, panel->Top() + 120);
        // The 300 is the left margin 120, the gap of 60 after the caption and the right margin
        // 120, which leaves 3675 - 1935 - 300 = 1440.
        amount->Move(caption->Left() + caption->Width() + 60, caption->Top(), panel->Width() - caption->Width() - 300);
        // Rows repeat every 195 + 120 = 315. The last starts 2205 below the first and ends 120
        // above the panel's lower edge.
        for (int k = 1; k <= 7; ++k) {
            geo(self->lblFTD(2 * k + 1))->Move(caption->Left(), caption->Top() + k * (caption->Height() + 120));
            // Each amount as wide as the first, inside the panel.
            geo(self->lblFTD(2 * k + 2))->Move(amount->Left(), amount->Top() + k * (amount->Height() + 120), amount->Width());
        }
        geo(self->shpFTD(2))->Move(panel->Left() + 60, panel->Top() + panel->Height(), panel->Width(), 60);
        geo(self->shpFTD(3))->Move(panel->Left() + panel->Width(), panel->Top() + 60, 60, panel->Height());
        TwipsGeometry *image = geo(self->imgFTD(0));
        image->Move(panel->Left(), panel->Top() + panel->Height() + 360);
        TwipsGeometry *text = geo(self->lblFTD(17));
        // Lines up the bottom of the text with the bottom of the picture, whatever their heights.
        text->Move(image->Left() + image->Width() + 60, image->Top() + image->Height() - text->Height());
        geo(self->plcFTD(1))->Move(image->Left(), image->Top() + image->Height() + 120);
    };
    return m_layoutBlock.get();
}
