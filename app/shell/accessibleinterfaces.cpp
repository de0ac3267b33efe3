#include "shell/accessibleinterfaces.h"

#include "placcessiblecommandbutton.h"
#include "ui/accessiblechart.h"

void InstallAccessibleInterfaces()
{
    PLAccessibleCommandButton::install();
    AccessibleChart::install();
}
