// AccountItemDetails: the controls, the show, the fields and their saves, the holding summary,
// the chart, the transactions grid and the layout.
#include "investments/accountitemdetails.h"

#include "details/detailcommands.h"
#include "details/detailfieldsave.h"
#include "register/datevalidator.h"
#include "register/transactionview.h"
#include "register/transactionview_rules.h"
#include "register/validatornumbertext.h"
#include "reports/reservedchart.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/leavesavefailure.h"
#include "shell/panelayout.h"

#include "clsqdcr.h"
#include "clsqdf.h"
#include "qdftypedtexts.h"
#include "qdfchartenums.h"
#include "qdfenums.h"
#include "qdfholdingvalue.h"
#include "qdfshowntext.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/busycursor.h"
#include "ui/changedflag.h"
#include "ui/chartcontrol.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/textmeasurer.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace {

// Column 6 of the list holds the owner: the parent's record number for a split line, the row's own
// number otherwise. RowData holds the row's own number in both cases.
// UpdateAccountItemDetailsTransaction finds the rows of a transaction by this column.
constexpr int kOwnerCol = 6;

TwipsGeometry *geo(QWidget *w) { return TwipsGeometry::of(w); }

// The transaction list's height at the pane's minimum, and its share of every twip above the
// minimum height: with the chart taking all of it, a 1280 by 900 window showed four transactions
// under a chart two thirds of the pane high.
constexpr double kListAtMinimum = 1335;
// Of the height above the minimum the list takes six tenths and the chart the rest. With 1000
// twips to spare the list is 1335 + 600 = 1935 high.
constexpr double kListShareOfSlack = 0.6;

void place(QWidget *w, double left, double top, double width, double height)
{
    geo(w)->Move(left, top, width, height);
}

// Null and Empty both become an empty text, so a column without a value shows an empty box.
QString textOf(const Variant &v) { return v.isNull() || v.isEmpty() ? QString() : v.toString(); }

void setLabel(QLabel *label, const QString &text) { SetLabelText(label, text, true, 0, false, true); }

}  // namespace

AccountItemDetails::AccountItemDetails(QWidget *box) : DetailPane(box, wtAccountItemDetails)
{
    SetUp();
    createControls();
}

QWidget *AccountItemDetails::defaultFocusControl() const
{
    return cmdAID(0);
}

AccountItemDetails::~AccountItemDetails()
{
    // The redraw callback and the field callbacks of m_commit hold a pointer to this pane. The
    // first is replaced by an empty function and m_commit is deleted here, so that neither can
    // call into the pane once it is gone.
    m_commands.reset();
    SetPaneChartRedraw(qdfCRSTARESAccountItemPriceHistory, {});
    delete m_commit;
    m_commit = nullptr;
}

void AccountItemDetails::createControls()
{
    // Builds the controls at their starting places, in twips. LayoutAccountItemDetailsFields later
    // sets the tops of the field rows, and the layout block's place function sets the rest. The
    // calls to raise and lower settle which control lies over which, so their order matters.
    QWidget *b = box();
    struct Spec {
        int index;
        const char *caption;
        double left, top, width, height;
    };
    // The first number is both the place in m_lblAID and the end of the object name. Captions 4 to
    // 7 belong to boxes 0 to 3, which is why the code below reaches a box's caption as i + 4.
    // Captions 8, 10 and 12 have their values in the label that follows. Labels 1, 3, 9, 11 and 13
    // start empty and are filled when an investment is shown.
    const Spec labels[] = {
        {0, "", 120, 120, 4815, 5115},         {1, "", 1680, 300, 3135, 195},
        {2, "Type:", 240, 720, 1335, 195},      {3, "", 1680, 720, 3135, 195},
        {4, "Symbol:", 240, 1080, 1335, 195},   {5, "Par value:", 240, 1500, 1335, 195},
        {6, "Maturity date:", 240, 1920, 1335, 195}, {7, "Memo:", 240, 2340, 1335, 195},
        {8, "Quantity:", 240, 3180, 1335, 195}, {9, "", 1680, 3180, 3135, 195},
        {10, "Latest price:", 240, 3540, 1335, 195}, {11, "", 1680, 3540, 3135, 195},
        {12, "Value:", 240, 3900, 1335, 195},   {13, "", 1680, 3900, 3135, 195},
        {14, "", 5220, 120, 3915, 315},         {15, "Price History for Last 12 Months", 5280, 180, 3795, 195},
    };
    for (const Spec &s : labels) {
        auto *label = new QLabel(QString::fromLatin1(s.caption), b);
        label->setObjectName(QStringLiteral("lblAID%1").arg(s.index));
        label->setTextFormat(Qt::PlainText);
        place(label, s.left, s.top, s.width, s.height);
        m_lblAID[static_cast<size_t>(s.index)] = label;
    }
    // Labels 0 and 14 are the coloured grounds under the fields and under the chart's title. They
    // are sent to the bottom because they cover the area of other controls and would hide them.
    for (int i : {0, 14}) {
        QLabel *back = m_lblAID[static_cast<size_t>(i)];
        back->setAutoFillBackground(true);
        QPalette p = back->palette();
        p.setColor(QPalette::Window, i == 0 ? QColor(240, 235, 230) : QColor(220, 215, 180));
        back->setPalette(p);
        back->lower();
    }
    // Each top is 60 twips above that of its caption, which centres a caption 195 high on a box
    // 315 high: (315 - 195) / 2 = 60, so the caption at 1080 goes with the box at 1020.
    const double boxTops[] = {1020, 1440, 1860, 2280};
    for (int i = 0; i < 4; ++i) {
        place(txtAID(i), 1680, boxTops[i], 3135, 315);
        ChangedFlag::of(txtAID(i));
        txtAID(i)->raise();
        // A screen reader names the box by the caption beside it.
        m_lblAID[static_cast<size_t>(i + 4)]->setBuddy(txtAID(i));
    }
    m_cmdAID[0] = new QPushButton(QStringLiteral("Rename..."), b);
    m_cmdAID[0]->setObjectName(QStringLiteral("cmdAID0"));
    place(m_cmdAID[0], 240, 240, 1335, 315);
    // Stays hidden and gets no click handler here. It carries, as its Tag property, the index of
    // the box that CommitAccountItemDetailsEdits last saved, which cmdAID_Click(1) reads back.
    m_cmdAID[1] = new QPushButton(b);
    m_cmdAID[1]->setObjectName(QStringLiteral("cmdAID1"));
    m_cmdAID[1]->setVisible(false);
    QObject::connect(m_cmdAID[0], &QPushButton::clicked, m_cmdAID[0], [this] { cmdAID_Click(0); });
    // The shadows get no place here; the layout block sets them in pairs, one strip below and one
    // to the right: 0 and 1 for the panel, 2 and 3 for the chart, 4 and 5 for the list.
    for (int i = 0; i < 6; ++i) {
        auto *shadow = new QFrame(b);
        shadow->setObjectName(QStringLiteral("shpAID%1").arg(i));
        shadow->setAutoFillBackground(true);
        QPalette p = shadow->palette();
        p.setColor(QPalette::Window, QColor(150, 180, 150));
        shadow->setPalette(p);
        m_shpAID[static_cast<size_t>(i)] = shadow;
    }
    m_mscAID = new ChartControl(b);
    m_mscAID->setObjectName(QStringLiteral("mscAID0"));
    place(m_mscAID, 5220, 420, 3915, 2595);
    FollowDetailChartMouseUp(m_mscAID, [] { return qint32(qdfCRSTARESAccountItemPriceHistory); });
    // Grid 0 is the heading and grid 1 the list beneath it. They are separate controls, so their
    // column widths have to be set together, which LayoutAccountItemDetails does through
    // FitGridColumns.
    place(msgAID(0), 5220, 3600, 3915, 315);
    place(msgAID(1), 5220, 3900, 3915, kListAtMinimum);
    msgAID(1)->setSelectionByRow(true);
    for (QWidget *w : {static_cast<QWidget *>(msgAID(0)), static_cast<QWidget *>(msgAID(1)),
                       static_cast<QWidget *>(m_cmdAID[0]), static_cast<QWidget *>(m_mscAID)})
        w->raise();
    // Brings the captions and values above the two grounds. Labels 0 and 14 are left out, since
    // raising them would cover what lies on them; label 15, the chart's title, must end up above
    // bar 14.
    for (int i = 1; i < 16; ++i) {
        if (i != 14)
            m_lblAID[static_cast<size_t>(i)]->raise();
    }

    // A box saves itself when the focus moves on inside the pane, or to no control at all; a move
    // outside the pane leaves it for the leave check.
    m_commit = new FieldCommitController(b);
    m_commit->setDestinationRule([b](QWidget *, QWidget *newFocus) { return !newFocus || b->isAncestorOf(newFocus); });
    for (int i = 0; i < 4; ++i)
        m_commit->addField(txtAID(i), [this, i](QWidget *) { return txtAID_LostFocus(i); });
    // Lets the chart be redrawn from outside the pane through its reserved type. The destructor
    // takes this registration back.
    SetPaneChartRedraw(qdfCRSTARESAccountItemPriceHistory, [this] { DrawAccountItemDetailsChart(); });
}

