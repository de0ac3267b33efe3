// BudgetPane: the budget pane's controls as designed and their set-up at load.
#include "views/budgetpane.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/qdsettings.h"

#include "plcommandbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const char *const kViewCaptions[] = {"By &Month", "By &Quarter", "By &Year"};
const char *const kRangeCaptions[] = {"&Just Categories", "Categories and their &Subcategories"};

}  // namespace

BudgetPane::BudgetPane(QWidget *box) : m_box(box)
{
    m_controls.begin(box);
    m_view = new PLCommandButton(box);
    m_view->setObjectName(QStringLiteral("plcBUD0"));
    m_view->SetCaption(QStringLiteral("&View: By Month, Categories and their Subcategories"));
    m_view->setGeometry(4, 4, 360, 26);
    m_budgetBy = new QLabel(QStringLiteral("Budget by"), box);
    m_budgetBy->setObjectName(QStringLiteral("lblBud2"));
    m_budgetBy->setGeometry(4, 40, 100, 22);
    m_period = new QComboBox(box);
    m_period->setObjectName(QStringLiteral("cboBUD0"));
    m_period->setGeometry(108, 40, 120, 22);
    m_amountLabel = new QLabel(box);
    m_amountLabel->setObjectName(QStringLiteral("lblBud4"));
    m_amountLabel->setGeometry(236, 40, 180, 22);
    m_amount = new QLineEdit(box);
    m_amount->setObjectName(QStringLiteral("txtBUD0"));
    m_amount->setGeometry(420, 40, 100, 22);
    m_oneMonth = new QCheckBox(box);
    m_oneMonth->setObjectName(QStringLiteral("chkBUD0"));
    m_oneMonth->setGeometry(4, 66, 360, 22);
    m_firstMonth = new QLabel(QStringLiteral("First transaction month:"), box);
    m_firstMonth->setObjectName(QStringLiteral("lblBud5"));
    m_firstMonth->setGeometry(4, 92, 160, 22);
    m_month = new QComboBox(box);
    m_month->setObjectName(QStringLiteral("cboBUD1"));
    m_month->setGeometry(168, 92, 80, 22);
    QObject::connect(m_period, &QComboBox::currentIndexChanged, m_period, [this] { cboBUD_Click(0); });
    m_controls.adopt(box);
}

QWidget *BudgetPane::defaultFocusControl() const
{
    return m_period;
}

QLabel *BudgetPane::lblBud(int index) const
{
    switch (index) {
    case 2: return m_budgetBy;
    case 4: return m_amountLabel;
    case 5: return m_firstMonth;
    default: return nullptr;
    }
}

void BudgetPane::wordViewButton()
{
    m_view->SetCaption(QStringLiteral("&View: ") + StripAccessKeys(QString::fromLatin1(kViewCaptions[m_viewType])) +
                       QStringLiteral(", ") + StripAccessKeys(QString::fromLatin1(kRangeCaptions[m_rangeType])));
}

void BudgetPane::SetBudgetViewType(qint32 lngType, qint32)
{
    if (lngType < 0 || lngType > 2)
        return;
    m_viewType = lngType;
    lngBudgetViewType = lngType;
    wordViewButton();
}

void BudgetPane::SetBudgetViewRangeType(qint32 lngType, qint32)
{
    if (lngType < 0 || lngType > 1)
        return;
    m_rangeType = lngType;
    lngBudgetRangeType = lngType;
    wordViewButton();
}

void BudgetPane::cboBUD_Click(int Index)
{
    if (Index != 0 || m_period->currentIndex() < 0)
        return;
    static const char *const perPeriod[] = {"month", "two months", "quarter", "half a year", "year"};
    const int period = m_period->currentData().toInt();
    if (period < 0 || period > 4)
        return;
    m_amountLabel->setText(QStringLiteral("Budget amount per %1:").arg(QString::fromLatin1(perPeriod[period])));
    m_oneMonth->setText(QStringLiteral("Transactions in only one month of each %1")
                            .arg(QString::fromLatin1(perPeriod[period])));
    m_oneMonth->setVisible(period != 0);
}

void BudgetPane::SetUp()
{
    SetBudgetViewType(QdSettings::BudgetView::ViewType.read(), 2);
    SetBudgetViewRangeType(QdSettings::BudgetView::RangeType.read(), 2);

    const char *const periods[] = {"Month", "Two months", "Quarter", "Half a year", "Year"};
    for (int i = 0; i < 5; ++i)
        m_period->addItem(QString::fromLatin1(periods[i]), i);
    m_period->setCurrentIndex(0);
    cboBUD_Click(0);

    const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        m_month->addItem(QString::fromLatin1(months[m]), m + 1);
    m_month->setCurrentIndex(0);
    m_controls.adopt(m_box);
}
