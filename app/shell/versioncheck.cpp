/*
 * Fetches a small text file from the maker's web site and tells the user whether it announces a
 * newer release. CheckLatestVersion drives the work: FetchText waits for the reply in a nested
 * event loop, ParseLatestVersionInfo splits the text into fields, and IsNewerVersion chooses
 * between a message and the new-version dialog. Failures come back as an outcome or a cleared
 * valid flag, and lead to a message box. The time-out is shared state that SetVersionCheckTimeout
 * replaces.
 */
#include "shell/versioncheck.h"

#include "shell/globals.h"

#include "ui/busycursor.h"
#include "ui/messagebox.h"
#include "ui/modaldialogs.h"
#include "ui/twips.h"
#include "variant/variant.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const char *const kDefaultWebSite = "https://www.tessivane.com/";
const char *const kSignature = "Coinwell Latest Version Info";
// The file is a few lines; anything much larger is not it, and is not read to the end.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// Returns a reference so that SetVersionCheckTimeout can change the value the next check reads.
int &versionCheckTimeout()
{
    static int milliseconds = 60000;
    return milliseconds;
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Lines 2 to 4: whole numbers as Variant converts text (CLng); false when a line does not convert.
bool toWholeNumber(const QString &line, qint32 &number)
{
    try {
        // When the conversion throws, number keeps the value it had.
        number = Variant(line).toLong();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString cannotGetText()
{
    return QStringLiteral("Cannot get the latest version information of ") + strAppTitle
        + QStringLiteral(" from the Internet.") + QStringLiteral("\r\n\r\n");
}

}  // namespace

QUrl MakerWebSite()
{
    QString site = QdSettings::General::WebSite.read(QString::fromLatin1(kDefaultWebSite)).trimmed();
    // Without the closing slash, resolving a page would replace the last part of the site's path:
    // "/shop" with "cwl/lvi.txt" gives "/cwl/lvi.txt", while "/shop/" gives "/shop/cwl/lvi.txt".
    if (!site.endsWith(QLatin1Char('/')))
        site += QLatin1Char('/');
    return QUrl(site);
}

QUrl MakerWebPage(const QString &path)
{
    // A path that starts with a slash would drop the site's own path, and a full URL would replace
    // the site.
    return MakerWebSite().resolved(QUrl(path));
}

LatestVersionInfo ParseLatestVersionInfo(const QString &text)
{
    // A line ends at a CR or LF only when the next character is neither, so that any run of
    // them is one line end; the seventh line and all after it are the release notes.
    QStringList lines{QString()};
    QString notes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isLineEnd(c)) {
            lines.last() += c;
            continue;
        }
        // In CR LF the CR is passed over and the LF ends the line. Blank lines vanish the same
        // way: "a", CR LF, CR LF, "b" gives two lines, not three.
        if (i + 1 < text.size() && isLineEnd(text.at(i + 1)))
            continue;
        // Six lines are complete at this line end, so the rest is taken whole and the notes keep
        // their own line breaks and blank lines.
        if (lines.size() == 6) {
            notes = text.mid(i + 1);
            break;
        }
        lines.append(QString());
    }
    // A short text is filled up with empty lines so that at(1) to at(5) below stay in range; an
    // empty URL line then makes the result invalid.
    while (lines.size() < 6)
        lines.append(QString());

    LatestVersionInfo info;
    bool numbers = toWholeNumber(lines.at(1), info.version.major);
    // The call stands left of && so that each number is converted even after an earlier one has
    // failed.
    numbers = toWholeNumber(lines.at(2), info.version.minor) && numbers;
    numbers = toWholeNumber(lines.at(3), info.version.revision) && numbers;
    info.newsUrl = lines.at(4);
    info.downloadUrl = lines.at(5);
    info.releaseNotes = notes;
    // The first line must equal the signature exactly, letter case and blanks included.
    info.valid = lines.at(0) == QLatin1String(kSignature) && numbers && !info.newsUrl.isEmpty()
        && !info.downloadUrl.isEmpty();
    return info;
}

bool IsNewerVersion(const ProgramVersion &candidate, const ProgramVersion &current)
{
    // The first part that differs decides: 3.0.1 is newer than 2.9.9, and equal versions give
    // false.
    if (candidate.major != current.major)
        return candidate.major > current.major;
    if (candidate.minor != current.minor)
        return candidate.minor > current.minor;
    return candidate.revision > current.revision;
}

