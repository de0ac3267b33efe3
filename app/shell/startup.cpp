#include "shell/startup.h"

#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/filemenu.h"
#include "shell/firstpaint.h"
#include "shell/frmabout.h"
#include "shell/frmbackup.h"
#include "shell/frmmain.h"
#include "shell/frmnewversion.h"
#include "shell/frmoptions.h"
#include "shell/frmsplash.h"
#include "shell/globals.h"
#include "shell/qdsettings.h"
#include "shell/windowswitch.h"

#include "clsqdf.h"
#include "qdfaccesskey.h"
#include "ui/filechooser.h"
#include "ui/helptopics.h"
#include "ui/helpviewer.h"
#include "ui/menuitem.h"
#include "ui/messagebox.h"
#include "ui/singleinstancelock.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString accessKey()
{
    return QString::fromLatin1(kQdfAccessKey);
}

std::shared_ptr<db::Database> createFile(const QString &path, bool &blnFileCreated)
{
    auto database = Qdf().CreateQdf(path, accessKey(), true);
    if (database)
        blnFileCreated = true;
    return database;
}

// The file the dialog named: created when missing or empty, else opened.
std::shared_ptr<db::Database> openChosen(const QString &path, qint32 order, bool &blnFileCreated)
{
    const QFileInfo info(path);
    if (!info.exists())
        return createFile(path, blnFileCreated);
    if (info.isFile() && info.size() == 0) {
        if (!QFile::remove(path))
            return nullptr;
        return createFile(path, blnFileCreated);
    }
    return Qdf().OpenQdf(path, accessKey(), order);
}

}  // namespace

// The shell's own dialogs, registered once the program runs (tests script their own).
void RegisterShellDialogs()
{
    frmOptions::ensureRegistered();
    frmBackup::ensureRegistered();
    // About and the new-version dialog.
    Cwl::frmAbout::ensureRegistered();
    frmHasNewVersion::ensureRegistered();
}

bool TakeSingleInstance(SingleInstanceLock &lock)
{
    if (lock.tryLock())
        return true;
    MessageBox::ask(QStringLiteral("Tessivane Coinwell is already running."), Msg::OkOnly, Msg::Exclamation,
                    QStringLiteral(CWL_PRODUCT_NAME));
    return false;
}

QString CommandLinePath(const QStringList &arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

bool OpenDataFileAtStartup(frmMain &window, bool &blnFileCreated, const QString &commandLinePath)
{
    blnFileCreated = false;
    const qint32 order = QdSettings::TransactionView::FundOrderType.read();
    const QString defaultPath = QdSettings::QdFile::DefaultQdFileName(strAppPath);
    const QString path = commandLinePath.isEmpty() ? QdSettings::QdFile::Name.read(defaultPath) : commandLinePath;

    // Only the default file is made when missing; any other path is the user's and must exist.
    if (!QFileInfo::exists(path) && path.compare(defaultPath, Qt::CaseInsensitive) == 0)
        gdbQdf = createFile(path, blnFileCreated);
    else
        gdbQdf = Qdf().OpenQdf(path, accessKey(), order);

    QString chosen;
    while (!gdbQdf) {
        FileRequest request;
        request.kind = FileRequest::Kind::OpenOrCreate;
        request.title = QStringLiteral("Open or Create a File");
        request.path = chosen;
        request.filter = strAppTitle + QStringLiteral(" files (*.cwl)");
        request.defaultSuffix = QStringLiteral("cwl");
        chosen = FileChooser::choose(request, &window);
        QCoreApplication::processEvents();
        if (chosen.isEmpty()) {
            const QString text = QStringLiteral("To use ") + strAppTitle + QStringLiteral(", you must open a ")
                + strAppTitle + QStringLiteral(" file.") + QStringLiteral("\r\n\r\n")
                + QStringLiteral("Do you really want to exit?");
            if (MessageBox::ask(text, Msg::YesNo, Msg::Question, strAppTitle, 0) == Msg::Yes) {
                ExitProgram(&window);
                return false;
            }
            continue;
        }
        gdbQdf = openChosen(chosen, order, blnFileCreated);
    }
    InitDataFileSession(window);
    return true;
}

bool StartWithDataFile(frmMain &window, const QString &commandLinePath)
{
    frmMain::setCloseDataFile([&window] { CloseDataFile(&window); });
    bool blnFileCreated = false;
    bool opened = false;
    try {
        opened = OpenDataFileAtStartup(window, blnFileCreated, commandLinePath);
    } catch (const std::exception &error) {
        // The set-up stops at the failing step; the file stays open and the program runs on it.
        qWarning("Start-up: setting up the data file failed: %s", error.what());
        opened = gdbQdf != nullptr;
    }
    if (blnFileCreated && !strHelpFile.isEmpty())
        HelpViewer::showTopic(QString::fromLatin1(HelpTopics::QuickTour));
    return opened;
}

std::unique_ptr<frmMain> StartProgram(const QStringList &arguments)
{
    // Shown while the program sets itself up; closed once the main window has loaded.
    std::unique_ptr<frmSplash> splash = ShowSplashWindow();
    InitGlobalVariables();
    RegisterShellDialogs();
    Qdf().SetLumoAppVersionNo(CWL_VERSION_MAJOR, CWL_VERSION_MINOR);
    Qdf().SetQdfDateFormat(strDateFormat);

    auto window = std::make_unique<frmMain>();
    window->Form_Load();
    splash.reset();
    ConnectFileMenu(*window);
    window->menuItem(QStringLiteral("mnuHelpCheckLatestVersion"))->setVisible(true);
    window->show();
    // The window's first paint, now: the title strip and Home show before the file opens, as
    // they do when its first question (a repair, a password) lets the window paint. On a real
    // display the window is drawn only once exposed: without waiting for that, the screen showed
    // an empty frame for as long as the file took to open.
    window->Form_Paint();
    PaintOnceExposed(*window);

    // The data file: the command line, the last file, the default file, else the open dialog
    // until a file is open or the user gives up (which ends the program).
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = StartWithDataFile(*window, CommandLinePath(arguments));
    QApplication::restoreOverrideCursor();
    if (!opened)
        return nullptr;
    return window;
}
