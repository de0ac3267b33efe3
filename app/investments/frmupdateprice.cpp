/*
 * Shows the prices and share splits of one investment by day, stores a price typed for a day, and
 * deletes either kind of entry. Everything returns to refill(), which rereads both tables for
 * mlngAccountItemNumber, sorts and fits the grid, selects a row and has that row copied into the
 * date and price boxes. A row is identified by its day, kept as row data, and its kind, kept in a
 * hidden column. Grid events are ignored while mblnGridEventsOn is false, and the boxes' changed
 * flags tell typed text from text copied out of the grid.
 */
#include "investments/frmupdateprice.h"

#include "investments/accountitemchoosers.h"
#include "shell/captioncolumn.h"
#include "register/amountvalidators.h"
#include "register/datevalidator.h"
#include "register/transactionsave.h"
#include "register/transactionview.h"
#include "register/validatornumbertext.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "db/database.h"
#include "db/recordset.h"
#include "ui/changedflag.h"
#include "ui/fieldcommitcontroller.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/picklist.h"
#include "ui/twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

const QString frmUpdatePrice::kDialogName = QStringLiteral("frmUpdatePrice");

namespace {

// Hidden column that holds the row's kind, rkPrice or rkSplit, as a number in text form. It must
// stay the last column, because LayoutPriceView() treats all columns before it as visible.
constexpr int kKindCol = 3;

// Days are handled as Julian day numbers, which fit the grid's row data and compare as plain
// integers: 1 January 2000 is 2451545.
qint32 dayOf(const QDate &date) { return static_cast<qint32>(date.toJulianDay()); }
QDate dateOfDay(qint32 day) { return QDate::fromJulianDay(day); }

// The share split of the investment on that day, if any.
qint32 findShareSplit(qint32 lngAccountItemNumber, const QDate &date)
{
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
        QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionType=? AND "
                       "AccountItemNumber=? AND TransactionDate=? ORDER BY TransactionRecordNumber"),
        {Variant::fromLong(qdfTTSplitShares), Variant::fromLong(lngAccountItemNumber), Variant(date)});
    // 0 means that there is no split on that day, and cmdDelete_Click() tests for it. Of several
    // splits, the one with the lowest record number is returned.
    return rs->AtEOF() ? 0 : rs->Fields(0).toLong();
}

}  // namespace

