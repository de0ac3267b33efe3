// What the command button asks of the window that hosts it: the container's ambient fore
// colour, font and run mode, the name under which it knows the control, and the conversion of
// surface pixels into its own position units. The base class answers as a plain running window
// does; a host overrides what it keeps differently (a designer, another scale).
#pragma once

#include "plcmdbtnconstants.h"
#include "tvnplcmdbtn_export.h"

#include <QFont>
#include <QString>

class PLCommandButton;

class TVNPLCMDBTN_EXPORT PLContainer
{
public:
    virtual ~PLContainer();

    // Button text (system colour 18), as a plain window offers it.
    virtual PLOleColor AmbientForeColor(const PLCommandButton& control) const;
    // The font of the control's parent, else the application font.
    virtual QFont AmbientFont(const PLCommandButton& control) const;
    // True while the container runs; False in a designer.
    virtual bool AmbientUserMode(const PLCommandButton& control) const;
    // The control's name on its form: its object name. Elements of a control array share it.
    virtual QString ExtenderName(const PLCommandButton& control) const;
    // Pixels of the control's surface into the container's units: twips by default, as the
    // windows of this program lay out in twips.
    virtual float ScaleX(const PLCommandButton& control, float pixels) const;
    virtual float ScaleY(const PLCommandButton& control, float pixels) const;

    // The container used by a control that was given none.
    static PLContainer& standard();
};
