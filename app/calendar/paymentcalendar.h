// PaymentCalendar: what the payment calendar pane does with its controls once a file is open:
// the due list (one row per listed occurrence), the month calendar with its due-day marks, the
// balance forecast of the ticked occurrences, ticking, the buttons' and the menu's commands and
// the Enter command that drives the transaction and purchase dialogs.
//
// The pane's widgets are PaymentCalendarPane's (views/); this class fills and reads them. A
// rebuild of the due list leaves each row's texts and tick to the grid's row filler, which writes
// them when the row is first drawn or read. The due list updated in place after one schedule
// changed always equals a rebuild, and the forecast's tick, untick and rebuild agree to the
// ten-thousandth: the projected balances are kept exact beside the grid and rounded only for
// display.
#pragma once

#include "ui/textfitter.h"
#include "variant/currency.h"
#include "variant/variant.h"

#include <QDate>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct DueRowsFill;
class Grid;
struct NamedScheduleFacts;
class PaymentCalendarPane;
class PLCommandButton;
class QMenu;
class QPoint;
class QWidget;

// Day numbers as the grids keep them: 30 December 1899 is 0.
inline qint64 SerialOfDate(const QDate &date)
{
    // 2415019 is the day number of 30 December 1899; an invalid date counts 0, as daysTo gives.
    return date.isValid() ? date.toJulianDay() - 2415019 : 0;
}
inline QDate DateOfSerial(qint64 serial)
{
    return QDate(1899, 12, 30).addDays(serial);
}

// The width a grid's columns may fill without a horizontal scroll bar, in whole twips.
double GridInsideWidthTwips(const Grid *grid);

// A cell's text cut to the column's width with a margin of two blanks and points where it was
// cut; a text that fits whole is measured once and kept.
QString FitCellText(const QString &text, const QFont &font, double width);
// The cut alone, for a text that does not fit whole.
QString CutCellText(const QString &text, const QFont &font, double width);

// The items of the payment calendar menu, by their index in the menu array.
enum PaymentCalendarMenuItem : int {
    pcmEdit = 1,
    pcmReschedule = 2,
    pcmEnterOnlyThisOne = 3,
    pcmAccountRegister = 5,
    pcmOtherAccountRegister = 6,
    pcmInvestmentDetails = 7,
    pcmPayeeDetails = 8,
    pcmCategoryDetails = 9,
    pcmSubCategoryDetails = 10,
    pcmClass1ItemDetails = 11,
    pcmClass1SubItemDetails = 12,
    pcmClass2ItemDetails = 13,
    pcmClass2SubItemDetails = 14,
    pcmAccountDetails = 15,
    pcmDelete = 17,
    pcmBalance = 19,
    pcmCheckAllUpTo = 21,
    pcmCheckAllOn = 22,
    pcmCreateNew = 24,
};

// The due list's columns.
enum DueListColumn : int { dlcTick = 0, dlcDue = 1, dlcPayee = 2, dlcAccount = 3, dlcAmount = 4, dlcDay = 5 };
// The forecast's columns.
enum ForecastColumn : int { fcAccount = 0, fcLow = 1, fcBefore = 2, fcAfter = 3, fcHidden = 4 };

class PaymentCalendar : public QObject {
public:
    // What the pane needs of the main window; each may be left empty.
    struct Services {
        std::function<void(bool blnPopup)> updateEditMenu;
        std::function<void()> restoreWindowFocus;
        std::function<void(qint32 lngWindow, const Variant &, const Variant &, const Variant &)> gotoWindow;
        QWidget *owner = nullptr;
        // The Edit menu and the window's popup seam, for the grids' right-click menus.
        std::function<QMenu *()> editMenu;
        std::function<void(QMenu *, const QPoint &globalPos)> popupMenu;
        // Drops the view menu under the view button through the window's drop guard.
        std::function<void(PLCommandButton *, QMenu *)> dropViewMenu;
    };

