#include "views/viewbutton.h"

#include "plcmdbtnconstants.h"
#include "plcommandbutton.h"
#include "plpropertybag.h"

#include <QString>

void SetViewButtonStyle(PLCommandButton *button)
{
    if (button)
        button->SetStyle(plcCustom);
}

bool ReadStoredButtonSettings(PLCommandButton *button, const QString &bagName)
{
    // Parsed once: every pane reads its buttons from the same form at load.
    static const PLFormResource resource = PLFormResource::fromFile(QStringLiteral(":/shell/frmmain.plf"));
    const PLPropertyBag *bag = button ? resource.find(bagName) : nullptr;
    if (!bag)
        return false;
    button->UserControl_ReadProperties(*bag);
    return true;
}
