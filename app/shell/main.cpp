// The program's start: the application, the program-wide state, the data file engine's version
// and date format, then the main window, loaded and shown.
#include "shell/filemenu.h"
#include "shell/frmmain.h"
#include "shell/frmsplash.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "transactiondialog/transactiondialogs.h"

#include "clsqdf.h"
#include "ui/menuitem.h"
#include "ui/singleinstancelock.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessivane"));
    QCoreApplication::setApplicationName(QStringLiteral("Coinwell"));

    SingleInstanceLock instanceLock;
    if (!TakeSingleInstance(instanceLock))
        return 0;

    // Shown while the program sets itself up; closed once the main window has loaded.
    std::unique_ptr<frmSplash> splash = ShowSplashWindow();
    InitGlobalVariables();
    RegisterShellDialogs();
    RegisterTransactionDialogs();
    Qdf().SetLumoAppVersionNo(CWL_VERSION_MAJOR, CWL_VERSION_MINOR);
    Qdf().SetQdfDateFormat(strDateFormat);

    frmMain window;
    window.Form_Load();
    splash.reset();
    ConnectFileMenu(window);
    window.menuItem(QStringLiteral("mnuHelpCheckLatestVersion"))->setVisible(true);
    window.show();

    // The data file: the command line, the last file, the default file, else the open dialog
    // until a file is open or the user gives up (which ends the program).
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = StartWithDataFile(window, CommandLinePath(QCoreApplication::arguments()));
    QApplication::restoreOverrideCursor();
    if (!opened)
        return 0;

    return app.exec();
}
