/*
 * Builds the account details pane, fills it from the current account and lays it out. Showing an
 * account first makes it current, and the steps after that read the lngCurr globals rather than
 * take the account as an argument: they set the title, stack the rows that suit the type, load the
 * boxes, draw the chart and set the partner button. Database reads go through shared recordsets,
 * so a routine sets the index and seeks its record before it reads fields. Loading a box clears
 * its changed flag, which keeps loaded text from passing for an edit. The window's size reaches
 * the controls through the layout block, which leaves the rows' tops to
 * LayoutAccountDetailsFields.
 */
#include "accounts/accountdetails.h"

#include "accounts/liabilitysign.h"
#include "details/detailcommands.h"
#include "details/detailfieldsave.h"
#include "register/transactionview.h"
#include "register/transactionview_rules.h"
#include "reports/reservedchart.h"
#include "shell/currentaccount.h"
#include "shell/datafileclose.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/panelayout.h"
#include "shell/titlestrip.h"

#include "clsqdcr.h"
#include "clsqdf.h"
#include "qdfchartenums.h"
#include "qdfenums.h"
#include "qdfshowntext.h"
#include "ui/changedflag.h"
#include "ui/chartcontrol.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/modaldialogs.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The Account column of each box, in box order.
const char *const kColumns[] = {"BankName", "AccountNames", "Accounts", "OpeningDate", "BankAddress",
                                "PC",       "Contact",      "PhoneNumber", "OpeningBalance", "Comment"};
// Design captions of the labels lblAD(2) to lblAD(11).
const char *const kCaptions[] = {"Bank name:",     "Account names:", "Account number:", "Opening date:",
                                 "Bank address:",  "Zip/PC:",        "Contact person:", "Phone number:",
                                 "Opening balance:", "Memo:"};

TwipsGeometry *geo(QWidget *widget)
{
    return TwipsGeometry::of(widget);
}

void placeTwips(QWidget *widget, double left, double top, double width, double height)
{
    // Positions and sizes here are in twips, 1440 to the inch, not in pixels.
    geo(widget)->setRect(TwipsRect{left, top, width, height});
}

