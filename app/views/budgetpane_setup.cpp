// BudgetPane: the budget pane's controls as designed and their set-up at load.
#include "views/budgetpane.h"
#include "views/viewbutton.h"

#include "shell/captioncolumn.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/qdsettings.h"
#include "shell/focusmemory.h"

#include "plcommandbutton.h"
#include "ui/changedflag.h"
#include "ui/figurebox.h"
#include "ui/grid.h"
#include "ui/picklist.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"
#include "ui/wrapcheckbox.h"

#include <QAction>
#include <QCheckBox>
#include <QLocale>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const char *const kViewCaptions[] = {"By &Month", "By &Quarter", "By &Year"};
const char *const kRangeCaptions[] = {"&Just Categories", "Categories and their &Subcategories"};
const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void place(QWidget *w, double left, double top, double width, double height)
{
    TwipsGeometry::of(w)->Move(left, top, width, height);
}

QLabel *label(const QString &text, QWidget *parent, const QString &name)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The designed places and sizes that the least size counts (twips).
constexpr double kAutoBudgetWidth = 1575;
constexpr double kRowNameHeight = 195;
constexpr double kQuickHeight = 2775;
constexpr double kMonthsHeight = 2175;
constexpr double kMonthsPromptLeft = 60;
constexpr double kOneMonthWidth = 2415;
constexpr double kOneMonthHeight = 435;
constexpr double kMonthBoxWidth = 675;
constexpr double kMonthBoxHeight = 315;
constexpr double kQuickAmountLeft = 1680;
constexpr double kQuickAmountWidth = 795;
const char *const kMonthsPrompt = "Enter Budget Amounts:";
const char *const kLongestOneMonth = "Only one month in three has transactions";

QString monthCaption(int month)
{
    return QString::fromLatin1(kMonths[month - 1]) + QLatin1Char(':');
}

// The month boxes' width: the design's, or wide enough for amounts up to a hundred million whole
// in the font of a box of the design's size.
double monthBoxWidth(const QLineEdit *designBox)
{
    const QString widest = QLocale().toString(99999999.99, 'f', 2);
    return std::max(kMonthBoxWidth, std::ceil(FigureBox::widthTwipsFor(designBox, widest)));
}

// The month captions' width: the design's, or that of the widest with its label's frame.
double monthCaptionWidth(const std::function<const QLabel *(int month)> &captionOf)
{
    double width = 495;
    for (int m = 1; m <= 12; ++m) {
        const QLabel *caption = captionOf(m);
        const int frame = caption->width() - caption->contentsRect().width() + 1;
        width = std::max(width, std::ceil(TextMeasurer::widthTwips(monthCaption(m), caption->font()) +
                                          Twips::fromPixelsX(frame)));
    }
    return width;
}

// The second column's left in the months' panel.
double monthsSecondColumn(double captionWidth, double boxWidth)
{
    return 60 + captionWidth + 45 + boxWidth + 45;
}

// The panels' width that the month boxes and the quick amount's box need with their margins.
double panelsNeed(double captionWidth, double boxWidth)
{
    return std::max(monthsSecondColumn(captionWidth, boxWidth) + captionWidth + 45 + boxWidth + 60,
                    kQuickAmountLeft + std::max(kQuickAmountWidth, boxWidth) + 120);
}

// How much taller than designed the one-month option's caption needs it (twips; none when it
// fits).
double oneMonthGrowth(const WrapCheckBox *option)
{
    return std::max(0.0, Twips::fromPixelsY(option->heightForCaption(option->text())) - kOneMonthHeight);
}

}  // namespace