void AccountItemDetails::setCommands(std::unique_ptr<DetailCommands> commands)
{
    // Takes ownership; commands set earlier are destroyed by the assignment.
    m_commands = std::move(commands);
}

DetailCommandPane AccountItemDetailsCommandPane(AccountItemDetails &pane)
{
    // Starts from the row shared by the investment details and replaces its update function. The
    // function holds a bare pointer to the pane, so the row must not be used after the pane is
    // destroyed.
    DetailCommandPane row = InvestmentDetailsCommandPane(pane.box(), pane.msgAID(1));
    AccountItemDetails *raw = &pane;
    row.update = [raw](qint32 lngModifyType, int lngRow) { raw->UpdateAccountItemDetailsTransaction(lngModifyType, lngRow); };
    return row;
}

// ---- Show ----

void AccountItemDetails::ShowAccountItemDetails(qint32 lngAccountItemNumber)
{
    // Set before anything else, because the steps below take no argument and look the investment
    // up by this number.
    lngCurrAccountItemNumber = lngAccountItemNumber;
    try {
        grecAccountItem->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccountItem->Seek({Variant::fromLong(lngAccountItemNumber)});
        if (grecAccountItem->NoMatch())
            return;
        // The type is sought with the field of the investment row just found, so the cursor of
        // grecAccountItem must not move between the two seeks.
        grecAccountItemType->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccountItemType->Seek({grecAccountItem->Fields(QStringLiteral("AccountItemTypeNumber"))});
        setLabel(lblAID(3), grecAccountItemType->NoMatch()
                                ? QString()
                                : grecAccountItemType->Fields(QStringLiteral("AccountItemTypeName")).toString());
        // The rows are laid out before they are filled. The transactions come last; their fill
        // also fits the columns, draws the chart and refreshes the Edit menu. An exception that
        // leaves one of these steps skips the rest and ends in the message below.
        ShowAccountItemDetailsTitle();
        LayoutAccountItemDetailsFields();
        ShowAccountItemHoldingSummary();
        FillAccountItemDetailsFields();
        FillAccountItemDetailsTransactions();
    } catch (const std::exception &e) {
        qWarning("Investment details: %s", e.what());
        MessageBox::ask(QStringLiteral("Cannot show the investment. Please contact us."), Msg::OkOnly,
                        Msg::Critical, strAppTitle);
    }
}

void AccountItemDetails::ShowAccountItemDetailsTitle()
{
    // Seeks the row again instead of relying on where the shared cursor stands. This also brings
    // in the new name when cmdAID_Click calls here after a rename.
    grecAccountItem->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccountItem->Seek({Variant::fromLong(lngCurrAccountItemNumber)});
    if (!grecAccountItem->NoMatch()) {
        const QString name = grecAccountItem->Fields(QStringLiteral("AccountItemName")).toString();
        // The callback is optional; without it just the label in the pane gets the name.
        if (setTitle)
            setTitle(QStringLiteral("Investment Details:"), name, QStringLiteral("Select Another Investment"));
        setLabel(lblAID(1), name);
    }
    DrawAccountItemDetailsChart();
}

