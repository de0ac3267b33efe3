// frmBackup: copies the open data file to a file the user names. The program holds the data
// file open exclusively, so the copy cannot be taken from under it: the dialog closes the file,
// copies it, opens it again with the same password and gives the shared cursors new cursors on
// it. The current account, the pane shown and every other global stay as they were. A reopened
// file is marked as in use again, so that a later crash is still noticed at the next opening.
//
// When the file cannot be opened again, the dialog says so, leaves the program with no data
// file open (no cursor or current account left behind) and closes; its caller then asks for a
// file as the start-up does.
//
// Callers open it through the ModalDialogs seam under the name "frmBackup". Input:
// DefaultBackupToFileName (the target proposed when none is stored). Outputs: BackedUp (a copy
// was made) and DataFileOpen (false when the file could not be opened again).
#pragma once

#include "ui/prepareddialog.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Marks a copy of the open data file, at path, closed normally, as the engine closes a book, so
// that it opens without a repair; raises when it cannot, leaving no journal beside the copy.
// For db::CopyWholeFile's finish step.
void MarkDataFileCopyClosed(const QString &copy);

class frmBackup : public PreparedDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    // Registers the real dialog with the seam unless something (a test's script) already is.
    static void ensureRegistered();

    explicit frmBackup(QWidget *parent = nullptr);

    void setDefaultBackupToFileName(const QString &path) { m_defaultBackupToFileName = path; }
    const QString &DefaultBackupToFileName() const { return m_defaultBackupToFileName; }

    bool BackedUp() const { return m_backedUp; }
    bool DataFileOpen() const { return m_dataFileOpen; }

    QLabel *lblBackupTo = nullptr;
    QLineEdit *txtBackupTo = nullptr;
    QPushButton *cmdBrowse = nullptr;
    QCheckBox *chkRemindToBackupOnClose = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool prepare() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void txtBackupTo_Change();
    void chkRemindToBackupOnClose_Click();
    void cmdBrowse_Click();
    void cmdOK_Click();

    // Closes, copies and reopens; false when the copy failed (the reason has been shown).
    bool backUp(const QString &target);
    // Ends the dialog after the data file could not be opened again.
    void giveUpDataFile();
    // All of the target selected, the cursor at its start: while being edited, a path longer than
    // the box shows its beginning; left, it shows the file's name whole after a shortened folder.
    // The whole path is the box's tooltip.
    void selectTarget();
    void focusAndSelectTarget();

    QString m_defaultBackupToFileName;
    bool m_painted = false;
    bool m_backedUp = false;
    bool m_dataFileOpen = true;
};
