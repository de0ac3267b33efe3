// The payment calendar's dialogs, registered with the dialog seam by name.
#pragma once

// frmNewPaymentCalendarTransaction and frmAddToPaymentCalendar.
void RegisterPaymentCalendarDialogs();
