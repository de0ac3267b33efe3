// Puts the payment calendar to work on the main window's pane 2: its handlers, its Edit menu
// block and its commands, connected to the window's menus, popup seam, drop guard and switch.
#pragma once

class frmMain;
class PaymentCalendar;
class PaymentCalendarPane;

// The controller lives as long as the pane's box.
PaymentCalendar *InstallPaymentCalendar(frmMain &window, PaymentCalendarPane &pane);
