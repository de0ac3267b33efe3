// DetailsPane: what the three detail panes share, the payee pane, and their making at load.
#include "details/detailspane.h"

#include "details/detailcommands.h"

#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/titlestrip.h"
#include "reports/reservedchart.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "ui/changedflag.h"
#include "ui/chartcontrol.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// ---- DetailsPane ----

DetailsPane::DetailsPane(QWidget *box, qint32 window, const std::vector<int> &multiLineBoxes, int labelCount,
                         int buttonCount)
    : DetailPane(box, window, multiLineBoxes)
{
    // The suffix names the controls: the payee pane's first label, button and chart become lblPD0,
    // cmdPD0 and mscPD0. A window that is neither payee nor category gets CLD.
    const QString suffix = window == wtPayeeDetails ? QStringLiteral("PD")
                           : window == wtCategoryDetails ? QStringLiteral("CD")
                                                         : QStringLiteral("CLD");
    for (int i = 0; i < labelCount; ++i) {
        auto *label = new QLabel(box);
        label->setObjectName(QStringLiteral("lbl%1%2").arg(suffix).arg(i));
        // Without this QLabel guesses the format, and a name that looks like markup would be
        // rendered instead of shown as typed.
        label->setTextFormat(Qt::PlainText);
        m_lbl.push_back(label);
    }
    for (int i = 0; i < buttonCount; ++i) {
        auto *button = new QPushButton(box);
        button->setObjectName(QStringLiteral("cmd%1%2").arg(suffix).arg(i));
        m_cmd.push_back(button);
    }
    m_msc = new ChartControl(box);
    m_msc->setObjectName(QStringLiteral("msc%1%2").arg(suffix).arg(0));
    // front() of an empty vector is undefined, so a pane must be made with at least one button;
    // defaultFocusControl relies on the same rule.
    m_saver = new DetailFieldSaver(box, m_cmd.front(), nullptr);
}

DetailsPane::~DetailsPane()
{
    // Members are destroyed only after this body, so without the reset the commands would outlive
    // the controls deleted below, while their update callbacks still point at this pane.
    m_commands.reset();
    if (m_chart.attr != 0)
        SetPaneChartRedraw(m_chart.attr, nullptr);
    // The saver was given the first button, so it goes before the buttons do.
    delete m_saver;
    // The controls made here go with the pane; the load-time ones go with DetailPane.
    delete m_msc;
    for (QWidget *w : m_shp)
        delete w;
    // The box is the Qt parent of the buttons and labels. Deleting a child takes it out of its
    // parent, so nothing is deleted twice as long as the pane goes before its box.
    for (QPushButton *b : m_cmd)
        delete b;
    for (QLabel *l : m_lbl)
        delete l;
}

QLabel *DetailsPane::lbl(int index) const
{
    // An index out of range gives null instead of reading past the end. Callers that use the
    // result unchecked, such as the payee constructor, depend on the label count they passed.
    return index >= 0 && index < static_cast<int>(m_lbl.size()) ? m_lbl[static_cast<size_t>(index)] : nullptr;
}

QPushButton *DetailsPane::cmd(int index) const
{
    return index >= 0 && index < static_cast<int>(m_cmd.size()) ? m_cmd[static_cast<size_t>(index)] : nullptr;
}

QWidget *DetailsPane::defaultFocusControl() const
{
    return m_cmd.front();
}

bool DetailsPane::leaveCheck()
{
    // Pending field edits are committed here, and the saver's result becomes the pane's answer.
    return m_saver->CommitEdits();
}

void DetailsPane::refreshEditMenu() const
{
    // The callback is empty until setServices has run, and calling an empty std::function throws.
    if (m_services.refreshEditMenu)
        m_services.refreshEditMenu();
}

void DetailsPane::setTitle(const QString &text, QLabel *nameLabel)
{
    // The QPointer is null before setServices and turns null when the label is destroyed; then
    // just the pane's own name label is set.
    if (m_services.titleLabel)
        SetLabelText(m_services.titleLabel, text, true, 0, false, true);
    SetLabelText(nameLabel, text, true, 0, false, true);
}

void DetailsPane::showError(const QString &what, const QString &description) const
{
    // Both texts go in with one arg call, so a "%1" inside the description is not taken for a
    // placeholder.
    MessageBox::ask(QStringLiteral("The %1 could not be shown.\n\n%2").arg(what, description), Msg::OkOnly,
                    Msg::Exclamation);
}

// ---- Payee details ----

