#include "calendar/paymentcalendardialogs.h"

#include "calendar/frmaddtopaymentcalendar.h"
#include "calendar/frmnewpaymentcalendartransaction.h"

void RegisterPaymentCalendarDialogs()
{
    frmNewPaymentCalendarTransaction::ensureRegistered();
    frmAddToPaymentCalendar::ensureRegistered();
}
