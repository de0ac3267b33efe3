#include "titlefit.h"

#include "textmeasurer.h"
#include "twips.h"

#include <QGuiApplication>
#include <QLayout>
#include <QWidget>

namespace {

// The frame's icon on the left and its minimise, maximise and close buttons on the right, with
// the margins between them, as the usual window managers draw them at 96 dpi: 120 pixels.
constexpr double kFrameTwips = 1800;

}  // namespace

QFont WindowTitleFont()
{
    // Qt answers a title font only on desktops whose theme it knows, and a default of its own
    // elsewhere; the program's own font is the one the desktop set for it.
    QFont font = QGuiApplication::font();
    font.setBold(true);
    return font;
}

double TitleBarFrameTwips()
{
    return kFrameTwips;
}

double TitleBarWidthTwips(const QString &title)
{
    // Whole pixels, so that a window given this width in twips gets all of it.
    const double twips = TextMeasurer::widthTwips(title, WindowTitleFont()) + TitleBarFrameTwips();
    return Twips::wholePixelsX(twips) * Twips::perPixelX();
}

int KeepTitleWhole(QWidget *window)
{
    if (!window)
        return 0;
    const int need = Twips::toPixelsX(TitleBarWidthTwips(window->windowTitle()));
    const int grow = need - window->width();
    if (grow <= 0)
        return 0;
    const bool fixed = window->minimumWidth() == window->maximumWidth();
    if (fixed)
        window->setFixedWidth(need);
    else
        window->setMinimumWidth(need);
    window->resize(need, window->height());
    if (!window->layout()) {
        for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow())
                child->move(child->x() + grow / 2, child->y());
        }
    }
    if (window->isVisible())
        window->move(window->x() - grow / 2, window->y());
    return grow;
}