frmUpdatePrice::frmUpdatePrice(QWidget *parent)
    : MasterDialog(parent, kDialogName, QStringLiteral("Update Price"), 5385, 5250)
{
    lblAccountItem = addLabel(QStringLiteral("&Investment:"), 120, 180, 1095, 195);
    cboAccountItem = new PickList(PickList::Style::DropDownList, this);
    cboAccountItem->setObjectName(QStringLiteral("cboAccountItem"));
    cboAccountItem->setSorted(true);
    place(cboAccountItem, 1260, 120, 2715, 315);
    lblAccountItem->setBuddy(cboAccountItem);
    // The frame around the date, price and Update controls. It is made before them because later
    // siblings are stacked above earlier ones; made last, it would lie over them.
    m_border = addLabel(QString(), 120, 600, 3855, 1095);
    m_border->setFrameShape(QFrame::Box);
    lblDate = addLabel(QStringLiteral("&Date:"), 240, 780, 735, 195);
    txtDate = addTextBox(QStringLiteral("txtDate"), QString(), QString(), 1020, 720, 1515, 315);
    lblPrice = addLabel(QStringLiteral("&Price:"), 240, 1260, 735, 195);
    txtPrice = addTextBox(QStringLiteral("txtPrice"), QString(), QString(), 1020, 1200, 1515, 315);
    lblDate->setBuddy(txtDate);
    lblPrice->setBuddy(txtPrice);
    ChangedFlag::of(txtDate);
    ChangedFlag::of(txtPrice);
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), QStringLiteral("&Update"), 2700, 720, true);
    cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), 4140, 120, false);
    cmdDelete = addButton(QStringLiteral("cmdDelete"), QStringLiteral("D&elete"), 4140, 2160, false);

    // Headings and prices are two separate grids, so the headings stay in place while the prices
    // scroll. Column count, widths and indents have to be kept the same in both, or the headings
    // no longer stand over their columns. The lower grid starts at 2160, 15 twips above the end of
    // the upper one (1860 + 315 = 2175).
    msgPriceViewTitle = new Grid(this);
    msgPriceViewTitle->setObjectName(QStringLiteral("msgPriceViewTitle"));
    place(msgPriceViewTitle, 120, 1860, 3855, 315);
    msgPriceView = new Grid(this);
    msgPriceView->setObjectName(QStringLiteral("msgPriceView"));
    place(msgPriceView, 120, 2160, 3855, 2955);
    msgPriceViewTitle->setCols(4);
    msgPriceViewTitle->setRows(1);
    msgPriceViewTitle->setFixedRows(1);
    msgPriceView->setCols(4);
    msgPriceView->setRows(0);
    msgPriceView->setFixedRows(0);
    msgPriceView->setSelectionByRow(true);
    // The titles take no focus; the prices are a Tab stop while there are any, and their
    // selection looks focused only while they have the focus (not while a price is typed).
    msgPriceViewTitle->setFocusPolicy(Qt::NoFocus);
    TabStopOnlyWithRows(msgPriceView);
    SetGridSelectionColors(msgPriceView, false);
    FollowFocusWithSelectionColors(msgPriceView);
    const char *const titles[] = {"Date", "Price", "Source", ""};
    for (int c = 0; c < 4; ++c)
        msgPriceViewTitle->setTextMatrix(0, c, QString::fromUtf8(titles[c]));
    SetHeaderAlignment(msgPriceViewTitle, 0, false);
    SetHeaderAlignment(msgPriceViewTitle, 1, true);
    SetHeaderAlignment(msgPriceViewTitle, 2, false);
    msgPriceView->setColAlignment(0, FlexAlign::LeftCenter);
    msgPriceView->setColAlignment(1, FlexAlign::RightCenter);
    msgPriceView->setColAlignment(2, FlexAlign::LeftCenter);
    // The sources, words after a column of figures, start a little way in, clear of them.
    const QFontMetricsF metrics(msgPriceView->font());
    const int indent = static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("  "))));
    msgPriceViewTitle->setColIndent(2, indent);
    msgPriceView->setColIndent(2, indent);
    // Width 0 keeps the kind out of sight while its text stays readable for kindOf().
    SetPairedColWidth(msgPriceViewTitle, msgPriceView, kKindCol, 0);
    LayoutPriceView();

    // Each callback returns false to refuse its text. Accepted text is left selected, so that
    // typing replaces it whole.
    m_commit = new FieldCommitController(this);
    m_commit->addNonDestination(cmdClose);
    m_commit->addField(txtDate, [this](QWidget *) {
        if (!ValidateDateText(txtDate))
            return false;
        txtDate->selectAll();
        return true;
    });
    m_commit->addField(txtPrice, [this](QWidget *) {
        if (!ValidateDayPriceText(txtPrice))
            return false;
        txtPrice->selectAll();
        return true;
    });
    connect(cboAccountItem, &PickList::Click, this, [this] {
        // prepare() sets the list index before the dialog is shown and fills the grid itself; a
        // click raised by that is ignored here.
        if (!isVisible() && !cboAccountItem->hasFocus())
            return;
        const qint32 number = cboAccountItem->ItemData(cboAccountItem->ListIndex());
        // Picking the same investment again must not reread the grid, as that would overwrite a
        // date or price being typed.
        if (number == mlngAccountItemNumber)
            return;
        mlngAccountItemNumber = number;
        try {
            FillPriceView();
        } catch (const std::exception &) {
            fail(QStringLiteral("Cannot read the prices. Please contact us."));
        }
    });
    // refill() changes rows and the current row many times; without this test each such step could
    // query the database and rewrite the boxes.
    connect(msgPriceView, &Grid::EnterCell, this, [this] {
        if (mblnGridEventsOn)
            ShowCurrentPriceRow();
    });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { finish(false); });
}