void AccountItemDetails::LayoutAccountItemDetailsFields()
{
    // Stacks the field rows from the Rename button downwards, 60 twips apart. A column that the
    // investment's type does not have is hidden and takes no height, so the rows below it move up.
    // The sideways places are left to the layout block.
    grecAccountItem->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccountItem->Seek({Variant::fromLong(lngCurrAccountItemNumber)});
    grecAccountItemType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccountItemType->Seek({grecAccountItem->Fields(QStringLiteral("AccountItemTypeNumber"))});
    const qint32 attr = grecAccountItemType->NoMatch()
                            ? qint32(qdfAITANone)
                            : grecAccountItemType->Fields(QStringLiteral("AccountItemTypeAttr")).toLong();
    // With the button at 240 and 315 high, the type line starts at 240 + 315 + 60 = 615. That line
    // is 195 high, so the first field row starts at 615 + 195 + 60 = 870.
    double y = geo(cmdAID(0))->Top() + geo(cmdAID(0))->Height() + 60;
    geo(lblAID(2))->setTop(y);
    geo(lblAID(3))->setTop(y);
    y += geo(lblAID(3))->Height() + 60;
    // Ties a column to its caption, its box and the box whose height the caption is centred on.
    // The memo's caption uses the height of box 2 and not that of its own box, so it stays level
    // with a box of that height even if the memo box is given another.
    const struct {
        const char *column;
        int label;
        int box;
        int centreOn;
    } rows[] = {{"AccountItemCode", 4, 0, 0}, {"ParValue", 5, 1, 1}, {"MaturityDate", 6, 2, 2}, {"Comment", 7, 3, 2}};
    const clsQdf &qdf = Qdf();
    for (const auto &r : rows) {
        const QString column = QString::fromLatin1(r.column);
        QLabel *label = lblAID(r.label);
        QLineEdit *box = txtAID(r.box);
        if (qdf.GetAccountItemTypeInfo(qdfAccountItemTypeColumnBoolean, attr, column).toBool()) {
            label->setText(qdf.GetAccountItemTypeInfo(qdfAccountItemTypeColumnString, attr, column).toString() +
                           QLatin1Char(':'));
            const double h = geo(txtAID(r.centreOn))->Height();
            geo(label)->setTop(y + (h - geo(label)->Height()) / 2);
            label->setVisible(true);
            box->setVisible(true);
            geo(box)->setTop(y);
            y += geo(box)->Height() + 60;
        } else {
            label->setVisible(false);
            box->setVisible(false);
        }
    }
    // These three lines are shown for every type of investment, so they follow directly on the
    // last visible field row.
    for (auto [caption, value] : {std::pair{8, 9}, std::pair{10, 11}, std::pair{12, 13}}) {
        geo(lblAID(caption))->setTop(y);
        geo(lblAID(value))->setTop(y);
        y += geo(lblAID(value))->Height() + 60;
    }
}

void AccountItemDetails::ShowAccountItemHoldingSummary()
{
    // Works out the quantity, latest price and value over the accounts that can hold this
    // investment, and runs again after a transaction was updated. CwlError is taken here to mean
    // that there is no figure; a different exception from the quantity or price lookup goes up to
    // the caller.
    const clsQdf &qdf = Qdf();
    grecAccountItem->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccountItem->Seek({Variant::fromLong(lngCurrAccountItemNumber)});
    grecAccountItemType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccountItemType->Seek({grecAccountItem->Fields(QStringLiteral("AccountItemTypeNumber"))});
    const qint32 basic = grecAccountItemType->NoMatch()
                             ? qint32(qdfBATInvestment)
                             : grecAccountItemType->Fields(QStringLiteral("BasicAccountType")).toLong();
    double quantity = 0;
    // Tells a holding of 0 from no holding: quantities of 10 and -10 show 0, while "<No Activity>"
    // appears when no account gave a quantity.
    bool held = false;
    std::vector<double> holdings;   // each account's, valued by itself
    std::unique_ptr<db::Recordset> rs =
        gdbQdf->OpenRecordset(QStringLiteral("SELECT AccountNumber, AccountType FROM Account ORDER BY AccountNumber"));
    for (; !rs->AtEOF(); rs->MoveNext()) {
        // A bit test and not an equality: an account counts when its basic type shares at least
        // one bit with that of the investment's type.
        if (!(qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, rs->Fields(1).toLong()).toLong() & basic))
            continue;
        try {
            // If TotalQuantity throws, nothing has been added yet, so the account leaves no trace
            // in the list or in the total.
            holdings.push_back(qdf.TotalQuantity(gdbQdf.get(), rs->Fields(0).toLong(), lngCurrAccountItemNumber));
            quantity += holdings.back();
            held = true;
        } catch (const CwlError &) {
        }
    }
    setLabel(lblAID(9), held ? FormatQuantity(quantity).toString() : QStringLiteral("<No Activity>"));
    // Without a price the variable is 0 and the value below is still worked out from it. With no
    // holdings the loop adds nothing and the value shown is that of an empty sum.
    double price = 0;
    try {
        price = qdf.LatestPrice(grecLatestPriceInfo.get(), lngCurrAccountItemNumber);
        setLabel(lblAID(11), FormatPriceText(price));
    } catch (const CwlError &) {
        price = 0;
        setLabel(lblAID(11), QStringLiteral("<No Price>"));
    }
    QString value;
    try {
        // The holdings' values added, as the investment manager and the reports show them.
        Currency sum;
        for (const double holding : holdings)
            sum += holdingValue(holding, price);
        value = FormatMoneyText(sum);
    } catch (const std::exception &) {
        value.clear();   // beyond the currency range: nothing to show
    }
    setLabel(lblAID(13), value);
}

