/*
 * Turns a topic into the URL of a local page and opens it, unless an installed handler takes the
 * request instead. Handler and folder live in function-level statics, shared by the whole program.
 */
#include "helpviewer.h"

#include "helptopics.h"
#include "helpwindow.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

namespace {

HelpViewer::Handler &installedHandler()
{
    static HelpViewer::Handler handler;
    return handler;
}

QString &configuredFolder()
{
    static QString folder;
    return folder;
}

}  // namespace

QString HelpViewer::folder()
{
    if (!configuredFolder().isEmpty())
        return configuredFolder();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
}

void HelpViewer::setFolder(const QString &folder)
{
    configuredFolder() = folder;
}

QUrl HelpViewer::topicUrl(const QString &topic)
{
    // Decoded before the path is built: "Payment%20Calendar.htm" names the file "Payment
    // Calendar.htm".
    const QString page = QUrl::fromPercentEncoding(topic.toUtf8());
    return QUrl::fromLocalFile(QDir(folder()).filePath(page));
}

bool HelpViewer::showTopic(const QString &topic)
{
    if (const Handler &handler = installedHandler())
        return handler(topic);
    return HelpWindow::showPage(topicUrl(topic), topicUrl(QString::fromLatin1(HelpTopics::Contents))) != nullptr;
}

HelpViewer::Handler HelpViewer::setHandler(Handler handler)
{
    // The caller gets the earlier handler and can put it back; an empty one restores the help
    // window.
    return std::exchange(installedHandler(), std::move(handler));
}
