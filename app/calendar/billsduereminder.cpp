// The bills-due reminder.
#include "calendar/billsduereminder.h"

#include "calendar/schedule.h"
#include "shell/globals.h"
#include "shell/gotoolshelpmenu.h"
#include "shell/qdsettings.h"

#include "ui/clock.h"

#include <algorithm>

namespace {

BillsDueReminderShow &reminderShow()
{
    static BillsDueReminderShow show;
    return show;
}

}  // namespace

// True when a schedule is overdue or due today, or has an occurrence within the advance days.
bool BillsAreDue(const QDate &dtmToday)
{
    const std::vector<StoredSchedule> schedules = ReadStoredSchedules();
    if (schedules.empty())
        return false;
    for (const StoredSchedule &s : schedules) {
        if (s.next <= dtmToday)
            return true;
    }
    const qint32 days = QdSettings::PaymentCalendar::RemindAdvanceDays.read();
    const QDate end = dtmToday.addDays(days);
    for (const StoredSchedule &s : schedules) {
        bool due = false;
        WalkOccurrences(s, end, [&](const QDate &d) {
            // The walk stops at the first date after today. With today the 10th and 3 advance days
            // it runs to the 13th, so an occurrence on the 12th counts.
            due = d > dtmToday;
            return !due;
        });
        if (due)
            return true;
    }
    return false;
}

BillsDueReminderShow SetBillsDueReminderShow(BillsDueReminderShow show)
{
    // Returns the previous callback, so a caller can put it back later.
    return std::exchange(reminderShow(), std::move(show));
}

void UpdateBillsDueReminder()
{
    // Without an open database there are no schedules to read.
    if (!gdbQdf)
        return;
    const bool due = BillsAreDue(Clock::today());
    if (reminderShow())
        reminderShow()(due);
}

void InstallBillsDueReminder()
{
    SetBillsDueReminderUpdater(UpdateBillsDueReminder);
}
