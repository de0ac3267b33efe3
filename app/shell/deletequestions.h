// The questions asked before deleting what cannot be brought back, worded once for every window
// that deletes it. Each is asked with No as the default; true only for Yes.
#pragma once

// An account, with all its transactions (Account Manager, Investment Manager).
bool AskToDeleteAccount();

// One transaction (the register).
bool AskToDeleteTransaction();