    PaymentCalendar(PaymentCalendarPane &pane, Services services, QObject *parent = nullptr);

    static QPixmap checkedPicture();
    static QPixmap uncheckedPicture();
    static QPixmap dueDatePicture();

    // ---- Month calendar ----
    // Bit 1: day numbers, colours and the four numbers kept in the grid; bit 2: due-day marks.
    void FillPaymentCalendarMonth(int lngParts, int lngYear, int lngMonth);
    // The pane's show routine: the chosen month, then the due list in the current view.
    void ShowPaymentCalendar();
    // The month combo's Click and the year spinner's Change: a new month, year or day refills.
    void MonthOrYearChosen();
    // The Today button.
    void ShowToday();
    QDate listEndDate() const;
    QDate shownFirstCell() const;

    // Empties the due list and the forecast once the file is closed.
    void ClearForClosedFile();

    // ---- Due list ----
    void RefreshDueList();
    void UpdatePaymentCalendarAfterChange(int lngChange, qint32 lngScheduleNumber, bool blnEarlierOnly);
    bool SetPaymentCalendarViewType(int lngView, int lngMode);
    // anyTicked: whether there are ticks, when the caller has just read them.
    void UpdatePaymentCalendarButtons(std::optional<bool> anyTicked = {});
    void RefreshPaymentCalendarRowState(std::optional<bool> anyTicked = {});
    void SetDueRowCheck(int row);
    void RefreshDueListChecks();
    // The due row's schedule and date.
    qint32 dueRowSchedule(int row) const;
    QDate dueRowDate(int row) const;
    bool isDueRowTicked(int row) const;

    // ---- Balance forecast ----
    void RebuildBalanceForecast();
    bool AddToBalanceForecast(qint32 lngScheduleNumber, int lngMode);
    bool RemoveFromBalanceForecast(qint32 lngScheduleNumber, int lngMode);
    // The exact projected balance of an account's row; none without a row.
    std::optional<Currency> projectedBalance(qint32 lngAccountNumber) const;

    // ---- Input and commands ----
    // A click in the tick column of a due row: tick or untick it in one transaction.
    void ToggleTick(int row);
    void cmdPC_Click(int index);
    void EnterDueOccurrences();
    // The payment calendar menu's Click; day items take the day from dtmDay.
    void mnuPCE_Click(int index, const QDate &dtmDay = QDate(), qint32 lngTag = 0);
    // While the due list's popup is open, the items that open a dialog wait for it to close.
    void setPopupShowing(bool on) { m_popupShowing = on; }
    // Runs the item stored while the popup was open, once.
    void runDeferredItem();

    // Connects the pane's controls to the handlers: combo, spinner, buttons, view button and
    // menu, and the grids' clicks, keys, cells and right-click menus.
    void connectEvents();
    // The due list's least width (its columns, the payees at their least, frame and scroll bar).
    double leastDueListWidth();
    // The grids' mouse-up: the right button's menus, the month grid's focus return.
    void gridMouseUp(int index, Qt::MouseButton button, const QPoint &gridPoint);

private:
    Grid *dueList() const;
    Grid *forecast() const;
    Grid *monthGrid() const;

    // What a due row shows of its schedule.
    struct DueFacts {
        bool found = false;
        QString account;
        QString payee;
        Currency amount;
    };
    const DueFacts &dueFacts(qint32 lngScheduleNumber);
    // Keeps each schedule's facts for the span of one rebuild or update; the columns' fitters
    // stay for the next one (see fitCell).
    struct DueCacheScope {
        explicit DueCacheScope(PaymentCalendar &c) : calendar(c)
        {
            calendar.m_dueCache.clear();
            calendar.m_dueCacheOn = true;
        }
        ~DueCacheScope()
        {
            calendar.m_dueCacheOn = false;
            calendar.m_dueCache.clear();
        }
        PaymentCalendar &calendar;
    };

