// Who the program is: its version information as the About box, the splash window and the
// new-version dialog show it, and the About box frmAbout (Help > About).
//
// The texts come from the program's own version information at run time (the build's product
// name and version numbers), so a new build needs no change to any of the windows.
//
// frmAbout is opened through the ModalDialogs seam under the name "frmAbout", no inputs, no
// outputs. Its System Info button shows what the program can tell about the computer in a
// message box; it starts no program named by the settings.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QString>

class QFrame;
class QPushButton;

// ---- The program's version information ----

struct ProgramVersion {
    qint32 major = 0;
    qint32 minor = 0;
    qint32 revision = 0;
};

// The running program's version.
ProgramVersion RunningProgramVersion();
QString ProgramProductName();
QString ProgramCompanyName();
// One line with the copyright year and the company name.
QString ProgramCopyrightLine();
// The width in twips of the text column beside the logo in the About box and the splash window:
// designWidth, or wider where the copyright line needs it in font, so that the line shows whole
// whatever font the system gives.
double IdentityTextColumnWidth(double designWidth, const QFont &font);
// The maker's web site and support mail address as the windows show them.
QString MakerWebSiteText();
QString MakerEmailText();
// The program's logo, drawn at the given size in pixels.
QPixmap ProgramLogo(int size);

// The minor number as the windows write it: a single digit other than 0 gets a leading "0"
// (5 shows as "05", 20 as "20", 0 as "0").
QString MinorVersionText(qint32 minor);
// "Version: 3.05" or, with a revision, "Version: 3.05.2".
QString VersionText(const ProgramVersion &version);
// Three parts, no prefix: "3.05.0".
QString VersionNumberText(const ProgramVersion &version);

// A label that reads as a link: blue, the pointing hand over it, a Tab stop that shows its focus,
// and a signal on a click or on Return or Space.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Return and Space on the focused link act as a click.
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// The command button library has an About box of its own under the same name; the namespace
// keeps the two classes apart in one program.
namespace Cwl {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    // Registers the real box with the seam unless something (a test's script) already is.
    static void ensureRegistered();

    explicit frmAbout(QWidget *parent = nullptr);

    QLabel *imgLogo = nullptr;
    QLabel *lblProductName = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblCopyright = nullptr;
    LinkLabel *lblWebsite = nullptr;
    LinkLabel *lblEmail = nullptr;
    QFrame *fraSepBar = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;

    // The text the System Info button shows: the system, Qt, the processor, the memory and the
    // screens, one line each (what cannot be found out is left out).
    static QString SystemInformationText();

private:
    void createControls(double extraWidth);
    void Form_Load();
    void lblWebsite_Click();
    void lblEmail_Click();
    void ShowSystemInfo();
};

}  // namespace Cwl
