// PaymentCalendar: the pane's event handlers. They only dispatch; no exception leaves them.
#include "calendar/paymentcalendar.h"

#include "shell/focusmemory.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "views/paymentcalendarpane.h"

#include "plcommandbutton.h"
#include "ui/grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace {

template <class Run>
void guarded(const char *what, Run &&run)
{
    try {
        run();
    } catch (const std::exception &error) {
        qWarning("Payment calendar: %s stopped: %s", what, error.what());
    }
}

// The due list's keys: Enter opens the selected schedule, Space ticks or unticks it as a click on
// its box does (once per press, not again while the key is held).
class DueListKeys : public QObject {
public:
    DueListKeys(std::function<void()> onEnter, std::function<void()> onSpace, QObject *parent)
        : QObject(parent), m_onEnter(std::move(onEnter)), m_onSpace(std::move(onSpace))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_onEnter();
                return true;
            }
            if (key->key() == Qt::Key_Space && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                if (!key->isAutoRepeat())
                    m_onSpace();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnter;
    std::function<void()> m_onSpace;
};

// The year box's keys: Up and Down step the year as the arrows beside it do.
class YearBoxKeys : public QObject {
public:
    YearBoxKeys(QSpinBox *year, QObject *parent) : QObject(parent), m_year(year) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                m_year->stepBy(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QSpinBox *m_year;
};

}  // namespace

void PaymentCalendar::gridMouseUp(int index, Qt::MouseButton button, const QPoint &gridPoint)
{
    Grid *grid = m_pane.msgPC(index);
    if (index == 4) {
        if (button == Qt::RightButton) {
            const int row = grid->rowAtPoint(gridPoint);
            const int col = grid->colAtPoint(gridPoint);
            if (row >= grid->FixedRows() && row < grid->Rows() && col >= 0 && col < grid->Cols()) {
                grid->setFocus(Qt::MouseFocusReason);
                grid->setRow(row);
                grid->setCol(col);
                updateEditMenu(true);
                // The point is the grid's own, above its fixed row: the menu opens on the day.
                if (m_services.popupMenu && m_services.editMenu)
                    m_services.popupMenu(m_services.editMenu(), grid->mapToGlobal(gridPoint));
                updateEditMenu(false);
            }
        }
        return;
    }
    if (!grid->hasFocus())
        grid->setFocus(Qt::MouseFocusReason);
    if (button == Qt::LeftButton) {
        ShowGridCurrentRow(grid);
        return;
    }
    if (button != Qt::RightButton)
        return;
    const int row = grid->rowAtPoint(gridPoint);
    const int col = grid->colAtPoint(gridPoint);
    if (row < grid->FixedRows() || row >= grid->Rows() || col < 0 || col >= grid->Cols())
        return;
    SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, true, row, 0, 0, 0);
    if (index == 1) {
        RefreshPaymentCalendarRowState();
        m_popupShowing = true;
        m_deferredItem = 0;
    }
    updateEditMenu(true);
    if (m_services.popupMenu && m_services.editMenu)
        m_services.popupMenu(m_services.editMenu(), grid->viewport()->mapToGlobal(gridPoint));
    updateEditMenu(false);
    if (index == 1)
        runDeferredItem();
}

