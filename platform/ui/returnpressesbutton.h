// Return and Enter press the button that has the focus, as Space does. The platform's button
// takes those keys only in a dialog and only when it may become the dialog's default; the
// program's dialogs keep one fixed default (OK, Done), so on a focused Cancel, Delete or New the
// keys went on to the dialog and pressed OK instead, and on a pane's button they did nothing.
// With the focus on any other control, Return still does what that control or the dialog does
// with it (a dialog presses its default button).
#pragma once

#include "variant/platform_export.h"

#include <QObject>

class CWLPLATFORM_EXPORT ReturnPressesButton : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Watches every key the application receives from now on; called once the application is
    // made.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
