#include "screensize.h"

#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QSize &fixedSize()
{
    static QSize size;
    return size;
}

}  // namespace

QSize ScreenSize::pixels()
{
    if (fixedSize().isValid())
        return fixedSize();
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = gui->primaryScreen())
            return screen->geometry().size();
    }
    // No screen to ask (a program without a display): a common size keeps layouts sensible.
    return QSize(1024, 768);
}

double ScreenSize::widthTwips()
{
    return Twips::fromPixelsX(pixels().width());
}

double ScreenSize::heightTwips()
{
    return Twips::fromPixelsY(pixels().height());
}

void ScreenSize::setForTests(const QSize &pixels)
{
    fixedSize() = pixels;
}

void ScreenSize::reset()
{
    fixedSize() = QSize();
}
