/*
 * Carries out the Tools and Help menu commands that need more than a pane switch.
 * ConnectGoToolsHelpMenus joins each menu item's Click to its handler, and the handlers work
 * through launchers, viewers and dialogs kept elsewhere. A help page is first resolved to an
 * existing file in the strHelpFile folder, so a missing page ends in a message before the viewer
 * is asked. The one piece of shared state is the plugged-in reminder routine, which the Options
 * command calls after the dialog returns. The help history hook registers itself during static
 * initialization, before any menu exists.
 */
#include "shell/gotoolshelpmenu.h"

#include "shell/datafileopen.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/versioncheck.h"

#include "ui/helptopics.h"
#include "ui/helpviewer.h"
#include "ui/helpwindow.h"
#include "ui/menuitem.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/programlauncher.h"
#include "ui/urlopener.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <utility>

namespace {

// Bare program names in order of preference, so FindCalculator looks each one up on the search
// path.
const char *const kDefaultCalculators = "gnome-calculator;kcalc;galculator;mate-calc;qalculate-gtk;xcalc";

// The function-local static is built at the first call, so another module may plug in during its
// own static initialization, whatever the order. The reference lets SetBillsDueReminderUpdater
// replace the stored routine in place.
BillsDueReminderUpdater &billsDueReminderUpdater()
{
    static BillsDueReminderUpdater updater;
    return updater;
}

void warn(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation, strAppTitle);
}

// The local file of a help page, or "" after saying why there is none.
QString existingHelpPage(const QString &topic)
{
    // Topics are written percent-encoded but files are not: "a%20b.htm" is looked for as "a
    // b.htm".
    const QString page = QUrl::fromPercentEncoding(topic.toUtf8());
    // The folder is tested before the page, so that a missing folder is named as such and not
    // blamed on one page.
    if (!QFileInfo(strHelpFile).isDir()) {
        warn(QStringLiteral("The help for %1 cannot be found: the folder \"%2\" does not exist.")
                 .arg(strAppTitle, QDir::toNativeSeparators(strHelpFile)));
        return QString();
    }
    const QString path = QDir(strHelpFile).filePath(page);
    if (!QFileInfo(path).isFile()) {
        warn(QStringLiteral("The help page \"%1\" cannot be found in the folder \"%2\".")
                 .arg(page, QDir::toNativeSeparators(strHelpFile)));
        return QString();
    }
    return path;
}

// Each book's help starts a history of its own: Back never leads to pages read in another book.
const bool gHelpHistoryGoesWithTheBook = [] {
    // The constant exists only so that its initializer runs this registration once; its value
    // carries no information.
    AddDataFileOpenedHook([] { HelpWindow::startNewHistory(); });
    return true;
}();

void showHelpTopic(const QString &topic)
{
    // The reason has already been shown by existingHelpPage, so a second message here would repeat
    // it.
    if (existingHelpPage(topic).isEmpty())
        return;
    if (!HelpViewer::showTopic(topic))
        warn(QStringLiteral("The help viewer could not be started to show the page \"%1\".")
                 .arg(QUrl::fromPercentEncoding(topic.toUtf8())));
}

}  // namespace

