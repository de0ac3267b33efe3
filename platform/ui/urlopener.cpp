/*
 * Hands a valid address to the installed handler, or to the desktop when there is none; setHandler
 * returns the handler it replaces, so that a caller can put it back.
 */
#include "urlopener.h"

#include <QDesktopServices>

#include <utility>

namespace {

UrlOpener::Handler &installedHandler()
{
    static UrlOpener::Handler handler;
    return handler;
}

}  // namespace

bool UrlOpener::open(const QUrl &url)
{
    if (!url.isValid())
        return false;
    if (const Handler &handler = installedHandler())
        return handler(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener::Handler UrlOpener::setHandler(Handler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}
