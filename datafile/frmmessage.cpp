/*
 * Builds a small frameless window that stays on top, sized in twips, and paints it at once for a
 * caller about to block.
 */
#include "frmmessage.h"

#include "ui/twips.h"
#include "ui/twipsgeometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

frmMessage::frmMessage(QWidget *parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmMessage"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setFixedSize(Twips::toPixelsX(3180), Twips::toPixelsY(1020));
    setCursor(Qt::WaitCursor);

    lblMessage = new QLabel(QStringLiteral("Repairing the Coinwell file now. Please wait..."), this);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    TwipsGeometry::of(lblMessage)->setRect(TwipsRect{240, 300, 2715, 435});
}

void frmMessage::showNow()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Subtracting the window's own centre makes the two centres coincide; without a primary
        // screen the position stays as it was.
        move(area.center() - rect().center());
    }
    show();
    // show() alone leaves painting to a later event.
    repaint();
    QCoreApplication::processEvents();
}
