// PaymentCalendarPane: the payment calendar's controls as designed and their set-up at load.
#include "views/paymentcalendarpane.h"
#include "views/viewbutton.h"

#include "calendar/monthgridfit.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/panesetup.h"
#include "shell/qdsettings.h"

#include "ui/clock.h"
#include "ui/grid.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"

#include "plcommandbutton.h"
#include "ui/twipsgeometry.h"
#include "shell/panelayout.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TwipsGeometry *geo(QWidget *w)
{
    return TwipsGeometry::of(w);
}

const QColor kPanelColor(240, 235, 230);
// The step numbers' size, the step texts' height and the height of the view button, the grids'
// title rows and the buttons, as designed.
constexpr double kStepNumberSize = 315;
constexpr double kStepTextHeight = 195;
constexpr double kRowHeight = 315;
// What the least width adds to the step numbers and the month grid, and the least height to the
// left column's rows: the margins, panels and gaps between them.
constexpr double kLeastWidthAround = 5370;
constexpr double kLeastHeightAround = 1380;
// The width of the left panel's column (step texts, view button, grids) at the pane's minimum.
constexpr double kLeftColumnAtMinimum = 4500;
// The forecast's height at the pane's minimum, and its share of every twip above the minimum
// height: a fixed 855 showed three accounts at 1280 by 900 while the due list took all the rest,
// so a tick that touched a fourth account went out of sight. The due list keeps the larger share.
constexpr double kForecastAtMinimum = 855;
constexpr double kForecastShareOfSlack = 0.25;

// The year box wide enough for the widest year in its font (four of the widest digit), with the
// box's own margins and frame, in twips.
double YearBoxWidth(QLineEdit *box)
{
    const QFont font = box->font();
    double digits = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        digits = std::max(digits, TextMeasurer::widthTwips(QString(4, QLatin1Char(digit)), font));
    // The line edit keeps two pixels free on each side of its text inside its margins.
    const QMargins text = box->textMargins();
    const QMargins contents = box->contentsMargins();
    const int inner = static_cast<int>(std::ceil(digits / Twips::perPixelX())) + 2 * 2 + text.left() + text.right() +
                      contents.left() + contents.right();
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QSize size =
        box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, box->fontMetrics().height()), box);
    return Twips::fromPixelsX(size.width());
}
const QColor kShadowColor(150, 180, 150);

// The widths of the due list's columns other than the payee's in its font, as set up: the tick,
// Due, Account and Amount.
struct DueListWidths {
    double tick;
    double due;
    double account;
    double amount;
};

DueListWidths MeasureDueListColumns(const QFont &font)
{
    return {WholeTwips(Twips::fromPixelsX(PaymentCalendarPane::kCheckedPictureWidth) +
                       MeasuredWidth(font, QStringLiteral("X"))),
            SampleOrTitleWidth(font, kDateColumnSample, QStringLiteral("Due")),
            SampleOrTitleWidth(font, QString(33, QLatin1Char(' ')), QStringLiteral("Account")),
            SampleOrTitleWidth(font, kAmountColumnSample, QStringLiteral("Amount"))};
}

}  // namespace

