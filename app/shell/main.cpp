// The program's start: the application and its one copy per user, then the start routine up to
// the message loop.
#include "shell/accessibleinterfaces.h"
#include "shell/cleanend.h"
#include "shell/frmmain.h"
#include "shell/startup.h"

#include "ui/contextmenukeys.h"
#include "ui/focusframestyle.h"
#include "ui/returnpressesbutton.h"
#include "ui/singleinstancelock.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessivane"));
    QCoreApplication::setApplicationName(QStringLiteral("Coinwell"));
    FocusFrameStyle::install();
    ReturnPressesButton::install();
    ContextMenuKeys::install();
    InstallAccessibleInterfaces();

    SingleInstanceLock instanceLock;
    if (!TakeSingleInstance(instanceLock))
        return 0;

    const std::unique_ptr<frmMain> window = StartProgram(QCoreApplication::arguments());
    if (!window)
        return 0;
    InstallCleanEnd(*window);
    return app.exec();
}
