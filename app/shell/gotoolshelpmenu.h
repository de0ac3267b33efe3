// The commands of the Go, Tools and Help menus that do more than switch panes: the calculator,
// the Options dialog, the help pages, the local and web pages and the version check. The main
// window wires them when it builds its menus.
//
// Help is a folder of HTML pages beside the program (strHelpFile); a page or folder that is
// missing is said so in a message instead of handing a dead address to the browser.
#pragma once

#include "shell/qdsettings.h"

#include <QString>
#include <QStringList>
#include <functional>

class frmMain;

namespace QdSettings::General {
// The calculator programs to look for on the search path, in order of preference, separated by
// ";"; the first one found is started.
inline constexpr TextSetting Calculators{"General", "Calculators"};
}  // namespace QdSettings::General

// Connects the commands of this module to the window's menu items.
void ConnectGoToolsHelpMenus(frmMain &window);

// The calculator programs of the Calculators setting (or its default list), in order.
QStringList CalculatorNames();
// The calculator to start: the first program of the Calculators setting found on the search
// path (or given with a path and executable); "" when none is found.
QString FindCalculator();

// The page the help opens at when no topic is asked for.
QString HelpContentsTopic();

void mnuToolsBudget_Click(frmMain &window);
void mnuToolsCalculator_Click();
void mnuToolsOptions_Click(frmMain &window);
void mnuHelpFinder_Click();
void mnuHelpFAQ_Click();
void mnuHelpQuickInduction_Click();
void mnuHelpCWLHomePage_Click();
void mnuHelpTVNHomepage_Click();
void mnuHelpFAQsOnWebsite_Click();

// Refreshing the home pane's bills-due reminder belongs to the payment calendar's module, which
// plugs itself in here. Returns the routine that was set before.
using BillsDueReminderUpdater = std::function<void()>;
BillsDueReminderUpdater SetBillsDueReminderUpdater(BillsDueReminderUpdater updater);