frmUpdatePrice::~frmUpdatePrice()
{
    // The field callbacks use this object's members, so the controller goes before the base class
    // destructors run.
    delete m_commit;
    m_commit = nullptr;
}

bool frmUpdatePrice::prepare()
{
    // Reset first, so that Updated speaks only of changes made after this call.
    Updated = false;
    if (!gdbQdf)
        return false;
    if (!FillAccountItemCombo(cboAccountItem, BasicAccountType)) {
        MessageBox::ask(QStringLiteral("There is no investment whose price can be updated."), Msg::OkOnly, Msg::Information,
                        strAppTitle);
        return false;
    }
    // The investment box shows its longest entry whole: the dialog widens with it, and the
    // price list takes the room too.
    WidenDialog(this, WidthShortfall(cboAccountItem), {cboAccountItem, m_border, msgPriceViewTitle, msgPriceView},
                {cmdClose, cmdDelete});
    int index = HasDefaultAccountItemNumber ? cboAccountItem->findItemData(DefaultAccountItemNumber) : -1;
    if (index < 0)
        index = 0;
    // Set before the list index, so that the Click handler finds the number unchanged and does not
    // fill the grid a second time.
    mlngAccountItemNumber = cboAccountItem->ItemData(index);
    cboAccountItem->setListIndex(index);
    try {
        FillPriceView();
    } catch (const std::exception &) {
        fail(QStringLiteral("Cannot read the prices. Please contact us."));
        return false;
    }
    return true;
}

// A kind of -1 asks refill() for no particular row, which selects the first one.
void frmUpdatePrice::FillPriceView() { refill(0, -1); }

