// RegisterPane: the register's controls as designed and their one-time set-up at load.
#include "views/registerpane.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/qdsettings.h"

#include "clsqdf.h"
#include "plbuttongroup.h"
#include "plcommandbutton.h"
#include "views/viewbutton.h"
#include "ui/grid.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"

#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "ui/textlimit.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QComboBox>
#include <QFrame>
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
constexpr int kEditListCount = 12;
constexpr int kSideLabelCount = 7;
constexpr int kShapeCount = 6;

// The side-button backdrop and the New button as designed, in twips.
constexpr double kSidePanelLeft = 9120;
constexpr double kSidePanelTop = 480;
constexpr double kSidePanelWidth = 1500;
constexpr double kSidePanelHeight = 480;
constexpr double kNewButtonLeft = 60;
constexpr double kButtonWidth = 1140;
constexpr double kActivityButtonLeft = 60;
constexpr double kActivityButtonTop = 60;
constexpr double kActivityButtonWidth = 1200;

QRect pixelsOf(double left, double top, double width, double height)
{
    return QRect(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width), Twips::toPixelsY(height));
}

void placeTwips(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(pixelsOf(left, top, width, height));
}

// The twips a control placed at a designed rectangle reads back from its pixels.
TwipsRect placedAt(double left, double top, double width, double height)
{
    return TwipsRect::fromPixels(pixelsOf(left, top, width, height));
}

// The height of an edit row: the tallest of its label, list and box.
float editRowHeight()
{
    return static_cast<float>(MaxOfArray({Variant(static_cast<double>(kLabelHeight)),
                                          Variant(static_cast<double>(kComboHeight)),
                                          Variant(static_cast<double>(kTextHeight))})
                                  .toDouble());
}

// The edit area's height for n rows under the New button: the rows 15 twips apart, the 60-twip
// margins above and below the frame and, in a fund account, the row of activity buttons.
double editAreaHeight(const TwipsRect &newButton, double activityButtonsHeight, float rowHeight, bool blnFund,
                      double dblRows)
{
    const double height = newButton.top + newButton.height + 30 + dblRows * (rowHeight + 15) - 15 + 120;
    return blnFund ? activityButtonsHeight + height : height;
}

// The taller of the fund and the investment edit areas, for the engine's greatest row counts.
float maxEditAreaHeight(const TwipsRect &newButton, double activityButtonsHeight, float rowHeight)
{
    const clsQdf &qdf = Qdf();
    const double rowsFund =
        qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxTransactionEditAreaRows, qdfBATFund).toDouble();
    const double rowsInvestment =
        qdf.GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxTransactionEditAreaRows, qdfBATInvestment).toDouble();
    return static_cast<float>(std::max(editAreaHeight(newButton, activityButtonsHeight, rowHeight, true, rowsFund),
                                       editAreaHeight(newButton, activityButtonsHeight, rowHeight, false, rowsInvestment)));
}

// An activity button as the main window's form designs it: of the custom style, so that the pane
// holds the shown activity's button down, and with the button's bevel bands, which draw it down.
PLCommandButton *newActivityButton(QWidget *parent, int index)
{
    auto *button = new PLCommandButton(parent);
    button->setObjectName(QStringLiteral("plcARActivity%1").arg(index));
    if (!ReadStoredButtonSettings(button, QStringLiteral("plcARActivity(0)"))) {
        button->UserControl_InitProperties();
        button->SetStyle(plcCustom);
    }
    return button;
}

}  // namespace

