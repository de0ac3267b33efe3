// DetailTransactionList: fill, sort, fit, total and update of a detail pane's transaction list.
#include "details/detailtransactionlist.h"

#include "register/transactionview.h"
#include "register/transactionview_rules.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "db/forwardreader.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "ui/messagebox.h"
#include "ui/textmeasurer.h"
#include "ui/twips.h"
#include "variant/cwlerror.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kTextColumn = 2;
constexpr int kAmountTextColumn = 3;

// Columns of the list's query, by position.
enum QueryColumn {
    qcRecord,
    qcRecordType,
    qcNumber,
    qcDate,
    qcTotal,
    qcTransactionType,
    qcAccountType,
    qcCashAccountType,
    qcCategoryName,
    qcSubCategoryName,
    qcSubCategoryParent,
    qcCategoryNumber,
    qcPayeeName,
    qcParent,
};

// The names come with the rows (no seek per cell); a split line finds its parent through its
// SplitTransactionInfo row.
const char *const kListQuery =
    "SELECT T.TransactionRecordNumber, T.TransactionRecordType, T.TransactionNumber, T.TransactionDate, "
    "T.Total, T.TransactionType, A.AccountType, F.AccountType, C.CategoryName, S.SubCategoryName, "
    "S.CategoryNumber, T.CategoryNumber, P.PayeeName, SI.TransactionRecordNumber "
    "FROM TransactionRecord AS T "
    "LEFT JOIN Account AS A ON A.AccountNumber = T.AccountNumber "
    "LEFT JOIN Account AS F ON F.AccountNumber = T.ToOrFundAccountNumber "
    "LEFT JOIN Category AS C ON C.CategoryNumber = T.CategoryNumber "
    "LEFT JOIN SubCategory AS S ON S.SubCategoryNumber = T.SubCategoryNumber "
    "LEFT JOIN Payee AS P ON P.PayeeNumber = T.PayeeNumber "
    "LEFT JOIN SplitTransactionInfo AS SI ON SI.SplitTransactionRecordNumber = T.TransactionRecordNumber ";

bool isLiability(qint32 lngAccountType)
{
    return lngAccountType == qdfATLiability || lngAccountType == qdfATCreditorRights;
}

double wholeTwips(double twips)
{
    return std::nearbyint(twips);
}

// Fits the list again whenever its visible width changes: a list filled while its pane was
// hidden learns only when shown whether it needs a vertical scroll bar.
class RefitOnResize : public QObject {
public:
    RefitOnResize(QWidget *viewport, std::function<void()> refit) : QObject(viewport), m_refit(std::move(refit))
    {
        viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && !m_busy) {
            m_busy = true;
            m_refit();
            m_busy = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_refit;
    bool m_busy = false;
};

}  // namespace

bool DetailAmountNegated(qint32 lngTransactionType, qint32 lngAccountType, qint32 lngCashAccountType,
                         bool blnLiabilitySigns)
{
    const clsQdf &qdf = Qdf();
    const qint32 basic = qdf.GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType).toLong();
    qint32 direction = qdfIODTNone;
    bool turned = false;
    if (basic & qdfBATFund) {
        direction = qdf.GetFundAccountTransactionTypeInfo(qdfFundAccountTransactionTypeIncreaseOrDecreaseType,
                                                          lngTransactionType, lngAccountType)
                        .toLong();
        turned = blnLiabilitySigns && isLiability(lngAccountType);
    } else if (basic & qdfBATInvestment) {
        direction = qdf.GetBasicAccountTransactionTypeInfo(
                           qdfBasicAccountTransactionTypeFundAccountIncreaseOrDecreaseType, lngTransactionType, basic,
                           QString(), false)
                        .toLong();
        turned = blnLiabilitySigns && isLiability(lngCashAccountType);
    } else {
        return false;
    }
    if (direction == qdfIODTNone)
        return false;
    return turned ? direction == qdfIODTIncrease : direction == qdfIODTDecrease;
}

int CompareDetailTransactionRows(const DetailTransactionRow &a, const DetailTransactionRow &b)
{
    if (a.date != b.date)
        return a.date < b.date ? -1 : 1;
    // By character code: "" < "10" < "9" < "A" < "a".
    const int byNumber = QString::compare(a.number, b.number, Qt::CaseSensitive);
    if (byNumber != 0)
        return byNumber < 0 ? -1 : 1;
    if (a.record != b.record)
        return a.record < b.record ? -1 : 1;
    return 0;
}

DetailTransactionList::DetailTransactionList(DetailTransactionListMembers members) : m_members(std::move(members))
{
    m_parentColumn = m_members.blnSplitLines ? 4 : -1;
    m_amountColumn = m_members.blnSplitLines ? 5 : 4;
    if (m_members.body)
        m_refit = new RefitOnResize(m_members.body->viewport(), [this] { ArrangeColumns(0); });
}

DetailTransactionList::~DetailTransactionList()
{
    delete m_refit.data();
}

const DetailTransactionRow *DetailTransactionList::row(qint32 record) const
{
    const auto it = m_rows.constFind(record);
    return it == m_rows.constEnd() ? nullptr : &*it;
}

