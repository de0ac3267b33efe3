#include "shell/frmbackup.h"

#include "shell/currentaccount.h"
#include "shell/datafileopen.h"
#include "shell/globals.h"
#include "shell/pathbox.h"
#include "shell/qdsettings.h"
#include "shell/writefailure.h"

#include "clsqdf.h"
#include "db/recordset.h"
#include "db/wholefile.h"
#include "qdfpasswordkey.h"
#include "qdfschema.h"
#include "ui/busycursor.h"
#include "ui/filechooser.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/twips.h"
#include "ui/twipsgeometry.h"
#include "variant/cwlerror.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <sys/stat.h>


const QString frmBackup::kDialogName = QStringLiteral("frmBackup");

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void place(QWidget *widget, double left, double top, double width, double height)
{
    TwipsGeometry::of(widget)->setRect(TwipsRect{left, top, width, height});
}

QVariantMap openBackupDialog(const QVariantMap &inputs, QWidget *owner)
{
    // Without a window system there is nobody to ask: nothing is backed up.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return {{QStringLiteral("BackedUp"), false}, {QStringLiteral("DataFileOpen"), gdbQdf != nullptr}};
    frmBackup dialog(owner);
    dialog.setDefaultBackupToFileName(inputs.value(QStringLiteral("DefaultBackupToFileName")).toString());
    dialog.exec();
    return {{QStringLiteral("BackedUp"), dialog.BackedUp()}, {QStringLiteral("DataFileOpen"), dialog.DataFileOpen()}};
}

// Copies source over target; an existing target is replaced only by a complete copy, so a
// failed copy never destroys the last good backup. A copy of a file whose close was not marked
// is marked before it takes the target's name. Returns the reason of a failure, else "".
QString copyDataFile(const QString &source, const QString &target, bool closeMarked)
{
    const std::error_code error = db::CopyWholeFile(source, target, closeMarked ? db::FinishCopy() : MarkDataFileCopyClosed);
    return error ? FileErrorReason(error, target) : QString();
}

// Whether two names lead to the same file, as the file system says: the device and inode of
// each, links followed. Another spelling of the path, a link or a second hard link of the open
// book is still the open book.
bool sameFile(const QString &a, const QString &b)
{
    struct stat first = {};
    struct stat second = {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool targetExists(const QString &target)
{
    QFile file(target);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return true;
}

// Opens the data file again as it was before the copy and gives the shared cursors new cursors
// on it. The engine's open-time checks are not run again: the file was closed a moment ago.
void reopenDataFile(const QString &path)
{
    auto database = db::Database::Open(path, QdfKey(strCurrPassword), &QdfSchema());
    // The close before the copy marked the file closed normally; in use again, it must not stay
    // so, or a crash from now on would go unnoticed at the next opening. On a full disk that mark
    // was never written: the file is taken back as it is, without a write that would fail too.
    if (database->OpenRecordset(QStringLiteral("SELECT CloseOK FROM CommonInfo"))->Fields(0).toBool())
        database->Execute(QStringLiteral("UPDATE CommonInfo SET CloseOK=False"));
    gdbQdf = std::move(database);
    SetGlobalRecordsets(true);
}

QString errorDescription(const std::exception &error)
{
    if (IsDiskFull(error))
        return DiskFullText();
    if (const auto *own = dynamic_cast<const CwlError *>(&error))
        return own->description();
    return QString::fromLocal8Bit(error.what());
}

}  // namespace

// A backup is a clean copy that opens without a repair, also when the data file's own mark could
// not be written (its disk was full): the data file stays as it is, in use, and only the copy is
// marked.
void MarkDataFileCopyClosed(const QString &copy)
{
    try {
        const auto database = db::Database::Open(copy, QdfKey(strCurrPassword), &QdfSchema());
        if (const std::optional<CwlError> failure = Qdf().CloseQdf(database.get()))
            throw *failure;
    } catch (...) {
        // The copy goes; so does a journal that a failed change of it left beside it.
        QFile::remove(db::Database::JournalPath(copy));
        throw;
    }
}

void frmBackup::ensureRegistered()
{
    if (!ModalDialogs::isRegistered(kDialogName))
        ModalDialogs::registerDialog(kDialogName, openBackupDialog);
}

frmBackup::frmBackup(QWidget *parent)
    : PreparedDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                 | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kDialogName);
    setWindowTitle(QStringLiteral("Backup"));
    setFixedSize(Twips::toPixelsX(6240), Twips::toPixelsY(1920));

    lblBackupTo = new QLabel(QStringLiteral("Back up file &to:"), this);
    place(lblBackupTo, 120, 120, 4500, 255);
    txtBackupTo = new PathBox(this);
    place(txtBackupTo, 120, 420, 4500, 315);
    lblBackupTo->setBuddy(txtBackupTo);
    cmdBrowse = new QPushButton(QStringLiteral("&Browse..."), this);
    cmdBrowse->setAutoDefault(false);
    place(cmdBrowse, 120, 900, 1215, 360);
    chkRemindToBackupOnClose = new QCheckBox(QStringLiteral("&Remind me to back up on closing"), this);
    place(chkRemindToBackupOnClose, 120, 1440, 4500, 315);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    place(cmdOK, 4920, 120, 1095, 360);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setAutoDefault(false);
    place(cmdCancel, 4920, 600, 1095, 360);

    connect(txtBackupTo, &QLineEdit::textChanged, this, &frmBackup::txtBackupTo_Change);
    connect(chkRemindToBackupOnClose, &QCheckBox::clicked, this, &frmBackup::chkRemindToBackupOnClose_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmBackup::cmdBrowse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmBackup::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBackup::reject);
    txtBackupTo->installEventFilter(this);

    Form_Load();
}

