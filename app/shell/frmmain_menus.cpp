// frmMain: the menus as the window is designed, and the commands of the ones that only switch
// panes or call the shell. The File, Tools and Help commands that open files, dialogs, pages or
// the version check join them from their own modules.
#include "shell/frmmain.h"

#include "shell/editcommands.h"
#include "shell/editmenu.h"
#include "shell/gotoolshelpmenu.h"
#include "shell/globals.h"
#include "qdfenums.h"
#include "views/registerpane.h"
#include "register/registereditmenu.h"
#include "views/registerpane.h"

#include "ui/menuitem.h"
#include "ui/grid.h"
#include "ui/menumodel.h"
#include "ui/modaldialogs.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <exception>
#include <functional>

namespace {

MenuCommand command(const char *id, const char *caption, const QKeySequence &shortcut = QKeySequence())
{
    return {QString::fromLatin1(id), QString::fromLatin1(caption), shortcut, {}};
}

MenuCommand separator(const char *id)
{
    return {QString::fromLatin1(id), QStringLiteral("-"), QKeySequence(), {}};
}

// The Transaction View menu and its commands, which go to the register pane that register gives.
void createTransactionViewMenu(frmMain *window, MenuModel &m, const std::function<RegisterPane *()> &registerPane)
{
    m.registerArray(QStringLiteral("mnuTransactionViewFundOrderType"),
                    {QStringLiteral("Sort by &Date"), QStringLiteral("Sort by &Number"),
                     QStringLiteral("Sort by &Entry Order")});
    m.registerArray(QStringLiteral("mnuTransactionViewInvestmentOrderType"),
                    {QStringLiteral("Sort by &Date"), QStringLiteral("Sort by A&ctivity"),
                     QStringLiteral("Sort by &Entry Order")});
    m.registerCommand(separator("mnuTransactionViewDateRangeTypeSepBar"));
    m.registerArray(QStringLiteral("mnuTransactionViewDateRangeType"),
                    {QStringLiteral("Transactions of All Date&s"), QStringLiteral("Only Transactions of Last &7 Days"),
                     QStringLiteral("Only Transactions of Last 3&0 Days"),
                     QStringLiteral("Only Transactions of Last &3 Months"),
                     QStringLiteral("Only Transactions of Last &6 Months"),
                     QStringLiteral("Only Transactions of Last &12 Months"),
                     QStringLiteral("Only Transactions of Current &Month"),
                     QStringLiteral("Only Transactions of Current &Year"),
                     QStringLiteral("Only Transactions of Last M&onth"),
                     QStringLiteral("Only Transactions of Last Yea&r"), QStringLiteral("Only Transactions of &Today")});
    m.registerCommand(separator("mnuTransactionViewRangeTypeSepBar"));
    m.registerArray(QStringLiteral("mnuTransactionViewRangeType"),
                    {QStringLiteral("Transactions with &All Kinds of Flags"),
                     QStringLiteral("&Unreconciled Transactions")});
    m.registerCommand(separator("mnuTransactionViewAppearanceTypeSepBar"));
    m.registerArray(QStringLiteral("mnuTransactionViewAppearanceType"),
                    {QStringLiteral("To&p Line Only"), QStringLiteral("A&ll Transaction Details")});
    m.registerCommand(separator("mnuTransactionViewShowTransactionEditAreaSepBar"));
    m.registerCommand(command("mnuTransactionViewShowTransactionEditArea", "Use &Forms to Enter Transactions"));
    // The investment orders show once an investment account is current.
    for (MenuItem *item : m.array(QStringLiteral("mnuTransactionViewInvestmentOrderType")))
        item->setVisible(false);
    QMenu *menu = m.buildMenu(
        QStringLiteral("Transaction View"),
        {QStringLiteral("mnuTransactionViewFundOrderType(*)"), QStringLiteral("mnuTransactionViewInvestmentOrderType(*)"),
         QStringLiteral("mnuTransactionViewDateRangeTypeSepBar"), QStringLiteral("mnuTransactionViewDateRangeType(*)"),
         QStringLiteral("mnuTransactionViewRangeTypeSepBar"), QStringLiteral("mnuTransactionViewRangeType(*)"),
         QStringLiteral("mnuTransactionViewAppearanceTypeSepBar"), QStringLiteral("mnuTransactionViewAppearanceType(*)"),
         QStringLiteral("mnuTransactionViewShowTransactionEditAreaSepBar"),
         QStringLiteral("mnuTransactionViewShowTransactionEditArea")},
        window);
    menu->setObjectName(QStringLiteral("mnuTransactionView"));

    // Each choice goes to the register's setter, unless it is the one already checked. The
    // setters report the engine's errors themselves; nothing may leave the handler.
    const auto onChoice = [window, &m, registerPane](const char *array, auto setter) {
        for (MenuItem *item : m.array(QString::fromLatin1(array))) {
            QObject::connect(item, &MenuItem::Click, window, [registerPane, setter](MenuItem *chosen) {
                RegisterPane *pane = registerPane();
                if (!pane || chosen->Checked())
                    return;
                try {
                    setter(*pane, chosen->index());
                } catch (const std::exception &error) {
                    qWarning("Transaction View: %s", error.what());
                }
            });
        }
    };
    onChoice("mnuTransactionViewFundOrderType",
             [](RegisterPane &pane, int index) { pane.SetTransactionViewFundOrderType(index, 1); });
    onChoice("mnuTransactionViewInvestmentOrderType",
             [](RegisterPane &pane, int index) { pane.SetTransactionViewInvestmentOrderType(index, 1); });
    onChoice("mnuTransactionViewDateRangeType",
             [](RegisterPane &pane, int index) { pane.SetTransactionViewDateRangeType(index, 1); });
    onChoice("mnuTransactionViewRangeType",
             [](RegisterPane &pane, int index) { pane.SetTransactionViewRangeType(index, 1); });
    onChoice("mnuTransactionViewAppearanceType",
             [](RegisterPane &pane, int index) { pane.SetTransactionViewAppearanceType(index); });
    QObject::connect(m.item(QStringLiteral("mnuTransactionViewShowTransactionEditArea")), &MenuItem::Click, window,
            [registerPane](MenuItem *chosen) {
                RegisterPane *pane = registerPane();
                if (!pane)
                    return;
                try {
                    pane->SetShowTransactionEditArea(!chosen->Checked(), 1);
                } catch (const std::exception &error) {
                    qWarning("Transaction View: %s", error.what());
                }
            });
}

}  // namespace