QLabel *panel(QWidget *box, const QString &name, const QColor &colour)
{
    auto *label = new QLabel(box);
    label->setObjectName(name);
    // A QLabel does not paint its palette's Window colour unless it fills its own background.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

// Index rule for the rows: box txtAD(i) belongs to caption lblAD(i + 2) and to column kColumns[i].
// Labels 0, 12 and 14 are coloured panels, 1 is the account's name and 13 the chart's title. The
// controls are children of box, which deletes them; the pane holds plain pointers.
AccountDetailsPane::AccountDetailsPane(QWidget *box, frmMain &window) : m_window(window), m_box(box)
{
    m_controls.begin(box);
    m_lblAD[0] = panel(box, QStringLiteral("lblAD0"), QColor(240, 235, 230));
    placeTwips(m_lblAD[0], 120, 120, 4815, 5115);
    m_lblAD[12] = panel(box, QStringLiteral("lblAD12"), QColor(220, 215, 180));
    placeTwips(m_lblAD[12], 5160, 120, 3915, 315);
    m_lblAD[14] = panel(box, QStringLiteral("lblAD14"), QColor(240, 235, 230));
    placeTwips(m_lblAD[14], 4980, 4560, 4275, 675);

    const QStringList buttons{QStringLiteral("Modify..."), QStringLiteral("Account Register"),
                              QStringLiteral("Cash Account Details")};
    const double buttonPlaces[3][4] = {{240, 240, 1815, 315}, {5100, 4740, 1995, 315}, {7140, 4740, 1995, 315}};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(buttons[i], box);
        button->setObjectName(QStringLiteral("cmdAD%1").arg(i));
        placeTwips(button, buttonPlaces[i][0], buttonPlaces[i][1], buttonPlaces[i][2], buttonPlaces[i][3]);
        m_cmdAD[static_cast<size_t>(i)] = button;
    }

    m_lblAD[1] = new QLabel(box);
    m_lblAD[1]->setObjectName(QStringLiteral("lblAD1"));
    m_lblAD[1]->setTextFormat(Qt::PlainText);   // an "&" in a name shows as itself
    placeTwips(m_lblAD[1], 2160, 300, 2655, 195);
    for (int i = 0; i < 10; ++i) {
        auto *caption = new QLabel(QString::fromLatin1(kCaptions[i]), box);
        caption->setObjectName(QStringLiteral("lblAD%1").arg(i + 2));
        caption->setWordWrap(true);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The top of 0 is a placeholder, for the caption and for its box:
        // LayoutAccountDetailsFields sets the real one once the account type is known. Rows 0 and
        // 4 start tall enough for a caption of two lines.
        placeTwips(caption, 240, 0, 1830, (i == 0 || i == 4) ? 375 : 195);
        m_lblAD[static_cast<size_t>(i + 2)] = caption;
        QWidget *field = nullptr;
        if (i == 4 || i == 9) {
            auto *text = new QPlainTextEdit(box);
            // Tab then leaves the box, as it does in the one-line boxes, instead of typing a tab
            // character; leaving is what starts the save.
            text->setTabChangesFocus(true);
            text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            field = text;
        } else {
            field = new QLineEdit(box);
        }
        field->setObjectName(QStringLiteral("txtAD%1").arg(i));
        placeTwips(field, 2160, 0, 2655, (i == 4 || i == 9) ? 675 : 315);
        // A screen reader names the box by the caption beside it.
        caption->setBuddy(field);
        ChangedFlag::of(field);
        m_txtAD[static_cast<size_t>(i)] = field;
    }
    m_lblAD[13] = new QLabel(QStringLiteral("Balance During Last 12 Months"), box);
    m_lblAD[13]->setObjectName(QStringLiteral("lblAD13"));
    placeTwips(m_lblAD[13], 5220, 180, 3795, 195);
    m_mscAD = new ChartControl(box);
    m_mscAD->setObjectName(QStringLiteral("mscAD0"));
    placeTwips(m_mscAD, 5040, 420, 4215, 3735);
    for (int i = 0; i < 6; ++i) {
        auto *shape = new QFrame(box);
        shape->setObjectName(QStringLiteral("shpAD%1").arg(i));
        shape->setFrameShape(QFrame::NoFrame);
        shape->setStyleSheet(QStringLiteral("background-color: rgb(150, 180, 150);"));
        m_shpAD[static_cast<size_t>(i)] = shape;
    }
    for (int i : {0, 12, 14})
        m_lblAD[static_cast<size_t>(i)]->lower();
    // Tab order: Modify, the boxes in index order, Account Register, the partner button.
    QWidget *previous = m_cmdAD[0];
    for (QWidget *field : m_txtAD) {
        QWidget::setTabOrder(previous, field);
        previous = field;
    }
    QWidget::setTabOrder(previous, m_cmdAD[1]);
    QWidget::setTabOrder(m_cmdAD[1], m_cmdAD[2]);
    m_controls.adopt(box);
}

AccountDetailsPane::~AccountDetailsPane() = default;

QWidget *AccountDetailsPane::defaultFocusControl() const
{
    return m_cmdAD[0];
}

