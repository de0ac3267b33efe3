// The payment calendar's connection to the main window.
#include "calendar/paymentcalendarinstall.h"

#include "calendar/paymentcalendar.h"
#include "calendar/paymentcalendarmenu.h"
#include "shell/datafileclose.h"
#include "shell/editmenu.h"
#include "shell/frmmain.h"
#include "shell/windowswitch.h"
#include "views/paymentcalendarpane.h"

#include "ui/menuitem.h"
#include "ui/menumodel.h"

#include <QApplication>
#include <QPointer>

// The service functions hold a bare pointer to the window, so they must not be called once the
// window is gone. The pane's box is the controller's Qt parent and deletes it.
PaymentCalendar *InstallPaymentCalendar(frmMain &window, PaymentCalendarPane &pane)
{
    PaymentCalendar::Services services;
    frmMain *w = &window;
    services.owner = w;
    services.updateEditMenu = [w](bool blnPopup) {
        w->editMenu().UpdateEditMenu(w->windowSwitch().lngCurrWindow(), blnPopup);
    };
    services.restoreWindowFocus = [w] { w->windowSwitch().RestoreWindowFocus(); };
    services.gotoWindow = [w](qint32 lngWindow, const Variant &p1, const Variant &p2, const Variant &p3) {
        w->windowSwitch().GotoWindow(lngWindow, p1, p2, p3, false);
    };
    services.editMenu = [w] { return w->mnuEdit(); };
    services.popupMenu = [](QMenu *menu, const QPoint &at) {
        // The window's popup seam as it stands when the menu pops (tests put their own in).
        const frmMain::PopupMenu show = frmMain::setPopupMenu(nullptr);
        // Setting the seam is the way it is read, so the function taken out goes straight back,
        // before the menu opens.
        frmMain::setPopupMenu(show);
        if (show)
            show(menu, at);
    };
    services.dropViewMenu = [w](PLCommandButton *button, QMenu *menu) {
        // The press that closed the menu does not open it again.
        if (!menu || w->DropDownGuardTakesPress(button, menu))
            return;
        w->DropDownMenu(button, menu);
        w->windowSwitch().RestoreWindowFocus();
    };
    auto *calendar = new PaymentCalendar(pane, std::move(services), pane.box());
    calendar->connectEvents();
    // The focus is passed as a function, so it is looked up when the menu is built and not now.
    window.editMenu().setPaneRule(wtPaymentCalendar,
                                  PaymentCalendarMenuRule(pane, [] { return QApplication::focusWidget(); }));
    for (MenuItem *item : window.menus().array(QStringLiteral("mnuPCE"))) {
        QObject::connect(item, &MenuItem::Click, calendar, [calendar](MenuItem *chosen) {
            // An exception must not travel out of a slot into Qt's event loop.
            try {
                bool ok = false;
                const qint64 tag = chosen->Tag().toLongLong(&ok);
                // The tag is handed over both as a day and as a plain number, because day items
                // store a serial and others a record number. Tag 45000 arrives as 15 March 2023
                // and as 45000; a tag that is no number arrives as an invalid date and 0.
                calendar->mnuPCE_Click(chosen->index(), ok ? DateOfSerial(tag) : QDate(), ok ? qint32(tag) : 0);
            } catch (const std::exception &error) {
                qWarning("Payment calendar menu: %s", error.what());
            }
        });
    }
    // A closed file leaves no rows naming its records.
    AddDataFileClosedHook([guarded = QPointer<PaymentCalendar>(calendar)] {
        // The hook may run after the controller was deleted with its box; the QPointer is null by
        // then.
        if (guarded)
            guarded->ClearForClosedFile();
    });
    return calendar;
}