RegisterPane::RegisterPane(QWidget *box) : m_box(box), m_cells(nullptr), m_rows(nullptr, m_cells)
{
    m_controls.begin(box);
    m_msgAR = new Grid(box);
    m_msgAR->setAccessibleName(QStringLiteral("Transactions"));
    m_cells.setGrid(m_msgAR);
    m_rows.setGrid(m_msgAR);
    m_rows.fitColumnWidths = [this](qint32 mode) { return FitRegisterColumnWidths(mode); };
    m_msgAR->setObjectName(QStringLiteral("msgAR0"));
    m_msgAR->setWheelScrolls(false);
    // The blank row of a new transaction ends the register: scrolled down, it stands on the
    // grid's bottom edge.
    m_msgAR->setLastRowAtBottom(true);
    m_msgAR->setSelectionByRow(true);
    FollowFocusWithSelectionColors(m_msgAR);

    PLCommandButton *activity = newActivityButton(box, 0);
    placeTwips(activity, kActivityButtonLeft, kActivityButtonTop, kActivityButtonWidth, kActivityButtonHeight);
    m_plcARActivity.push_back(activity);

    m_editArea = new QWidget(box);
    m_editArea->setObjectName(QStringLiteral("picARTE"));
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(m_editArea);
        label->setObjectName(QStringLiteral("lblARTE%1").arg(i));
        placeTwips(label, 60 + i * 1500, 480, 1440, kLabelHeight);
        m_lblARTE.push_back(label);
    }
    // The edit area's lists: 0 investment, 1 from, 2 to, 3 payee, 4 category, 5 sub-category,
    // 6 to 9 the classifications' items and sub-items, 10 number, 11 activity. Where each one
    // stands belongs to the edit area's arrangement. The activity is one of its entries only: a
    // key typed there picks the entry it starts, as a pick from the list does.
    for (int i = 0; i < kEditListCount; ++i) {
        auto *list = new PickList(i == kEditListCount - 1 ? PickList::Style::DropDownList
                                                          : PickList::Style::DropDownCombo,
                                  m_editArea);
        list->setObjectName(QStringLiteral("cboARTE%1").arg(i));
        placeTwips(list, 60, 780, 2400, kComboHeight);
        list->setVisible(i == 0);
        m_cboARTE.push_back(list);
    }
    for (int i = 0; i < 2; ++i) {
        auto *text = new QLineEdit(m_editArea);
        text->setObjectName(QStringLiteral("txtARTE%1").arg(i));
        placeTwips(text, 2520 + i * 2460, 780, 2400, kTextHeight);
        m_txtARTE.push_back(text);
    }
    TextLimit::apply(m_txtARTE[1], kDesignedMemoLength);
    // Enter has no access key: every letter of it belongs to a menu or to New, and Return enters
    // the transaction (Enter is the default button while one is typed).
    const QStringList captions{QStringLiteral("&New"), QStringLiteral("Enter"), QStringLiteral("&Cancel")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions[i], m_editArea);
        button->setObjectName(QStringLiteral("cmdARTE%1").arg(i));
        placeTwips(button, kNewButtonLeft + i * 1200, kButtonTop, kButtonWidth, kButtonHeight);
        m_cmdARTE.push_back(button);
    }
    placeTwips(m_editArea, 0, 3000, 9000, 2100);
    placeTwips(m_msgAR, 0, 480, 9000, 2460);
    createSideControls(box);
    m_editArea->raise();
    m_controls.adopt(box);
}

void RegisterPane::createSideControls(QWidget *box)
{
    // Backdrops first, so that the buttons and the edit area lie over them.
    for (int i = 0; i < kSideLabelCount; ++i) {
        auto *label = new QLabel(box);
        label->setObjectName(QStringLiteral("lblAR%1").arg(i));
        m_lblAR.push_back(label);
    }
    placeTwips(m_lblAR[5], 0, 2940, 9000, 2220);          // edit area backdrop
    placeTwips(m_lblAR[6], kSidePanelLeft, kSidePanelTop, kSidePanelWidth, kSidePanelHeight);  // side buttons' backdrop
    placeTwips(m_lblAR[1], 0, 2960, 2000, kLabelHeight);  // cash balance caption and value
    placeTwips(m_lblAR[2], 2040, 2960, 1800, kLabelHeight);
    placeTwips(m_lblAR[3], 4500, 2960, 2400, kLabelHeight);  // ending balance caption and value
    placeTwips(m_lblAR[4], 6960, 2960, 2000, kLabelHeight);
    m_lblAR[0]->setVisible(false);
    for (int i : {5, 6}) {
        m_lblAR[static_cast<size_t>(i)]->setAutoFillBackground(true);
        m_lblAR[static_cast<size_t>(i)]->lower();
    }
    for (int i = 0; i < kShapeCount; ++i) {
        auto *shape = new QFrame(box);
        shape->setObjectName(QStringLiteral("shpAR%1").arg(i));
        shape->setFrameShape(QFrame::NoFrame);
        shape->setStyleSheet(QStringLiteral("background-color: rgb(128, 128, 128);"));
        shape->setVisible(i == 4 || i == 5);
        m_shpAR.push_back(shape);
    }
    const QStringList captions{QStringLiteral("Account Details"), QStringLiteral("Balance..."),
                               QStringLiteral("Update Price..."), QStringLiteral("Split Shares..."),
                               QStringLiteral("Inv Account"), QString()};
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QPushButton(captions[i], box);
        button->setObjectName(QStringLiteral("cmdAR%1").arg(i));
        placeTwips(button, 9180, 540 + i * 420, 1380, kButtonHeight);
        m_cmdAR.push_back(button);
    }
    // cmdAR(5) is never seen: pressing it lays the pane out again.
    m_cmdAR[5]->setVisible(false);
    QObject::connect(m_cmdAR[5], &QPushButton::clicked, m_cmdAR[5], [this] {
        if (layoutPane)
            layoutPane();
    });
    m_cells.setBalanceLabels(m_lblAR[4], m_lblAR[2]);
}

