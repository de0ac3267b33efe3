#include "shell/firstpaint.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Mapping and exposing take a round trip to the display server; this is many of them.
constexpr int kExposeWaitMs = 250;

}  // namespace

void PaintOnceExposed(QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    if (handle && !handle->isExposed()) {
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.start(kExposeWaitMs);
        // The exposure paints the window; the deadline's timer ends the wait otherwise.
        while (!handle->isExposed() && deadline.isActive())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    // An exposure already queued (the platform said exposed before delivering it) paints now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
