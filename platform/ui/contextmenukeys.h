// ContextMenuKeys: the Menu key and Shift+F10 open the right-click menu of the control that has
// the focus, at its focused item: the current cell of a grid, the current item of a list, the
// middle of any other control. A control with a menu of its own for the keyboard (a text box's)
// gets Qt's keyboard context-menu event; every other one gets the right click that its menu
// opens on, at that place, so that each right-click menu of the program, however it is wired,
// opens by key as well.
#pragma once

#include "variant/platform_export.h"

#include <QObject>

class QWidget;

class CWLPLATFORM_EXPORT ContextMenuKeys : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Watches every key the application receives from now on; called once the application is
    // made.
    static void install();
    // Opens control's right-click menu as the keys do; false when control is none.
    static bool openAtFocus(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
