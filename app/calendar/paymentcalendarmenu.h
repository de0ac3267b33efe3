// The payment calendar's block of the Edit menu (mnuPCE), which is also the right-click menu of
// its three grids: the items of the selected due occurrence, of a forecast account or of a day of
// the month calendar, with their captions and Tags. It shows, names and tags items; the commands
// are PaymentCalendar::mnuPCE_Click's.
#pragma once

#include <QDate>
#include <functional>

class MenuModel;
class PaymentCalendarPane;
class QWidget;

// The block's rule for the Edit menu builder. focused() gives the control that has the focus.
std::function<void(MenuModel &, bool)> PaymentCalendarMenuRule(PaymentCalendarPane &pane,
                                                                std::function<QWidget *()> focused);

// The day of the month calendar's cell (row, col) for the shown year and month; invalid when
// no month is shown.
QDate MonthGridDay(const PaymentCalendarPane &pane, int row, int col);