BudgetPane::BudgetPane(QWidget *box) : m_box(box)
{
    m_controls.begin(box);
    m_view = new PLCommandButton(box);
    m_view->setObjectName(QStringLiteral("plcBUD0"));
    ReadStoredButtonSettings(m_view, QStringLiteral("plcBUD(0)"));
    m_view->SetCaption(QStringLiteral("&View: By Month, Categories and their Subcategories"));
    SetViewButtonStyle(m_view);
    // It drops its menu under the mouse or its access key; no other key acts on it.
    m_view->setFocusPolicy(Qt::NoFocus);
    FocusMemory::setPassesFocusOn(m_view);
    place(m_view, 120, 120, 6375, 315);

    m_grid = new Grid(box);
    m_grid->setObjectName(QStringLiteral("msgBUD0"));
    m_grid->setCols(14);
    m_grid->setFixedRows(3);
    m_grid->setFixedCols(1);
    m_grid->setWheelScrolls(false);
    m_grid->setElidesText(true);
    place(m_grid, 120, 420, 6375, 3915);
    FollowFocusWithSelectionColors(m_grid);

    for (int i = 0; i < 4; ++i) {
        auto *shape = new QFrame(box);
        shape->setObjectName(QStringLiteral("shpBUD%1").arg(i));
        shape->setFrameShape(QFrame::NoFrame);
        shape->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128);"));
        m_shp[static_cast<size_t>(i)] = shape;
    }
    place(m_shp[0], 180, 4320, 6375, 75);
    place(m_shp[1], 6480, 180, 75, 4215);
    place(m_shp[2], 180, 5100, 6375, 75);
    place(m_shp[3], 6480, 4500, 75, 675);

    m_lbl[0] = label(QString(), box, QStringLiteral("lblBud0"));
    m_lbl[0]->setAutoFillBackground(true);
    m_lbl[0]->setFrameShape(QFrame::Panel);
    m_lbl[0]->setFrameShadow(QFrame::Raised);
    place(m_lbl[0], 120, 4440, 6375, 675);
    m_cmd[0] = new QPushButton(QStringLiteral("AutoBudget..."), box);
    m_cmd[0]->setObjectName(QStringLiteral("cmdBUD0"));
    place(m_cmd[0], 2520, 4620, kAutoBudgetWidth, 315);
    m_lbl[1] = label(QStringLiteral("Investment Income"), box, QStringLiteral("lblBud1"));
    place(m_lbl[1], 6720, 120, 2595, kRowNameHeight);

    // The hidden commit button: never reached by the user, never remembered by the focus memory.
    m_cmd[2] = new QPushButton(box);
    m_cmd[2]->setObjectName(QStringLiteral("cmdBUD2"));
    m_cmd[2]->setVisible(false);
    m_cmd[2]->setEnabled(false);
    FocusMemory::setPassesFocusOn(m_cmd[2]);
    place(m_cmd[2], 0, 0, 195, 195);

    createPanels();
    m_lbl[0]->lower();

    m_layout.minimumSize = [this] {
        return QSizeF(TwipsGeometry::of(m_cmd[0])->Width() + rightColumnWidth() + 540,
                      TwipsGeometry::of(m_lbl[1])->Height() + TwipsGeometry::of(m_fra[0])->Height()
                          + TwipsGeometry::of(m_fra[1])->Height() + 540);
    };
    m_layout.place = [this](const PaneLayoutSize &size) { placeControls(size); };
    m_layout.refit = [this] {
        if (refitGrid)
            refitGrid();
    };

    m_mnuBudgetView = new QMenu(QStringLiteral("Budget View"), box);
    m_mnuBudgetView->setObjectName(QStringLiteral("mnuBudgetView"));
    for (int i = 0; i < 3; ++i) {
        m_viewItems[static_cast<size_t>(i)] = m_mnuBudgetView->addAction(QString::fromLatin1(kViewCaptions[i]));
        m_viewItems[static_cast<size_t>(i)]->setCheckable(true);
    }
    m_mnuBudgetView->addSeparator();
    for (int i = 0; i < 2; ++i) {
        m_rangeItems[static_cast<size_t>(i)] = m_mnuBudgetView->addAction(QString::fromLatin1(kRangeCaptions[i]));
        m_rangeItems[static_cast<size_t>(i)]->setCheckable(true);
    }
    m_controls.adopt(box);
}