void frmBackup::Form_Load()
{
    // OK starts enabled: an empty target is refused with a message until the text changes.
    chkRemindToBackupOnClose->setChecked(QdSettings::General::RemindToBackupOnClose.read());
    m_painted = false;
}

bool frmBackup::prepare()
{
    // The target is chosen here, not at load: the caller proposes its default after the load.
    if (!m_painted) {
        // The last target, unless it is the open book itself (the book is a backup, opened).
        QString proposed = QdSettings::General::BackupToFileName.read(m_defaultBackupToFileName);
        if (gdbQdf && sameFile(proposed, gdbQdf->Name()))
            proposed = m_defaultBackupToFileName;
        txtBackupTo->setText(proposed);
        selectTarget();
        txtBackupTo->setFocus();
        m_painted = true;
    }
    return true;
}

void frmBackup::txtBackupTo_Change()
{
    cmdOK->setEnabled(!txtBackupTo->text().trimmed().isEmpty());
    txtBackupTo->setToolTip(txtBackupTo->text());
}

void frmBackup::selectTarget()
{
    // Selected backwards, so that the cursor, which the box keeps in view, is at the start.
    const int length = static_cast<int>(txtBackupTo->text().size());
    txtBackupTo->setSelection(length, -length);
}

void frmBackup::focusAndSelectTarget()
{
    txtBackupTo->setFocus(Qt::OtherFocusReason);
    selectTarget();
}

bool frmBackup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtBackupTo && event->type() == QEvent::FocusOut) {
        const QString trimmed = txtBackupTo->text().trimmed();
        if (trimmed != txtBackupTo->text())
            txtBackupTo->setText(trimmed);
        selectTarget();
    } else if (watched == txtBackupTo && event->type() == QEvent::FocusIn) {
        // Entered by the keyboard, the box selects its text forwards itself unless some is
        // selected: selected here first, the start stays in view.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            selectTarget();
    }
    return PreparedDialog::eventFilter(watched, event);
}

void frmBackup::chkRemindToBackupOnClose_Click()
{
    // Saved at once, whatever becomes of the backup.
    QdSettings::General::RemindToBackupOnClose.write(chkRemindToBackupOnClose->isChecked());
}

