#include "shell/accessibleinterfaces.h"

#include "placcessiblecommandbutton.h"
#include "ui/accessiblechart.h"
#include "ui/accessiblegrid.h"

void InstallAccessibleInterfaces()
{
    PLAccessibleCommandButton::install();
    AccessibleChart::install();
    AccessibleGrid::install();
}