// Rebuilds the grid from the database and selects the row of the given day and kind. A negative
// kind, or a row that is no longer there, selects the first row. The caller passes a key and not a
// row index because an added or deleted entry shifts the rows.
void frmUpdatePrice::refill(qint32 lngDay, qint32 lngKind)
{
    const bool redraw = msgPriceView->Redraw();
    msgPriceView->setRedraw(false);
    // The former states are kept and put back, not simply switched on, so a caller that had
    // already turned drawing or events off finds them still off.
    const bool eventsOn = mblnGridEventsOn;
    mblnGridEventsOn = false;
    msgPriceView->setRows(0);
    const QFont font = msgPriceView->font();
    const clsQdf &qdf = Qdf();
    auto add = [&](qint32 day, qint32 kind, const QString &price, const QString &source) {
        const int row = msgPriceView->Rows();
        msgPriceView->setRows(row + 1);
        // The day number is the row's key for sorting, searching and database access; the
        // formatted date beside it is for display.
        msgPriceView->setRowData(row, day);
        msgPriceView->setTextMatrix(row, 0, qdf.FormatDate(Variant(dateOfDay(day))));
        msgPriceView->setTextMatrix(row, 1, price);
        msgPriceView->setTextMatrix(row, 2, source);
        msgPriceView->setTextMatrix(row, kKindCol, QString::number(kind));
    };
    {
        // Prices of other price types are left out: the list, the boxes, Update and Delete all
        // work on lngDefaultPriceTypeNumber.
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT PriceDate, Price, PriceSourceType FROM PriceRecord WHERE AccountItemNumber=? AND "
                           "PriceTypeNumber=?"),
            {Variant::fromLong(mlngAccountItemNumber), Variant::fromLong(lngDefaultPriceTypeNumber)});
        for (; !rs->AtEOF(); rs->MoveNext())
            add(dayOf(rs->Fields(0).toDate()), rkPrice, FormatPriceText(rs->Fields(1).toDouble()),
                qdf.GetPriceSourceTypeInfo(qdfPriceSourceTypeName, rs->Fields(2).toLong()).toString());
    }
    {
        // In a split record Price is the count after the split and Quantity the count before it,
        // so the third field is written first: Price 3 and Quantity 2 give "3 for 2".
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT TransactionDate, Quantity, Price FROM TransactionRecord WHERE TransactionType=? "
                           "AND AccountItemNumber=?"),
            {Variant::fromLong(qdfTTSplitShares), Variant::fromLong(mlngAccountItemNumber)});
        // A split reads as its ratio, new shares for old ones: two for every one is "2 for 1".
        for (; !rs->AtEOF(); rs->MoveNext())
            add(dayOf(rs->Fields(0).toDate()), rkSplit,
                QString::number(qRound64(rs->Fields(2).toDouble())) + QStringLiteral(" for ") +
                    QString::number(qRound64(rs->Fields(1).toDouble())),
                QStringLiteral("Split"));
    }
    // Oldest first; a split comes before the price of its day.
    msgPriceView->sortDataRows([this](int a, int b) {
        // Compares day numbers, since the order of formatted dates as text would depend on the
        // date format.
        const qint32 da = msgPriceView->RowData(a), db_ = msgPriceView->RowData(b);
        if (da != db_)
            return da < db_ ? -1 : 1;
        const qint32 ka = kindOf(a), kb = kindOf(b);
        return ka == kb ? 0 : (ka == rkSplit ? -1 : 1);
    });
    // The columns are fitted to the full texts first, and only then are the texts of the price
    // column cut to the width it got. In the reverse order the widths would be measured from texts
    // already cut.
    LayoutPriceView();
    for (int row = 0; row < msgPriceView->Rows(); ++row)
        msgPriceView->setTextMatrix(row, 1,
                                    qdf.LimitedStr(msgPriceView->TextMatrix(row, 1), font, msgPriceView->ColWidth(1),
                                                   true, 2, false, true));
    // rowOf() returns -1 when the wanted entry is gone; the next test turns that into the first
    // row.
    int row = lngKind < 0 ? 0 : rowOf(lngDay, lngKind);
    if (row < 0)
        row = 0;
    if (msgPriceView->Rows() > 0) {
        msgPriceView->setRow(row);
        msgPriceView->setRowSel(row);
        ShowGridCurrentRow(msgPriceView);
    }
    // The row was set while events were off, so the boxes still show the old entry. The direct
    // call below brings them up to date once, and for an empty grid it clears them and disables
    // Delete.
    mblnGridEventsOn = eventsOn;
    msgPriceView->setRedraw(redraw);
    ShowCurrentPriceRow();
}

void frmUpdatePrice::LayoutPriceView()
{
    // Each column as wide as its texts, heading included; the prices take the room left.
    const QFont font = msgPriceView->font();
    std::vector<GridColumnFit> fits;
    // Stops before the kind column, which has to keep its width of 0.
    for (int col = 0; col < kKindCol; ++col) {
        double need = TextColumnWidth(msgPriceViewTitle->font(), msgPriceViewTitle->TextMatrix(0, col));
        for (int row = 0; row < msgPriceView->Rows(); ++row)
            need = std::max(need, TextColumnWidth(font, msgPriceView->TextMatrix(row, col)));
        // The indent is in pixels and the widths are in twips, hence the conversion. A heading of
        // 600 twips, a widest cell of 900 and an indent worth 60 ask for 960.
        need += Twips::fromPixelsX(msgPriceView->ColIndent(col));
        fits.push_back({col, need, need});
    }
    // The final 1 names the price column as the one that takes the spare room.
    FitGridColumns(msgPriceViewTitle, msgPriceView, fits, 1);
}

