// The home pane's bills-due reminder: whether a schedule is overdue, due today or due within the
// look-ahead days of the setting, and the switch that shows or hides the home pane's warning.
// The home pane plugs its three controls in with SetBillsDueReminderShow; the payment calendar
// plugs UpdateBillsDueReminder into the shell with InstallBillsDueReminder.
#pragma once

#include <QDate>
#include <functional>

// The answer for today: reads the schedules once and walks each over the look-ahead once. An
// invalid look-ahead setting is taken as 5 and written back; with no schedules it is not read.
bool BillsAreDue(const QDate &dtmToday);

// Shows (true) or hides the home pane's warning; returns the routine set before.
using BillsDueReminderShow = std::function<void(bool blnDue)>;
BillsDueReminderShow SetBillsDueReminderShow(BillsDueReminderShow show);

// BillsAreDue for the clock's today, handed to the home pane's switch.
void UpdateBillsDueReminder();

// Makes UpdateBillsDueReminder the shell's reminder updater.
void InstallBillsDueReminder();