void PaymentCalendar::connectEvents()
{
    // The month combo's Click runs for a choice made by code too (Today), like the user's.
    QObject::connect(m_pane.cboPC(0), &QComboBox::currentIndexChanged, this,
                     [this] { guarded("the month choice", [this] { MonthOrYearChosen(); }); });
    // The year refills once per value, not per typed digit.
    m_pane.updPC(0)->setKeyboardTracking(false);
    QObject::connect(m_pane.updPC(0), &QSpinBox::valueChanged, this,
                     [this] { guarded("the year choice", [this] { MonthOrYearChosen(); }); });
    // The year box: Up and Down step the year; a year typed in it (1900 to 2200) is shown on
    // Return or when the box is left, anything else gives way to the year shown.
    QLineEdit *yearBox = m_pane.txtPC(0);
    QSpinBox *year = m_pane.updPC(0);
    yearBox->installEventFilter(new YearBoxKeys(year, yearBox));
    QObject::connect(yearBox, &QLineEdit::editingFinished, this, [yearBox, year] {
        bool number = false;
        const int typed = yearBox->text().trimmed().toInt(&number);
        if (number && typed >= year->minimum() && typed <= year->maximum())
            year->setValue(typed);
        yearBox->setText(QString::number(year->value()));
    });
    for (int i = 0; i < 6; ++i)
        QObject::connect(m_pane.cmdPC(i), &QPushButton::clicked, this,
                         [this, i] { guarded("a button", [this, i] { cmdPC_Click(i); }); });

    const QList<QAction *> items = m_pane.viewItems();
    for (int i = 0; i < items.size(); ++i) {
        QObject::connect(items[i], &QAction::triggered, this, [this, i, items] {
            guarded("the view choice", [this, i, items] {
                if (i == lngPaymentCalendarViewType) {
                    items[i]->setChecked(true);   // a click on the checked item changes nothing
                    return;
                }
                SetPaymentCalendarViewType(i, 1);
            });
        });
    }
    PLCommandButton *view = m_pane.plcPC(0);
    const auto drop = [this, view] {
        if (m_services.dropViewMenu)
            m_services.dropViewMenu(view, m_pane.viewMenu());
    };
    QObject::connect(view, &PLCommandButton::MouseDown, this, [drop](short button, short, float, float) {
        if (button & 1)
            drop();
    });
    QObject::connect(view, &PLCommandButton::AccessKeyPress, this, [drop](short) { drop(); });

    Grid *due = m_pane.msgPC(1);
    QObject::connect(due, &Grid::Click, this, [this, due] {
        if (due->MouseCol() == dlcTick && due->MouseRow() >= due->FixedRows() && due->MouseRow() < due->Rows())
            guarded("the tick", [this, due] { ToggleTick(due->MouseRow()); });
    });
    // Enter and Space act on the current bill, when there is one.
    const auto onCurrentBill = [due](std::function<void()> run) {
        return [due, run] {
            if (due->Row() >= due->FixedRows() && due->Row() < due->Rows())
                run();
        };
    };
    const auto edit = onCurrentBill([this] { guarded("the edit", [this] { cmdPC_Click(1); }); });
    const auto tick = onCurrentBill([this, due] { guarded("the tick", [this, due] { ToggleTick(due->Row()); }); });
    QObject::connect(due, &Grid::DblClick, this, edit);
    due->installEventFilter(new DueListKeys(edit, tick, due));
    QObject::connect(due, &Grid::EnterCell, this, [this] {
        if (blnRegisterGridEventsOn)
            guarded("the row state", [this] { RefreshPaymentCalendarRowState(); });
    });
    // The month grid's current day names the day commands of the Edit menu, and looks selected
    // as a list's row does: dark while the grid has the focus.
    FollowFocusWithSelectionColors(m_pane.msgPC(4));
    for (auto signal : {&Grid::GotFocus, &Grid::EnterCell}) {
        QObject::connect(m_pane.msgPC(4), signal, this, [this] {
            if (m_pane.msgPC(4)->hasFocus())
                guarded("the Edit menu", [this] { updateEditMenu(false); });
        });
    }
    QObject::connect(m_pane.msgPC(3), &Grid::EnterCell, this, [this] {
        if (blnRegisterGridEventsOn)
            guarded("the Edit menu", [this] { updateEditMenu(false); });
    });
    for (int index : {1, 3}) {
        Grid *grid = m_pane.msgPC(index);
        FollowFocusWithSelectionColors(grid);
        QObject::connect(grid, &Grid::GotFocus, this, [this] { guarded("the Edit menu", [this] { updateEditMenu(false); }); });
        QObject::connect(grid, &Grid::LostFocus, this, [this] {
            // Focus gone to another pane, a dialog or a popup leaves the Edit menu alone.
            QWidget *now = QApplication::focusWidget();
            if (now && now->parentWidget() == m_pane.box())
                guarded("the Edit menu", [this] { updateEditMenu(false); });
        });
        QObject::connect(grid, &Grid::MouseMove, this, [this, grid, index](Qt::MouseButtons buttons, Qt::KeyboardModifiers,
                                                                           const QPoint &point) {
            if (!(buttons & Qt::LeftButton))
                return;
            const int row = grid->rowAtPoint(point);
            if (row < 0 || row >= grid->Rows())
                return;
            guarded("the drag selection", [&] {
                SelectGridRow(sgrRowNumber, grid, blnRegisterGridEventsOn, true, std::max(row, grid->FixedRows()), 0,
                              0, 0);
                if (index == 1)
                    RefreshPaymentCalendarRowState();
                else
                    updateEditMenu(false);
            });
        });
    }
    for (int index : {1, 3, 4}) {
        QObject::connect(m_pane.msgPC(index), &Grid::MouseUp, this,
                         [this, index](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &point) {
                             guarded("the grid's mouse", [&] { gridMouseUp(index, button, point); });
                         });
    }
    m_pane.onShow = [this] { guarded("the show", [this] { ShowPaymentCalendar(); }); };
    m_pane.leastDueListWidth = [this] { return leastDueListWidth(); };
    m_pane.refitColumns = [this] {
        guarded("the column fit", [this] {
            arrangeDueListColumns();
            arrangeForecastColumns();
        });
    };
}
