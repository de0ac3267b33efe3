// HelpViewer: opens a page of the help, which is a folder of HTML pages beside the program.
//
// Topics are page names as the windows know them ("Budget.htm", "Coinwell%20Home.htm"; the list
// is helptopics.h); blanks may be written %20 and are decoded to find the file. The real viewer
// is the program's own help window (helpwindow.h); tests put a handler in its place.
#pragma once

#include "variant/platform_export.h"

#include <QString>
#include <QUrl>
#include <functional>

class CWLPLATFORM_EXPORT HelpViewer {
public:
    using Handler = std::function<bool(const QString &topic)>;

    // Opens the page of topic in the help window; false when no window can be shown (a program
    // without widgets).
    static bool showTopic(const QString &topic);

    // The help folder: "help" beside the executable unless set.
    static QString folder();
    static void setFolder(const QString &folder);
    static QUrl topicUrl(const QString &topic);

    static Handler setHandler(Handler handler);

    HelpViewer() = delete;
};
