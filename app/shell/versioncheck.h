// The check for a newer version of the program (Help > Check the Latest Version...): fetches the
// maker's latest version information file, reads it and tells the user that the program is up
// to date, or shows the new version in frmHasNewVersion.
//
// The file is plain text; lines end in any run of CR and LF characters (so blank lines do not
// count): the signature "Coinwell Latest Version Info", the major, minor and revision numbers,
// the address of a page about the new version, its download address, then the release notes to
// the end of the file.
//
// The maker's web site is a setting (General/WebSite), so that tests and mirrors can point the
// program elsewhere; the file lies at "cwl/lvi.txt" under it.
#pragma once

#include "shell/frmabout.h"
#include "shell/qdsettings.h"

#include <QDialog>
#include <QString>
#include <QUrl>

class QWidget;

namespace QdSettings::General {
// The maker's web site, ending in "/"; the home pages and the version file lie under it.
inline constexpr TextSetting WebSite{"General", "WebSite"};
}  // namespace QdSettings::General

// The site's address from the settings, with the trailing "/" added when missing.
QUrl MakerWebSite();
// An address under the maker's site ("cwl/faq.htm"; "" for the site itself).
QUrl MakerWebPage(const QString &path);

struct LatestVersionInfo {
    bool valid = false;
    ProgramVersion version;
    QString newsUrl;
    QString downloadUrl;
    QString releaseNotes;
};

// Reads the text of the version file; valid only when every rule of the format holds.
LatestVersionInfo ParseLatestVersionInfo(const QString &text);

// Whether candidate is a later version than current: compared as numbers, major first.
bool IsNewerVersion(const ProgramVersion &candidate, const ProgramVersion &current);

// The wait window shown while the file is fetched. It blocks the other windows: nothing else
// may run while the check waits.
class frmCheckLatestVersionMessage : public QDialog {
    Q_OBJECT
public:
    explicit frmCheckLatestVersionMessage(QWidget *parent = nullptr);
};

struct FetchResult {
    enum class Outcome {
        Fetched,       // the server answered with the text
        NoAnswer,      // no connection, a time-out, a broken transfer
        ServerRefused  // the server answered with an error (the file is missing), or too much
    };
    Outcome outcome = Outcome::NoAnswer;
    QString text;
};

// Fetches a text by address, waiting at most timeoutMs for the transfer; only the events of the
// transfer and of painting run meanwhile.
FetchResult FetchText(const QUrl &url, int timeoutMs);

// The time the check waits for the file, 60 seconds unless set (tests make it short). Returns
// the time that was set before.
int SetVersionCheckTimeout(int milliseconds);

// The whole check, as the Help menu runs it, with owner as the dialogs' owner.
void CheckLatestVersion(QWidget *owner);