void BudgetPane::createPanels()
{
    QWidget *box = m_box;
    m_fra[0] = new QFrame(box);
    m_fra[0]->setObjectName(QStringLiteral("fraBUD0"));
    place(m_fra[0], 6720, 420, 2595, kQuickHeight);
    QFrame *quick = m_fra[0];
    m_lbl[18] = label(QStringLiteral("Quick Setting:"), quick, QStringLiteral("lblBud18"));
    place(m_lbl[18], 120, 0, 2475, 195);  // designed 1005 wide, for a smaller system font
    m_lbl[2] = label(QStringLiteral("Budget by"), quick, QStringLiteral("lblBud2"));
    place(m_lbl[2], 120, 360, 900, 195);  // designed 915 wide, over the list's left edge
    m_period = new PickList(PickList::Style::DropDownList, quick);
    m_period->setObjectName(QStringLiteral("cboBUD0"));
    place(m_period, 1020, 300, 1455, 300);
    // The caption shows whole in the screen's font; the list moves over where it needs to.
    WidenCaptionsInRow({m_lbl[2], m_period});
    // The amount's caption takes three lines in the screen's font for the longer periods; the
    // month's caption and list start under it.
    m_lbl[4] = label(QStringLiteral("Budget amount every three months:"), quick, QStringLiteral("lblBud4"));
    m_lbl[4]->setWordWrap(true);
    place(m_lbl[4], 120, 660, 1515, 690);
    m_txt[0] = new QLineEdit(quick);
    m_txt[0]->setObjectName(QStringLiteral("txtBUD0"));
    m_txt[0]->setAlignment(Qt::AlignRight);
    place(m_txt[0], kQuickAmountLeft, 720, kQuickAmountWidth, 315);
    m_lbl[5] = label(QStringLiteral("First transaction month:"), quick, QStringLiteral("lblBud5"));
    m_lbl[5]->setWordWrap(true);
    place(m_lbl[5], 120, 1350, 1515, 540);
    m_month = new PickList(PickList::Style::DropDownList, quick);
    m_month->setObjectName(QStringLiteral("cboBUD1"));
    place(m_month, 1680, 1410, 795, 300);
    auto *oneMonth = new WrapCheckBox(QString::fromLatin1(kLongestOneMonth), quick);
    m_oneMonth = oneMonth;
    m_oneMonth->setObjectName(QStringLiteral("chkBUD0"));
    FocusMemory::setPassesFocusOn(m_oneMonth);
    place(m_oneMonth, 120, 1920, kOneMonthWidth, kOneMonthHeight);
    m_picBUD = new QWidget(quick);
    m_picBUD->setObjectName(QStringLiteral("picBUD"));
    place(m_picBUD, 120, 2400, 1095, 315);
    // The option's caption wraps; it takes the lines its longest wording (this one) needs in the
    // screen's font, and the Set button and the frame's bottom move down by as much.
    const double oneMonthGrows = oneMonthGrowth(oneMonth);
    if (oneMonthGrows > 0) {
        TwipsGeometry::of(m_oneMonth)->setHeight(kOneMonthHeight + oneMonthGrows);
        TwipsGeometry::of(m_picBUD)->setTop(2400 + oneMonthGrows);
        TwipsGeometry::of(quick)->setHeight(kQuickHeight + oneMonthGrows);
    }
    m_cmd[1] = new QPushButton(QStringLiteral("Set"), m_picBUD);
    m_cmd[1]->setObjectName(QStringLiteral("cmdBUD1"));
    place(m_cmd[1], 0, 0, 1095, 315);

    m_fra[1] = new QFrame(box);
    m_fra[1]->setObjectName(QStringLiteral("fraBUD1"));
    place(m_fra[1], 6720, 3300, 2595, kMonthsHeight);
    QFrame *months = m_fra[1];
    m_lbl[3] = label(QString::fromLatin1(kMonthsPrompt), months, QStringLiteral("lblBud3"));
    place(m_lbl[3], kMonthsPromptLeft, 0, 2535, 195);  // designed 2085 wide, for a smaller system font
    for (int m = 1; m <= 12; ++m) {
        QLabel *caption = label(monthCaption(m), months, QStringLiteral("lblBud%1").arg(m + 5));
        m_lbl[static_cast<size_t>(m + 5)] = caption;
        auto *edit = new QLineEdit(months);
        edit->setObjectName(QStringLiteral("txtBUD%1").arg(m));
        edit->setAlignment(Qt::AlignRight);
        m_txt[static_cast<size_t>(m)] = edit;
    }
    placeMonthBoxes();
    for (QLineEdit *edit : m_txt) {
        ChangedFlag::of(edit);
        FigureBox::of(edit);
    }
    // A screen reader names each box and list by the caption beside it. The period's caption runs
    // up to its list, which a buddy's caption must keep clear of: the list is named instead (its
    // name reads its value on Linux: its description says what it is).
    m_period->setAccessibleName(QStringLiteral("Budget by"));
    m_period->setAccessibleDescription(QStringLiteral("Budget by"));
    m_lbl[4]->setBuddy(m_txt[0]);
    m_lbl[5]->setBuddy(m_month);
    for (int m = 1; m <= 12; ++m)
        m_lbl[static_cast<size_t>(m + 5)]->setBuddy(m_txt[static_cast<size_t>(m)]);
    // Tab order: the grid, the quick setting, the month boxes, AutoBudget.
    QWidget::setTabOrder(m_grid, m_period);
    QWidget::setTabOrder(m_period, m_txt[0]);
    QWidget::setTabOrder(m_txt[0], m_month);
    QWidget::setTabOrder(m_month, m_oneMonth);
    QWidget::setTabOrder(m_oneMonth, m_cmd[1]);
    QWidget::setTabOrder(m_cmd[1], m_txt[1]);
    for (int m = 1; m < 12; ++m)
        QWidget::setTabOrder(m_txt[static_cast<size_t>(m)], m_txt[static_cast<size_t>(m + 1)]);
    QWidget::setTabOrder(m_txt[12], m_cmd[0]);
}

