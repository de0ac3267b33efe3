// PaymentCalendar: the month calendar — six weeks from the Sunday before the 1st, today in
// reverse colours, the neighbouring months greyed, and a mark on every day a schedule falls due.
#include "calendar/paymentcalendar.h"

#include "calendar/schedule.h"
#include "calendar/schedulefacts.h"
#include "shell/globals.h"
#include "views/paymentcalendarpane.h"

#include "ui/busycursor.h"
#include "ui/clock.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QPainter>
#include <QSpinBox>

// The mark is painted once, on the first call, and the same pixmap serves later calls. The 8 by 6
// ellipse leaves 3 transparent pixels at either side and 1 above and below.
QPixmap PaymentCalendar::dueDatePicture()
{
    static const QPixmap picture = [] {
        QPixmap p(14, 8);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 40, 40));
        painter.drawEllipse(QRectF(3, 1, 8, 6));
        return p;
    }();
    return picture;
}

// The year is kept in RowData(0) and the month in ColData(0), both written by
// FillPaymentCalendarMonth, so the date stays invalid until a month has been filled.
QDate PaymentCalendar::shownFirstCell() const
{
    const Grid *grid = monthGrid();
    if (grid->RowData(0) <= 0 || grid->ColData(0) <= 0)
        return QDate();
    const QDate first(grid->RowData(0), grid->ColData(0), 1);
    // Qt counts Monday as 1 and Sunday as 7, so % 7 turns Sunday into 0. For May 2024, whose 1st
    // is a Wednesday, the step back is 3 days, to Sunday 28 April.
    return first.addDays(-(first.dayOfWeek() % 7));
}

// Takes the end day the last fill left in ColData(1) as a serial; without one the list runs 30
// days from today.
QDate PaymentCalendar::listEndDate() const
{
    const Grid *grid = monthGrid();
    if (grid->ColData(1) > 0)
        return DateOfSerial(grid->ColData(1));
    return Clock::today().addDays(30);
}

// Whoever passes 2 alone must name the month already shown: the marks are placed from lngYear and
// lngMonth, while the day numbers and the stored month stay as they were.
void PaymentCalendar::FillPaymentCalendarMonth(int lngParts, int lngYear, int lngMonth)
{
    Grid *grid = monthGrid();
    if (lngYear < 1 || lngMonth < 1 || lngMonth > 12)
        return;
    // The former value is put back at the end rather than true, so a caller that already had the
    // events off keeps them off. Standard exceptions are caught below, so the restoring lines are
    // still reached.
    const bool events = blnRegisterGridEventsOn;
    blnRegisterGridEventsOn = false;
    BusyCursor busy;
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    try {
        const QDate first(lngYear, lngMonth, 1);
        const QDate today = Clock::today();
        const int offset = first.dayOfWeek() % 7;   // Sunday 0
        const QDate firstCell = first.addDays(-offset);
        const int weeks = grid->Rows() - grid->FixedRows();
        std::vector<bool> due;
        if (lngParts & 2 && m_shownSchedules) {
            std::vector<StoredSchedule> timings;
            timings.reserve(m_shownSchedules->size());
            for (const auto &[number, n] : *m_shownSchedules)
                timings.push_back(n.timing);
            due = DueDays(timings, firstCell, weeks * 7);
        } else if (lngParts & 2) {
            due = DueDays(firstCell, weeks * 7);
        }
        for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
            for (int c = 0; c < 7 && c < grid->Cols(); ++c) {
                const int index = (r - grid->FixedRows()) * 7 + c;
                const QDate day = firstCell.addDays(index);
                if (lngParts & 1) {
                    grid->setTextMatrix(r, c, QString::number(day.day()));
                    // Tested before the month, so today is reversed even where it falls among the
                    // greyed days.
                    if (day == today) {
                        grid->setCellForeColor(r, c, grid->BackColor());
                        grid->setCellBackColor(r, c, grid->ForeColor());
                    } else {
                        grid->setCellForeColor(r, c, day.month() == lngMonth ? grid->ForeColor() : grid->GridColor());
                        grid->setCellBackColor(r, c, grid->BackColor());
                    }
                }
                // Days without a due schedule get an empty pixmap, which replaces an earlier mark
                // and which dayItems recognises by its zero size.
                if (lngParts & 2)
                    grid->setCellPicture(r, c, due[static_cast<size_t>(index)] ? dueDatePicture() : QPixmap(),
                                         FlexAlign::CenterBottom);
            }
        }
        grid->setRow(grid->FixedRows());
        grid->setCol(offset);
        // Stored after the cells, so when reading the due days fails the old numbers remain and
        // MonthOrYearChosen can still tell that a newly chosen month was not filled.
        if (lngParts & 1) {
            grid->setRowData(0, lngYear);
            grid->setColData(0, lngMonth);
            grid->setRowData(1, qint32(SerialOfDate(today)));
            QDate end;
            // With today at 10 May 2024, showing March or May 2024 ends the list on 9 June, while
            // showing July 2024 ends it on 31 July.
            if (lngYear < today.year() || (lngYear == today.year() && lngMonth <= today.month()))
                end = today.addDays(30);
            else
                end = LastDayOfMonth(std::min(lngYear, lngPaymentCalendarLastYear), lngMonth);
            grid->setColData(1, qint32(SerialOfDate(end)));
        }
    } catch (const std::exception &error) {
        qWarning("Payment calendar: the month was not filled: %s", error.what());
    }
    grid->setRedraw(redraw);
    blnRegisterGridEventsOn = events;
}