void AccountItemDetails::FillAccountItemDetailsFields()
{
    // Fills the boxes from the row and marks them as unchanged.
    grecAccountItem->SetIndex(QStringLiteral("PrimaryIndex"));
    grecAccountItem->Seek({Variant::fromLong(lngCurrAccountItemNumber)});
    const db::TableCursor &row = *grecAccountItem;
    const Variant par = row.Fields(QStringLiteral("ParValue"));
    const Variant maturity = row.Fields(QStringLiteral("MaturityDate"));
    // The order is that of the boxes: 0 symbol, 1 par value, 2 maturity date, 3 memo. The switch
    // in txtAID_LostFocus relies on the same order. A Null par value or date gives an empty box,
    // and an empty box is saved as Null again.
    const QString texts[] = {textOf(row.Fields(QStringLiteral("AccountItemCode"))),
                             par.isNull() || par.isEmpty() ? QString() : FormatMoneyText(par.toCurrency()),
                             maturity.isNull() || maturity.isEmpty() ? QString() : Qdf().FormatDate(maturity),
                             textOf(row.Fields(QStringLiteral("Comment")))};
    for (int i = 0; i < 4; ++i) {
        txtAID(i)->setText(texts[i]);
        KeepStoredDetailText(txtAID(i), texts[i]);
        // Cleared after the text is set, so that a box just filled counts as unchanged and
        // txtAID_LostFocus returns without saving it.
        ChangedFlag::of(txtAID(i))->clear();
        // Only the box that holds the focus shows its text selected: here a selection stays on
        // view without the focus and would look like the box being edited. Tab selects the
        // whole text as a box takes the focus.
        if (txtAID(i)->hasFocus())
            txtAID(i)->setSelection(0, static_cast<int>(texts[i].size()));
    }
}

void AccountItemDetails::DrawAccountItemDetailsChart()
{
    // Does nothing while the database or the chart table is not open. A failed drawing is logged
    // and goes no further, so the callers carry on with the rest of the pane.
    if (!gdbQdf || !grecChartReportSubType)
        return;
    try {
        SetAccountItemDetailsChartRange();
        AppQdcr().ShowChartReport(gdbQdf.get(), *grecChartReportSubType,
                                  GetReservedChartReportSubTypeNumber(qdfCRSTARESAccountItemPriceHistory), m_mscAID,
                                  nullptr, Variant::fromLong(lngCurrAccountItemNumber));
    } catch (const std::exception &e) {
        qWarning("Investment details: the chart was not drawn: %s", e.what());
    }
}

void AccountItemDetails::SetAccountItemDetailsChartRange()
{
    // Writes the heading above the chart and changes no stored range. The stored title and the
    // description of the date range are joined by " for ", as in "Price History for Last 12
    // Months". If the chart type has no row, the heading keeps its text.
    const qint32 number = GetReservedChartReportSubTypeNumber(qdfCRSTARESAccountItemPriceHistory);
    grecChartReportSubType->SetIndex(QStringLiteral("PrimaryIndex"));
    grecChartReportSubType->Seek({Variant::fromLong(number)});
    if (grecChartReportSubType->NoMatch())
        return;
    const db::TableCursor &c = *grecChartReportSubType;
    lblAID(15)->setText(
        c.Fields(QStringLiteral("Title")).toString() + QStringLiteral(" for ") +
        Qdf()
            .GetDateRangeTypeInfo(qdfDateRangeTypeDescription, c.Fields(QStringLiteral("DateRangeType")).toLong(),
                                  c.Fields(QStringLiteral("DateRangeExtInfo")).toLong(),
                                  c.Fields(QStringLiteral("FromDate")), c.Fields(QStringLiteral("ToDate")))
            .toString());
}

// ---- Fields ----

bool AccountItemDetails::refuse(const QString &text, int index)
{
    // The changed flag is left set, so the next leave of the box checks the text again. The false
    // returned here becomes the result of txtAID_LostFocus.
    MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation, strAppTitle);
    SetFocusAndSelect(txtAID(index));
    return false;
}

// Checks and saves one box. True means that the focus may go on: the box was unchanged, was saved,
// or its change was dropped after a failed save. False means that the user stays in the box. It is
// reached from the focus controller, from CommitAccountItemDetailsEdits and from cmdAID_Click(1).
bool AccountItemDetails::txtAID_LostFocus(int Index)
{
    QLineEdit *box = txtAID(Index);
    if (!box || !ChangedFlag::of(box)->isSet())
        return true;
    // The switch fills in one of these four; the others are passed on as missing, so a save
    // carries the change of a single box. Missing differs from Null, which is the value written
    // when the par value or the date is emptied.
    Variant code = Variant::missing(), par = Variant::missing(), maturity = Variant::missing(),
            comment = Variant::missing();
    QString text = box->text();
    // The date's check strips its own text; every other box is written and shown without its
    // leading and trailing blanks.
    if (Index != 2) {
        text = TrimDetailBoxText(text);
        SetDetailBoxText(box, text);
    }
    switch (Index) {
    case 0:
        code = Variant(text);
        break;
    case 1: {
        // An empty par value is allowed and clears the column. A text that is no amount, a zero
        // and a negative amount are refused.
        if (text.isEmpty()) {
            par = Variant::null();
            break;
        }
        const std::optional<Currency> value = ValidatorNumberText::readMoney(text);
        if (!value || *value <= Currency())
            return refuse(InvalidParValueText(), Index);
        // The box gets the formatted amount before the save, so that the text kept as stored
        // afterwards is the one on view.
        box->setText(FormatMoneyText(*value));
        par = Variant(*value);
        break;
    }
    case 2:
        if (!ValidateDateText(box))
            return false;
        // Set again after the check, so that the box still counts as changed if the conversion
        // below refuses the date.
        ChangedFlag::of(box)->set();
        if (box->text().trimmed().isEmpty()) {
            maturity = Variant::null();
        } else {
            try {
                maturity = Variant(Qdf().ConvertToDate(box->text().trimmed()));
            } catch (const std::exception &) {
                return refuse(InvalidDateMessage(), Index);
            }
        }
        break;
    default:
        comment = Variant(text);
        break;
    }
    // The busy cursor lives inside the try block, so it is gone before the handler asks its
    // question.
    try {
        BusyCursor busy;
        Variant number = Variant::fromLong(lngCurrAccountItemNumber);
        Qdf().ModifyAccountItemTableRecord(qdfMTRTEdit, gdbQdf.get(), grecAccountItem.get(), &number,
                                           Variant::missing(), Variant::missing(), code, par, maturity, comment);
    } catch (const std::exception &e) {
        // The row keeps its old value: the user keeps the change for another try, or goes on
        // without it.
        if (AskAfterFailedLeaveSave(QStringLiteral("Cannot modify the investment."), e) == FailedLeaveSave::Stay) {
            StayInField(box, m_commit);
            return false;
        }
        // The user chose to go on: the change is dropped, and the caller sees true although
        // nothing was written.
        DropDetailBoxChange(box);
        return true;
    }
    // After a successful save the shown text becomes the stored one and the box counts as
    // unchanged, so leaving it again writes nothing.
    KeepStoredDetailText(box, box->text());
    ChangedFlag::of(box)->clear();
    box->selectAll();
    return true;
}