void AccountDetailsPane::connect()
{
    // Owned by the chart, which goes with the pane.
    m_commit = new FieldCommitController(m_mscAD);
    // Only a move to another control of the pane saves; anything else puts the save off.
    m_commit->setDestinationRule([box = m_box](QWidget *, QWidget *newFocus) {
        return !newFocus || (box && box->isAncestorOf(newFocus));
    });
    for (int i = 0; i < 10; ++i)
        m_commit->addField(txtAD(i), [this, i](QWidget *) { return SaveAccountDetailsField(i); });
    for (int i = 0; i < 3; ++i)
        QObject::connect(cmdAD(i), &QPushButton::clicked, m_mscAD, [this, i] { cmdAD_Click(i); });
    // The definition follows the account shown: read when the click comes.
    FollowDetailChartMouseUp(m_mscAD, [this] { return reservedChartAttr(); });
    // The shell keeps these past the pane (a pane put in its place): each asks whether the
    // pane's chart is still there.
    const QPointer<ChartControl> alive = m_mscAD;
    const auto redraw = [this, alive] {
        // The order matters: alive is tested before any member, because this may be gone when the
        // chart is. A hidden pane is not redrawn, as showing an account draws the chart anyway.
        if (alive && m_box && m_box->isVisible())
            DrawAccountDetailsChart();
    };
    // Both chart kinds share one redraw, because DrawAccountDetailsChart picks the kind from the
    // current account when it runs.
    SetPaneChartRedraw(qdfCRSTARESAccountBalance, redraw);
    SetPaneChartRedraw(qdfCRSTARESAccountPriceHistory, redraw);
    AddDataFileClosingHook([this, alive] {
        // No test for visibility here, unlike the redraw: an unsaved edit must be written even if
        // the pane is not in view.
        if (alive)
            CommitBeforeClose();
    });
}

// ---- Show ----

void AccountDetailsPane::show(const WindowParameters &para)
{
    // An exception stops the remaining steps but does not reach the caller; the pane then keeps
    // whatever had been set up to that point.
    try {
        ShowAccountDetails(para.para1.toLong());
    } catch (const std::exception &error) {
        qWarning("Account details: not shown: %s", error.what());
    }
}

void AccountDetailsPane::ShowAccountDetails(qint32 lngAccountNumber)
{
    // Must come first, since the calls below read the current account's globals. An account that
    // is already current is not selected again, unless its type is still qdfATNone.
    if (lngAccountNumber != lngCurrAccountNumber || lngCurrAccountType == qdfATNone)
        SelectAccount(m_window, lngAccountNumber);
    ShowAccountDetailsTitle();
    RefreshAccountDetails();
    FillAccountDetailsFields();
    SetCashOrInvAccountButton();
}

void AccountDetailsPane::ShowAccountDetailsTitle()
{
    // The title strip names the account too; else it keeps the title of the pane left.
    if (TitleStrip *strip = m_window.picToolbar())
        SetLabelText(strip->lblTB(1), strCurrAccountName, true, 0, false, true);
    SetLabelText(lblAD(1), strCurrAccountName, true, 0, false, true);
    DrawAccountDetailsChart();
}

void AccountDetailsPane::RefreshAccountDetails()
{
    LayoutAccountDetailsFields();
    ShowOpeningBalance();
    DrawAccountDetailsChart();
}

void AccountDetailsPane::LayoutAccountDetailsFields()
{
    // The first row starts 60 below the Modify button. With the design sizes that is 240 + 315 +
    // 60 = 615.
    double t = geo(cmdAD(0))->Top() + geo(cmdAD(0))->Height() + 60;
    const bool investment = lngCurrBasicAccountType & qdfBATInvestment;
    for (int i = 0; i < 10; ++i) {
        QLabel *caption = lblAD(i + 2);
        QWidget *field = txtAD(i);
        const QString column = QString::fromLatin1(kColumns[i]);
        // A column that the account type does not have is hidden and skipped before t advances, so
        // the rows below close up without a gap.
        if (!Qdf().GetAccountTypeInfo(qdfAccountTypeColumnBoolean, lngCurrAccountType, column).toBool()) {
            caption->hide();
            field->hide();
            continue;
        }
        const QString text = shownLookupText(
            Qdf().GetAccountTypeInfo(qdfAccountTypeColumnString, lngCurrAccountType, column).toString());
        if ((i == 0 || i == 4) && investment) {
            // Two lines, set whole.
            geo(caption)->setHeight(375);
            SetLabelText(caption, text + QStringLiteral(":"), false, 0, false, false);
            caption->setText(text + QStringLiteral(":"));
        } else {
            // The same pane serves accounts of other types in turn, so the 375 that an investment
            // account set must be taken back. lblAD(3) serves as the model because its height is
            // never changed here.
            if (i == 0 || i == 4)
                geo(caption)->setHeight(geo(lblAD(3))->Height());
            SetLabelText(caption, text, true, 0, true, true);
        }
        // A caption is centred on its box by these two heights. In a plain row the caption sits
        // (315 - 195) / 2 = 60 below the box's top; the two-line caption of row 0 gives (315 -
        // 375) / 2 = -30 and starts 30 above it.
        double boxHeight = geo(field)->Height();
        double labelHeight = geo(caption)->Height();
        // Boxes 4 and 9 take several lines. Their captions are aligned with the first line of text
        // by using the heights of a one-line row; centring on the full 675 would put them halfway
        // down the box.
        if (i == 4) {
            boxHeight = geo(txtAD(3))->Height();
            labelHeight = geo(lblAD(5))->Height();
        } else if (i == 9) {
            boxHeight = geo(txtAD(8))->Height();
        }
        geo(caption)->setTop(t + (boxHeight - labelHeight) / 2);
        caption->show();
        geo(field)->setTop(t);
        field->show();
        // Uses the box's real height, not the one borrowed above: a one-line row takes 315 + 60 =
        // 375 and a tall one 675 + 60 = 735. With the first row at 615, the second starts at 990.
        t += geo(field)->Height() + 60;
    }
}

