/*
 * Gives the answers of a plain running window, drawn from the control itself, its parent or the
 * application, with one shared instance for controls that have no container of their own.
 */
#include "plcontainer.h"

#include "plcommandbutton.h"

#include <QApplication>

PLContainer::~PLContainer() = default;

PLOleColor PLContainer::AmbientForeColor(const PLCommandButton&) const
{
    return plcSystemColorFlag | 18u;
}

QFont PLContainer::AmbientFont(const PLCommandButton& control) const
{
    // A button without a parent gets the application font.
    if (const QWidget* parent = control.parentWidget())
        return parent->font();
    return QApplication::font();
}

bool PLContainer::AmbientUserMode(const PLCommandButton&) const
{
    return true;
}

QString PLContainer::ExtenderName(const PLCommandButton& control) const
{
    return control.objectName();
}

// A twip is 1/1440 inch, so at 96 dpi one pixel gives 15 units.
float PLContainer::ScaleX(const PLCommandButton& control, float pixels) const
{
    return pixels * 1440.0f / float(control.logicalDpiX());
}

float PLContainer::ScaleY(const PLCommandButton& control, float pixels) const
{
    return pixels * 1440.0f / float(control.logicalDpiY());
}

PLContainer& PLContainer::standard()
{
    static PLContainer container;
    return container;
}