void BudgetPane::placeMonthBoxes()
{
    // The design's boxes (675 wide) show no more than hundreds in the screen's font: they widen
    // to show amounts up to a hundred million whole, and the quick amount's box with them (a
    // larger amount shows its start, the whole amount in the box's tooltip). The captions keep
    // their design width unless the font needs more; the panels grow by as much (rightColumnWidth).
    place(m_txt[1], 0, 0, kMonthBoxWidth, kMonthBoxHeight);
    const double boxWidth = monthBoxWidth(m_txt[1]);
    const double captionWidth =
        monthCaptionWidth([this](int month) { return m_lbl[static_cast<size_t>(month + 5)]; });
    const double secondColumn = monthsSecondColumn(captionWidth, boxWidth);
    for (int m = 1; m <= 12; ++m) {
        const int k = (m - 1) % 6;
        const double left = m > 6 ? secondColumn : 60;
        place(m_lbl[static_cast<size_t>(m + 5)], left, 360 + 300 * k, captionWidth, 195);
        place(m_txt[static_cast<size_t>(m)], left + captionWidth + 45, 300 + 300 * k, boxWidth, 315);
    }
    TwipsGeometry::of(m_txt[0])->setWidth(std::max(kQuickAmountWidth, boxWidth));
    m_panelsNeed = panelsNeed(captionWidth, boxWidth);
}

QSizeF BudgetPane::LeastSizeAtSetUp(QWidget *box)
{
    // The panels' controls take the box's font and style, as these probes do.
    QLineEdit amount(box);
    amount.setAlignment(Qt::AlignRight);
    place(&amount, 0, 0, kMonthBoxWidth, kMonthBoxHeight);
    QLabel prompt(QString::fromLatin1(kMonthsPrompt), box);
    place(&prompt, kMonthsPromptLeft, 0, 2535, 195);
    WrapCheckBox oneMonth(QString::fromLatin1(kLongestOneMonth), box);
    place(&oneMonth, 120, 1920, kOneMonthWidth, kOneMonthHeight);
    const double need = panelsNeed(monthCaptionWidth([&prompt](int) { return &prompt; }), monthBoxWidth(&amount));
    return QSizeF(kAutoBudgetWidth + rightColumnWidthFor(&prompt, kMonthsPromptLeft, need) + 540,
                  kRowNameHeight + kQuickHeight + oneMonthGrowth(&oneMonth) + kMonthsHeight + 540);
}

void BudgetPane::show(const WindowParameters &)
{
    if (showRoutine)
        showRoutine();
}

bool BudgetPane::leaveCheck()
{
    return leaveRoutine ? leaveRoutine() : true;
}

QWidget *BudgetPane::defaultFocusControl() const
{
    return m_grid;
}

QLabel *BudgetPane::lblBud(int index) const
{
    return index >= 0 && index < static_cast<int>(m_lbl.size()) ? m_lbl[static_cast<size_t>(index)] : nullptr;
}

QLineEdit *BudgetPane::txtBUD(int index) const
{
    return index >= 0 && index <= 12 ? m_txt[static_cast<size_t>(index)] : nullptr;
}

