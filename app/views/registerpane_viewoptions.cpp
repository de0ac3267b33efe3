// RegisterPane: the Transaction View options (sort orders, date and flag ranges, appearance, edit
// mode) and what each does to the register shown.
#include "registerpane.h"

#include "currentaccount.h"
#include "frmmain.h"
#include "globals.h"
#include "gridroutines.h"

#include "clsqdf.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/messagebox.h"
#include "variant/cwlerror.h"

namespace {

bool Refreshes(qint32 lngMode)
{
    return lngMode == 0 || lngMode == 1;
}

}  // namespace

void RegisterPane::checkViewItem(const QString &strArray, qint32 lngIndex, int lngCount)
{
    auto *window = qobject_cast<frmMain *>(m_box->window());
    if (!window)
        return;
    for (int i = 0; i < lngCount; ++i) {
        if (MenuItem *item = window->menuItem(strArray, i))
            item->setChecked(i == lngIndex);
    }
}

bool RegisterPane::registerShown() const
{
    return gdbQdf && lngCurrAccountType != 255 && m_msgAR->Rows() > m_msgAR->FixedRows();
}

void RegisterPane::reportViewFailure(const QString &description)
{
    MessageBox::ask(QStringLiteral("The transactions of this account could not be shown in this view.\n\n") +
                        description + QStringLiteral("\n\nPlease contact with us."),
                    Msg::OkOnly, Msg::Critical, strAppTitle);
    m_rows.LoadRegisterRows();
}

bool RegisterPane::SetTransactionViewFundOrderType(qint32 lngType, qint32 lngMode)
{
    if (RegisterEditState != 0)
        CancelTransactionEdit();
    checkViewItem(QStringLiteral("mnuTransactionViewFundOrderType"), lngType, 3);
    FundOrderType = lngType;
    // The fund orders show only while a fund account is current.
    if (!(lngCurrBasicAccountType & qdfBATFund))
        return false;
    if (auto *window = qobject_cast<frmMain *>(m_box->window()))
        currentAccountViews().refreshViewButton(*window);
    if (!Refreshes(lngMode) || !registerShown())
        return false;
    QString failure;
    try {
        BusyCursor busy;
        // The stored running balances of every fund account follow the register's order.
        Qdf().CalcBalance(qdfCBTFundReCalcAllTransactionForAllAccount, gdbQdf.get(), Variant::missing(), lngType);
        m_cells.RefreshBalanceColumn();
        SortGridKeepSelection(m_msgAR, blnRegisterGridEventsOn, false, false, false, m_rows.comparer());
    } catch (const CwlError &e) {
        failure = QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description());
    }
    if (!failure.isEmpty())
        reportViewFailure(failure);
    return true;
}

bool RegisterPane::SetTransactionViewInvestmentOrderType(qint32 lngType, qint32 lngMode)
{
    if (RegisterEditState != 0)
        CancelTransactionEdit();
    checkViewItem(QStringLiteral("mnuTransactionViewInvestmentOrderType"), lngType, 3);
    InvestmentOrderType = lngType;
    if ((lngCurrBasicAccountType & qdfBATFund) || !(lngCurrBasicAccountType & qdfBATInvestment))
        return false;
    if (auto *window = qobject_cast<frmMain *>(m_box->window()))
        currentAccountViews().refreshViewButton(*window);
    if (!Refreshes(lngMode) || !registerShown())
        return false;
    SortGridKeepSelection(m_msgAR, blnRegisterGridEventsOn, false, false, false, m_rows.comparer());
    return true;
}

bool RegisterPane::SetTransactionViewDateRangeType(qint32 lngType, qint32 lngMode)
{
    if (RegisterEditState != 0)
        CancelTransactionEdit();
    checkViewItem(QStringLiteral("mnuTransactionViewDateRangeType"), lngType, 11);
    DateRangeType = lngType;
    if (auto *window = qobject_cast<frmMain *>(m_box->window()))
        currentAccountViews().refreshViewButton(*window);
    if (!Refreshes(lngMode) || !registerShown())
        return false;
    // The reload selects the same transaction again while it is still listed.
    SaveAccountPosition();
    m_rows.LoadRegisterRows();
    return true;
}

bool RegisterPane::SetTransactionViewRangeType(qint32 lngType, qint32 lngMode)
{
    if (RegisterEditState != 0)
        CancelTransactionEdit();
    checkViewItem(QStringLiteral("mnuTransactionViewRangeType"), lngType, 2);
    RangeType = lngType;
    if (auto *window = qobject_cast<frmMain *>(m_box->window()))
        currentAccountViews().refreshViewButton(*window);
    if (!Refreshes(lngMode) || !registerShown())
        return false;
    SaveAccountPosition();
    m_rows.LoadRegisterRows();
    return true;
}

void RegisterPane::SetTransactionViewAppearanceType(qint32 lngType)
{
    if (RegisterEditState != 0)
        CancelTransactionEdit();
    checkViewItem(QStringLiteral("mnuTransactionViewAppearanceType"), lngType, 2);
    AppearanceType = lngType;
    // One line per transaction shows no detail rows.
    m_msgAR->setWordWrap(lngType != 0);
    if (!registerShown())
        return;
    QString failure;
    try {
        ApplyRegisterAppearance(0);
        FitRegisterColumnWidths(0);
        ShowGridCurrentRow(m_msgAR);
    } catch (const CwlError &e) {
        failure = QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description());
    }
    if (!failure.isEmpty())
        reportViewFailure(failure);
}

bool RegisterPane::SetShowTransactionEditArea(bool blnShow, qint32 lngMode)
{
    if (RegisterEditState != 0)
        CancelTransactionEdit();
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
    if (!Refreshes(lngMode))
        return false;
    pressRelayout();
    return true;
}
