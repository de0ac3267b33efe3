// frmMessage: the please-wait window shown while a data file is repaired. It is not modal and
// has no title bar or buttons; it shows the hourglass and one line of text until it is hidden.
#pragma once

#include "cwlf_export.h"

#include <QFrame>

class QLabel;

class CWLF_EXPORT frmMessage : public QFrame {
    Q_OBJECT
public:
    explicit frmMessage(QWidget *parent = nullptr);

    // Shows the window centred on the screen and paints it at once: the work that follows
    // runs without an event loop.
    void showNow();

    QLabel *lblMessage = nullptr;
};
