// FocusMemory: the control that last had the keyboard focus in each pane (LastFocusControl), so
// that coming back to a pane, closing a menu or a dialog, or pressing a button that must not
// keep the focus puts the focus back where the user left it (RestoreWindowFocus); and the help
// page of each pane (ShowHelpForCurrentWindow).
//
// Controls record themselves: once a pane's box is tracked (setPane), every control inside it
// that gets the focus becomes the pane's LastFocusControl, but for the controls marked with
// setPassesFocusOn() (buttons that hand the focus back with RestoreWindowFocus, the hidden
// commit buttons of the leave checks). A slot can also be set directly, as the main window's
// load does with each pane's starting control.
#pragma once

#include "shell/pane.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class QWidget;

class FocusMemory : public QObject {
    Q_OBJECT
public:
    explicit FocusMemory(QObject *parent = nullptr);

    // The pane of window: its box is tracked and its defaults are used. nullptr forgets it.
    void setPane(int window, Pane *pane);

    QWidget *LastFocusControl(int window) const;
    void setLastFocusControl(int window, QWidget *control);
    void clear();   // every slot empty, as at program start

    static void setPassesFocusOn(QWidget *control, bool passes = true);
    static bool passesFocusOn(const QWidget *control);
    // A control that never keeps the focus (a pane's view button): whenever it gets it, restore
    // (the pane's RestoreWindowFocus) runs once the focus change is over. The watch lives as long
    // as owner.
    static void HandFocusBack(QWidget *control, QObject *owner, std::function<void()> restore);

    // Gives the focus to the control remembered for lngCurrWindow; to the pane's default A when
    // none is remembered, to its default B when the remembered one is hidden or disabled; to the
    // pane's first Tab stop when the control taken is none (an empty list, a chart); does nothing
    // when the control taken cannot take the focus, or for windows 7 and 8. The slot is left as
    // it is (the control records itself again when it gets the focus).
    void RestoreWindowFocus(int lngCurrWindow) const;

    // The help page of a window ("Budget.htm"); empty for 7, 8 and numbers outside 0 to 15.
    static QString HelpTopic(int window);

    // Opens the help at the page of lngCurrWindow. Without a help file, says so and gives the
    // focus back to the pane; a viewer that cannot be started is reported in a message box.
    void ShowHelpForCurrentWindow(int lngCurrWindow) const;

private:
    void onFocusChanged(QWidget *old, QWidget *now);

    std::array<QPointer<QWidget>, WindowCount> m_slots;
    std::array<Pane *, WindowCount> m_panes{};
};

// Whether the control can take the focus now: enabled, and shown as far as its window goes.
bool CanTakeFocus(const QWidget *control);
// Whether Tab stops at the control (or at the control it passes its focus on to).
bool TakesTabFocus(const QWidget *control);
// The first control inside box, in the focus chain, that Tab stops at and that can take the
// focus now; nullptr when there is none.
QWidget *FirstTabStop(QWidget *box);