void RegisterPane::show(const WindowParameters &para)
{
    try {
        OpenAccountRegister(para.para1.toLong());
    } catch (const CwlError &e) {
        // No rows of the account shown before stay under the new account's title.
        if (m_msgAR->FixedRows() == 1)
            ClearGrid(m_msgAR, true);
        m_msgAR->setRedraw(true);
        MessageBox::ask(QStringLiteral("The account register could not be shown.\n\nError %1: %2\n\n"
                                       "Please contact us.")
                            .arg(e.number())
                            .arg(e.description()),
                        Msg::OkOnly, Msg::Critical, strAppTitle);
    }
}

void RegisterPane::chainTabOrder(const std::vector<QWidget *> &fields)
{
    std::vector<QWidget *> order{m_msgAR};
    order.insert(order.end(), m_plcARActivity.begin(), m_plcARActivity.end());
    // New (and Edit, once the edit area added it) before the fields, Enter and Cancel after.
    const auto commit = m_cmdARTE.end() - 2;
    order.insert(order.end(), m_cmdARTE.begin(), commit);
    order.insert(order.end(), fields.begin(), fields.end());
    order.insert(order.end(), commit, m_cmdARTE.end());
    for (size_t i = 0; i < m_cmdAR.size() && i < 5; ++i)
        order.push_back(m_cmdAR[i]);
    // Qt leaves a control that takes no focus out of a chain it is given; the activity buttons
    // that are not the strip's stop now take none. Each is chained all the same, so that whichever
    // button goes down later, the strip stands at this one place in the round.
    std::vector<std::pair<QWidget *, Qt::FocusPolicy>> policies;
    for (QWidget *control : order) {
        policies.emplace_back(control, control->focusPolicy());
        if (control->focusPolicy() == Qt::NoFocus)
            control->setFocusPolicy(Qt::TabFocus);
    }
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    for (const auto &[control, policy] : policies)
        control->setFocusPolicy(policy);
}

QWidget *RegisterPane::defaultFocusControl() const
{
    return m_msgAR;
}

double RegisterPane::EditAreaHeight(bool blnFund, double dblRows) const
{
    return editAreaHeight(TwipsGeometry::of(m_cmdARTE[0])->rect(), TwipsGeometry::of(m_plcARActivity[0])->Height(),
                          sngEditRowHeight, blnFund, dblRows);
}

float RegisterPane::MeasureMaxEditAreaHeight() const
{
    return maxEditAreaHeight(TwipsGeometry::of(m_cmdARTE[0])->rect(), TwipsGeometry::of(m_plcARActivity[0])->Height(),
                             sngEditRowHeight);
}

float RegisterPane::MaxEditAreaHeightAtSetUp()
{
    // The New button and the first activity button where the constructor places them, the rows
    // as high as the set-up makes them.
    return maxEditAreaHeight(placedAt(kNewButtonLeft, kButtonTop, kButtonWidth, kButtonHeight),
                             placedAt(kActivityButtonLeft, kActivityButtonTop, kActivityButtonWidth, kActivityButtonHeight)
                                 .height,
                             editRowHeight());
}

double RegisterPane::SidePanelWidthAtSetUp()
{
    return placedAt(kSidePanelLeft, kSidePanelTop, kSidePanelWidth, kSidePanelHeight).width;
}

bool RegisterPane::leaveCheck()
{
    if (RegisterEditState != 0 && leavePendingEdit)
        return leavePendingEdit();
    CancelTransactionEdit();
    return true;
}

