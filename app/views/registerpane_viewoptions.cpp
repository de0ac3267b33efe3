// RegisterPane: the Transaction View options (sort orders, date and flag ranges, appearance, edit
// mode) and what each does to the register shown.
#include "views/registerpane.h"

#include "shell/currentaccount.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"
#include "plcommandbutton.h"

#include "clsqdf.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/messagebox.h"
#include "variant/cwlerror.h"

#include <QStringList>

namespace {

bool Refreshes(qint32 lngMode)
{
    return lngMode == 0 || lngMode == 1;
}

// The caption of the checked item of a menu array without its access keys; empty when none is
// checked.
QString checkedCaption(frmMain &window, const QString &strArray, int lngCount)
{
    for (int i = 0; i < lngCount; ++i) {
        MenuItem *item = window.menuItem(strArray, i);
        if (item && item->Checked())
            return StripAccessKeys(item->Caption());
    }
    return QString();
}

// Checks item lngIndex of a menu array of the window and unchecks the others.
void checkItemOf(frmMain &window, const QString &strArray, qint32 lngIndex, int lngCount)
{
    for (int i = 0; i < lngCount; ++i) {
        if (MenuItem *item = window.menuItem(strArray, i))
            item->setChecked(i == lngIndex);
    }
}

}  // namespace

void RegisterPane::CheckTransactionViewItems(frmMain &window)
{
    checkItemOf(window, QStringLiteral("mnuTransactionViewFundOrderType"), FundOrderType, 3);
    checkItemOf(window, QStringLiteral("mnuTransactionViewInvestmentOrderType"), InvestmentOrderType, 3);
    checkItemOf(window, QStringLiteral("mnuTransactionViewDateRangeType"), DateRangeType, 11);
    checkItemOf(window, QStringLiteral("mnuTransactionViewRangeType"), RangeType, 2);
    checkItemOf(window, QStringLiteral("mnuTransactionViewAppearanceType"), AppearanceType, 2);
    if (MenuItem *item = window.menuItem(QStringLiteral("mnuTransactionViewShowTransactionEditArea")))
        item->setChecked(ShowTransactionEditArea);
}

void RegisterPane::ComposeViewCaption()
{
    auto *window = qobject_cast<frmMain *>(m_box->window());
    PLCommandButton *button = plcAR(0);
    if (!window || !button)
        return;
    // The sort items shown are those of the current account's kind.
    MenuItem *fundFirst = window->menuItem(QStringLiteral("mnuTransactionViewFundOrderType"), 0);
    const QString sort = fundFirst && fundFirst->Visible()
                             ? checkedCaption(*window, QStringLiteral("mnuTransactionViewFundOrderType"), 3)
                             : checkedCaption(*window, QStringLiteral("mnuTransactionViewInvestmentOrderType"), 3);
    const QString dates = checkedCaption(*window, QStringLiteral("mnuTransactionViewDateRangeType"), 11);
    const QString flags = checkedCaption(*window, QStringLiteral("mnuTransactionViewRangeType"), 2);
    if (sort.isEmpty() || dates.isEmpty() || flags.isEmpty())
        return;
    const QString head = button->Caption().left(6);
    button->SetCaption(head + QStringLiteral(" ") + QStringList{sort, dates, flags}.join(QStringLiteral(", ")));
}

void RegisterPane::checkViewItem(const QString &strArray, qint32 lngIndex, int lngCount)
{
    if (auto *window = qobject_cast<frmMain *>(m_box->window()))
        checkItemOf(*window, strArray, lngIndex, lngCount);
}

// Whether the sort item is the one shown; without a main window, whether the current account
// is of the item's kind.
bool RegisterPane::sortItemShown(const QString &strArray, qint32 lngIndex, bool blnAccountOfKind) const
{
    auto *window = qobject_cast<frmMain *>(m_box->window());
    MenuItem *item = window ? window->menuItem(strArray, lngIndex) : nullptr;
    return item ? item->Visible() : blnAccountOfKind;
}

bool RegisterPane::registerShown() const
{
    return gdbQdf && lngCurrAccountType != 255 && m_msgAR->Rows() > m_msgAR->FixedRows();
}

void RegisterPane::reportViewFailure(const QString &description, long lngErrNumber)
{
    const QString failed = QStringLiteral("The transactions of this account could not be shown in this view.");
    MessageBox::ask(IsDiskFull(lngErrNumber)
                        ? WriteFailureText(failed + QStringLiteral(" Please contact us."), lngErrNumber)
                        : failed + QStringLiteral("\n\n") + description + QStringLiteral("\n\nPlease contact us."),
                    Msg::OkOnly, Msg::Critical, strAppTitle);
    m_rows.LoadRegisterRows();
}

