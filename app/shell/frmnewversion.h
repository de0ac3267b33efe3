// frmHasNewVersion: tells the user that a newer version of the program exists, with the running
// and the newer version side by side, the release notes and two links (more information, the
// download). The version check fills it through SetPara and shows it modal.
//
// Callers open it through the ModalDialogs seam under the name "frmHasNewVersion" with the inputs
// MajorVer, MinorVer, RevisionVer (whole numbers), NewsURL, DownloadURL and ReleaseNotes (texts);
// no outputs.
//
// The addresses come from a file on the internet, so a link opens its address only when it is a
// web address (http or https); anything else (a local file, a program) is never handed on.
#pragma once

#include <QDialog>
#include <QString>

class LinkLabel;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmHasNewVersion : public QDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    static void ensureRegistered();

    explicit frmHasNewVersion(QWidget *parent = nullptr);

    void SetPara(qint32 lngMajorVer, qint32 lngMinorVer, qint32 lngRevisionVer, const QString &strNewsURL,
                 const QString &strDownloadURL, const QString &strReleaseNotes);

    QString NewsURL() const { return m_strNewsURL; }
    QString DownloadURL() const { return m_strDownloadURL; }

    // Whether an address from the version file may be opened: a web address with a host.
    static bool IsWebAddress(const QString &address);

    QLabel *lblHasNewVersion = nullptr;
    QLabel *lblCurrentVersionNoTitle = nullptr;
    QLabel *lblCurrentVersionNo = nullptr;
    QLabel *lblLatestVersionNoTitle = nullptr;
    QLabel *lblLatestVersionNo = nullptr;
    QLabel *lblReleaseNotesTitle = nullptr;
    QPlainTextEdit *txtReleaseNotes = nullptr;
    LinkLabel *lblNews = nullptr;
    LinkLabel *lblDownload = nullptr;
    QPushButton *cmdOK = nullptr;

private:
    void createControls();
    void openAddress(const QString &address);

    QString m_strNewsURL;
    QString m_strDownloadURL;
};