void frmBackup::cmdBrowse_Click()
{
    FileRequest request;
    // A save dialog, so that a name that does not exist yet is accepted; OK asks before replacing.
    request.kind = FileRequest::Kind::Save;
    request.title = QStringLiteral("Backup");
    request.path = txtBackupTo->text();
    request.filter = strAppTitle + QStringLiteral(" files (*.cwl)");
    request.defaultSuffix = QStringLiteral("cwl");
    request.confirmOverwrite = false;
    const QString chosen = FileChooser::choose(request, this);
    QCoreApplication::processEvents();
    if (!chosen.isEmpty())
        txtBackupTo->setText(chosen);
}

void frmBackup::cmdOK_Click()
{
    const QString target = txtBackupTo->text().trimmed();
    txtBackupTo->setText(target);
    if (target.isEmpty()) {
        MessageBox::ask(QStringLiteral("Please enter a file name first."), Msg::OkOnly, Msg::Exclamation, strAppTitle);
        txtBackupTo->setFocus();
        return;
    }
    // A copy onto the book's own file would replace the book with itself while it is closed for
    // the copy: refused.
    if (gdbQdf && sameFile(target, gdbQdf->Name())) {
        MessageBox::ask(QStringLiteral("The file:") + kCrLf + Qdf().FileTitle(target) + kCrLf
                            + QStringLiteral("is the open book itself, which cannot be backed up onto itself. "
                                             "Choose another file for the backup."),
                        Msg::OkOnly, Msg::Exclamation, strAppTitle);
        focusAndSelectTarget();
        return;
    }
    if (targetExists(target)) {
        const QString question = QStringLiteral("The file:") + kCrLf + Qdf().FileTitle(target) + kCrLf
            + QStringLiteral("already exists. Overwrite it?");
        // No is the default: Return at once never overwrites a file.
        if (MessageBox::ask(question, Msg::YesNo, Msg::Question, strAppTitle, 1) != Msg::Yes) {
            focusAndSelectTarget();
            return;
        }
    }
    if (!gdbQdf)
        return;
    if (!backUp(target))
        focusAndSelectTarget();
}

bool frmBackup::backUp(const QString &target)
{
    BusyCursor busy;
    const QString dataFile = gdbQdf->Name();

    QString reason;
    try {
        ReleaseGlobalRecordsets();
        const bool closeMarked = !Qdf().CloseQdf(gdbQdf.get()).has_value();
        gdbQdf.reset();
        reason = copyDataFile(dataFile, target, closeMarked);
    } catch (const std::exception &error) {
        reason = errorDescription(error);
    }
    if (!reason.isEmpty()) {
        busy.restore();
        MessageBox::ask(QStringLiteral("Cannot back up the file:") + kCrLf + Qdf().FileTitle(dataFile) + kCrLf + kCrLf
                            + QStringLiteral("The possible reasons are:") + kCrLf + reason,
                        Msg::OkOnly, Msg::Exclamation, strAppTitle);
    }

    if (reason.isEmpty()) {
        QdSettings::General::BackupToFileName.write(target);
        m_backedUp = true;
    }
    try {
        reopenDataFile(dataFile);
    } catch (const std::exception &error) {
        busy.restore();
        MessageBox::ask(QStringLiteral("Cannot open the file again:") + kCrLf + Qdf().FileTitle(dataFile) + kCrLf
                            + kCrLf + QStringLiteral("The possible reasons are:") + kCrLf + errorDescription(error),
                        Msg::OkOnly, Msg::Exclamation, strAppTitle);
        giveUpDataFile();
        return true;
    }

    if (!m_backedUp)
        return false;
    accept();
    return true;
}

void frmBackup::giveUpDataFile()
{
    // Nothing of the file may be left behind: no cursor, no database, no current account.
    ReleaseGlobalRecordsets();
    if (gdbQdf) {
        Qdf().CloseQdf(gdbQdf.get());
        gdbQdf.reset();
    }
    SetCurrentAccount(0, false);
    m_dataFileOpen = false;
    reject();
}