int DetailTransactionList::Compare(int row1, int row2) const
{
    // A row whose record is not kept sorts first rather than stopping the sort.
    const DetailTransactionRow *a = row(m_members.body->RowData(row1));
    const DetailTransactionRow *b = row(m_members.body->RowData(row2));
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    return CompareDetailTransactionRows(*a, *b);
}

std::vector<qint32> DetailTransactionList::addRows(const QString &extraSql, const db::Params &extraParams,
                                                   bool blnWriteText)
{
    std::vector<qint32> added;
    const DetailListCondition condition = m_members.condition ? m_members.condition() : DetailListCondition{};
    if (condition.sql.isEmpty())
        return added;
    QString sql = QString::fromLatin1(kListQuery);
    sql += m_members.blnSplitLines ? QStringLiteral("WHERE T.TransactionRecordType IN (0, 1, 4, 5)")
                                   : QStringLiteral("WHERE T.TransactionRecordType IN (0, 1)");
    sql += QStringLiteral(" AND (%1)").arg(condition.sql);
    db::Params params = condition.params;
    if (!extraSql.isEmpty()) {
        sql += QStringLiteral(" AND (%1)").arg(extraSql);
        params.insert(params.end(), extraParams.begin(), extraParams.end());
    }

    Grid *grid = m_members.body;
    db::ForwardReader reader(*gdbQdf, sql, params);
    while (reader.Next()) {
        DetailTransactionRow r;
        r.record = static_cast<qint32>(reader.Integer(qcRecord));
        const qint32 recordType = static_cast<qint32>(reader.Integer(qcRecordType));
        r.parent = (recordType & qdfTRTSplit) && !reader.IsNull(qcParent)
                       ? static_cast<qint32>(reader.Integer(qcParent))
                       : r.record;
        r.number = reader.Text(qcNumber);
        r.date = QDate::fromString(reader.Text(qcDate).left(10), Qt::ISODate);
        r.blnVoid = recordType & qdfTRTVoid;
        if (!r.blnVoid) {
            Currency amount = reader.CurrencyValue(qcTotal);
            const qint32 cashType = reader.IsNull(qcCashAccountType)
                                        ? 0
                                        : static_cast<qint32>(reader.Integer(qcCashAccountType));
            if (!reader.IsNull(qcAccountType)
                && DetailAmountNegated(static_cast<qint32>(reader.Integer(qcTransactionType)),
                                       static_cast<qint32>(reader.Integer(qcAccountType)), cashType,
                                       m_members.blnLiabilitySigns))
                amount = -amount;
            r.amount = amount.rounded(2);
        }
        if (m_members.blnCategoryColumn) {
            if (!reader.IsNull(qcCategoryNumber)) {
                r.columnText = reader.Text(qcCategoryName);
                // A sub-category of another category adds nothing.
                if (!reader.IsNull(qcSubCategoryParent)
                    && reader.Integer(qcSubCategoryParent) == reader.Integer(qcCategoryNumber))
                    r.columnText += QStringLiteral(": ") + reader.Text(qcSubCategoryName);
            }
        } else {
            r.columnText = reader.Text(qcPayeeName);
        }
        m_rows.insert(r.record, r);
        grid->AddItem(QString());
        const int gridRow = grid->Rows() - 1;
        grid->setRowData(gridRow, r.record);
        writeRow(gridRow);
        if (blnWriteText)
            writeColumnText(gridRow);
        added.push_back(r.record);
    }
    return added;
}

void DetailTransactionList::writeRow(int gridRow)
{
    Grid *grid = m_members.body;
    const DetailTransactionRow *r = row(grid->RowData(gridRow));
    if (!r)
        return;
    grid->setTextMatrix(gridRow, 0, r->number);
    grid->setTextMatrix(gridRow, 1, TransactionView::DateTextFor(r->date));
    const QString amountText = r->blnVoid ? QStringLiteral("*Void*") : FormatMoneyText(r->amount);
    grid->setTextMatrix(gridRow, kAmountTextColumn,
                        Qdf().LimitedStr(amountText, grid->font(), grid->ColWidth(kAmountTextColumn), true, 2, false,
                                         true));
    if (m_parentColumn >= 0)
        grid->setTextMatrix(gridRow, m_parentColumn, QString::number(r->parent));
    grid->setTextMatrix(gridRow, m_amountColumn, FormatMoneyText(r->amount));
}

void DetailTransactionList::writeColumnText(int gridRow)
{
    Grid *grid = m_members.body;
    const DetailTransactionRow *r = row(grid->RowData(gridRow));
    const QString text = r ? r->columnText : QString();
    grid->setTextMatrix(gridRow, kTextColumn,
                        text.isEmpty() ? QString()
                                       : Qdf().LimitedStr(text, grid->font(), grid->ColWidth(kTextColumn), true, 2,
                                                          false, true));
}