bool AccountItemDetails::CommitAccountItemDetailsEdits()
{
    // Saves the boxes that still hold a change, in the order 0 to 3, and stops at the first that
    // refuses. Boxes saved before that one stay saved.
    QWidget *before = QApplication::focusWidget();
    for (int i = 0; i < 4; ++i) {
        if (!ChangedFlag::of(txtAID(i))->isSet())
            continue;
        // The save runs once, below: parking the focus must not run it as a leave of the box.
        m_commit->setPending(txtAID(i), false);
        // Takes the focus out of the box first, so that its text is checked and saved with the
        // focus on the Rename button.
        cmdAID(0)->setFocus(Qt::OtherFocusReason);
        cmdAID(1)->setProperty("Tag", i);
        if (!txtAID_LostFocus(i))
            return false;
    }
    // Reached when no box refused. After a refusal the focus has to stay where the refusal put it,
    // so the return above skips this. A control that has since been hidden or disabled does not
    // get the focus back.
    if (before && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    return true;
}

void AccountItemDetails::cmdAID_Click(int Index)
{
    if (Index == 1) {
        txtAID_LostFocus(cmdAID(1)->property("Tag").toInt());
        return;
    }
    try {
        const DialogResult result = ModalDialogs::show(
            QStringLiteral("frmModifyAccountItem"), {{QStringLiteral("AccountItemNumber"), lngCurrAccountItemNumber}},
            owner);
        // A result without a Cancel value counts as cancelled, so the title is read again just
        // when the dialog reports that it was confirmed.
        if (result.shown && !result.value(QStringLiteral("Cancel"), true).toBool())
            ShowAccountItemDetailsTitle();
    } catch (const std::exception &e) {
        qWarning("Investment details, rename: %s", e.what());
    }
}

// ---- Transactions ----

void AccountItemDetails::FillAccountItemDetailsTransactions()
{
    Grid *grid = msgAID(1);
    BusyCursor busy;
    // The grid's rows, the kept records and the measured widths belong together and are emptied
    // together: widths are measured from the records, and the sort looks the records up by each
    // row's RowData.
    ClearGrid(grid, false);
    grid->setRows(grid->FixedRows());
    m_records.clear();
    m_columnFits.reset();
    try {
        // Besides the plain record types this takes the split lines, types 4 and 5, that name this
        // investment. Records of type qdfTTSplitShares are left out.
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType IN "
                           "(0, 1, 4, 5) AND AccountItemNumber=? AND TransactionType<>?"),
            {Variant::fromLong(lngCurrAccountItemNumber), Variant::fromLong(qdfTTSplitShares)});
        std::vector<qint32> numbers;
        for (; !rs->AtEOF(); rs->MoveNext())
            numbers.push_back(rs->Fields(0).toLong());
        for (qint32 n : numbers)
            AddAccountItemDetailsTransactionRow(n);
        // Mode 1 rewrites the account and activity cells whether or not a width changed. The fill
        // needs this because adding a row leaves column 1, the account, empty.
        sortKeepingSelection();
        LayoutAccountItemDetails(1);
        // An empty list has no row to select. The chart and the Edit menu are refreshed in that
        // case too.
        if (grid->Rows() > grid->FixedRows())
            SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, true, grid->FixedRows(), 0, 0, 0);
        DrawAccountItemDetailsChart();
        if (updateEditMenu)
            updateEditMenu();
    } catch (const std::exception &e) {
        qWarning("Investment details: the transactions were not listed: %s", e.what());
    }
}

void AccountItemDetails::AddAccountItemDetailsTransactionRow(qint32 lngTransactionRecordNumber)
{
    // Appends one row at the end, unsorted and with its account cell still empty; the caller fits
    // that cell and sorts. The number must be that of an existing record, as its fields are read
    // without a check for a match.
    Grid *grid = msgAID(1);
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(lngTransactionRecordNumber)});
    qint32 owner = lngTransactionRecordNumber;
    if (grecTransactionRecord->Fields(QStringLiteral("TransactionRecordType")).toLong() & qdfTRTSplit) {
        grecSplitTransactionInfo->SetIndex(QStringLiteral("SplitTransactionRecordNumberIndex"));
        grecSplitTransactionInfo->Seek({Variant::fromLong(lngTransactionRecordNumber)});
        if (!grecSplitTransactionInfo->NoMatch())
            owner = grecSplitTransactionInfo->Fields(QStringLiteral("TransactionRecordNumber")).toLong();
    }
    const int row = grid->Rows();
    grid->setRows(row + 1);
    // RowData must be set before the cells are filled, since the filling reads the record by it.
    grid->setRowData(row, lngTransactionRecordNumber);
    grid->setTextMatrix(row, kOwnerCol, QString::number(owner));
    m_columnFits.reset();
    FillAccountItemDetailsTransactionCells(row);
}

