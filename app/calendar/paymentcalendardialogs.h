// The payment calendar's dialogs, registered with the dialog seam by name.
#pragma once

// frmNewPaymentCalendarTransaction and frmAddToPaymentCalendar; also plugs the bills-due
// reminder's rule into the shell.
void RegisterPaymentCalendarDialogs();
