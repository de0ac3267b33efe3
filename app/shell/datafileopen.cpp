#include "shell/datafileopen.h"

#include "shell/currentaccount.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/qdsettings.h"
#include "shell/recentfiles.h"

#include "clsqdf.h"
#include "qdfaccesskey.h"

#include <vector>

namespace {

// The first value of column in table on the row whose attribute column holds attr; "" (or an
// empty Variant) when no row does.
Variant firstWithAttr(const char *table, const char *attrColumn, qint32 attr, const char *column)
{
    auto rec = gdbQdf->OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                                         .arg(QLatin1String(column), QLatin1String(table), QLatin1String(attrColumn)),
                                     {Variant::fromLong(attr)});
    if (rec->AtEOF())
        return Variant();
    return rec->Fields(0);
}

QString textWithAttr(const char *table, const char *attrColumn, qint32 attr, const char *column)
{
    const Variant value = firstWithAttr(table, attrColumn, attr, column);
    return value.isNull() ? QString() : value.toString();
}

std::vector<std::function<void()>> &openedHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

void AddDataFileOpenedHook(std::function<void()> hook)
{
    if (hook)
        openedHooks().push_back(std::move(hook));
}

void SetGlobalRecordsets(bool blnOpen)
{
    for (const GlobalRecordset &entry : GlobalRecordsets()) {
        if (blnOpen)
            *entry.cursor = gdbQdf->OpenTable(QString::fromLatin1(entry.tableName));
        else
            entry.cursor->reset();
    }
}

void ReadPerFileConstants()
{
    lngDefaultPriceTypeNumber = firstWithAttr("PriceType", "PriceTypeAttr", 1, "PriceTypeNumber").toLong();
    const struct {
        qint32 attr;
        QString *global;
    } categories[] = {
        {11, &strReservedBuyInvestment}, {6, &strReservedExpenseShortTitle}, {5, &strReservedExpenseTitle},
        {4, &strReservedIncomeShortTitle}, {3, &strReservedIncomeTitle}, {9, &strReservedSplit},
        {10, &strReservedTransfer}, {8, &strReservedTransferFrom}, {7, &strReservedTransferTo},
    };
    for (const auto &category : categories)
        *category.global = textWithAttr("Category", "CategoryAttr", category.attr, "CategoryName");
    strNextCheckNumberText = textWithAttr("TransactionNumberType", "TransactionNumberTypeAttr", 1,
                                          "TransactionNumberTypeTransactionNumber");
    strAdjustBalanceText = textWithAttr("TransactionNumberType", "TransactionNumberTypeAttr", 3,
                                        "TransactionNumberTypeTransactionNumber");
    lngCurrBudgetNumber = firstWithAttr("Budget", "BudgetAttr", 1, "BudgetNumber").toLong();
}

qint32 GetDefaultViewOnStartup()
{
    return QdSettings::General::DefaultViewOnStartup.read();
}

void InitDataFileSession(frmMain &window)
{
    strCurrPassword = Qdf().CurrPassword(QString::fromLatin1(kQdfAccessKey));
    window.setWindowTitle(strAppTitle + QStringLiteral(" - ") + Qdf().FileTitle(gdbQdf->Name()));
    SetGlobalRecordsets(true);
    ReadPerFileConstants();
    SetCurrentAccount(0, false);
    window.windowSwitch().ClearBackHistory();

    // The current account is chosen before the start pane shows, so that a register start pane
    // shows the account the file was left at. The Account Manager fills its list when it is shown;
    // it is filled here only to name the first account of a file left at none.
    const CurrentAccountViews &views = currentAccountViews();
    grecCommonInfo->MoveFirst();
    const Variant lastOpened = grecCommonInfo->Fields(QStringLiteral("LastOpenedAccountNumber"));
    if (!lastOpened.isNull()) {
        SelectAccount(window, lastOpened.toLong());
    } else {
        views.refreshAccountManager();
        const Variant first = views.firstAccountInManager();
        if (!first.isNull())
            SelectAccount(window, first.toLong());
    }
    for (const auto &hook : openedHooks())
        hook();
    // The register is shown for the account passed; without one the switch would take the first.
    const qint32 startup = frmMain::GetStartupWindow();
    const Variant account = startup == wtAccountRegister && lngCurrAccountType != 255
                                ? Variant::fromLong(lngCurrAccountNumber)
                                : Variant::null();
    window.windowSwitch().GotoWindow(startup, account, Variant::null(), Variant::null(), false);

    RemoveFromRecentFiles(gdbQdf->Name());
    RefreshRecentFilesMenu(window);
}