void AccountDetailsPane::ShowOpeningBalance()
{
    // Other code moves this shared recordset and changes its index, so both are set anew before
    // reading.
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(lngCurrAccountNumber)});
    if (grecAccount->NoMatch())
        return;
    // A null balance is shown as zero. ShownAmount turns the stored sign into the shown one for
    // the account's kind, so a save has to turn it back.
    const Variant stored = grecAccount->Fields(QStringLiteral("OpeningBalance"));
    setTxtADText(8, FormatMoneyText(ShownAmount(stored.isNull() ? Currency() : stored.toCurrency(),
                                                lngCurrBasicAccountType)));
    // Comes after the text is set: the loaded amount is not an edit, and a flag left set would
    // make the next commit write it.
    clearChanged(8);
    selectAllText(8);
}

void AccountDetailsPane::FillAccountDetailsFields()
{
    grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccount->Seek({Variant::fromLong(lngCurrAccountNumber)});
    // With no such record the boxes keep their text and their changed flags.
    if (grecAccount->NoMatch())
        return;
    // Box 8 is left out because ShowOpeningBalance fills it, with a money format and a sign rule
    // that the others do not need.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9}) {
        const Variant value = grecAccount->Fields(QString::fromLatin1(kColumns[i]));
        QString text;
        // Null becomes empty text. Box 3 holds the opening date and goes through the register's
        // date format; the others show the value as it is stored.
        if (!value.isNull())
            text = i == 3 ? TransactionView::DateTextFor(value.toDate()) : value.toString();
        setTxtADText(i, text);
        clearChanged(i);
        selectAllText(i);
    }
}

qint32 AccountDetailsPane::reservedChartAttr() const
{
    // The fund bit is tested first and wins if both bits are set. The result 0 means that the
    // account has no chart, and callers must check for it before looking up a chart number.
    if (lngCurrBasicAccountType & qdfBATFund)
        return qdfCRSTARESAccountBalance;
    if (lngCurrBasicAccountType & qdfBATInvestment)
        return qdfCRSTARESAccountPriceHistory;
    return 0;
}

void AccountDetailsPane::DrawAccountDetailsChart()
{
    // The title is brought up to date first, so that it names the range even when drawing fails
    // below.
    SetAccountDetailsChartRange();
    const qint32 attr = reservedChartAttr();
    // The two pointers are dereferenced in the call below, so the pane does without a chart until
    // the data file's objects exist.
    if (attr == 0 || !gdbQdf || !grecChartReportSubType)
        return;
    try {
        // The account number goes along as an argument because the reserved chart definition is
        // shared by the accounts of a kind.
        AppQdcr().ShowChartReport(gdbQdf.get(), *grecChartReportSubType, GetReservedChartReportSubTypeNumber(attr),
                                  m_mscAD, nullptr, Variant::fromLong(lngCurrAccountNumber));
    } catch (const std::exception &error) {
        // The chart stays as it is; the pane shows no message of its own.
        qWarning("Account details: chart not drawn: %s", error.what());
    }
}

