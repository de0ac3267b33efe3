/*
 * Emits each signal before handing the event or call to QComboBox, so a listener can still read
 * the old pick.
 */
#include "pldropdownlist.h"

PLDropDownList::PLDropDownList(QWidget* parent) : QComboBox(parent)
{
    setEditable(false); // the user picks an item and cannot type one
}

void PLDropDownList::showPopup()
{
    emit DropDown();
    QComboBox::showPopup();
}

void PLDropDownList::keyPressEvent(QKeyEvent* event)
{
    emit aboutToPickWhileClosed();
    QComboBox::keyPressEvent(event);
}

void PLDropDownList::wheelEvent(QWheelEvent* event)
{
    emit aboutToPickWhileClosed();
    QComboBox::wheelEvent(event);
}