QStringList CalculatorNames()
{
    const QString list = QdSettings::General::Calculators.read(QString::fromLatin1(kDefaultCalculators));
    QStringList names;
    // Empty entries go in two steps: the split drops those of ";;", the trim those of blanks
    // alone. "kcalc; ;xcalc" gives two names.
    for (const QString &entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString FindCalculator()
{
    for (const QString &name : CalculatorNames()) {
        if (QFileInfo(name).isAbsolute()) {
            const QFileInfo file(name);
            if (file.isFile() && file.isExecutable())
                return name;
            // An absolute path that is no executable file is passed over for the next entry; it is
            // never looked up on the search path.
            continue;
        }
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString HelpContentsTopic()
{
    return QString::fromLatin1(HelpTopics::Contents);
}

void mnuToolsBudget_Click(frmMain &window)
{
    if (window.windowSwitch().lngCurrWindow() != wtBudget)
        window.windowSwitch().GotoWindow(wtBudget, Variant::null(), Variant::null(), Variant::null(), false);
}

void mnuToolsCalculator_Click()
{
    const QString calculator = FindCalculator();
    if (calculator.isEmpty()) {
        // A setting of separators alone, such as ";", gives an empty list; value(0, ...) then
        // still has a program to suggest.
        const QStringList names = CalculatorNames();
        warn(QStringLiteral("Cannot run the calculator: no calculator program was found on the search path.")
             + QStringLiteral("\r\n\r\n")
             + QStringLiteral("Please install one, for example %1. The programs looked for are: %2.")
                   .arg(names.value(0, QStringLiteral("gnome-calculator")), names.join(QStringLiteral(", "))));
        return;
    }
    QString failure;
    if (!ProgramLauncher::start(calculator, {}, &failure)) {
        if (failure.isEmpty())
            failure = QStringLiteral("The program could not be started.");
        warn(QStringLiteral("Cannot run the calculator \"%1\". The possible reasons are:")
                 .arg(QDir::toNativeSeparators(calculator))
             + QStringLiteral("\r\n\r\n") + failure);
    }
}

void mnuToolsOptions_Click(frmMain &window)
{
    // The refresh runs only after the dialog has returned. The last of the three tests matters
    // because nothing may be plugged in, and calling an empty std::function throws.
    const DialogResult result = ModalDialogs::show(QStringLiteral("frmOptions"), {}, &window);
    // The reminder follows the new number of days only where it is shown; nothing else refreshes.
    if (result.value(QStringLiteral("RemindAdvanceDaysSettingChanged")).toBool()
        && window.windowSwitch().lngCurrWindow() == wtFinanceOfTheDay && billsDueReminderUpdater())
        billsDueReminderUpdater()();
}

void mnuHelpFinder_Click()
{
    if (strHelpFile.isEmpty()) {
        MessageBox::ask(QStringLiteral("This edition of the program has no help file. Please contact us."),
                        Msg::OkOnly, Msg::Information, strAppTitle);
        return;
    }
    showHelpTopic(HelpContentsTopic());
}

void mnuHelpFAQ_Click()
{
    // The questions page is one of the help pages, shown in the help window like the others so
    // that no outside browser is needed; a failure is not reported.
    if (strHelpFile.isEmpty())
        return;
    const QString topic = QString::fromLatin1(HelpTopics::Faq);
    // A missing folder or page still brings existingHelpPage's message; only a viewer that fails
    // to start goes unreported.
    if (!existingHelpPage(topic).isEmpty())
        HelpViewer::showTopic(topic);
}

void mnuHelpQuickInduction_Click()
{
    if (strHelpFile.isEmpty())
        return;
    const QString topic = QString::fromLatin1(HelpTopics::QuickTour);
    // As with the questions page, the result of showTopic is dropped, while a missing page is
    // reported by existingHelpPage.
    if (!existingHelpPage(topic).isEmpty())
        HelpViewer::showTopic(topic);
}

void mnuHelpCWLHomePage_Click()
{
    UrlOpener::open(MakerWebPage(QStringLiteral("cwl/")));
}

void mnuHelpTVNHomepage_Click()
{
    UrlOpener::open(MakerWebSite());
}

void mnuHelpFAQsOnWebsite_Click()
{
    UrlOpener::open(MakerWebPage(QStringLiteral("cwl/faq.htm")));
}

BillsDueReminderUpdater SetBillsDueReminderUpdater(BillsDueReminderUpdater updater)
{
    // Handing back the former routine lets a caller put it back later; passing an empty one
    // unplugs the refresh.
    return std::exchange(billsDueReminderUpdater(), std::move(updater));
}

void ConnectGoToolsHelpMenus(frmMain &window)
{
    // The window is the connection's context object, so Qt drops the connections when it is
    // destroyed and the handlers that capture it by reference cannot run afterwards.
    const auto onClick = [&window](const char *id, auto handler) {
        QObject::connect(window.menuItem(QString::fromLatin1(id)), &MenuItem::Click, &window, handler);
    };
    onClick("mnuToolsBudget", [&window] { mnuToolsBudget_Click(window); });
    onClick("mnuToolsCalculator", [] { mnuToolsCalculator_Click(); });
    onClick("mnuToolsOptions", [&window] { mnuToolsOptions_Click(window); });
    onClick("mnuHelpFinder", [] { mnuHelpFinder_Click(); });
    onClick("mnuHelpFAQ", [] { mnuHelpFAQ_Click(); });
    onClick("mnuHelpQuickInduction", [] { mnuHelpQuickInduction_Click(); });
    onClick("mnuHelpCWLHomePage", [] { mnuHelpCWLHomePage_Click(); });
    onClick("mnuHelpTVNHomepage", [] { mnuHelpTVNHomepage_Click(); });
    onClick("mnuHelpFAQsOnWebsite", [] { mnuHelpFAQsOnWebsite_Click(); });
    onClick("mnuHelpCheckLatestVersion", [&window] { CheckLatestVersion(&window); });
}
