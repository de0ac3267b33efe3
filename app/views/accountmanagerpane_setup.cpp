// AccountManagerPane and InvestmentManagerPane: the controls as designed and their set-up at load.
#include "views/accountmanagerpane.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/panesetup.h"
#include "shell/qdsettings.h"

#include "clsqdf.h"
#include "ui/grid.h"
#include "ui/twips.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const char *const kAccountViewCaptions[] = {"&Large Icons", "&Small Icons", "L&ist", "Account &Details"};

}  // namespace

AccountManagerPane::AccountManagerPane(QWidget *box) : m_box(box)
{
    m_controls.begin(box);
    m_viewButton = new QPushButton(box);
    m_viewButton->setObjectName(QStringLiteral("plcAMView"));
    m_viewButton->setGeometry(4, 4, 160, 24);
    m_lvwAM = new QTreeWidget(box);
    m_lvwAM->setObjectName(QStringLiteral("lvwAM0"));
    m_lvwAM->setRootIsDecorated(false);
    m_lvwAM->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Account Number"),
                              QStringLiteral("Bank Name"), QStringLiteral("Balance")});
    m_lvwAM->setGeometry(4, 32, 600, 300);
    m_controls.adopt(box);
}

QWidget *AccountManagerPane::defaultFocusControl() const
{
    return m_lvwAM;
}

void AccountManagerPane::SetAccountViewType(qint32 lngType)
{
    if (lngType < 0 || lngType > 3)
        return;
    lngAccountViewType = lngType;
    m_viewType = lngType;
    m_viewButton->setText(QStringLiteral("&View: ") + StripAccessKeys(QString::fromLatin1(kAccountViewCaptions[lngType])));
    // Only the details view shows the column headers.
    m_lvwAM->setHeaderHidden(lngType != 3);
}

void AccountManagerPane::setColumnWidth(int column, qint32 twips)
{
    m_colWidths.at(static_cast<size_t>(column - 1)) = twips;
    m_lvwAM->setColumnWidth(column - 1, Twips::toPixelsX(twips));
}

void AccountManagerPane::SetUp()
{
    namespace AV = QdSettings::AccountView;
    SetAccountViewType(AV::ViewType.read());

    m_icons = Qdf().GetAccountTypeInfo(qdfAccountTypeLargeIconImageList, qdfATNone, QString());
    m_smallIcons = Qdf().GetAccountTypeInfo(qdfAccountTypeSmallIconImageList, qdfATNone, QString());

    setColumnWidth(1, AV::AccountNameColWidth.read());
    setColumnWidth(2, QdSettings::ReadAccountTypeColWidth());
    setColumnWidth(3, AV::AccountsColWidth.read());
    setColumnWidth(4, AV::BankNameColWidth.read());
    setColumnWidth(5, AV::BalanceColWidth.read());
    m_controls.adopt(m_box);
}

InvestmentManagerPane::InvestmentManagerPane(QWidget *box) : m_box(box)
{
    m_controls.begin(box);
    m_header = new Grid(box);
    m_header->setObjectName(QStringLiteral("msgIM0"));
    m_body = new Grid(box);
    m_body->setObjectName(QStringLiteral("msgIM1"));
    for (Grid *grid : {m_header, m_body}) {
        grid->setWheelScrolls(false);
        grid->setCols(6);
        grid->setFixedCols(0);
    }
    m_header->setRows(1);
    m_header->setFixedRows(1);
    m_body->setRows(0);
    m_body->setSelectionByRow(true);
    m_header->setGeometry(4, 32, 600, 20);
    m_body->setGeometry(4, 52, 600, 280);
    m_controls.adopt(box);
}

QWidget *InvestmentManagerPane::defaultFocusControl() const
{
    return m_body;
}

void InvestmentManagerPane::SetInvestmentViewType(qint32 lngType, qint32, qint32 lngAccountNumber)
{
    lngInvestmentViewType = lngType;
    lngIMAccountNumber = lngAccountNumber;
}

void InvestmentManagerPane::SetUp()
{
    SetInvestmentViewType(QdSettings::InvestmentView::ViewType.read(), 2, 0);

    const QFont font = m_body->font();
    SetUpGridPair(m_header, m_body,
                  {{QStringLiteral("Name"), FlexAlign::LeftBottom, FlexAlign::LeftCenter, kFillColumn},
                   {QStringLiteral("Latest Price"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    MeasuredWidth(font, kAmountColumnSample)},
                   {QStringLiteral("Quantity"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    MeasuredWidth(font, kAmountColumnSample)},
                   {QStringLiteral("Value"), FlexAlign::RightBottom, FlexAlign::RightCenter,
                    MeasuredWidth(font, kBalanceColumnSample)}},
                  2);
    m_controls.adopt(m_box);
}