bool RegisterPane::SetTransactionViewFundOrderType(qint32 lngType, qint32 lngMode)
{
    if (!settlePendingEdit())
        return false;
    const qint32 lngPrevious = FundOrderType;
    checkViewItem(QStringLiteral("mnuTransactionViewFundOrderType"), lngType, 3);
    FundOrderType = lngType;
    // The fund orders show unless an investment account is current.
    if (!sortItemShown(QStringLiteral("mnuTransactionViewFundOrderType"), lngType,
                       (lngCurrBasicAccountType & qdfBATFund) != 0))
        return false;
    ComposeViewCaption();
    if (!Refreshes(lngMode) || !registerShown())
        return false;
    QString failure;
    long lngErrNumber = 0;
    try {
        BusyCursor busy;
        // The stored running balances of every fund account follow the register's order.
        Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), lngType);
        m_cells.RefreshBalanceColumn();
        SortGridKeepSelection(m_msgAR, blnRegisterGridEventsOn, false, false, false, m_rows.comparer());
    } catch (const CwlError &e) {
        failure = QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description());
        lngErrNumber = e.number();
    }
    if (!failure.isEmpty()) {
        // The recalculation rolled back, so the stored balances still follow the old order: the
        // register goes back to it rather than showing balances in an order they do not follow.
        checkViewItem(QStringLiteral("mnuTransactionViewFundOrderType"), lngPrevious, 3);
        FundOrderType = lngPrevious;
        ComposeViewCaption();
        reportViewFailure(failure, lngErrNumber);
    }
    return true;
}

bool RegisterPane::SetTransactionViewInvestmentOrderType(qint32 lngType, qint32 lngMode)
{
    if (!settlePendingEdit())
        return false;
    checkViewItem(QStringLiteral("mnuTransactionViewInvestmentOrderType"), lngType, 3);
    InvestmentOrderType = lngType;
    if (!sortItemShown(QStringLiteral("mnuTransactionViewInvestmentOrderType"), lngType,
                       !(lngCurrBasicAccountType & qdfBATFund) && (lngCurrBasicAccountType & qdfBATInvestment)))
        return false;
    ComposeViewCaption();
    if (!Refreshes(lngMode) || !registerShown())
        return false;
    SortGridKeepSelection(m_msgAR, blnRegisterGridEventsOn, false, false, false, m_rows.comparer());
    return true;
}

bool RegisterPane::SetTransactionViewDateRangeType(qint32 lngType, qint32 lngMode)
{
    return applyRowFilter(QStringLiteral("mnuTransactionViewDateRangeType"), 11, DateRangeType, lngType, lngMode);
}

bool RegisterPane::SetTransactionViewRangeType(qint32 lngType, qint32 lngMode)
{
    return applyRowFilter(QStringLiteral("mnuTransactionViewRangeType"), 2, RangeType, lngType, lngMode);
}

// The date range and the flag filter choose which rows are listed: a change reloads them.
bool RegisterPane::applyRowFilter(const QString &strMenu, int lngCount, qint32 &lngSetting, qint32 lngType,
                                  qint32 lngMode)
{
    if (!settlePendingEdit())
        return false;
    checkViewItem(strMenu, lngType, lngCount);
    lngSetting = lngType;
    ComposeViewCaption();
    if (!Refreshes(lngMode) || !registerShown())
        return false;
    // The reload selects the same transaction again while it is still listed.
    SaveAccountPosition();
    m_rows.LoadRegisterRows();
    return true;
}

void RegisterPane::SetTransactionViewAppearanceType(qint32 lngType)
{
    if (!settlePendingEdit())
        return;
    checkViewItem(QStringLiteral("mnuTransactionViewAppearanceType"), lngType, 2);
    AppearanceType = lngType;
    // One line per transaction shows no detail rows.
    m_msgAR->setWordWrap(lngType != 0);
    if (!registerShown())
        return;
    QString failure;
    try {
        const double rowHeight = lastRowHeight();
        ApplyRegisterAppearance(0);
        // Taller rows need a taller least window: laid out again, a window at its least size
        // grows to keep two transactions in view.
        if (lastRowHeight() != rowHeight)
            pressRelayout();
        FitRegisterColumnWidths(0);
        ShowGridCurrentRow(m_msgAR);
    } catch (const CwlError &e) {
        failure = QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description());
    }
    if (!failure.isEmpty())
        reportViewFailure(failure, 0);
}

bool RegisterPane::SetShowTransactionEditArea(bool blnShow, qint32 lngMode)
{
    if (!settlePendingEdit())
        return false;
    if (auto *window = qobject_cast<frmMain *>(m_box->window())) {
        if (MenuItem *item = window->menuItem(QStringLiteral("mnuTransactionViewShowTransactionEditArea")))
            item->setChecked(blnShow);
    }
    ShowTransactionEditArea = blnShow;
    // Without the form, transactions are typed into cells laid over the grid row.
    if (arrangeTransactionEditArea)
        arrangeTransactionEditArea(blnShow);
    else
        m_editArea->setVisible(blnShow);
    // The captions of an in-grid edit need room in their columns; the form's need none there.
    applyCaptionColumnWidths();
    if (!Refreshes(lngMode))
        return false;
    pressRelayout();
    return true;
}
