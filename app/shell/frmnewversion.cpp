/*
 * Tells the user that a newer version exists, with both version numbers, the release notes and
 * links to two web pages. ensureRegistered enters openNewVersion under the dialog's name, and
 * showing that name through ModalDialogs builds the dialog, fills it and runs it until it is
 * closed. The constructor creates the controls, so they exist when SetPara writes to them. The
 * links use the addresses SetPara stored, and openAddress drops those that are not web addresses.
 */
#include "shell/frmnewversion.h"

#include "shell/frmabout.h"

#include "ui/modaldialogs.h"
#include "ui/twips.h"
#include "ui/urlopener.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

namespace {

// An input missing from the map reads as 0 or as empty text. The empty map returned means the
// caller learns nothing from how the dialog was closed.
QVariantMap openNewVersion(const QVariantMap &inputs, QWidget *owner)
{
    frmHasNewVersion dialog(owner);
    dialog.SetPara(inputs.value(QStringLiteral("MajorVer")).toInt(), inputs.value(QStringLiteral("MinorVer")).toInt(),
                   inputs.value(QStringLiteral("RevisionVer")).toInt(),
                   inputs.value(QStringLiteral("NewsURL")).toString(),
                   inputs.value(QStringLiteral("DownloadURL")).toString(),
                   inputs.value(QStringLiteral("ReleaseNotes")).toString());
    dialog.exec();
    return {};
}

}  // namespace

const QString frmHasNewVersion::kDialogName = QStringLiteral("frmHasNewVersion");

// May be called repeatedly; the name is registered only if it is not yet known.
void frmHasNewVersion::ensureRegistered()
{
    if (!ModalDialogs::isRegistered(kDialogName))
        ModalDialogs::registerDialog(kDialogName, openNewVersion);
}

// CustomizeWindowHint turns off the default title bar buttons, so just the title and the close
// button named here remain.
frmHasNewVersion::frmHasNewVersion(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(kDialogName);
    setWindowTitle(QStringLiteral("New Version Available"));
    // In twips, like the positions in createControls: a margin of 240 on each side and a content
    // width of 5520 make 6000.
    setFixedSize(Twips::toPixelsX(6000), Twips::toPixelsY(4800));
    createControls();
}

void frmHasNewVersion::createControls()
{
    // Positions are written in twips and turned into pixels only here.
    const auto place = [](QWidget *w, double left, double top, double width, double height) {
        w->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width),
                       Twips::toPixelsY(height));
    };
    const auto label = [&](const char *name, const char *text, double left, double top, double width) {
        auto *l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        place(l, left, top, width, 285);
        return l;
    };

    lblHasNewVersion = label("lblHasNewVersion", "A new version is available!", 240, 180, 5520);
    QFont large = lblHasNewVersion->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.4);
    lblHasNewVersion->setFont(large);
    // The larger font needs more than the 285 that label gives. From 180 the heading now reaches
    // 600, still above the next row at 780.
    lblHasNewVersion->setFixedHeight(Twips::toPixelsY(420));
    QPalette red = lblHasNewVersion->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    lblHasNewVersion->setPalette(red);

    lblCurrentVersionNoTitle = label("lblCurrentVersionNoTitle", "Version in use:", 240, 780, 2400);
    // Right-aligned, the caption ends at 2640, just before its value at 2760.
    lblCurrentVersionNoTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Empty until SetPara fills it.
    lblCurrentVersionNo = label("lblCurrentVersionNo", "", 2760, 780, 3000);
    lblLatestVersionNoTitle = label("lblLatestVersionNoTitle", "Latest version:", 240, 1110, 2400);
    lblLatestVersionNoTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLatestVersionNo = label("lblLatestVersionNo", "", 2760, 1110, 3000);
    lblReleaseNotesTitle = label("lblReleaseNotesTitle", "Release notes:", 240, 1530, 5520);

    txtReleaseNotes = new QPlainTextEdit(this);
    txtReleaseNotes->setObjectName(QStringLiteral("txtReleaseNotes"));
    txtReleaseNotes->setReadOnly(true);
    txtReleaseNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtReleaseNotes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    place(txtReleaseNotes, 240, 1830, 5520, 1500);
    lblReleaseNotesTitle->setBuddy(txtReleaseNotes);   // a screen reader names the notes by their caption

    lblNews = new LinkLabel(QStringLiteral("Click here for more information..."), this);
    lblNews->setObjectName(QStringLiteral("lblNews"));
    place(lblNews, 240, 3450, 5520, 285);
    // The address is read at the click, so it may be set after this connection is made.
    connect(lblNews, &LinkLabel::clicked, this, [this] { openAddress(m_strNewsURL); });

    lblDownload = new LinkLabel(QStringLiteral("Click here to download the latest version"), this);
    lblDownload->setObjectName(QStringLiteral("lblDownload"));
    place(lblDownload, 240, 3780, 5520, 285);
    connect(lblDownload, &LinkLabel::clicked, this, [this] { openAddress(m_strDownloadURL); });

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    place(cmdOK, 4440, 4230, 1320, 375);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void frmHasNewVersion::SetPara(qint32 lngMajorVer, qint32 lngMinorVer, qint32 lngRevisionVer,
                               const QString &strNewsURL, const QString &strDownloadURL,
                               const QString &strReleaseNotes)
{
    // Both numbers go through the same formatting, so they can be compared by eye. The latest one
    // comes from the caller, the other from the running program.
    lblLatestVersionNo->setText(VersionNumberText({lngMajorVer, lngMinorVer, lngRevisionVer}));
    lblCurrentVersionNo->setText(VersionNumberText(RunningProgramVersion()));
    // Set as plain text, so markup in the notes appears as typed.
    txtReleaseNotes->setPlainText(strReleaseNotes);
    m_strNewsURL = strNewsURL;
    m_strDownloadURL = strDownloadURL;
}

// Accepts an address with an http or https scheme, in either case, and a host. Surrounding blanks
// are ignored. Empty text, a relative path and a file address fail on the scheme, and a bare
// "https:" fails for want of a host.
bool frmHasNewVersion::IsWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

// Parses the address with the same trimming and strict mode as IsWebAddress, so what is opened is
// what was checked.
void frmHasNewVersion::openAddress(const QString &address)
{
    // Neither an address that is not a web page nor the shell's failure is reported.
    if (IsWebAddress(address))
        UrlOpener::open(QUrl(address.trimmed(), QUrl::StrictMode));
}