void AccountDetailsPane::SetAccountDetailsChartRange()
{
    const qint32 attr = reservedChartAttr();
    if (attr == 0 || !grecChartReportSubType)
        return;
    try {
        const qint32 number = GetReservedChartReportSubTypeNumber(attr);
        grecChartReportSubType->SetIndex(QStringLiteral("PrimaryIndex"));
        grecChartReportSubType->Seek({Variant::fromLong(number)});
        // Without a definition the title keeps its earlier text.
        if (grecChartReportSubType->NoMatch())
            return;
        const auto field = [](const char *name) { return grecChartReportSubType->Fields(QString::fromLatin1(name)); };
        // Null dates are passed on as missing arguments, the way a caller leaves out an optional
        // date.
        const Variant from = field("FromDate");
        const Variant to = field("ToDate");
        // Joins the chart's title and the description of its range: "Balance" and "Last Year"
        // would give "Balance for Last Year".
        lblAD(13)->setText(field("Title").toString() + QStringLiteral(" for ")
                           + Qdf().GetDateRangeTypeInfo(qdfDateRangeTypeDescription, field("DateRangeType").toLong(),
                                                        field("DateRangeExtInfo").toLong(),
                                                        from.isNull() ? Variant::missing() : from,
                                                        to.isNull() ? Variant::missing() : to)
                                 .toString());
    } catch (const std::exception &error) {
        qWarning("Account details: chart range not read: %s", error.what());
    }
}

// Sets the text and visibility of the partner button and remembers its target. m_partnerAccount is
// set on each path that shows the button, because cmdAD_Click goes wherever it points; where the
// button is hidden, the old value stays behind unused.
void AccountDetailsPane::SetCashOrInvAccountButton()
{
    QPushButton *button = cmdAD(2);
    if (lngCurrBasicAccountType & qdfBATFund) {
        // The link is stored from the other side: a record names this account as
        // AssociatedAccountNumber and the partner as AccountNumber. That is why the lookup goes by
        // the associated number.
        grecAssociatedAccountInfo->SetIndex(QStringLiteral("AssociatedAccountInfo_AssociatedAccountNumberIndex"));
        grecAssociatedAccountInfo->Seek({Variant::fromLong(lngCurrAccountNumber)});
        if (grecAssociatedAccountInfo->NoMatch()) {
            button->hide();
            return;
        }
        m_partnerAccount = grecAssociatedAccountInfo->Fields(QStringLiteral("AccountNumber")).toLong();
        // This moves the shared account recordset to the partner's record, so code that runs
        // afterwards must seek the current account again before reading its fields.
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({Variant::fromLong(m_partnerAccount)});
        // A partner whose record is not found counts as not being an investment, and the button
        // then offers the cash account.
        const bool investment = !grecAccount->NoMatch()
                                && (BasicAccountTypeOf(grecAccount->Fields(QStringLiteral("AccountType")).toLong())
                                    & qdfBATInvestment);
        button->setText(investment ? QStringLiteral("Inv Account Details") : QStringLiteral("Cash Account Details"));
        button->show();
    } else if (lngCurrBasicAccountType & qdfBATInvestment) {
        // For an investment account the link is already in the current-account globals, so no
        // lookup is needed.
        if (blnCurrHasAssociatedAccount) {
            m_partnerAccount = lngCurrAssociatedAccountNumber;
            button->setText(QStringLiteral("Cash Account Details"));
            button->show();
        } else {
            button->hide();
        }
    }
}