PaymentCalendarPane::PaymentCalendarPane(QWidget *box) : m_box(box)
{
    m_controls.begin(box);
    // Panels and shadows first, so that everything else stands on them.
    for (int i : {0, 7}) {
        auto *panel = new QLabel(box);
        panel->setObjectName(QStringLiteral("lblPC%1").arg(i));
        panel->setAutoFillBackground(true);
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, kPanelColor);
        panel->setPalette(palette);
        m_lblPC[static_cast<size_t>(i)] = panel;
    }
    for (int i = 0; i < 4; ++i) {
        auto *shape = new QFrame(box);
        shape->setObjectName(QStringLiteral("shpPC%1").arg(i));
        shape->setFrameShape(QFrame::NoFrame);
        shape->setAutoFillBackground(true);
        QPalette palette = shape->palette();
        palette.setColor(QPalette::Window, kShadowColor);
        shape->setPalette(palette);
        m_shpPC[static_cast<size_t>(i)] = shape;
    }
    const struct {
        int index;
        const char *caption;
        double width;
        double height;
    } labels[] = {{1, "1.", kStepNumberSize, kStepNumberSize},
                  {2, "First, check off the bills you want to enter now:", 4000, kStepTextHeight},
                  {3, "2.", kStepNumberSize, kStepNumberSize},
                  {4, "Next, see how your balances will be affected:", 4000, kStepTextHeight},
                  {5, "3.", kStepNumberSize, kStepNumberSize},
                  {6, "Then, enter the bills into the account register.", 4000, kStepTextHeight}};
    for (const auto &spec : labels) {
        auto *label = new QLabel(QString::fromUtf8(spec.caption), box);
        label->setObjectName(QStringLiteral("lblPC%1").arg(spec.index));
        if (spec.index % 2 == 1) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        geo(label)->Move(0, 0, spec.width, spec.height);
        m_lblPC[static_cast<size_t>(spec.index)] = label;
    }

    m_plcPC = new PLCommandButton(box);
    m_plcPC->setObjectName(QStringLiteral("plcPC0"));
    ReadStoredButtonSettings(m_plcPC, QStringLiteral("plcPC(0)"));
    m_plcPC->SetCaption(QStringLiteral("&View:"));
    SetViewButtonStyle(m_plcPC);
    // It drops its menu under the mouse or its access key; no other key acts on it.
    m_plcPC->setFocusPolicy(Qt::NoFocus);
    geo(m_plcPC)->Move(0, 0, 4500, kRowHeight);
    m_viewMenu = new QMenu(box);
    m_viewMenu->setObjectName(QStringLiteral("mnuPaymentCalendarTransactionView"));
    for (const char *caption :
         {"Bills and Deposits D&ue", "All Bills and Deposits, by &Date", "All Bills and Deposits, by &Payee"}) {
        QAction *item = m_viewMenu->addAction(QString::fromUtf8(caption));
        item->setCheckable(true);
    }

    m_cboPC = new QComboBox(box);
    m_cboPC->setObjectName(QStringLiteral("cboPC0"));
    geo(m_cboPC)->Move(0, 0, 1275, 315);
    m_txtPC = new QLineEdit(box);
    m_txtPC->setObjectName(QStringLiteral("txtPC0"));
    // No caption stands beside the month and the year of the calendar: a screen reader names them
    // (a list box's name reads its value on Linux: its description says what it is).
    m_cboPC->setAccessibleName(QStringLiteral("Month"));
    m_cboPC->setAccessibleDescription(QStringLiteral("Month"));
    m_txtPC->setAccessibleName(QStringLiteral("Year"));
    geo(m_txtPC)->Move(0, 0, 495, 315);
    m_updPC = new QSpinBox(box);
    m_updPC->setObjectName(QStringLiteral("updPC0"));
    m_updPC->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Only its arrows show: the year box beside it shows the value and takes the keys.
    m_updPC->setFocusPolicy(Qt::NoFocus);
    m_txtPC->setMaxLength(4);
    geo(m_updPC)->Move(0, 0, 255, 315);
    // The spinner drives the year box.
    QObject::connect(m_updPC, &QSpinBox::valueChanged, m_txtPC,
                     [this](int value) { m_txtPC->setText(QString::number(value)); });

    const int designCols[5] = {6, 6, 5, 5, 8};
    for (int i = 0; i < 5; ++i) {
        auto *grid = new Grid(box);
        grid->setObjectName(QStringLiteral("msgPC%1").arg(i));
        grid->setWheelScrolls(false);
        grid->setCols(designCols[i]);
        grid->setFixedCols(0);
        m_msgPC[static_cast<size_t>(i)] = grid;
    }
    m_msgPC[0]->setRows(1);
    m_msgPC[0]->setFixedRows(1);
    m_msgPC[1]->setRows(0);
    m_msgPC[2]->setRows(1);
    m_msgPC[2]->setFixedRows(1);
    m_msgPC[3]->setRows(0);
    m_msgPC[4]->setRows(8);
    m_msgPC[4]->setFixedRows(1);
    m_msgPC[1]->setSelectionByRow(true);
    m_msgPC[3]->setSelectionByRow(true);
    m_msgPC[4]->setBackColorFixed(QColor(0xDC, 0xD7, 0xB4));
    m_msgPC[4]->setGridColor(QApplication::palette().color(QPalette::Button));

    const struct {
        const char *caption;
        double width;
    } buttons[] = {{"New...", 975}, {"Edit...", 975}, {"Delete", 975}, {"Uncheck All", 1275}, {"Enter", 975},
                   {"Today", 975}};
    for (int i = 0; i < 6; ++i) {
        auto *button = new QPushButton(QString::fromUtf8(buttons[i].caption), box);
        button->setObjectName(QStringLiteral("cmdPC%1").arg(i));
        button->setAutoDefault(false);
        geo(button)->Move(0, 0, buttons[i].width, kRowHeight);
        m_cmdPC[static_cast<size_t>(i)] = button;
    }

    // The month and year boxes choose the month; the month grid is a stop whose days the arrow
    // keys walk, and the Menu key opens the commands of the day it is on.
    m_msgPC[4]->setFocusPolicy(Qt::StrongFocus);
    // Tab runs down the left panel and then the calendar: the due list and its buttons, the
    // forecast and Enter, the month, the year, the month's days and Today.
    const std::vector<QWidget *> order{m_msgPC[1], m_cmdPC[0], m_cmdPC[1], m_cmdPC[2], m_cmdPC[3], m_msgPC[3],
                                       m_cmdPC[4], m_cboPC,    m_txtPC,    m_msgPC[4], m_cmdPC[5]};
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    geo(m_msgPC[4])->Move(0, 0, kMonthGridWidth, kMonthGridHeight);
    for (int i : {0, 2})
        geo(m_msgPC[static_cast<size_t>(i)])->Move(0, 0, 4500, kRowHeight);
    geo(m_msgPC[1])->Move(0, 0, 4500, 360);
    geo(m_msgPC[3])->Move(0, 0, 4500, kForecastAtMinimum);
    layoutBlock()->place(PaneWorkingSize(0, 0, layoutBlock()->minimumSize()));
    m_controls.adopt(box);
}

