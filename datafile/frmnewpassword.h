// frmNewPassword: takes a new user password twice and puts it in force on the open file. Two
// entries that differ, or a current password that the file refuses, send the user back to the
// first entry; two empty entries remove the password.
//
// Callers open it through the ModalDialogs seam under the name "frmNewPassword". Inputs:
// OldPassword (the user password in force, empty for none) and QdfDb (the open database as
// void*). Outputs: NewPassword, Cancel (true unless the new password was put in force) and,
// when putting it in force failed for a reason that no retry mends (inside a transaction, the
// file not open), ErrorNumber and ErrorDescription of that failure. A change the disk refuses (a
// full disk, a failed write) is told by the dialog itself, which stays open with both entries
// as typed.
#pragma once

#include "cwlf_export.h"

#include "ui/prepareddialog.h"

#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Database;
}

// "Cannot set the password of the file:", the file's name and the reason, as every failure of
// File > Password is told.
CWLF_EXPORT QString PasswordNotSetText(const QString &strFileName, const QString &strReason);

class CWLF_EXPORT frmNewPassword : public PreparedDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    // Registers the real dialog with the seam unless something (a test's script) already is.
    static void ensureRegistered();

    explicit frmNewPassword(QWidget *parent = nullptr);

    void setOldPassword(const QString &strOldPassword) { m_oldPassword = strOldPassword; }
    const QString &OldPassword() const { return m_oldPassword; }
    void setQdfDb(db::Database *dbQdf) { m_qdfDb = dbQdf; }
    db::Database *QdfDb() const { return m_qdfDb; }
    const QString &NewPassword() const { return m_newPassword; }
    bool Cancel() const { return m_cancel; }
    // A failure other than a wrong password while the new password was put in force (0: none).
    long ErrorNumber() const { return m_errorNumber; }
    const QString &ErrorDescription() const { return m_errorDescription; }

    std::array<QLabel *, 2> lblNewPassword{};
    QLineEdit *txtNewPassword = nullptr;
    QLabel *lblPrompt = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool prepare() override;

private:
    enum class Stage { FirstEntry, ReEntry };

    void cmdOK_Click();
    void cmdCancel_Click();
    void startAgain(const QString &strMessage);

    QString m_oldPassword;
    db::Database *m_qdfDb = nullptr;
    QString m_newPassword;
    bool m_cancel = true;
    bool m_painted = false;
    Stage m_stage = Stage::FirstEntry;
    long m_errorNumber = 0;
    QString m_errorDescription;
};