void AccountDetailsPane::cmdAD_Click(int index)
{
    // Edits are written before any command acts. If a box refuses its text, the command is dropped
    // and the user can correct it.
    if (!CommitAccountDetailsEdits())
        return;
    try {
        switch (index) {
        case 0: {
            const DialogResult result = ModalDialogs::show(
                QStringLiteral("frmModifyAccount"), {{QStringLiteral("AccountNumber"), lngCurrAccountNumber}}, &m_window);
            // A dialog that was not shown, or that returned no Cancel value, counts as cancelled.
            if (!result.shown || result.value(QStringLiteral("Cancel"), true).toBool())
                return;
            // Runs before the refreshes below, since they read the current account's globals,
            // which the dialog's changes may have made stale.
            SetCurrentAccount(lngCurrAccountNumber, true);
            if (result.value(QStringLiteral("AssociatedAccountInfoModified")).toBool())
                SetCashOrInvAccountButton();
            // A new name needs the title and name label, a new type the rows, balance and chart.
            // Both flags may be set, so these are separate tests and not a chain.
            if (result.value(QStringLiteral("NameModified")).toBool())
                ShowAccountDetailsTitle();
            if (result.value(QStringLiteral("TypeModified")).toBool())
                RefreshAccountDetails();
            break;
        }
        case 1:
            m_window.windowSwitch().GotoWindow(wtAccountRegister, Variant::fromLong(lngCurrAccountNumber),
                                               Variant::null(), Variant::null(), false);
            break;
        case 2:
            // The same kind of window with another account. The number was set by
            // SetCashOrInvAccountButton when it showed the button.
            m_window.windowSwitch().GotoWindow(wtAccountDetails, Variant::fromLong(m_partnerAccount), Variant::null(),
                                               Variant::null(), false);
            break;
        default:
            break;
        }
    } catch (const std::exception &error) {
        qWarning("Account details: command failed: %s", error.what());
    }
}

// ---- Layout ----