void AccountItemDetails::FillAccountItemDetailsTransactionCells(int row)
{
    // Writes columns 0 and 2 to 5 of a row and keeps what the sort and the width measuring need
    // later, so that these do not read the tables again.
    Grid *grid = msgAID(1);
    const clsQdf &qdf = Qdf();
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(grid->RowData(row))});
    const db::TableCursor &t = *grecTransactionRecord;
    const QDate date = t.Fields(QStringLiteral("TransactionDate")).toDate();
    const qint32 type = t.Fields(QStringLiteral("TransactionType")).toLong();
    const qint32 recordType = t.Fields(QStringLiteral("TransactionRecordType")).toLong();
    const Variant account = t.Fields(QStringLiteral("AccountNumber"));
    const Variant quantity = t.Fields(QStringLiteral("Quantity"));
    const Variant price = t.Fields(QStringLiteral("Price"));
    const Variant total = t.Fields(QStringLiteral("Total"));
    // Stays 0 when the record names no account or the account is not found; the activity's name is
    // then looked up with a basic type of 0.
    qint32 basic = 0;
    QString accountName;
    if (!account.isNull() && !account.isEmpty()) {
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({account});
        if (!grecAccount->NoMatch()) {
            basic = qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType,
                                           grecAccount->Fields(QStringLiteral("AccountType")).toLong())
                        .toLong();
            accountName = grecAccount->Fields(QStringLiteral("AccountName")).toString();
        }
    }
    const QString activity = shownLookupText(
        qdf.GetBasicAccountTransactionTypeInfo(qdfBasicAccountTransactionTypeName, type, basic, QString(), false)
            .toString());
    // Must come before the activity cell is fitted, which takes its text from here. The full
    // account and activity names are kept, since the cells may hold shortened ones.
    m_records[grid->RowData(row)] = {date, type, accountName, activity};
    // A transaction dated qdfMaxDate shows an empty date cell. The kept record still has that
    // date, so the row is sorted by it.
    grid->setTextMatrix(row, 0, date == qdf.qdfMaxDate() ? QString() : qdf.FormatDate(Variant(date)));
    FitAccountItemDetailsActivityCell(row);
    // The figures are written whole: their columns widen to them, and a figure that does not fit
    // draws as marks rather than as another number. A Null quantity or price shows an empty cell,
    // and so does one the activity does not carry (a dividend's stored 0), as in the register.
    const auto shown = [](const Variant &value, bool carried) {
        return carried && !value.isNull() && !value.isEmpty();
    };
    const bool quantityShown = shown(quantity, TransactionView::ShowsQuantity(type));
    const bool priceShown = shown(price, TransactionView::HasUnits(type));
    grid->setTextMatrix(row, 3, quantityShown ? FormatQuantity(quantity.toDouble()).toString() : QString());
    grid->setTextMatrix(row, 4, priceShown ? FormatPriceText(price.toDouble()) : QString());
    // A void record shows its mark whatever its total; a missing total leaves the cell empty.
    grid->setTextMatrix(row, 5,
                        (recordType & qdfTRTVoid)            ? QStringLiteral("*Void*")
                        : total.isNull() || total.isEmpty() ? QString()
                                                            : FormatMoneyText(total.toCurrency()));
}

void AccountItemDetails::FitAccountItemDetailsAccountCell(int row)
{
    // Shortens the account name to the present width of column 1, so it has to run again when that
    // width changes. The name is read from the tables and not from the cell, which may already
    // have been cut.
    Grid *grid = msgAID(1);
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(grid->RowData(row))});
    const Variant account = grecTransactionRecord->Fields(QStringLiteral("AccountNumber"));
    QString name;
    if (!account.isNull() && !account.isEmpty()) {
        grecAccount->SetIndex(QStringLiteral("PrimaryIndex"));
        grecAccount->Seek({account});
        if (!grecAccount->NoMatch())
            name = grecAccount->Fields(QStringLiteral("AccountName")).toString();
    }
    grid->setTextMatrix(row, 1, Qdf().LimitedStr(name, grid->font(), grid->ColWidth(1), true, 2, false, true));
}

void AccountItemDetails::FitAccountItemDetailsActivityCell(int row)
{
    Grid *grid = msgAID(1);
    // Uses find and not the index operator, so that a row without a kept record gives an empty
    // cell and adds no blank entry to m_records.
    const auto record = m_records.find(grid->RowData(row));
    const QString activity = record == m_records.end() ? QString() : record->second.activity;
    grid->setTextMatrix(row, 2, Qdf().LimitedStr(activity, grid->font(), grid->ColWidth(2), true, 2, false, true));
}

void AccountItemDetails::RefitAccountItemDetailsAccounts()
{
    Grid *grid = msgAID(1);
    // Puts back the state it found instead of simply turning the redraw on:
    // UpdateAccountItemDetailsTransaction calls this with the redraw already off and needs it to
    // stay off.
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
        FitAccountItemDetailsAccountCell(row);
        FitAccountItemDetailsActivityCell(row);
    }
    grid->setRedraw(redraw);
}

std::vector<GridColumnFit> AccountItemDetails::columnFits()
{
    // Measuring goes through every row, so the result is kept until the text measurer's generation
    // changes. Code that adds or removes rows must reset m_columnFits, as the fill, the adding of
    // a row and the update do; otherwise the columns are fitted to the old rows.
    if (m_columnFits && m_columnFits->first == TextMeasurer::generation())
        return m_columnFits->second;
    const Grid *grid = msgAID(1);
    const Grid *head = msgAID(0);
    const QFont font = grid->font();
    const auto heading = [head](int col) { return TextColumnWidth(head->font(), head->TextMatrix(0, col)); };
    // A figure is never cut: its column's least is its longest figure.
    std::vector<GridColumnFit> fits;
    // For the date and the figures the least width equals the needed one, so these columns have no
    // room to shrink: with a heading of 600 and a longest figure of 900, both are 900.
    for (int col : {0, 3, 4, 5}) {
        double need = heading(col);
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row)
            need = std::max(need, TextColumnWidth(font, grid->TextMatrix(row, col)));
        fits.push_back({col, need, need});
    }
    // The account and activity columns may be narrower than their texts. Their needed width starts
    // at the least and grows to the longest full name, taken from m_records because a cell cut
    // earlier would measure too short.
    GridColumnFit account{1, std::max(SampleColumnWidth(font, QStringLiteral("AccountX")), heading(1)), 0};
    GridColumnFit activity{2, heading(2), 0};
    account.need = account.least;
    activity.need = activity.least;
    for (const auto &[number, record] : m_records) {
        account.need = std::max(account.need, TextColumnWidth(font, record.account));
        activity.need = std::max(activity.need, TextColumnWidth(font, record.activity));
    }
    fits.push_back(account);
    fits.push_back(activity);
    m_columnFits = std::make_pair(TextMeasurer::generation(), fits);
    return fits;
}