void PaymentCalendar::ShowPaymentCalendar()
{
    // The schedules read once for the marks, the list and the forecast; when that read fails,
    // each part reads for itself and reports what it could not.
    std::map<qint32, NamedScheduleFacts> schedules;
    bool read = false;
    if (gdbQdf) {
        try {
            schedules = ReadAllScheduleFacts();
            read = true;
        } catch (const std::exception &error) {
            qWarning("Payment calendar: the schedules were not read at once: %s", error.what());
        }
    }
    // Clears the pointer on the way out, a throw included, because it points at the local map.
    // Declared after schedules, shown is destroyed before it.
    struct Shown {
        PaymentCalendar &calendar;
        ~Shown() { calendar.m_shownSchedules = nullptr; }
    } shown{*this};
    m_shownSchedules = read ? &schedules : nullptr;
    const int month = m_pane.cboPC(0)->currentData().toInt();
    FillPaymentCalendarMonth(3, m_pane.updPC(0)->value(), month > 0 ? month : Clock::today().month());
    // The view item's caption follows the month shown; the list is rebuilt once.
    SetPaymentCalendarViewType(lngPaymentCalendarViewType, 2);
    RefreshDueList();
}

void PaymentCalendar::MonthOrYearChosen()
{
    if (!gdbQdf)
        return;
    const int month = m_pane.cboPC(0)->currentData().toInt();
    const int year = m_pane.updPC(0)->value();
    const Grid *grid = monthGrid();
    if (month < 1)
        return;
    // The stored day is compared too, so the first choice after midnight refills even the same
    // month and moves the reversed cell.
    if (qint32(SerialOfDate(Clock::today())) != grid->RowData(1) || month != grid->ColData(0) ||
        year != grid->RowData(0)) {
        FillPaymentCalendarMonth(3, year, month);
        SetPaymentCalendarViewType(0, 1);
    }
}

void PaymentCalendar::ShowToday()
{
    const QDate today = Clock::today();
    QComboBox *combo = m_pane.cboPC(0);
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() == today.month()) {
            if (combo->currentIndex() != i)
                combo->setCurrentIndex(i);   // its handler refills
            break;
        }
    }
    if (m_pane.updPC(0)->value() != today.year())
        m_pane.updPC(0)->setValue(today.year());
    // Covers the case where both controls already stood on today's month and year, so no handler
    // ran, but the grid was filled on an earlier day or not at all.
    const Grid *grid = monthGrid();
    if (grid->RowData(0) != today.year() || grid->ColData(0) != today.month() ||
        grid->RowData(1) != qint32(SerialOfDate(today))) {
        FillPaymentCalendarMonth(3, today.year(), today.month());
        SetPaymentCalendarViewType(0, 1);
    }
}