bool DetailTransactionList::ArrangeColumns(int lngMode)
{
    Grid *grid = m_members.body;
    const double minimum = wholeTwips(TextMeasurer::widthTwips(m_members.columnSample, grid->font()));
    GridRedrawOff quiet(grid);
    const double before = grid->ColWidth(kTextColumn);
    double others = 0;
    for (int col = 0; col < grid->Cols() - 1; ++col)
        if (col != kTextColumn)
            others += grid->ColWidth(col);
    // The room inside the borders and the scroll bar, as it stands after the rows changed.
    const double room = grid->viewportWidthTwips();
    const double width = std::max(minimum, wholeTwips(room - others));
    grid->setColWidth(kTextColumn, width);
    if (m_members.header)
        m_members.header->setColWidth(kTextColumn, width);
    if (lngMode == 1 || (lngMode == 0 && width != before)) {
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
            writeColumnText(r);
        return true;
    }
    return false;
}

Currency DetailTransactionList::totalAmount() const
{
    Currency sum;
    Grid *grid = m_members.body;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (const DetailTransactionRow *kept = row(grid->RowData(r)))
            sum += kept->amount;
    return sum;
}

void DetailTransactionList::ShowTotal()
{
    if (m_members.total)
        SetLabelText(m_members.total, FormatMoneyText(totalAmount()), true, 1, false, true);
}

void DetailTransactionList::sortKeepingSelection()
{
    SortGridKeepSelection(m_members.body, blnRegisterGridEventsOn, true, false, false,
                          [this](int a, int b) { return Compare(a, b); });
}

void DetailTransactionList::showError(const QString &what, const QString &description)
{
    MessageBox::ask(QStringLiteral("The transactions could not be %1.\n\n%2").arg(what, description), Msg::OkOnly,
                    Msg::Exclamation);
}

void DetailTransactionList::Clear()
{
    ClearGrid(m_members.body, false);
    m_rows.clear();
    ShowTotal();
}

bool DetailTransactionList::Fill()
{
    BusyCursor busy;
    Grid *grid = m_members.body;
    bool ok = true;
    {
        GridRedrawOff quiet(grid);
        ClearGrid(grid, false);
        m_rows.clear();
        try {
            addRows(QString(), {}, false);
            sortKeepingSelection();
            ArrangeColumns(1);
            if (grid->Rows() > grid->FixedRows())
                SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, true, grid->FixedRows(), 0, 0, 0);
        } catch (const CwlError &e) {
            // No half list under a total that does not match it.
            ClearGrid(grid, false);
            m_rows.clear();
            ok = false;
            busy.restore();
            showError(QStringLiteral("listed"), e.description());
        }
    }
    ShowTotal();
    if (m_members.drawChart)
        m_members.drawChart();
    if (m_members.refreshEditMenu)
        m_members.refreshEditMenu();
    return ok;
}

void DetailTransactionList::removeRowsOf(qint32 lngParent)
{
    Grid *grid = m_members.body;
    for (int r = grid->Rows() - 1; r >= grid->FixedRows(); --r) {
        const DetailTransactionRow *kept = row(grid->RowData(r));
        if (!kept || kept->parent != lngParent)
            continue;
        m_rows.remove(kept->record);
        if (grid->Rows() > grid->FixedRows() + 1)
            grid->RemoveItem(r);
        else
            grid->setRows(grid->FixedRows());   // the last row cannot be removed
    }
}

void DetailTransactionList::Update(qint32 lngModifyType, int lngRow)
{
    if (lngModifyType != qdfMTRTEdit)
        return;
    Grid *grid = m_members.body;
    if (lngRow < grid->FixedRows() || lngRow >= grid->Rows())
        return;
    BusyCursor busy;
    const DetailTransactionRow *changed = row(grid->RowData(lngRow));
    const qint32 parent = changed ? changed->parent : grid->RowData(lngRow);
    try {
        GridRedrawOff quiet(grid);
        removeRowsOf(parent);
        // The fill's own query, for the transaction and its lines only.
        const QString sql = m_members.blnSplitLines
                                ? QStringLiteral("T.TransactionRecordNumber = ? OR SI.TransactionRecordNumber = ?")
                                : QStringLiteral("T.TransactionRecordNumber = ?");
        db::Params params{Variant::fromLong(parent)};
        if (m_members.blnSplitLines)
            params.push_back(Variant::fromLong(parent));
        std::vector<qint32> added = addRows(sql, params, true);
        ArrangeColumns(0);
        if (!added.empty()) {
            // The first of its rows in list order.
            std::sort(added.begin(), added.end(), [this](qint32 a, qint32 b) {
                return CompareDetailTransactionRows(*row(a), *row(b)) < 0;
            });
            sortKeepingSelection();
            SelectGridRow(sgrRecord, grid, blnRegisterGridEventsOn, true, added.front(), 0, 0, 0);
        } else {
            sortKeepingSelection();
        }
    } catch (const CwlError &e) {
        busy.restore();
        showError(QStringLiteral("brought up to date"), e.description());
        Fill();
        return;
    }
    ShowTotal();
    if (m_members.drawChart)
        m_members.drawChart();
    if (m_members.refreshEditMenu)
        m_members.refreshEditMenu();
}