bool AccountItemDetails::LayoutAccountItemDetails(qint32 lngRefitMode)
{
    // Fits the columns and reports whether the account and activity cells were rewritten: in mode
    // 1 always, in mode 0 when either column's width changed, in another mode never. The old
    // widths have to be read before the fit.
    Grid *grid = msgAID(1);
    const double oldAccount = grid->ColWidth(1);
    const double oldActivity = grid->ColWidth(2);
    FitGridColumns(msgAID(0), grid, columnFits(), 1);
    const bool changed = grid->ColWidth(1) != oldAccount || grid->ColWidth(2) != oldActivity;
    if (lngRefitMode == 1 || (lngRefitMode == 0 && changed)) {
        RefitAccountItemDetailsAccounts();
        return true;
    }
    return false;
}

void AccountItemDetails::sortKeepingSelection()
{
    Grid *grid = msgAID(1);
    // Orders by date, then transaction type, then record number. The last step settles ties: of
    // records 9 and 12 with the same date and type, 9 comes first. The rows must have their entry
    // in m_records, as the index operator would otherwise add a blank one.
    SortGridKeepSelection(grid, blnRegisterGridEventsOn, true, false, false, [this, grid](int r1, int r2) {
        const ListedRecord &k1 = m_records[grid->RowData(r1)];
        const ListedRecord &k2 = m_records[grid->RowData(r2)];
        if (k1.date != k2.date)
            return k1.date < k2.date ? -1 : 1;
        if (k1.type != k2.type)
            return k1.type < k2.type ? -1 : 1;
        const qint32 d1 = grid->RowData(r1), d2 = grid->RowData(r2);
        return d1 == d2 ? 0 : (d1 < d2 ? -1 : 1);
    });
}

void AccountItemDetails::UpdateAccountItemDetailsTransaction(qint32 lngModifyType, int)
{
    // Works on the grid's selected row, not on the row passed in. The transaction's rows are
    // removed and read anew, since an edit may have changed how many lines it has here or moved it
    // to another investment.
    if (lngModifyType != qdfMTRTEdit)
        return;
    Grid *grid = msgAID(1);
    if (grid->Rows() <= grid->FixedRows() || grid->Row() < grid->FixedRows())
        return;
    BusyCursor busy;
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    try {
        // The owner and not RowData, so that selecting one split line refreshes the other lines of
        // the same transaction too.
        const qint32 number = grid->TextMatrix(grid->Row(), kOwnerCol).toInt();
        // Runs from the bottom up, so that removing a row does not shift those still to be looked
        // at.
        for (int row = grid->Rows() - 1; row >= grid->FixedRows(); --row) {
            if (grid->TextMatrix(row, kOwnerCol).toInt() == number) {
                m_records.erase(grid->RowData(row));
                m_columnFits.reset();
                // RemoveItem is used while another unfixed row remains; the last one goes by
                // shrinking the grid to its fixed rows.
                if (grid->Rows() - grid->FixedRows() > 1)
                    grid->RemoveItem(row);
                else
                    grid->setRows(grid->FixedRows());
            }
        }
        // The first record added again, to be selected at the end. It stays 0 when the transaction
        // is gone or no longer concerns this investment, and then no row is selected here.
        qint32 first = 0;
        grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
        grecTransactionRecord->Seek({Variant::fromLong(number)});
        if (!grecTransactionRecord->NoMatch()) {
            bool split = false;
            const Variant category = grecTransactionRecord->Fields(QStringLiteral("CategoryNumber"));
            const Variant item = grecTransactionRecord->Fields(QStringLiteral("AccountItemNumber"));
            if (!category.isNull() && !category.isEmpty()) {
                grecCategory->SetIndex(QStringLiteral("PrimaryIndex"));
                grecCategory->Seek({category});
                // A transaction is split when its category is the reserved split category; its
                // lines are then read from their own records below.
                split = !grecCategory->NoMatch() &&
                        grecCategory->Fields(QStringLiteral("CategoryAttr")).toLong() == qdfCAReservedSplit;
            }
            std::vector<qint32> lines;
            if (split) {
                std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
                    QStringLiteral("SELECT T1.TransactionRecordNumber FROM TransactionRecord AS T1 INNER JOIN "
                                   "SplitTransactionInfo AS T2 ON T1.TransactionRecordNumber = "
                                   "T2.SplitTransactionRecordNumber WHERE T2.TransactionRecordNumber=? AND "
                                   "T1.AccountItemNumber=? ORDER BY T1.TransactionRecordNumber"),
                    {Variant::fromLong(number), Variant::fromLong(lngCurrAccountItemNumber)});
                for (; !rs->AtEOF(); rs->MoveNext())
                    lines.push_back(rs->Fields(0).toLong());
            } else if (!item.isNull() && !item.isEmpty() && item.toLong() == lngCurrAccountItemNumber) {
                // A transaction that is not split comes back just when it still names this
                // investment; one moved to another investment stays removed.
                lines.push_back(number);
            }
            for (qint32 line : lines) {
                AddAccountItemDetailsTransactionRow(line);
                // Done for each new row because the layout below runs in mode 0 and rewrites the
                // cells only if a width changed; without this the account cell could stay empty.
                FitAccountItemDetailsAccountCell(grid->Rows() - 1);
            }
            if (!lines.empty())
                first = lines.front();
        }
        LayoutAccountItemDetails(0);
        sortKeepingSelection();
        // Selects by record number and not by row, since the sort has just moved the rows.
        if (first != 0)
            SelectGridRow(sgrRecord, grid, blnRegisterGridEventsOn, true, first, 0, 0, grid->FixedRows());
        // The edit may have changed quantities or prices, so the summary and the chart are brought
        // up to date as well.
        ShowAccountItemHoldingSummary();
        DrawAccountItemDetailsChart();
        if (updateEditMenu)
            updateEditMenu();
    } catch (const std::exception &e) {
        qWarning("Investment details: the transaction was not refreshed: %s", e.what());
    }
    // Also reached after an error, as the handler above does not throw again; the grid would
    // otherwise stay without redraw.
    grid->setRedraw(redraw);
}