    void addDueListRow(qint32 lngScheduleNumber, const QDate &date);
    void fillDueListRow(int row, qint32 lngScheduleNumber, const QDate &date);
    QString limitedCell(int col, const QString &text);
    // A cell's text fitted to its column; while a rebuild keeps its facts, through one fitter per
    // column, so that each different text is measured once. A column's fitter serves the next
    // rebuilds too while its width, its font and the measure stay (the same names and amounts come
    // back on every showing); a closed file drops them. amounts: the column holds amounts.
    QString fitCell(Grid *grid, int col, const QString &text, bool amounts);
    void setDueRowCells(int row);
    void setDueRowPayee(int row);
    void sortDueList();
    // Gives the payee column what the other columns leave; true when its width changed.
    bool fitPayeeColumn();
    // The due list's columns other than the payee's, in twips.
    double otherColumnsWidth();
    // Fits the payee column and rewrites the cut payees when its width changed or when asked;
    // true when they were rewritten.
    bool arrangeDueListColumns(bool blnRewrite = false);
    void selectFirstRow(Grid *grid);

    // The forecast rebuilt from the ticks, with the schedules' facts when they were just read.
    // The ticks counted by schedule, when they were just read, spare the forecast its own read.
    void rebuildForecast(const std::map<qint32, NamedScheduleFacts> *known,
                         const std::map<qint32, qint64> *tickCounts);
    void applyOccurrence(qint32 lngScheduleNumber, int sign);
    // The least width of a flexible column: its sample measured once per font.
    double sampleWidth(const QFont &font, const QString &sample);
    void addToForecastRow(qint32 lngAccountNumber, Currency amount);
    bool isAccountInCheckedDues(qint32 lngAccountNumber) const;
    void writeForecastRow(int row, qint32 account);
    // fitCell for the forecast's columns, the amounts' columns fitted as amounts.
    std::function<QString(int, const QString &)> forecastFit();
    // Sorts the rows by account name and fits the columns; names: those already read.
    void forecastTail(std::map<qint32, QString> names = {});
    void arrangeForecastColumns(std::map<qint32, QString> names = {});

    void editSelected();
    void deleteSelected();
    void uncheckAll();
    void reschedule();
    void enterOnlyThisOne();
    void checkAllDue(const QDate &day, bool blnOnly);
    void createNew(const QDate &day);
    // Opens the entering dialog of one occurrence; shown false when nothing opened.
    struct EnterOutcome {
        bool shown = false;
        bool cancel = true;
        bool allDonotEnterNow = false;
        long openErrNumber = 0;   // the dialog could not open for a failed write (not told yet)
    };
    EnterOutcome runEnterDialog(qint32 lngScheduleNumber, const QDate &dtmDueDate, bool blnShowAllDonotEnterNow);

    void updateEditMenu(bool popup) const;

    PaymentCalendarPane &m_pane;
    Services m_services;
    std::map<qint32, Currency> m_projected;   // account -> exact projected balance
    std::map<qint32, DueFacts> m_dueCache;
    // What the due list's rows not yet written will show, shared with the grid's row filler;
    // null when the list was not built lazily.
    std::shared_ptr<DueRowsFill> m_dueFill;
    std::map<std::pair<const Grid *, int>, std::unique_ptr<TextFitter>> m_fitters;   // (grid, column) -> its fitter
    std::optional<std::pair<QFont, bool>> m_digitsEven;   // a font and whether its digits are equally wide
    quint64 m_fittersMeasure = 0;   // the TextMeasurer generation the fitters measured with
    bool m_dueCacheOn = false;
    struct SampleWidth {
        QFont font;
        QString sample;
        double width;
    };
    std::vector<SampleWidth> m_sampleWidths;
    // While the pane is shown: the schedules read once for the marks, the list and the forecast.
    const std::map<qint32, NamedScheduleFacts> *m_shownSchedules = nullptr;
    bool m_popupShowing = false;
    int m_deferredItem = 0;
};