bool RegisterPane::settlePendingEdit()
{
    return RegisterEditState == 0 || leaveCheck();
}

void RegisterPane::CancelTransactionEdit()
{
    if (RegisterEditState != 0 && endPendingEdit) {
        endPendingEdit();
        return;
    }
    RegisterEditState = 0;
    lngEditRow = 0;
    m_cmdARTE[0]->setEnabled(true);
    m_cmdARTE[1]->setEnabled(false);
    m_cmdARTE[2]->setEnabled(false);
    if (m_cmdARTE.size() > 3)
        m_cmdARTE[3]->setEnabled(false);
}

void RegisterPane::ReadTransactionViewChoices()
{
    namespace TV = QdSettings::TransactionView;
    // The store repairs a value that is no whole number in range and writes the default back.
    FundOrderType = TV::FundOrderType.read();
    InvestmentOrderType = TV::InvestmentOrderType.read();
    DateRangeType = TV::DateRangeType.read();
    RangeType = TV::RangeType.read();
    AppearanceType = TV::AppearanceType.read();
    ShowTransactionEditArea = TV::ShowTransactionEditArea.read();
}

void RegisterPane::SetUp()
{
    ReadTransactionViewChoices();
    SetUpWithViewChoices();
}

void RegisterPane::SetUpWithViewChoices()
{
    SetTransactionViewFundOrderType(FundOrderType, 2);
    SetTransactionViewInvestmentOrderType(InvestmentOrderType, 2);
    SetTransactionViewDateRangeType(DateRangeType, 2);
    SetTransactionViewRangeType(RangeType, 2);
    SetTransactionViewAppearanceType(AppearanceType);

    for (qint32 i = 1; i < lngMaxFundTransactionTypeCount; ++i) {
        PLCommandButton *button = newActivityButton(m_plcARActivity[0]->parentWidget(), i);
        button->setGeometry(m_plcARActivity[0]->geometry());
        button->setVisible(true);
        m_plcARActivity.push_back(button);
    }

    auto *activities = new PLButtonGroup(m_box);
    for (PLCommandButton *button : m_plcARActivity)
        activities->addButton(button);
    chainTabOrder({});

    SetShowTransactionEditArea(ShowTransactionEditArea, 2);

    const QFont font = m_msgAR->font();
    sngInvestmentColumnTextWidth =
        static_cast<float>(TextMeasurer::widthTwips(QStringLiteral("Investment/Cash/MemoX"), font));
    const qint32 payeeTitleLen =
        Qdf().GetBasicAccountTypeInfo(qdfBasicAccountTypeMaxPayeeTitleLen, qdfBATFund).toLong();
    double fundColumn = TextMeasurer::widthTwips(
        QString(std::max(payeeTitleLen, 0), QLatin1Char(' ')) + QStringLiteral("/Category/MemoX"), font);
    // Blanks stand for the longest payee title, but a blank is narrower than a letter: at the
    // least width "Creditor/Category/Memo" wrapped onto a second line that the heading row cuts
    // off. The widest title itself keeps every fund register's heading on one line.
    for (qint32 type = qdfATSavings; type <= qdfATOther; ++type) {
        const Variant basic = Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, type);
        if ((basic.toLong() & qdfBATFund) == 0)
            continue;
        const QString payee = Qdf().GetAccountTypeInfo(qdfAccountTypePayeeTitle, type).toString();
        fundColumn = std::max(fundColumn, TextMeasurer::widthTwips(payee + QStringLiteral("/Category/MemoX"), font));
    }
    sngFundColumnTextWidth = static_cast<float>(fundColumn);

    sngRegisterGridLineWidth = static_cast<float>(Twips::fromPixelsX(m_msgAR->GridLineWidth()));

    sngEditRowHeight = editRowHeight();

    sngMaxEditAreaHeight = MeasureMaxEditAreaHeight();

    CancelTransactionEdit();

    // 0, the answer for a memo field, leaves the box without a limit of its own.
    const qint32 memoLength = Qdf().GetEditTableFieldCtrMaxLength(QStringLiteral("TransactionRecord"),
                                                                 QStringLiteral("Comment"));
    TextLimit::apply(m_txtARTE[1], memoLength);
    m_controls.adopt(m_box);
}