void frmMain::createMenus()
{
    MenuModel &m = *m_menus;

    // File.
    m.registerCommand(command("mnuFileNew", "&New...", QKeySequence(Qt::CTRL | Qt::Key_N)));
    m.registerCommand(command("mnuFileOpen", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)));
    m.registerCommand(command("mnuFileOpenSample", "Open the Sa&mple File"));
    m.registerCommand(separator("mnuFilePasswordSepBar"));
    m.registerCommand(command("mnuFilePassword", "P&assword..."));
    m.registerCommand(separator("mnuFileBackupSepBar"));
    m.registerCommand(command("mnuFileBackup", "&Back Up..."));
    m.registerCommand(separator("mnuFilePrintSepBar"));
    m.registerCommand(command("mnuFilePrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P)));
    m.registerCommand(command("mnuFilePrintSetup", "Print &Setup..."));
    m.registerCommand(separator("mnuFileExitSepBar"));
    m.registerCommand(command("mnuFileExit", "E&xit"));
    m.registerCommand(separator("mnuFileRecentFileSepBar"));
    m.registerArray(QStringLiteral("mnuFileRecentFile"), {QString()});
    // The recent files show once the list has been read, after a file was opened.
    m.item(QStringLiteral("mnuFileRecentFileSepBar"))->setVisible(false);
    m.item(QStringLiteral("mnuFileRecentFile"), 0)->setVisible(false);
    m_mnuFile = m.buildMenu(QStringLiteral("&File"),
                            {QStringLiteral("mnuFileNew"), QStringLiteral("mnuFileOpen"),
                             QStringLiteral("mnuFileOpenSample"), QStringLiteral("mnuFilePasswordSepBar"),
                             QStringLiteral("mnuFilePassword"), QStringLiteral("mnuFileBackupSepBar"),
                             QStringLiteral("mnuFileBackup"), QStringLiteral("mnuFilePrintSepBar"),
                             QStringLiteral("mnuFilePrint"), QStringLiteral("mnuFilePrintSetup"),
                             QStringLiteral("mnuFileExitSepBar"), QStringLiteral("mnuFileExit"),
                             QStringLiteral("mnuFileRecentFileSepBar"), QStringLiteral("mnuFileRecentFile(*)")},
                            this);
    m_mnuFile->setObjectName(QStringLiteral("mnuFile"));

    // Edit: the standard items and every pane's commands.
    m_mnuEdit = CreateEditMenu(m, this);
    m_mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    // Edit: Cut, Copy, Paste, Find... and Find Next; the search runs on the register pane.
    ConnectStandardEditCommands(m, this,
                                [this] { return dynamic_cast<RegisterPane *>(pane(wtAccountRegister)); });
    // ---- Edit menu: enabling on opening ----
    // Runs before the menu shows, from the menu bar and as a right-click popup alike.
    connect(m_mnuEdit, &QMenu::aboutToShow, this, [this] {
        // A register not built yet is not shown and has nothing to find.
        const auto *reg = dynamic_cast<RegisterPane *>(builtPane(wtAccountRegister));
        EnableEditCommands(*m_menus, m_switch.lngCurrWindow(), QApplication::focusWidget(),
                           reg ? reg->msgAR(0) : nullptr);
    });
    // The shortcuts of Find... and Find Next follow the pane and the last search between openings
    // of the menu; every move of the focus (a pane shown, the Find dialog left) refreshes them.
    m_focusChangedConnection = connect(qApp, &QApplication::focusChanged, this, [this] {
        // Not while the window loads or after it unloaded. The grid is found among the pane's
        // widgets, which outlive any pane object put in the register's place.
        if (!m_loaded || m_unloaded)
            return;
        const QWidget *box = picWindow(wtAccountRegister);
        const Grid *grid = box ? box->findChild<Grid *>(QStringLiteral("msgAR0")) : nullptr;
        EnableSearchCommands(*m_menus, m_switch.lngCurrWindow(), grid);
    });
    // ---- end of Edit menu: enabling on opening ----

    // Go.
    m.registerCommand(command("mnuGotoBack", "&Back"));
    m.item(QStringLiteral("mnuGotoBack"))->setEnabled(false);
    m.registerCommand(separator("mnuGotoAccountRegisterWindowSepBar"));
    m.registerArray(QStringLiteral("mnuGotoWindow"),
                    {QStringLiteral("&Home"), QStringLiteral("Account &Register"), QStringLiteral("Payment &Calendar"),
                     QStringLiteral("&Account Manager"), QStringLiteral("&Investment Manager"),
                     QStringLiteral("Repor&ts && Charts"), QStringLiteral("&Payees && Categories")});
    m_mnuGoto = m.buildMenu(QStringLiteral("&Go"),
                            {QStringLiteral("mnuGotoBack"), QStringLiteral("mnuGotoAccountRegisterWindowSepBar"),
                             QStringLiteral("mnuGotoWindow(*)")},
                            this);
    m_mnuGoto->setObjectName(QStringLiteral("mnuGoto"));

    // Reports: one group per family of built-in charts and reports and one of the favourites,
    // filled once a file is open.
    m.registerArray(QStringLiteral("mnuChartReportType"),
                    {QStringLiteral("&Spending Habits"), QStringLiteral("What I &Have"), QStringLiteral("What I &Owe"),
                     QStringLiteral("&Investments"), QStringLiteral("&Budgets"),
                     QStringLiteral("B&asic Reports && Charts"), QStringLiteral("My &Favorites")});
    for (MenuItem *group : m.array(QStringLiteral("mnuChartReportType")))
        group->setSubMenu(new QMenu(group->Caption(), this));
    m_mnuChartReport = m.buildMenu(QStringLiteral("&Reports"), {QStringLiteral("mnuChartReportType(*)")}, this);
    m_mnuChartReport->setObjectName(QStringLiteral("mnuChartReport"));

    // Tools.
    m.registerCommand(command("mnuToolsBudget", "&Budget"));
    m.registerCommand(command("mnuToolsCalculator", "&Calculator"));
    m.registerCommand(separator("mnuToolsOptionsSepBar"));
    m.registerCommand(command("mnuToolsOptions", "&Options..."));
    m_mnuTools = m.buildMenu(QStringLiteral("&Tools"),
                             {QStringLiteral("mnuToolsBudget"), QStringLiteral("mnuToolsCalculator"),
                              QStringLiteral("mnuToolsOptionsSepBar"), QStringLiteral("mnuToolsOptions")},
                             this);
    m_mnuTools->setObjectName(QStringLiteral("mnuTools"));

    // Help. The version check is offered once the program has started (the start routine shows it).
    m.registerCommand(command("mnuHelpFinder", "&Contents"));
    m.registerCommand(command("mnuHelpForCurrentWindow", "&Help for Current Window", QKeySequence(Qt::Key_F1)));
    m.registerCommand(command("mnuHelpFAQ", "Frequently Asked &Questions"));
    m.registerCommand(separator("mnuHelpQuickInductionSepBar"));
    m.registerCommand(command("mnuHelpQuickInduction", "Q&uick Tour"));
    m.registerCommand(separator("mnuHelpCWLHomePageSepBar"));
    m.registerCommand(command("mnuHelpCWLHomePage", "Coin&well Home Page"));
    m.registerCommand(command("mnuHelpTVNHomepage", "&Tessivane Home Page"));
    m.registerCommand(command("mnuHelpFAQsOnWebsite", "&FAQs on the Coinwell Web Site"));
    m.registerCommand(command("mnuHelpCheckLatestVersion", "Check the &Latest Version..."));
    m.item(QStringLiteral("mnuHelpCheckLatestVersion"))->setVisible(false);
    m.registerCommand(separator("mnuHelpAboutSepBar"));
    m.registerCommand(command("mnuHelpAbout", "&About Product..."));
    m_mnuHelp = m.buildMenu(QStringLiteral("&Help"),
                            {QStringLiteral("mnuHelpFinder"), QStringLiteral("mnuHelpForCurrentWindow"),
                             QStringLiteral("mnuHelpFAQ"), QStringLiteral("mnuHelpQuickInductionSepBar"),
                             QStringLiteral("mnuHelpQuickInduction"), QStringLiteral("mnuHelpCWLHomePageSepBar"),
                             QStringLiteral("mnuHelpCWLHomePage"), QStringLiteral("mnuHelpTVNHomepage"),
                             QStringLiteral("mnuHelpFAQsOnWebsite"), QStringLiteral("mnuHelpCheckLatestVersion"),
                             QStringLiteral("mnuHelpAboutSepBar"), QStringLiteral("mnuHelpAbout")},
                            this);
    m_mnuHelp->setObjectName(QStringLiteral("mnuHelp"));

    // Chart of the Day: not in the menu bar; the home pane's view button drops it.
    m.registerArray(QStringLiteral("mnuChartOfTheDayChartType"),
                    {QStringLiteral("Current A&ssets and Liabilities"),
                     QStringLiteral("Inc&ome and Expenses for Last Month"),
                     QStringLiteral("Inco&me and Expenses for Last 30 Days"),
                     QStringLiteral("Income an&d Expenses for Current Month"), QStringLiteral("Current &Assets"),
                     QStringLiteral("Current &Liabilities"), QStringLiteral("&Income for Last Month"),
                     QStringLiteral("&Expenses for Last Month"), QStringLiteral("I&ncome for Last 30 Days"),
                     QStringLiteral("E&xpenses for Last 30 Days"), QStringLiteral("In&come for Current Month"),
                     QStringLiteral("Ex&penses for Current Month")});
    m.registerCommand(separator("mnuChartOfTheDayCycleShowSepBar"));
    m.registerCommand(command("mnuChartOfTheDayCycleShow", "C&hange Each Day"));
    m_mnuChartOfTheDay = m.buildMenu(QStringLiteral("Chart of the Day"),
                                     {QStringLiteral("mnuChartOfTheDayChartType(*)"),
                                      QStringLiteral("mnuChartOfTheDayCycleShowSepBar"),
                                      QStringLiteral("mnuChartOfTheDayCycleShow")},
                                     this);
    m_mnuChartOfTheDay->setObjectName(QStringLiteral("mnuChartOfTheDay"));

    // Transaction View: not in the menu bar; the register pane's View button drops it.
    createTransactionViewMenu(this, m, [this] { return dynamic_cast<RegisterPane *>(pane(wtAccountRegister)); });

    for (QMenu *menu : {m_mnuFile, m_mnuEdit, m_mnuGoto, m_mnuChartReport, m_mnuTools, m_mnuHelp})
        menuBar()->addMenu(menu);

    // The commands that are the shell's own.
    const auto onClick = [this](const QString &id, auto handler) {
        connect(menuItem(id), &MenuItem::Click, this, handler);
    };
    onClick(QStringLiteral("mnuGotoBack"), [this] { m_switch.GoBack(); });
    for (MenuItem *item : m.array(QStringLiteral("mnuGotoWindow")))
        connect(item, &MenuItem::Click, this, [this](MenuItem *chosen) { applyGotoWindow(chosen->index()); });
    onClick(QStringLiteral("mnuFileBackup"), [this] { mnuFileBackup_Click(); });
    onClick(QStringLiteral("mnuFileExit"), [this] { ExitProgram(this); });
    onClick(QStringLiteral("mnuHelpForCurrentWindow"), [this] { m_switch.ShowHelpForCurrentWindow(); });
    onClick(QStringLiteral("mnuHelpAbout"), [this] { ModalDialogs::show(QStringLiteral("frmAbout"), {}, this); });
    // Tools > Budget, Calculator and Options, the help and web pages and the version check.
    ConnectGoToolsHelpMenus(*this);
}

void frmMain::applyGotoWindow(qint32 window)
{
    // The pane already shown is not shown again.
    if (m_switch.lngCurrWindow() == window)
        return;
    Variant para1 = Variant::null();
    if (window == wtAccountRegister && lngCurrAccountType != qdfATNone)
        para1 = Variant::fromLong(lngCurrAccountNumber);
    m_switch.GotoWindow(window, para1, Variant::null(), Variant::null(), false);
}
