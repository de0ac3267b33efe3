// Pane: one of the main window's panes (the picture box picWindow(n)) as the window switch, the
// focus memory and the layout frame see it. Every pane of frmMain implements this interface and
// is handed to the window switch with WindowSwitch::setPane(n, pane); the switch is then the only
// way from one pane to another (GotoWindow).
//
// What a pane gives:
// - box(): its picture box. The switch shows the target's box and hides all others; it never
//   moves or sizes it (frmMain places all sixteen boxes on every resize).
// - show(para): the pane's show routine (ShowFinanceOfTheDay, OpenAccountRegister, ...). It runs
//   before lngCurrWindow changes, so it still sees the number of the pane being left, and while
//   the boxes before its own are already hidden. The parameters have been checked: panes 1, 9,
//   10, 11 and 14 take para1.toLong() (it always converts), pane 12 takes para1 and para2 as they
//   are (one of them Null), pane 13 all three (two of them Null); the others get three Nulls or
//   whatever the caller passed, and ignore them. A show routine catches the engine's errors and
//   shows their messages itself: the switch goes on when one escapes.
// - leaveCheck(): whether the pane may be left now. Only the register (1), the detail panes 9 to
//   13 and the budget (15) can keep the user. The detail panes and the budget commit their pending
//   fields and answer false when a save was refused, or when its write failed and the user chose
//   to stay (the field keeps the focus). The register asks whether to save a transaction being
//   entered or edited that holds changes, and answers false when the user stays with it or its
//   save was refused. A write that fails never keeps the user unasked, and never at the program's
//   end (shell/leavesavefailure.h). The switch ignores the answer of every pane that may not
//   refuse.
// - defaultFocusControl() / fallbackFocusControl(): where RestoreWindowFocus puts the focus when
//   the pane has no remembered control (A), or when the remembered one is hidden or disabled (B;
//   the same as A unless the pane says otherwise).
// - layoutBlock(): the pane's part of the layout frame (panelayout.h), or none yet.
//
// Focus memory (LastFocusControl) is kept for the panes by FocusMemory (focusmemory.h): once
// frmMain has the switch track the pane's box, every control of the box records itself when it
// gets the focus. Buttons that pass the focus on (view drop-downs, list-type tabs, activity
// buttons) and the hidden commit buttons of the leave checks are marked with
// FocusMemory::setPassesFocusOn(). frmMain's load stores each pane's starting control with
// FocusMemory::setLastFocusControl().
//
// The mouse wheel needs nothing of a pane: it scrolls the Grid that has the keyboard focus
// (mousewheel.h); the main window's grids leave the wheel to the window (Grid::setWheelScrolls).
#pragma once

#include "variant/variant.h"

class QWidget;
struct PaneLayoutBlock;

// The pane numbers; also the index of picWindow, of the per-window arrays and, plus one, of the
// pane's icon among the title strip's pictures. There is no pane 7 or 8; callers ask for Back
// with -1.
enum WindowTypeConstants : qint32 {
    wtFinanceOfTheDay = 0,
    wtAccountRegister = 1,
    wtPaymentCalendar = 2,
    wtAccountManager = 3,
    wtInvestmentManager = 4,
    wtChartReport = 5,
    wtPayeesAndCategories = 6,
    wtAccountDetails = 9,
    wtAccountItemDetails = 10,
    wtPayeeDetails = 11,
    wtCategoryDetails = 12,
    wtClassificationDetails = 13,
    wtChartReportDetails = 14,
    wtBudget = 15,
};

// The number of pane slots, 0 to 15 (7 and 8 included, never shown).
constexpr int WindowCount = 16;

// Up to three record numbers (an account, payee, category ... number, as a number or as a text
// holding one); Null when absent.
struct WindowParameters {
    Variant para1 = Variant::null();
    Variant para2 = Variant::null();
    Variant para3 = Variant::null();

    bool allNull() const { return para1.isNull() && para2.isNull() && para3.isNull(); }
};

class Pane {
public:
    virtual ~Pane() = default;

    virtual QWidget *box() const = 0;
    virtual void show(const WindowParameters &para) = 0;
    virtual bool leaveCheck() { return true; }

    virtual QWidget *defaultFocusControl() const { return nullptr; }
    virtual QWidget *fallbackFocusControl() const { return defaultFocusControl(); }

    virtual const PaneLayoutBlock *layoutBlock() const { return nullptr; }
};
