// PaymentCalendarPane: the payment calendar's controls as designed and their set-up at load.
#include "views/paymentcalendarpane.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/panesetup.h"
#include "shell/qdsettings.h"

#include "ui/clock.h"
#include "ui/grid.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

PaymentCalendarPane::PaymentCalendarPane(QWidget *box) : m_box(box)
{
    m_controls.begin(box);
    m_cboPC = new QComboBox(box);
    m_cboPC->setObjectName(QStringLiteral("cboPC0"));
    m_cboPC->setGeometry(4, 4, 70, 22);
    m_txtPC = new QLineEdit(box);
    m_txtPC->setObjectName(QStringLiteral("txtPC0"));
    m_txtPC->setGeometry(80, 4, 50, 20);
    m_updPC = new QSpinBox(box);
    m_updPC->setObjectName(QStringLiteral("updPC0"));
    m_updPC->setGeometry(130, 4, 18, 20);
    m_updPC->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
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

    auto place = [](QWidget *w, double left, double top, double width, double height) {
        w->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width),
                       Twips::toPixelsY(height));
    };
    place(m_msgPC[4], 60, 480, kMonthGridWidth, kMonthGridHeight);
    place(m_msgPC[2], 4380, 480, 5400, 300);
    place(m_msgPC[3], 4380, 780, 5400, 2100);
    place(m_msgPC[0], 60, 3000, 9720, 300);
    place(m_msgPC[1], 60, 3300, 9720, 2100);
    m_controls.adopt(box);
}

QWidget *PaymentCalendarPane::defaultFocusControl() const
{
    return m_msgPC[4];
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

    // The last column and row are spread over too while they exist, then dropped; the last
    // kept one takes what is left, so the cells end at the grid's edge.
    const int cols = grid->Cols();
    double used = 0;
    for (int i = 0; i < cols - 1; ++i) {
        grid->setFixedAlignment(i, FlexAlign::CenterBottom);
        grid->setColAlignment(i, FlexAlign::LeftTop);
        const double w = i < cols - 2 ? WholeTwips(width / (cols - 1)) : width - used;
        grid->setColWidth(i, w);
        used += w;
    }
    grid->setCols(cols - 1);

    double fixedHeight = 0;
    for (int r = 0; r < grid->FixedRows(); ++r)
        fixedHeight += grid->RowHeight(r);
    const int rows = grid->Rows();
    const int spread = rows - grid->FixedRows() - 1;
    used = 0;
    for (int i = grid->FixedRows(); i < rows - 1; ++i) {
        const double h = i < rows - 2 ? WholeTwips((height - fixedHeight) / spread) : height - fixedHeight - used;
        grid->setRowHeight(i, h);
        used += h;
    }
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

    m_txtPC->resize(m_txtPC->width(), m_cboPC->height());
    m_updPC->resize(m_updPC->width(), m_txtPC->height());
    m_updPC->setMinimum(1900);
    m_updPC->setMaximum(2200);
    m_updPC->setValue(today.year());
    m_txtPC->setText(QString::number(m_updPC->value()));

    setUpMonthGrid();

    SetPaymentCalendarViewType(QdSettings::PaymentCalendarTransactionView::ViewType.read(), 2);

    const QFont dueFont = m_msgPC[1]->font();
    const double tickWidth =
        WholeTwips(Twips::fromPixelsX(kCheckedPictureWidth) + MeasuredWidth(dueFont, QStringLiteral("X")));
    SetUpGridPair(m_msgPC[0], m_msgPC[1],
                  {{QString(), FlexAlign::CenterBottom, FlexAlign::CenterCenter, tickWidth},
                   {QStringLiteral("Due"), FlexAlign::LeftBottom, FlexAlign::LeftCenter,
                    SampleOrTitleWidth(dueFont, kDateColumnSample, QStringLiteral("Due"))},
                   {QStringLiteral("Payee"), FlexAlign::LeftBottom, FlexAlign::LeftCenter, kFillColumn},
                   {QStringLiteral("Account"), FlexAlign::LeftBottom, FlexAlign::LeftCenter,
                    SampleOrTitleWidth(dueFont, QString(33, QLatin1Char(' ')), QStringLiteral("Account"))},
                   {QStringLiteral("Amount"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    SampleOrTitleWidth(dueFont, kAmountColumnSample, QStringLiteral("Amount"))}},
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
