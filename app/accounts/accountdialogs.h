// The dialogs of the accounts views, registered with the dialog seam at start: the new-account
// wizard, and the account dialogs that the register, the payment calendar, the detail panes and
// the title strip open by name.
#pragma once

void RegisterAccountDialogs();