namespace {

// One index ties everything together: entry i describes box i, is captioned by label i + 2 and is
// saved through values[i] in writePayeeField.
struct PayeeField {
    const char *caption;
    const char *column;
};
// In the order of the boxes (PayeeDetailsPane::kBoxesShown).
constexpr PayeeField kPayeeFields[9] = {
    {"State/Province:", "Province"}, {"City:", "City"},
    {"Address:", "Address"},         {"ZIP/Postal code:", "PC"},
    {"Phone number:", "PhoneNumber"}, {"Bank name:", "BankName"},
    {"Account holder:", "AccountNames"}, {"Account number:", "Accounts"},
    {"Memo:", "Comment"}};

// Leaves the cursor on the record with this key or throws, so a caller can read its fields
// straight away.
void seek(db::TableCursor &cursor, qint32 number)
{
    // Set on each call, because the cursor passed in is shared and may have been left on another
    // index.
    cursor.SetIndex(QStringLiteral("PrimaryIndex"));
    cursor.Seek({Variant::fromLong(number)});
    if (cursor.NoMatch())
        throw CwlError(3021, QStringLiteral("The record %1 of %2 is not there.").arg(number).arg(cursor.TableName()));
}

// The payee's one field, every other left as it is.
void writePayeeField(int index, const Variant &value)
{
    // Read when the save runs, not when the saver was set up, so the value goes to the payee
    // current at that moment.
    Variant number = Variant::fromLong(lngCurrPayeeNumber);
    std::array<Variant, 9> values;
    // Index 1 puts the new text in values[1], the city, and the other eight go out as missing
    // arguments.
    values.fill(Variant::missing());
    values[static_cast<size_t>(index)] = value;
    Qdf().ModifyPayeeTableRecord(qdfMTRTEdit, gdbQdf.get(), grecPayee.get(), &number, Variant::missing(), values[0],
                                 values[1], values[2], values[3], values[4], values[5], values[6], values[7],
                                 values[8]);
}

}  // namespace

// Boxes 2 and 8, the address and the memo, take several lines. Label 1 shows the name, 2 to 10
// caption the boxes, 12 is the chart's caption, and 14 and 15 form the total.
PayeeDetailsPane::PayeeDetailsPane(QWidget *box) : DetailsPane(box, wtPayeeDetails, {2, 8}, 16, 1)
{
    cmd(0)->setText(QStringLiteral("Rename..."));
    for (int i = 0; i < 9; ++i) {
        lbl(i + 2)->setText(QString::fromLatin1(kPayeeFields[i].caption));
        // A screen reader names the box by the caption beside it.
        lbl(i + 2)->setBuddy(textBox(i));
    }
    lbl(12)->setText(QStringLiteral("Activity for the Last 3 Months"));
    lbl(14)->setText(QStringLiteral("Total:"));
    lbl(15)->setText(QStringLiteral("0.00"));
    lbl(15)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The index is captured by value; each callback outlives the loop and must keep the number of
    // its own box.
    for (int i = 0; i < 9; ++i)
        m_saver->addField({textBox(i), DetailFieldKind::Text, [i](const Variant &v) { writePayeeField(i, v); }});
    // Tab goes down the boxes as they stand.
    for (int i = 1; i < 9; ++i)
        QWidget::setTabOrder(textBox(kBoxesShown[i - 1]), textBox(kBoxesShown[i]));

    DetailTransactionListMembers list;
    list.header = msg(0);
    list.body = msg(1);
    list.total = lbl(15);
    list.blnCategoryColumn = true;
    list.blnLiabilitySigns = true;
    list.columnSample = QStringLiteral("CategoryX");
    // A function rather than a fixed value, so each reading of the list binds the payee current at
    // that time.
    list.condition = [] {
        return DetailListCondition{QStringLiteral("T.PayeeNumber = ?"), {Variant::fromLong(lngCurrPayeeNumber)}};
    };
    list.drawChart = [this] { DrawChart(); };
    list.refreshEditMenu = [this] { refreshEditMenu(); };
    m_transactions = std::make_unique<DetailTransactionList>(std::move(list));

    // MakeDetailsPane registers the redraw callback under this value and the destructor clears it;
    // 0 there means that no chart was set up.
    m_chart.attr = 28;
    m_chart.area = m_msc;
    m_chart.caption = lbl(12);
    m_chart.parameters = [] {
        return std::optional<std::pair<Variant, Variant>>(
            std::pair<Variant, Variant>(Variant::fromLong(lngCurrPayeeNumber), Variant::missing()));
    };
    // These replace the base's 6 and 8. Each bar stands one index before its caption: 11 before
    // label 12, and 13 before labels 14 and 15.
    m_bandTitle = 11;
    m_bandTotal = 13;
    setDesign();
    makeShapes();
    m_layout.minimumSize = [this] { return minimumLayoutSize(); };
    m_layout.place = [this](const PaneLayoutSize &size) { place(size); };
    // Mode 0 rewrites the names just when the column's width really changed.
    m_layout.refit = [this] { transactions().ArrangeColumns(0); };
    QObject::connect(cmd(0), &QPushButton::clicked, cmd(0), [this] { cmdPD_Click(0); });
}

void PayeeDetailsPane::show(const WindowParameters &para)
{
    try {
        // A CwlError from further down, such as seek finding no payee, ends here as a message.
        ShowPayeeDetails(para.para1.toLong());
    } catch (const CwlError &e) {
        showError(QStringLiteral("payee"), e.description());
    }
}