// Day and kind are both needed to find a row, because a split and a price can fall on the same
// day. Returns -1 if there is no such row.
int frmUpdatePrice::rowOf(qint32 lngDay, qint32 lngKind) const
{
    for (int row = 0; row < msgPriceView->Rows(); ++row) {
        if (msgPriceView->RowData(row) == lngDay && kindOf(row) == lngKind)
            return row;
    }
    return -1;
}

// Reads back the number that refill() wrote as text; the row must exist.
qint32 frmUpdatePrice::kindOf(int row) const { return msgPriceView->TextMatrix(row, kKindCol).toInt(); }

void frmUpdatePrice::ShowCurrentPriceRow()
{
    const int row = msgPriceView->Rows() > 0 ? msgPriceView->Row() : -1;
    // The boxes edit prices only. For a split, or with no current row, they are emptied, so that
    // the ratio is never taken for a price.
    if (row < 0 || kindOf(row) == rkSplit) {
        txtDate->setText(QString());
        txtPrice->setText(QString());
    } else {
        txtDate->setText(msgPriceView->TextMatrix(row, 0));
        // The price as stored, not as the cut cell shows it.
        QString price;
        // Looks the price up by the row's day number. If the record is gone by now, the price box
        // stays empty.
        std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(
            QStringLiteral("SELECT Price FROM PriceRecord WHERE AccountItemNumber=? AND PriceDate=? AND "
                           "PriceTypeNumber=?"),
            {Variant::fromLong(mlngAccountItemNumber), Variant(dateOfDay(msgPriceView->RowData(row))),
             Variant::fromLong(lngDefaultPriceTypeNumber)});
        if (!rs->AtEOF())
            price = FormatPriceText(rs->Fields(0).toDouble());
        txtPrice->setText(price);
        txtDate->selectAll();
        txtPrice->selectAll();
    }
    // Cleared last, after the texts have been set. From here on a set flag stands for something
    // the user typed, and cmdUpdate_Click() depends on that.
    ChangedFlag::of(txtDate)->clear();
    ChangedFlag::of(txtPrice)->clear();
    EnableDeletePrice();
}

// The kind of the row does not matter here, since splits can be deleted as well as prices.
void frmUpdatePrice::EnableDeletePrice() { cmdDelete->setEnabled(msgPriceView->Rows() > 0 && msgPriceView->Row() >= 0); }