const PaneLayoutBlock *AccountDetailsPane::layoutBlock() const
{
    // Built on the first call and kept. The caller gets a plain pointer that stays valid as long
    // as the pane does, and the lambdas inside hold the pane by a plain pointer too.
    if (m_layoutBlock)
        return m_layoutBlock.get();
    // The method is const, but placing moves the controls, so the lambdas need a pane that can be
    // changed.
    auto *self = const_cast<AccountDetailsPane *>(this);
    m_layoutBlock = std::make_shared<PaneLayoutBlock>();
    m_layoutBlock->minimumSize = [self] {
        // With the design sizes the minimum is 4815 + 2 * 1995 + 600 = 9405 wide and 315 + 675 +
        // 3720 = 4710 high. It uses only widths and heights that place leaves alone, so it does
        // not drift as the window is resized.
        return QSizeF(geo(self->lblAD(0))->Width() + 2 * geo(self->cmdAD(1))->Width() + 600,
                      geo(self->lblAD(12))->Height() + geo(self->lblAD(14))->Height() + 3720);
    };
    // Order matters: a control's place is worked out from controls moved earlier, from the field
    // panel to the Modify button and the name, then from the band to the chart, the button bar and
    // its buttons.
    m_layoutBlock->place = [self](const PaneLayoutSize &size) {
        const double W = size.W;
        const double H = size.H;
        TwipsGeometry *fields = geo(self->lblAD(0));
        TwipsGeometry *modify = geo(self->cmdAD(0));
        TwipsGeometry *name = geo(self->lblAD(1));
        fields->Move(120, 120, fields->Width(), H - 360);
        modify->Move(fields->Left() + 120, fields->Top() + 120);
        name->Move(modify->Left() + modify->Width() + 80, modify->Top() + (modify->Height() - name->Height()) / 2,
                   fields->Width() - modify->Width() - 320);
        // The rows get a new left and width but pass their own top back in. The tops belong to
        // LayoutAccountDetailsFields, and a resize must not undo the stacking for the account
        // type.
        geo(self->lblAD(2))->Move(modify->Left(), geo(self->lblAD(2))->Top(), modify->Width());
        for (int i = 3; i <= 11; ++i)
            geo(self->lblAD(i))->Move(geo(self->lblAD(2))->Left(), geo(self->lblAD(i))->Top(),
                                      geo(self->lblAD(2))->Width());
        for (int i = 0; i < 10; ++i)
            geo(self->txtAD(i))->Move(name->Left(), geo(self->txtAD(i))->Top(), name->Width());
        // The shpAD strips are 60 thick and shifted by 60 along the bottom and right edges, so
        // that a panel seems to cast a shadow. They must follow their panel's final size.
        geo(self->shpAD(0))->Move(fields->Left() + 60, fields->Top() + fields->Height(), fields->Width(), 60);
        geo(self->shpAD(1))->Move(fields->Left() + fields->Width(), fields->Top() + 60, 60, fields->Height());
        TwipsGeometry *band = geo(self->lblAD(12));
        TwipsGeometry *title = geo(self->lblAD(13));
        // Takes the width left beside the field panel: for W = 9405 the band starts at 5175, is
        // 4110 wide and ends at 9285, a margin of 120.
        band->Move(fields->Left() + fields->Width() + 240, fields->Top(), W - fields->Width() - 480);
        title->Move(band->Left() + 30, band->Top() + (band->Height() - title->Height()) / 2, band->Width() - 60);
        TwipsGeometry *bar = geo(self->lblAD(14));
        // The chart takes the height that is left, but at most 1.2 times its width. At 9405 by
        // 4710 that is 4710 - 315 - 675 - 720 = 3000, and the bar then ends level with the field
        // panel at 4470. At H = 8000 the 6290 left is cut to 4932, and the bar moves up with the
        // chart.
        double chartHeight = H - band->Height() - bar->Height() - 720;
        if (1.2 * band->Width() < chartHeight)
            chartHeight = 1.2 * band->Width();
        TwipsGeometry *chart = geo(self->m_mscAD);
        chart->Move(band->Left(), band->Top() + band->Height(), band->Width(), chartHeight);
        geo(self->shpAD(2))->Move(chart->Left() + 60, chart->Top() + chart->Height(), chart->Width(), 60);
        geo(self->shpAD(3))->Move(chart->Left() + chart->Width(), band->Top() + 60, 60, chart->Height() + band->Height());
        bar->Move(chart->Left(), chart->Top() + chart->Height() + 360, chart->Width());
        TwipsGeometry *reg = geo(self->cmdAD(1));
        // The spare width is split into four parts: one before the first button, two between the
        // buttons and one after the second. At the minimum width that is (4110 - 3990) / 4 = 30.
        const double g = (bar->Width() - 2 * reg->Width()) / 4;
        reg->Move(bar->Left() + g, bar->Top() + (bar->Height() - reg->Height()) / 2);
        geo(self->cmdAD(2))->Move(reg->Left() + reg->Width() + 2 * g, reg->Top());
        geo(self->shpAD(4))->Move(bar->Left() + 60, bar->Top() + bar->Height(), bar->Width(), 60);
        geo(self->shpAD(5))->Move(bar->Left() + bar->Width(), bar->Top() + 60, 60, bar->Height());
    };
    return m_layoutBlock.get();
}

// ---- Boxes ----

QString AccountDetailsPane::txtADText(int index) const
{
    QWidget *field = txtAD(index);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->text();
    // The constructor makes the boxes as one of two classes, so a box that is not a QLineEdit must
    // be a QPlainTextEdit. A third kind of box would break this cast and the one in setTxtADText.
    return static_cast<QPlainTextEdit *>(field)->toPlainText();
}

void AccountDetailsPane::setTxtADText(int index, const QString &text)
{
    QWidget *field = txtAD(index);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(field)->setPlainText(text);
}

void AccountDetailsPane::selectAllText(int index)
{
    // Shown only while the box has the focus, as in the other detail panes.
    SelectDetailBoxText(txtAD(index));
}

void AccountDetailsPane::clearChanged(int index)
{
    // The flag belongs to the box widget and not to the pane, so whoever asks ChangedFlag for the
    // same box sees the same state.
    ChangedFlag::of(txtAD(index))->clear();
}

bool AccountDetailsPane::isChanged(int index) const
{
    return ChangedFlag::of(txtAD(index))->isSet();
}