// The payee is made current first, because the title, the boxes, the chart and the list's
// condition read lngCurrPayeeNumber and not the argument.
void PayeeDetailsPane::ShowPayeeDetails(qint32 lngPayeeNumber)
{
    // Showing the same payee again keeps its row type, unless that is still 0.
    if (lngPayeeNumber != lngCurrPayeeNumber || lngCurrPayeeRowType == 0) {
        lngCurrPayeeNumber = lngPayeeNumber;
        lngCurrPayeeRowType = 1;
    }
    ShowPayeeDetailsTitle();
    SetPayeeDetailsControls();
    ShowPayeeFields();
    transactions().Fill();
}

void PayeeDetailsPane::ShowPayeeDetailsTitle()
{
    seek(*grecPayee, lngCurrPayeeNumber);
    setTitle(grecPayee->Fields(QStringLiteral("PayeeName")).toString(), lbl(1));
    DrawChart();
}

// Stacks the boxes under the button with 60 twips between them. A button at 100 and 300 high puts
// the first box at 460; if that box is 600 high, the next stands at 1120.
void PayeeDetailsPane::SetPayeeDetailsControls()
{
    TwipsGeometry *button = TwipsGeometry::of(cmd(0));
    double y = button->Top() + button->Height() + 60;
    for (const int r : kBoxesShown) {
        TwipsGeometry *box = TwipsGeometry::of(textBox(r));
        TwipsGeometry *label = TwipsGeometry::of(lbl(r + 2));
        // The labels of the several-line boxes stand level with their first line.
        const double h = r == 2   ? TwipsGeometry::of(textBox(1))->Height()
                         : r == 8 ? TwipsGeometry::of(textBox(7))->Height()
                                  : box->Height();
        box->setTop(y);
        // Centres the label on h: 200 high beside a one-line box of 300 at 460, it stands at 460 +
        // 50 = 510.
        label->setTop(y + (h - label->Height()) / 2);
        y += box->Height() + 60;
    }
}

void PayeeDetailsPane::ShowPayeeFields()
{
    // The cursor is global, so the record is sought again instead of trusting where the title step
    // left it.
    seek(*grecPayee, lngCurrPayeeNumber);
    for (int r = 0; r < 9; ++r)
        FillDetailBox(textBox(r), grecPayee->Fields(QString::fromLatin1(kPayeeFields[r].column)));
}

// ---- Making the panes ----

std::unique_ptr<DetailPane> MakeDetailsPane(frmMain &window, qint32 lngWindow)
{
    std::unique_ptr<DetailsPane> pane;
    switch (lngWindow) {
    case wtPayeeDetails: pane = std::make_unique<PayeeDetailsPane>(window.picWindow(lngWindow)); break;
    case wtCategoryDetails: pane = std::make_unique<CategoryDetailsPane>(window.picWindow(lngWindow)); break;
    case wtClassificationDetails:
        pane = std::make_unique<ClassificationDetailsPane>(window.picWindow(lngWindow));
        break;
    default: return nullptr;
    }
    DetailsPaneServices services;
    services.titleLabel = window.picToolbar()->lblTB(1);
    frmMain *main = &window;
    // The current window is asked for at each call. The main window is held by pointer, so it must
    // outlive the pane.
    services.refreshEditMenu = [main] {
        main->editMenu().UpdateEditMenu(main->windowSwitch().lngCurrWindow(), false);
    };
    pane->setServices(std::move(services));
    // Returning the unique_ptr does not move the pane itself, so the callbacks below can keep this
    // pointer for as long as the pane lives.
    DetailsPane *raw = pane.get();
    // Changes made through the chart view menu show at once, for the record shown.
    SetPaneChartRedraw(raw->chart().attr, [raw] { raw->DrawChart(); });
    const qint32 attr = raw->chart().attr;
    FollowDetailChartMouseUp(raw->msc(0), [attr] { return attr; });

    DetailCommandPane row;
    switch (lngWindow) {
    case wtPayeeDetails: row = PayeeDetailsCommandPane(raw->box(), raw->transactionGrid()); break;
    case wtCategoryDetails:
        row = CategoryDetailsCommandPane(raw->box(), raw->transactionGrid(), raw->subListGrid());
        break;
    default: row = ClassificationDetailsCommandPane(raw->box(), raw->transactionGrid(), raw->subListGrid()); break;
    }
    row.update = [raw](qint32 lngModifyType, int lngRow) { raw->transactions().Update(lngModifyType, lngRow); };
    // The callback dereferences subList(), which is null in the payee pane, so it is set just for
    // a row with a sub-list grid.
    if (row.sub.grid)
        row.sub.update = [raw](qint32 lngModifyType, qint32 lngRow) { raw->subList()->Update(lngModifyType, lngRow); };
    // The row is moved away here, so its update callbacks have to be in place before this call.
    raw->setCommands(MakeDetailCommands(window, std::move(row)));
    return pane;
}