QList<QAction *> PaymentCalendarPane::viewItems() const
{
    return m_viewMenu->actions();
}

const PaneLayoutBlock *PaymentCalendarPane::layoutBlock() const
{
    if (m_layoutBlock)
        return m_layoutBlock.get();
    auto *self = const_cast<PaymentCalendarPane *>(this);
    m_layoutBlock = std::make_shared<PaneLayoutBlock>();
    m_layoutBlock->minimumSize = [self] {
        auto h = [self](QWidget *w) { return geo(w)->Height(); };
        // At the design's minimum the left column is 4500 wide; the screen's font may need more.
        const double least = self->leastDueListWidth ? self->leastDueListWidth() : 0;
        const double width = geo(self->lblPC(1))->Width() + geo(self->msgPC(4))->Width() + kLeastWidthAround +
                             std::max(0.0, least - kLeftColumnAtMinimum);
        const double height = h(self->lblPC(2)) + h(self->plcPC(0)) + h(self->msgPC(0)) + h(self->cmdPC(0)) +
                              h(self->lblPC(4)) + h(self->msgPC(2)) + kForecastAtMinimum + h(self->lblPC(6)) +
                              kLeastHeightAround;
        return QSizeF(width, height);
    };
    m_layoutBlock->place = [self](const PaneLayoutSize &size) {
        const float W = static_cast<float>(size.W);
        const float H = static_cast<float>(size.H);
        TwipsGeometry *right = geo(self->lblPC(7));
        TwipsGeometry *left = geo(self->lblPC(0));
        TwipsGeometry *month = geo(self->msgPC(4));
        TwipsGeometry *combo = geo(self->cboPC(0));
        TwipsGeometry *year = geo(self->txtPC(0));
        TwipsGeometry *spin = geo(self->updPC(0));
        TwipsGeometry *today = geo(self->cmdPC(5));
        auto lbl = [self](int i) { return geo(self->lblPC(i)); };
        auto cmd = [self](int i) { return geo(self->cmdPC(i)); };
        auto msg = [self](int i) { return geo(self->msgPC(i)); };
        auto shp = [self](int i) { return geo(self->shpPC(i)); };
        TwipsGeometry *view = geo(self->plcPC(0));

        right->Move(W - month->Width() - 360, 120, month->Width() + 240,
                    combo->Height() + month->Height() + today->Height() + 480);
        combo->Move(right->Left() + 120, right->Top() + 120);
        year->Move(combo->Left() + combo->Width() + 60, combo->Top() + (combo->Height() - year->Height()) / 2);
        spin->Move(year->Left() + year->Width(), year->Top() + (year->Height() - spin->Height()) / 2);
        month->Move(combo->Left(), combo->Top() + combo->Height() + 120);
        today->Move(month->Left() + month->Width() - today->Width(), month->Top() + month->Height() + 120);
        shp(2)->Move(right->Left() + 60, right->Top() + right->Height(), right->Width(), 60);
        shp(3)->Move(right->Left() + right->Width(), right->Top() + 60, 60, right->Height());
        left->Move(120, right->Top(), W - right->Width() - 480, H - 360);
        lbl(2)->Move(left->Left() + lbl(1)->Width() + 30, left->Top() + 120, left->Width() - lbl(1)->Width() - 150);
        lbl(1)->Move(left->Left() + 30, lbl(2)->Top() + (lbl(2)->Height() - lbl(1)->Height()) / 2);
        view->Move(lbl(2)->Left(), lbl(2)->Top() + lbl(2)->Height() + 60, lbl(2)->Width());
        msg(0)->Move(view->Left(), view->Top() + view->Height(), view->Width());
        msg(3)->setHeight(kForecastAtMinimum + kForecastShareOfSlack * std::max(0.0, H - size.MinH));
        msg(1)->Move(msg(0)->Left(), msg(0)->Top() + msg(0)->Height(), msg(0)->Width(),
                     left->Height() - lbl(2)->Height() - view->Height() - msg(0)->Height() - cmd(0)->Height() -
                         lbl(4)->Height() - msg(2)->Height() - msg(3)->Height() - lbl(6)->Height() - 660);
        cmd(0)->Move(msg(1)->Left(), msg(1)->Top() + msg(1)->Height() + 60);
        cmd(1)->Move(cmd(0)->Left() + cmd(0)->Width() + 30, cmd(0)->Top());
        cmd(2)->Move(cmd(1)->Left() + cmd(1)->Width() + 30, cmd(1)->Top());
        cmd(3)->Move(msg(1)->Left() + msg(1)->Width() - cmd(3)->Width(), cmd(0)->Top());
        lbl(4)->Move(cmd(0)->Left(), cmd(0)->Top() + cmd(0)->Height() + 60, msg(1)->Width());
        lbl(3)->Move(lbl(1)->Left(), lbl(4)->Top() + (lbl(4)->Height() - lbl(3)->Height()) / 2);
        msg(2)->Move(lbl(4)->Left(), lbl(4)->Top() + lbl(4)->Height() + 60, lbl(4)->Width());
        msg(3)->Move(msg(2)->Left(), msg(2)->Top() + msg(2)->Height(), msg(2)->Width());
        lbl(6)->Move(msg(3)->Left(), msg(3)->Top() + msg(3)->Height() + 60, msg(3)->Width() - cmd(4)->Width());
        lbl(5)->Move(lbl(1)->Left(), lbl(6)->Top() + (lbl(6)->Height() - lbl(5)->Height()) / 2);
        cmd(4)->Move(msg(3)->Left() + msg(3)->Width() - cmd(4)->Width(), lbl(6)->Top());
        shp(0)->Move(left->Left() + 60, left->Top() + left->Height(), left->Width(), 60);
        shp(1)->Move(left->Left() + left->Width(), left->Top() + 60, 60, left->Height());
    };
    m_layoutBlock->refit = [self] {
        if (self->refitColumns)
            self->refitColumns();
    };
    return m_layoutBlock.get();
}

