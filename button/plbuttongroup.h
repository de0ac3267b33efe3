// PLButtonGroup: a row or a column of command buttons that the keyboard reaches as one Tab stop,
// the way a tab bar is reached. Tab comes to the button held down (Status plcDown) or, with none
// down, to the first button that can take the focus; the arrow keys move the focus along the
// group (Left and Up back, Right and Down on, round from one end to the other), Home and End to
// its ends; Space and Return press the focused button (PLCommandButton). A click never gives a
// button of the group the focus; but while the focus is in the group, the button that goes down
// (by a click, its access key or the program) takes it, as a tab bar's current tab does, so that
// the focus never rests on one button while another is held down.
//
// The group keeps the focus policies of its buttons: the one Tab stops at takes Tab focus, the
// others none. While a button of the group has the focus it is the stop, so that Shift+Tab leaves
// the group backwards from wherever the arrows took the focus; once the focus has left the group
// the stop goes back to the button held down. Hidden and disabled buttons are passed by.
#pragma once

#include "tvnplcmdbtn_export.h"

#include <QList>
#include <QObject>
#include <QPointer>

class PLCommandButton;

class TVNPLCMDBTN_EXPORT PLButtonGroup : public QObject
{
    Q_OBJECT

public:
    explicit PLButtonGroup(QObject* parent = nullptr);

    // The buttons in their order on the screen; their focus order follows it, the first after
    // whatever preceded it. A button already in the group is not added again; a button of
    // another group leaves that one. A button leaves its group when it is destroyed.
    void addButton(PLCommandButton* button);
    // The button no longer belongs to the group: its keys and focus are its own again.
    void removeButton(PLCommandButton* button);
    QList<PLCommandButton*> buttons() const;
    PLCommandButton* first() const;
    PLCommandButton* last() const;

    // The button that Tab reaches now; nullptr when none can take the focus.
    PLCommandButton* tabStop() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool canTakeFocus(const PLCommandButton* button);
    void updateTabStop();
    void moveFocus(PLCommandButton* from, int step, bool toEnd);
    void followWithFocus(PLCommandButton* down);

    QList<QPointer<PLCommandButton>> m_buttons;
};
