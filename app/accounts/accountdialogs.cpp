#include "accounts/accountdialogs.h"

#include "accounts/accountchoosers.h"
#include "accounts/frmbalance.h"
#include "accounts/frmmodifyaccount.h"
#include "accounts/frmmoveto.h"

#include "clsnawizard.h"

void RegisterAccountDialogs()
{
    // Without it no account can be created: neither the account manager nor the register's
    // account fields can open the wizard.
    RegisterNAWizardDialog();
    RegisterAccountChoosers();
    RegisterBalanceDialog();
    RegisterMoveToDialog();
    RegisterModifyAccountDialog();
}