QWidget *PaymentCalendarPane::defaultFocusControl() const
{
    return m_msgPC[1];
}

void PaymentCalendarPane::SetPaymentCalendarViewType(qint32 lngType, qint32)
{
    lngPaymentCalendarViewType = lngType;
}

void PaymentCalendarPane::setUpMonthGrid()
{
    Grid *grid = m_msgPC[4];
    // The calendar never scrolls: its cells fill the inside of its frame.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * grid->frameWidth();
    const double width = WholeTwips(Twips::fromPixelsX(grid->width() - frame));
    const double height = WholeTwips(Twips::fromPixelsY(grid->height() - frame));

    // The day columns and week rows spread evenly, the zero-wide column and zero-high row after
    // them dropped, and the last day column and week row fitted to the grid's inside.
    const int cols = grid->Cols();
    for (int i = 0; i < cols - 1; ++i) {
        grid->setFixedAlignment(i, FlexAlign::CenterBottom);
        grid->setColAlignment(i, FlexAlign::LeftTop);
        grid->setColWidth(i, WholeTwips(width / (cols - 1)));
    }
    grid->setColWidth(cols - 1, 0);
    FitMonthGridColumns(grid);
    grid->setCols(cols - 1);

    double fixedHeight = 0;
    for (int r = 0; r < grid->FixedRows(); ++r)
        fixedHeight += grid->RowHeight(r);
    const int rows = grid->Rows();
    const int spread = rows - grid->FixedRows() - 1;
    for (int i = grid->FixedRows(); i < rows - 1; ++i)
        grid->setRowHeight(i, WholeTwips((height - fixedHeight) / spread));
    grid->setRowHeight(rows - 1, 0);
    FitMonthGridRows(grid);
    grid->setRows(rows - 1);

    const QStringList letters{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"),
                              QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("S")};
    for (int c = 0; c < letters.size() && c < grid->Cols(); ++c)
        grid->setTextMatrix(0, c, letters[c]);
    // No month drawn yet.
    grid->setRowData(0, -1);
    grid->setColData(0, -1);
}

