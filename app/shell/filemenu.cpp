#include "shell/filemenu.h"

#include "shell/datafileclose.h"
#include "shell/datafileopen.h"
#include "shell/frmmain.h"
#include "shell/globals.h"
#include "shell/movedbook.h"
#include "shell/recentfiles.h"
#include "shell/samplefile.h"

#include "clsqdf.h"
#include "qdfaccesskey.h"
#include "ui/busycursor.h"
#include "ui/filechooser.h"
#include "ui/helptopics.h"
#include "ui/helpviewer.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

QString accessKey()
{
    return QString::fromLatin1(kQdfAccessKey);
}

QString fileFilter()
{
    return strAppTitle + QStringLiteral(" files (*.cwl)");
}

// The dialog starts with the name chosen last in it.
QString &lastChosen()
{
    static QString chosen;
    return chosen;
}

QString chooseFile(frmMain &window, FileRequest::Kind kind, const QString &title)
{
    FileRequest request;
    request.kind = kind;
    request.title = title;
    request.path = lastChosen();
    request.filter = fileFilter();
    request.defaultSuffix = QStringLiteral("cwl");
    const QString chosen = FileChooser::choose(request, &window);
    if (!chosen.isEmpty())
        lastChosen() = chosen;
    QCoreApplication::processEvents();
    return chosen;
}

// The same file also when it is named another way (a relative part, a link): New must never
// delete the open file, which the system would let it do.
bool isOpenFile(const QString &path)
{
    if (!gdbQdf)
        return false;
    const QString open = gdbQdf->Name();
    if (open == path)
        return true;
    const QString canonicalOpen = QFileInfo(open).canonicalFilePath();
    return !canonicalOpen.isEmpty() && canonicalOpen == QFileInfo(path).canonicalFilePath();
}

}  // namespace

bool LeavePendingRegisterEdit(frmMain &window)
{
    if (RegisterEditState == 0)
        return true;
    Pane *pane = window.windowSwitch().pane(wtAccountRegister);
    try {
        return !pane || pane->leaveCheck();
    } catch (const std::exception &error) {
        qWarning("File menu: leaving the register's edit failed: %s", error.what());
        return false;
    }
}

void SwapDataFile(frmMain &window, std::shared_ptr<db::Database> database)
{
    if (!database)
        return;
    CloseDataFile(&window);
    gdbQdf = std::move(database);
    try {
        InitDataFileSession(window);
    } catch (const std::exception &error) {
        qWarning("File menu: setting up the data file stopped: %s", error.what());
    }
}

void mnuFileNew_Click(frmMain &window)
{
    if (!LeavePendingRegisterEdit(window))
        return;
    const QString path = chooseFile(window, FileRequest::Kind::Save, QStringLiteral("New"));
    if (path.isEmpty())
        return;
    // A value the shown pane refuses keeps this file open, and so does a user who stays with a
    // book whose file has gone.
    if (!CommitPutOffSaves(window) || !LetMovedBookClose(window))
        return;
    {
        BusyCursor busy;
        // The dialog has asked before replacing; the open file itself cannot be replaced.
        if (!isOpenFile(path) && QFileInfo::exists(path))
            QFile::remove(path);
        SwapDataFile(window, Qdf().CreateQdf(path, accessKey(), true));
    }
    if (!strHelpFile.isEmpty())
        HelpViewer::showTopic(QString::fromLatin1(HelpTopics::QuickTour));
}

void mnuFileOpen_Click(frmMain &window)
{
    if (!LeavePendingRegisterEdit(window))
        return;
    const QString path = chooseFile(window, FileRequest::Kind::OpenOrCreate, QStringLiteral("Open"));
    if (path.isEmpty())
        return;
    // A value the shown pane refuses keeps this file open, and so does a user who stays with a
    // book whose file has gone.
    if (!CommitPutOffSaves(window) || !LetMovedBookClose(window))
        return;
    BusyCursor busy;
    const QFileInfo info(path);
    std::shared_ptr<db::Database> database;
    if (!info.exists()) {
        database = Qdf().CreateQdf(path, accessKey(), true);
    } else if (info.isFile() && info.size() == 0) {
        if (QFile::remove(path))
            database = Qdf().CreateQdf(path, accessKey(), true);
    } else {
        database = Qdf().OpenQdf(path, accessKey(), FundOrderType);
    }
    SwapDataFile(window, std::move(database));
}

void mnuFileOpenSample_Click(frmMain &window)
{
    if (gdbQdf && IsSampleFile(gdbQdf->Name())) {
        MessageBox::ask(QStringLiteral("The sample file, Sample.cwl, is already open."), Msg::OkOnly,
                        Msg::Information, strAppTitle);
        return;
    }
    // A value the shown pane refuses keeps this file open, and so does a user who stays with a
    // book whose file has gone.
    if (!LeavePendingRegisterEdit(window) || !CommitPutOffSaves(window) || !LetMovedBookClose(window))
        return;
    BusyCursor busy;
    // Without a shipped sample or a copy, the engine's open says that the file is not there.
    RefreshSampleCopy(ShippedSampleFilePath(), SampleFilePath());
    SwapDataFile(window, Qdf().OpenQdf(SampleFilePath(), accessKey(), FundOrderType));
}

void mnuFileRecentFile_Click(frmMain &window, int index)
{
    MenuItem *item = window.menuItem(QStringLiteral("mnuFileRecentFile"), index);
    if (!item)
        return;
    const QString path = item->Tag();
    if (isOpenFile(path)) {
        MessageBox::ask(QStringLiteral("The file ") + Qdf().FileTitle(path)
                            + QStringLiteral(" is already open."),
                        Msg::OkOnly, Msg::Information, strAppTitle);
        return;
    }
    // A value the shown pane refuses keeps this file open, and so does a user who stays with a
    // book whose file has gone.
    if (!LeavePendingRegisterEdit(window) || !CommitPutOffSaves(window) || !LetMovedBookClose(window))
        return;
    BusyCursor busy;
    SwapDataFile(window, Qdf().OpenQdf(path, accessKey(), FundOrderType));
}

void mnuFilePassword_Click()
{
    if (!gdbQdf)
        return;
    try {
        Qdf().NewPasswordForQdf(gdbQdf.get());
        strCurrPassword = Qdf().CurrPassword(accessKey());
    } catch (const std::exception &error) {
        qWarning("File menu: password not changed: %s", error.what());
    }
}

void ConnectFileMenu(frmMain &window)
{
    const auto onClick = [&window](const char *id, auto handler) {
        QObject::connect(window.menuItem(QString::fromLatin1(id)), &MenuItem::Click, &window, handler);
    };
    onClick("mnuFileNew", [&window] { mnuFileNew_Click(window); });
    onClick("mnuFileOpen", [&window] { mnuFileOpen_Click(window); });
    onClick("mnuFileOpenSample", [&window] { mnuFileOpenSample_Click(window); });
    onClick("mnuFilePassword", [] { mnuFilePassword_Click(); });
    onClick("mnuFilePrint", [&window] { mnuFilePrint_Click(window); });
    onClick("mnuFilePrintSetup", [&window] { mnuFilePrintSetup_Click(window); });
    // Recent-file items are added while the list grows, so the model's signal serves them all.
    QObject::connect(&window.menus(), &MenuModel::triggered, &window, [&window](MenuItem *item) {
        if (item->arrayName() == QLatin1String("mnuFileRecentFile"))
            mnuFileRecentFile_Click(window, item->index());
    });
}
