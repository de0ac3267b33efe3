// frmPassword: asks for the user password of a data file. Opening a file shows it when the file
// refuses the access key alone; changing the password shows it first when the file has one.
// It tries the typed password itself and stays open on a wrong one, so its caller gets only a
// password that opens the file (or one that failed for another reason, which the caller meets
// when it uses it), or Cancel.
//
// Callers open it through the ModalDialogs seam under the name "frmPassword". Inputs: FileName
// (the path), QdfDb (optional: the open database as void*; without it the file is opened to
// try the password). Outputs: Password (text) and Cancel (true unless a password was accepted).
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

class CWLF_EXPORT frmPassword : public PreparedDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    // Registers the real dialog with the seam unless something (a test's script) already is.
    static void ensureRegistered();

    explicit frmPassword(QWidget *parent = nullptr);

    void setFileName(const QString &strFileName) { m_fileName = strFileName; }
    const QString &FileName() const { return m_fileName; }
    void setQdfDb(db::Database *dbQdf) { m_qdfDb = dbQdf; }
    db::Database *QdfDb() const { return m_qdfDb; }
    const QString &Password() const { return m_password; }
    bool Cancel() const { return m_cancel; }

    std::array<QLabel *, 2> lblPassword{};
    QLabel *lblFileTitle = nullptr;
    QLineEdit *txtPassword = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool prepare() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    // Whether the typed password is refused as wrong; any other outcome accepts it.
    bool isWrongPassword(const QString &strPassword) const;

    QString m_fileName;
    db::Database *m_qdfDb = nullptr;
    QString m_password;
    bool m_cancel = true;
    bool m_painted = false;
};
