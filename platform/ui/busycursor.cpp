/*
 * Each guard pushes one wait cursor on Qt's override stack and raises a shared count, which
 * isBusy() reads, so it answers even without a GUI application.
 */
#include "busycursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

int &depth()
{
    static int count = 0;
    return count;
}

bool haveGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

BusyCursor::BusyCursor()
{
    if (haveGuiApplication())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++depth();
    m_active = true;
}

BusyCursor::~BusyCursor()
{
    restore();
}

void BusyCursor::restore()
{
    if (!m_active)
        return;
    // Cleared first, so the destructor after an early restore() pops nothing.
    m_active = false;
    --depth();
    if (haveGuiApplication())
        QGuiApplication::restoreOverrideCursor();
}

bool BusyCursor::isBusy()
{
    return depth() > 0;
}
