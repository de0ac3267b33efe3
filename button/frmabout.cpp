/*
 * Builds a dialog of fixed size with two centred lines of text and an OK button, all in the
 * constructor. Positions are given in twips and converted with the dialog's own resolution, and
 * the box is then centred on the primary screen.
 */
#include "frmabout.h"

#include "pltwips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // A title bar without system menu, close, minimise or maximise buttons.
    setWindowTitle(QStringLiteral("About Tessivane PlumeCommandButton"));
    // A twip is 1/1440 inch, so at 96 dpi the box of 4815 by 1590 twips is 321 by 106 pixels.
    const int dpiX = logicalDpiX();
    const int dpiY = logicalDpiY();
    setFixedSize(twipsRect(0, 0, 4815, 1590, dpiX, dpiY).size());

    lblAbout[0] = new QLabel(QStringLiteral("Tessivane PlumeCommandButton Version 1.0"), this);
    lblAbout[0]->setGeometry(twipsRect(240, 180, 4275, 195, dpiX, dpiY));
    lblAbout[1] = new QLabel(QStringLiteral("Copyright (C) Tessivane. All rights reserved."), this);
    lblAbout[1]->setGeometry(twipsRect(270, 600, 4275, 195, dpiX, dpiY));
    for (QLabel* label : lblAbout)
        label->setAlignment(Qt::AlignCenter);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(twipsRect(1890, 1080, 1095, 315, dpiX, dpiY));
    cmdOK->setDefault(true); // Enter presses it; Esc closes the box through reject()
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // The size is already fixed here, so the centre can be worked out before the dialog is shown.
    // Without a primary screen no position is set.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