QPushButton *BudgetPane::cmdBUD(int index) const
{
    return index >= 0 && index <= 2 ? m_cmd[static_cast<size_t>(index)] : nullptr;
}

QFrame *BudgetPane::fraBUD(int index) const
{
    return index == 0 || index == 1 ? m_fra[static_cast<size_t>(index)] : nullptr;
}

QFrame *BudgetPane::shpBUD(int index) const
{
    return index >= 0 && index <= 3 ? m_shp[static_cast<size_t>(index)] : nullptr;
}

QAction *BudgetPane::mnuBudgetViewType(int index) const
{
    return index >= 0 && index <= 2 ? m_viewItems[static_cast<size_t>(index)] : nullptr;
}

QAction *BudgetPane::mnuBudgetViewRangeType(int index) const
{
    return index == 0 || index == 1 ? m_rangeItems[static_cast<size_t>(index)] : nullptr;
}

void BudgetPane::wordViewButton()
{
    m_view->SetCaption(QStringLiteral("&View: ") + StripAccessKeys(QString::fromLatin1(kViewCaptions[lngBudgetViewType])) +
                       QStringLiteral(", ") +
                       StripAccessKeys(QString::fromLatin1(kRangeCaptions[lngBudgetViewRangeType])));
}

bool BudgetPane::SetBudgetViewType(qint32 lngViewType, qint32 lngRefillMode)
{
    if (lngViewType < 0 || lngViewType > 2)
        return false;
    for (int i = 0; i < 3; ++i)
        m_viewItems[static_cast<size_t>(i)]->setChecked(i == lngViewType);
    lngBudgetViewType = lngViewType;
    wordViewButton();
    if (lngRefillMode != 0 && lngRefillMode != 1)
        return false;
    if (refillGrid)
        refillGrid();
    return true;
}

bool BudgetPane::SetBudgetViewRangeType(qint32 lngRangeType, qint32 lngRefillMode)
{
    if (lngRangeType < 0 || lngRangeType > 1)
        return false;
    for (int i = 0; i < 2; ++i)
        m_rangeItems[static_cast<size_t>(i)]->setChecked(i == lngRangeType);
    lngBudgetViewRangeType = lngRangeType;
    wordViewButton();
    if (lngRefillMode != 0 && lngRefillMode != 1)
        return false;
    if (refillGrid)
        refillGrid();
    return true;
}

void BudgetPane::cboBUD_Click(int Index)
{
    if (Index != 0 || m_period->ListIndex() < 0)
        return;
    struct Words {
        const char *amount;
        const char *oneMonth;
    };
    static const Words words[] = {
        {"Budget amount per month:", nullptr},
        {"Budget amount every two months:", "Only one month in two has transactions"},
        {"Budget amount every three months:", "Only one month in three has transactions"},
        {"Budget amount every six months:", "Only one month in six has transactions"},
        {"Budget amount per year:", "Only one month a year has transactions"},
    };
    const qint32 period = m_period->ItemData(m_period->ListIndex());
    if (period < 0 || period > 4)
        return;
    m_lbl[4]->setText(QString::fromLatin1(words[period].amount));
    if (words[period].oneMonth)
        m_oneMonth->setText(QString::fromLatin1(words[period].oneMonth));
    m_oneMonth->setVisible(period != 0);
}

void BudgetPane::SetUp()
{
    SetBudgetViewType(QdSettings::BudgetView::ViewType.read(), 2);
    SetBudgetViewRangeType(QdSettings::BudgetView::RangeType.read(), 2);

    QObject::connect(m_period, &PickList::Click, m_period, [this] { cboBUD_Click(0); });
    const char *const periods[] = {"Month", "Two months", "Quarter", "Half a year", "Year"};
    for (int i = 0; i < 5; ++i) {
        m_period->AddItem(QString::fromLatin1(periods[i]));
        m_period->setItemData(m_period->NewIndex(), i);
    }
    m_period->setListIndex(0);
    for (int m = 0; m < 12; ++m) {
        m_month->AddItem(QString::fromLatin1(kMonths[m]));
        m_month->setItemData(m_month->NewIndex(), m + 1);
    }
    m_month->setListIndex(0);
    m_controls.adopt(m_box);
}
