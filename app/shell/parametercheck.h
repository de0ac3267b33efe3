// CheckWindowParameters: makes sure that a pane about to be shown has a record to show. It fills
// in the parameters the pane was last shown with when the caller gives none, replaces a record
// number that is no number or names no record of the open file by the first record of the
// pane's table (the lowest key), and refuses a pane whose table is empty. For the register in a
// file without accounts it first runs the New Account command, so that the user can create one.
//
// It reads the open file with SQL only; the shared cursors are left alone.
#pragma once

#include "shell/pane.h"

#include <functional>

namespace db {
class Database;
}

// True when the pane may be shown with para as it now stands (replacements written into it);
// false when it may not. remembered: the parameters window was shown with last. newAccount:
// the account manager's "New Account..." command, run for the register when there is no account.
// The only message is the register's, when there is still no account afterwards.
bool CheckWindowParameters(db::Database *dbQdf, qint32 lngWindow, WindowParameters &para,
                           const WindowParameters &remembered, const std::function<void()> &newAccount);

// Whether the records that window shows are all gone: no account (1, 9), investment (10),
// payee (11), category but the reserved ones (12), classification (13), chart or report
// definition (14). False for the panes that show no record.
bool WindowTableIsEmpty(db::Database &dbQdf, qint32 window);
