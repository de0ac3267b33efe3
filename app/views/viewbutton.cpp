#include "views/viewbutton.h"

#include "plcmdbtnconstants.h"
#include "plcommandbutton.h"

void SetViewButtonStyle(PLCommandButton *button)
{
    if (button)
        button->SetStyle(plcCustom);
}
