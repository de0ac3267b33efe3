// UrlOpener: web links and mail addresses ("mailto:") opened with the user's own programs.
#pragma once

#include "variant/platform_export.h"

#include <QUrl>
#include <functional>

class CWLPLATFORM_EXPORT UrlOpener {
public:
    using Handler = std::function<bool(const QUrl &)>;

    // False when nothing could open the address.
    static bool open(const QUrl &url);

    static Handler setHandler(Handler handler);

    UrlOpener() = delete;
};
