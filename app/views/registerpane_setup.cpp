// RegisterPane: the register's controls as designed and their one-time set-up at load.
#include "registerpane.h"

#include "globals.h"
#include "gridroutines.h"
#include "qdsettings.h"

#include "clsqdf.h"
#include "plcommandbutton.h"
#include "ui/grid.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Designed heights of the edit area's controls, in twips.
constexpr int kLabelHeight = 255;
constexpr int kComboHeight = 315;
constexpr int kTextHeight = 300;
constexpr int kButtonTop = 60;
constexpr int kButtonHeight = 360;
constexpr int kActivityButtonHeight = 390;
// The memo box's designed limit, replaced by the engine's at load.
constexpr int kDesignedMemoLength = 255;

void placeTwips(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width), Twips::toPixelsY(height));
}

}  // namespace

RegisterPane::RegisterPane(QWidget *box) : m_box(box)
{
    m_controls.begin(box);
    m_msgAR = new Grid(box);
    m_msgAR->setObjectName(QStringLiteral("msgAR0"));
    m_msgAR->setWheelScrolls(false);
    m_msgAR->setSelectionByRow(true);
    FollowFocusWithSelectionColors(m_msgAR);

    auto *activity = new PLCommandButton(box);
    activity->setObjectName(QStringLiteral("plcARActivity0"));
    placeTwips(activity, 60, 60, 1200, kActivityButtonHeight);
    m_plcARActivity.push_back(activity);

    m_editArea = new QWidget(box);
    m_editArea->setObjectName(QStringLiteral("picARTE"));
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(m_editArea);
        label->setObjectName(QStringLiteral("lblARTE%1").arg(i));
        placeTwips(label, 60 + i * 1500, 480, 1440, kLabelHeight);
        m_lblARTE.push_back(label);
    }
    auto *payee = new QComboBox(m_editArea);
    payee->setObjectName(QStringLiteral("cboARTE0"));
    payee->setEditable(true);
    placeTwips(payee, 60, 780, 2400, kComboHeight);
    m_cboARTE.push_back(payee);
    for (int i = 0; i < 2; ++i) {
        auto *text = new QLineEdit(m_editArea);
        text->setObjectName(QStringLiteral("txtARTE%1").arg(i));
        placeTwips(text, 2520 + i * 2460, 780, 2400, kTextHeight);
        m_txtARTE.push_back(text);
    }
    m_txtARTE[1]->setMaxLength(kDesignedMemoLength);
    const QStringList captions{QStringLiteral("&New"), QStringLiteral("&Enter"), QStringLiteral("&Cancel")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions[i], m_editArea);
        button->setObjectName(QStringLiteral("cmdARTE%1").arg(i));
        placeTwips(button, 60 + i * 1200, kButtonTop, 1140, kButtonHeight);
        m_cmdARTE.push_back(button);
    }
    placeTwips(m_editArea, 0, 3000, 9000, 2100);
    placeTwips(m_msgAR, 0, 480, 9000, 2460);
    m_controls.adopt(box);
}

QWidget *RegisterPane::defaultFocusControl() const
{
    return m_msgAR;
}

void RegisterPane::SetTransactionViewFundOrderType(qint32 lngType, qint32)
{
    FundOrderType = lngType;
}

void RegisterPane::SetTransactionViewInvestmentOrderType(qint32 lngType, qint32)
{
    InvestmentOrderType = lngType;
}

void RegisterPane::SetTransactionViewDateRangeType(qint32 lngType, qint32)
{
    DateRangeType = lngType;
}

void RegisterPane::SetTransactionViewRangeType(qint32 lngType, qint32)
{
    RangeType = lngType;
}

void RegisterPane::SetTransactionViewAppearanceType(qint32 lngType)
{
    AppearanceType = lngType;
    // One line per transaction shows no detail rows; the grid is empty until an account opens.
    m_msgAR->setWordWrap(lngType != 0);
}

void RegisterPane::SetShowTransactionEditArea(bool blnShow, qint32)
{
    ShowTransactionEditArea = blnShow;
    // Without the form, transactions are typed into cells laid over the grid row.
    m_editArea->setVisible(blnShow);
}

float RegisterPane::MeasureMaxEditAreaHeight() const
{
    const clsQdf &qdf = Qdf();
    const double rowsFund =
        qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxTransactionEditAreaRows, qdfBATFund).toDouble();
    const double rowsInvestment =
        qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxTransactionEditAreaRows, qdfBATInvestment).toDouble();
    const double row = sngEditRowHeight + 15;
    const double fund = kActivityButtonHeight + kButtonTop + kButtonHeight + 30 + row * rowsFund - 15 + 120;
    const double investment = row * rowsInvestment + kButtonHeight + kButtonTop + 30 - 15 + 120;
    return static_cast<float>(std::max(fund, investment));
}

void RegisterPane::CancelTransactionEdit()
{
    RegisterEditState = 0;
    lngEditRow = 0;
    m_cmdARTE[0]->setEnabled(true);
    m_cmdARTE[1]->setEnabled(false);
    m_cmdARTE[2]->setEnabled(false);
}

void RegisterPane::SetUp()
{
    namespace TV = QdSettings::TransactionView;
    // The store repairs a value that is no whole number in range and writes the default back.
    SetTransactionViewFundOrderType(TV::FundOrderType.read(), 2);
    SetTransactionViewInvestmentOrderType(TV::InvestmentOrderType.read(), 2);
    SetTransactionViewDateRangeType(TV::DateRangeType.read(), 2);
    SetTransactionViewRangeType(TV::RangeType.read(), 2);
    SetTransactionViewAppearanceType(TV::AppearanceType.read());

    for (qint32 i = 1; i < lngMaxFundTransactionTypeCount; ++i) {
        auto *button = new PLCommandButton(m_plcARActivity[0]->parentWidget());
        button->setObjectName(QStringLiteral("plcARActivity%1").arg(i));
        button->setGeometry(m_plcARActivity[0]->geometry());
        button->setVisible(true);
        m_plcARActivity.push_back(button);
    }

    SetShowTransactionEditArea(TV::ShowTransactionEditArea.read(), 2);

    const QFont font = m_msgAR->font();
    sngInvestmentColumnTextWidth =
        static_cast<float>(TextMeasurer::widthTwips(QStringLiteral("Investment/Cash/MemoX"), font));
    const qint32 payeeTitleLen =
        Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxPayeeTitleLen, qdfBATFund).toLong();
    sngFundColumnTextWidth = static_cast<float>(TextMeasurer::widthTwips(
        QString(std::max(payeeTitleLen, 0), QLatin1Char(' ')) + QStringLiteral("/Category/MemoX"), font));

    sngRegisterGridLineWidth = static_cast<float>(Twips::fromPixelsX(m_msgAR->GridLineWidth()));

    const Variant tallest = MaxOfArray({Variant(static_cast<double>(kLabelHeight)),
                                        Variant(static_cast<double>(kComboHeight)),
                                        Variant(static_cast<double>(kTextHeight))});
    sngEditRowHeight = static_cast<float>(tallest.toDouble());

    sngMaxEditAreaHeight = MeasureMaxEditAreaHeight();

    CancelTransactionEdit();

    // 0, the answer for a memo field, leaves the box without a limit of its own.
    const qint32 memoLength = Qdf().GetEditTableFieldCtrMaxLength(QStringLiteral("TransactionRecord"),
                                                                 QStringLiteral("Comment"));
    m_txtARTE[1]->setMaxLength(memoLength > 0 ? memoLength : 32767);
    m_controls.adopt(m_box);
}
