#include "calendar/paymentcalendardialogs.h"

#include "calendar/billsduereminder.h"
#include "calendar/frmaddtopaymentcalendar.h"
#include "calendar/frmnewpaymentcalendartransaction.h"

void RegisterPaymentCalendarDialogs()
{
    frmNewPaymentCalendarTransaction::ensureRegistered();
    frmAddToPaymentCalendar::ensureRegistered();
    // The home pane's reminder is refreshed by this module's rule.
    InstallBillsDueReminder();
}
