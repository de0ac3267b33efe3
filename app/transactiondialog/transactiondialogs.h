// The transaction dialog and the split editor, registered with the dialog seam once the program
// runs (tests register or script their own).
#pragma once

void RegisterTransactionDialogs();