bool frmUpdatePrice::CommitUpdatePriceFields()
{
    QWidget *before = QApplication::focusWidget();
    // Return can press Update while a box still has the focus. Moving the focus to the button
    // makes that box commit, and a focus that does not arrive means that its text was refused.
    cmdUpdate->setFocus(Qt::OtherFocusReason);
    if (isVisible() && QApplication::focusWidget() != cmdUpdate)
        return false;
    // Both boxes are committed explicitly too, which covers the one that did not have the focus
    // and a dialog that is not visible.
    if (!m_commit->commit(txtDate) || !m_commit->commit(txtPrice))
        return false;
    // Tested again because a commit may itself have moved the focus; Update then stops and leaves
    // the focus there.
    if (isVisible() && QApplication::focusWidget() != cmdUpdate)
        return false;
    // Gives the focus back to where the user was, so that Return in the price box does not leave
    // it on the button.
    if (before && before != cmdUpdate && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    return true;
}

void frmUpdatePrice::cmdUpdate_Click()
{
    if (!CommitUpdatePriceFields())
        return;
    const QString dateText = txtDate->text().trimmed();
    const QString priceText = txtPrice->text().trimmed();
    // Both boxes filled and neither changed means that they still show the selected row, so there
    // is nothing to write. Empty boxes go on to the messages below.
    if (!dateText.isEmpty() && !priceText.isEmpty() && !ChangedFlag::of(txtDate)->isSet() &&
        !ChangedFlag::of(txtPrice)->isSet())
        return;
    if (dateText.isEmpty()) {
        warn(QStringLiteral("Please enter a date first."));
        SetFocusAndSelect(txtDate);
        return;
    }
    QDate date;
    try {
        date = Qdf().ConvertToDate(dateText);
    } catch (const std::exception &) {
        warn(InvalidDateMessage());
        SetFocusAndSelect(txtDate);
        return;
    }
    if (priceText.isEmpty()) {
        warn(QStringLiteral("Please enter a price first."));
        SetFocusAndSelect(txtPrice);
        return;
    }
    // Read by the rules that formatted it ("1,234.50").
    const std::optional<double> price = ValidatorNumberText::readDouble(priceText);
    if (!price) {
        SetFocusAndSelect(txtPrice);
        return;
    }
    // A price of zero is refused before anything is written, and the user stays with the typed
    // text.
    if (*price == 0.0) {
        RefuseDayPrice(txtPrice);
        return;
    }
    const long error = runWrite([&] {
        Qdf().UpdatePrice(qdfUPTUserUpdate, gdbQdf.get(), Variant::missing(), Variant::fromLong(mlngAccountItemNumber),
                          Variant(date), Variant::fromLong(lngDefaultPriceTypeNumber), qdfPSTUpdate, Variant(*price));
    });
    if (error != 0) {
        fail(WriteFailureText(QStringLiteral("Cannot change the price. Please contact us."), error));
        return;
    }
    // Set only after a write without error and not cleared by later failures, so it covers the
    // whole time the dialog is open.
    Updated = true;
    // Selects the entry just written by its day and kind, because a price for a new day is sorted
    // in among the others and its row is not known beforehand.
    refill(dayOf(date), rkPrice);
}

void frmUpdatePrice::cmdDelete_Click()
{
    if (msgPriceView->Rows() == 0 || msgPriceView->Row() < 0)
        return;
    const int row = msgPriceView->Row();
    // Kind and day are read from the row before the question and the write; they decide both the
    // wording and what is deleted.
    const bool split = kindOf(row) == rkSplit;
    const QDate date = dateOfDay(msgPriceView->RowData(row));
    const QString question = (split ? QStringLiteral("Once deleted, this split shares transaction cannot be restored.")
                                    : QStringLiteral("Once deleted, this price record cannot be restored.")) +
                             QStringLiteral("\n\nDo you really want to delete it?");
    if (!MessageBox::askToDelete(question, strAppTitle))
        return;
    const long error = runWrite([&] {
        // The two kinds live in different tables. A split is a transaction and is deleted by its
        // record number, looked up only now; a price is deleted by investment, day and price type.
        if (split) {
            const qint32 number = findShareSplit(mlngAccountItemNumber, date);
            if (number != 0)
                DeleteTransactionRecord(number);
        } else {
            Qdf().UpdatePrice(qdfUPTDel, gdbQdf.get(), Variant::missing(), Variant::fromLong(mlngAccountItemNumber),
                              Variant(date), Variant::fromLong(lngDefaultPriceTypeNumber), 255, Variant::missing());
        }
    });
    if (error != 0) {
        const QString failed = split
                                   ? QStringLiteral("Cannot delete the split shares transaction. Please contact us.")
                                   : QStringLiteral("Cannot delete the price record. Please contact us.");
        fail(WriteFailureText(failed, error));
        return;
    }
    Updated = true;
    // The row that took the deleted one's place is selected, else the one before it.
    const int next = row + 1 < msgPriceView->Rows() ? row + 1 : row - 1;
    // The grid still holds the deleted row here, so the neighbour's key can be read before
    // refill() empties it. With rows 0 to 4, deleting row 2 selects the former row 3, and deleting
    // row 4 selects row 3. Deleting the only row gives -1 and an empty grid.
    if (next >= 0)
        refill(msgPriceView->RowData(next), kindOf(next));
    else
        refill(0, -1);
}