// ---- Layout ----

const PaneLayoutBlock *AccountItemDetails::layoutBlock() const
{
    // Built at the first call and kept. The pane owns the block and its functions hold a pointer
    // to the pane, so the returned pointer is good for as long as the pane lives.
    if (m_layoutBlock)
        return m_layoutBlock.get();
    auto *self = const_cast<AccountItemDetails *>(this);
    m_layoutBlock = std::make_shared<PaneLayoutBlock>();
    // With the heights set in createControls this is 315 + 315 + 1335 + 3720 = 5685 high, and 4815
    // + 1200 = 6015 wide.
    m_layoutBlock->minimumSize = [self] {
        return QSizeF(geo(self->lblAID(0))->Width() + 1200, geo(self->lblAID(14))->Height() +
                                                                geo(self->msgAID(0))->Height() +
                                                                kListAtMinimum + 3720);
    };
    // Works outwards from the panel: the button and the name from the panel, the bar from the
    // panel's right edge, the chart from the bar, the heading from the chart and the list from the
    // heading. A control must be moved before another takes its place from it.
    m_layoutBlock->place = [self](const PaneLayoutSize &size) {
        const double W = size.W;
        const double H = size.H;
        TwipsGeometry *panel = geo(self->lblAID(0));
        TwipsGeometry *rename = geo(self->cmdAID(0));
        TwipsGeometry *name = geo(self->lblAID(1));
        TwipsGeometry *bar = geo(self->lblAID(14));
        TwipsGeometry *title = geo(self->lblAID(15));
        TwipsGeometry *chart = geo(self->mscAID(0));
        TwipsGeometry *head = geo(self->msgAID(0));
        TwipsGeometry *list = geo(self->msgAID(1));
        auto shadow = [self](int i) { return geo(self->shpAID(i)); };
        panel->Move(120, 120, std::nullopt, H - 360);
        rename->Move(panel->Left() + 120, panel->Top() + 120);
        // The 320 is made up of 120 before the button, 80 between button and name, and 120 at the
        // right. With a panel of 4815 and a button of 1335 the name is 3160 wide.
        name->Move(rename->Left() + rename->Width() + 80, rename->Top() + (rename->Height() - name->Height()) / 2,
                   panel->Width() - rename->Width() - 320);
        // The tops are passed as nullopt here and below, because the vertical places of the field
        // rows belong to LayoutAccountItemDetailsFields.
        geo(self->lblAID(2))->Move(rename->Left(), std::nullopt, rename->Width());
        for (int i : {4, 5, 6, 7, 8, 10, 12})
            geo(self->lblAID(i))->Move(geo(self->lblAID(2))->Left(), std::nullopt, geo(self->lblAID(2))->Width());
        for (QWidget *w : {static_cast<QWidget *>(self->lblAID(3)), static_cast<QWidget *>(self->txtAID(0)),
                           static_cast<QWidget *>(self->txtAID(1)), static_cast<QWidget *>(self->txtAID(2)),
                           static_cast<QWidget *>(self->txtAID(3)), static_cast<QWidget *>(self->lblAID(9)),
                           static_cast<QWidget *>(self->lblAID(11)), static_cast<QWidget *>(self->lblAID(13))})
            geo(w)->Move(name->Left(), std::nullopt, name->Width());
        shadow(0)->Move(panel->Left() + 60, panel->Top() + panel->Height(), panel->Width(), 60);
        shadow(1)->Move(panel->Left() + panel->Width(), panel->Top() + 60, 60, panel->Height());
        // The 480 covers 120 left of the panel, 240 between panel and bar, and 120 at the right
        // edge.
        bar->Move(panel->Left() + panel->Width() + 240, panel->Top(), W - panel->Width() - 480);
        title->Move(bar->Left() + 30, bar->Top() + (bar->Height() - title->Height()) / 2, bar->Width() - 60);
        // Set before the chart's height, which is what the list leaves over. The max keeps the
        // list at its minimum when the pane is lower than MinH.
        list->setHeight(kListAtMinimum + kListShareOfSlack * std::max(0.0, H - size.MinH));
        // The 720 is 120 above the bar, 360 between chart and heading, and 240 below the list. The
        // list then ends at H - 240, level with the bottom of the panel.
        double chartH = H - bar->Height() - head->Height() - list->Height() - 720;
        // The chart is at most 1.2 times as high as it is wide: a bar of 3000 allows 3600. When
        // this limit applies, the heading and the list move up with the chart's lower edge.
        if (1.2 * bar->Width() < chartH)
            chartH = 1.2 * bar->Width();
        chart->Move(bar->Left(), bar->Top() + bar->Height(), bar->Width(), chartH);
        shadow(2)->Move(chart->Left() + 60, chart->Top() + chart->Height(), chart->Width(), 60);
        shadow(3)->Move(chart->Left() + chart->Width(), bar->Top() + 60, 60, bar->Height() + chart->Height());
        head->Move(chart->Left(), chart->Top() + chart->Height() + 360, chart->Width());
        list->Move(head->Left(), head->Top() + head->Height(), head->Width());
        shadow(4)->Move(list->Left() + 60, list->Top() + list->Height(), list->Width(), 60);
        shadow(5)->Move(list->Left() + list->Width(), head->Top() + 60, 60, head->Height() + list->Height());
    };
    // Mode 0, so that a resize which leaves both text columns as wide as before does not rewrite
    // their cells.
    m_layoutBlock->refit = [self] { self->LayoutAccountItemDetails(0); };
    return m_layoutBlock.get();
}
