// HelpViewer: opens a page of the help, which is a folder of HTML pages beside the program.
//
// Topics are page names as the windows know them ("Budget.htm", "Coinwell%20Home.htm"); blanks
// may be written %20 and are decoded to find the file. A missing page is the browser's business.
#pragma once

#include "variant/platform_export.h"

#include <QString>
#include <QUrl>
#include <functional>

class CWLPLATFORM_EXPORT HelpViewer {
public:
    using Handler = std::function<bool(const QString &topic)>;

    // Opens the page of topic; false when no viewer could be started.
    static bool showTopic(const QString &topic);

    // The help folder: "help" beside the executable unless set.
    static QString folder();
    static void setFolder(const QString &folder);
    static QUrl topicUrl(const QString &topic);

    static Handler setHandler(Handler handler);

    HelpViewer() = delete;
};