// CustomizeWindowHint with only the title hint leaves out the close button, so the window offers
// none while the fetch runs.
frmCheckLatestVersionMessage::frmCheckLatestVersionMessage(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmCheckLatestVersionMessage"));
    setWindowTitle(QCoreApplication::applicationName());
    setWindowModality(Qt::ApplicationModal);
    setCursor(Qt::WaitCursor);
    auto *layout = new QVBoxLayout(this);
    for (const char *text : {"Getting the latest version information from the Internet...", "Please wait..."}) {
        auto *label = new QLabel(QString::fromLatin1(text), this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    // The design's width, or wider where the screen's font needs it for the whole first line.
    setFixedSize(std::max(Twips::toPixelsX(4335), layout->sizeHint().width()), Twips::toPixelsY(990));
}

FetchResult FetchText(const QUrl &url, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    // Goes past any cache, so that an old file is not taken for the latest one.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QPointer<QNetworkReply> reply = manager.get(request);

    QEventLoop loop;
    bool tooLarge = false;
    // An aborted reply also emits finished, so the size limit and the deadline both end the loop
    // through this connection.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > kMaxFileBytes && !tooLarge) {
            // Set before abort(), which can emit signals at once; the flag also tells this abort
            // from a network failure further down.
            tooLarge = true;
            reply->abort();
        }
    });
    // The transfer's own time-out counts silence only; this one bounds the whole transfer.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline.start(timeoutMs);
    // A reply that has already finished would not emit finished again, and the loop would wait for
    // nothing. User input is held back while the loop runs.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    FetchResult result;
    // A status code shows that a server replied: a 404 counts as ServerRefused, while a failed
    // host lookup has no code and does not.
    const bool serverAnswered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (reply->error() == QNetworkReply::NoError && !tooLarge) {
        result.outcome = FetchResult::Outcome::Fetched;
        result.text = QString::fromUtf8(reply->readAll());
    } else if (tooLarge || serverAnswered) {
        result.outcome = FetchResult::Outcome::ServerRefused;
    }
    reply->deleteLater();
    return result;
}

int SetVersionCheckTimeout(int milliseconds)
{
    // Hands back the earlier value, so a caller can restore it later.
    return std::exchange(versionCheckTimeout(), milliseconds);
}

void CheckLatestVersion(QWidget *owner)
{
    BusyCursor busy;
    FetchResult fetched;
    {
        auto wait = std::make_unique<frmCheckLatestVersionMessage>(owner);
        wait->show();
        // Draws the wait window now, before the fetch begins.
        wait->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        fetched = FetchText(MakerWebPage(QStringLiteral("cwl/lvi.txt")), versionCheckTimeout());
        wait->hide();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    busy.restore();

    // A reply that succeeds with an empty body is reported like no answer at all.
    if (fetched.outcome == FetchResult::Outcome::NoAnswer
        || (fetched.outcome == FetchResult::Outcome::Fetched && fetched.text.isEmpty())) {
        MessageBox::ask(cannotGetText() + QStringLiteral("The possible reasons are:") + QStringLiteral("\r\n")
                            + QStringLiteral("The computer is not connected to the Internet, or the server cannot be reached."),
                        Msg::OkOnly, Msg::Exclamation);
        return;
    }
    const LatestVersionInfo info = fetched.outcome == FetchResult::Outcome::Fetched
        ? ParseLatestVersionInfo(fetched.text)
        : LatestVersionInfo{};
    if (!info.valid) {
        MessageBox::ask(cannotGetText()
                            + QStringLiteral("The version file on the server does not exist or is damaged."),
                        Msg::OkOnly, Msg::Exclamation);
        return;
    }
    // A running version ahead of the published one also counts as the latest.
    if (!IsNewerVersion(info.version, RunningProgramVersion())) {
        MessageBox::ask(QStringLiteral("You are using the latest version of ") + strAppTitle
                            + QStringLiteral("."),
                        Msg::OkOnly, Msg::Information);
        return;
    }
    // The dialog and its values are passed by string names, so the compiler will not notice a
    // misspelt one. RegisterShellDialogs must have run first.
    ModalDialogs::show(QStringLiteral("frmHasNewVersion"),
                       {{QStringLiteral("MajorVer"), info.version.major},
                        {QStringLiteral("MinorVer"), info.version.minor},
                        {QStringLiteral("RevisionVer"), info.version.revision},
                        {QStringLiteral("NewsURL"), info.newsUrl},
                        {QStringLiteral("DownloadURL"), info.downloadUrl},
                        {QStringLiteral("ReleaseNotes"), info.releaseNotes}},
                       owner);
}