void PaymentCalendarPane::SetUp()
{
    const QDate today = Clock::today();

    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        m_cboPC->addItem(QString::fromLatin1(months[m]), m + 1);
    for (int i = 0; i < m_cboPC->count(); ++i) {
        if (m_cboPC->itemData(i).toInt() == today.month()) {
            if (m_cboPC->currentIndex() != i)
                m_cboPC->setCurrentIndex(i);
            break;
        }
    }

    geo(m_txtPC)->setHeight(geo(m_cboPC)->Height());
    geo(m_txtPC)->setWidth(std::max(geo(m_txtPC)->Width(), YearBoxWidth(m_txtPC)));
    geo(m_updPC)->setHeight(geo(m_txtPC)->Height());
    m_updPC->setMinimum(1900);
    m_updPC->setMaximum(2200);
    m_updPC->setValue(today.year());
    m_txtPC->setText(QString::number(m_updPC->value()));

    setUpMonthGrid();

    SetPaymentCalendarViewType(QdSettings::PaymentCalendarTransactionView::ViewType.read(), 2);

    const DueListWidths due = MeasureDueListColumns(m_msgPC[1]->font());
    SetUpGridPair(m_msgPC[0], m_msgPC[1],
                  {{QString(), FlexAlign::CenterBottom, FlexAlign::CenterCenter, due.tick},
                   {QStringLiteral("Due"), FlexAlign::LeftBottom, FlexAlign::LeftCenter, due.due},
                   {QStringLiteral("Payee"), FlexAlign::LeftBottom, FlexAlign::LeftCenter, kFillColumn},
                   {QStringLiteral("Account"), FlexAlign::LeftBottom, FlexAlign::LeftCenter, due.account},
                   {QStringLiteral("Amount"), FlexAlign::RightBottom, FlexAlign::RightCenter, due.amount}},
                  1);

    const QFont forecastFont = m_msgPC[3]->font();
    SetUpGridPair(m_msgPC[2], m_msgPC[3],
                  {{QStringLiteral("Account"), FlexAlign::LeftBottom, FlexAlign::LeftCenter, kFillColumn},
                   {QString(), FlexAlign::LeftBottom, FlexAlign::LeftCenter,
                    MeasuredWidth(forecastFont, QStringLiteral("LowX"))},
                   {QStringLiteral("Before"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    SampleOrTitleWidth(forecastFont, kBalanceColumnSample, QStringLiteral("Before"))},
                   {QStringLiteral("After"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    SampleOrTitleWidth(forecastFont, kBalanceColumnSample, QStringLiteral("After"))}},
                  1);
    m_controls.adopt(m_box);
}

double PaymentCalendarPane::LeastDueListWidth(double payeeColumn, double otherColumns, int chromePixels)
{
    return payeeColumn + otherColumns + Twips::fromPixelsX(chromePixels);
}

int PaymentCalendarPane::GridChromePixels(const Grid *grid)
{
    return 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
}

QSizeF PaymentCalendarPane::LeastSizeAtSetUp(QWidget *box)
{
    // The due list's font, frame and scroll bar are those of a grid in the box.
    const Grid probe(box);
    const DueListWidths due = MeasureDueListColumns(probe.font());
    const double least = LeastDueListWidth(MeasuredWidth(probe.font(), kPayeeColumnSample),
                                           due.tick + due.due + due.account + due.amount, GridChromePixels(&probe));
    return QSizeF(kStepNumberSize + kMonthGridWidth + kLeastWidthAround + std::max(0.0, least - kLeftColumnAtMinimum),
                  3 * kStepTextHeight + 4 * kRowHeight + kForecastAtMinimum + kLeastHeightAround);
}
