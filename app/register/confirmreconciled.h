// The question every transaction editor asks before it changes a transaction that has been
// reconciled on either of its sides: the register's Edit and command menu, the split-line
// editor and the detail panes' right-click commands go on only when it answers true.
#pragma once

#include <QtGlobal>

class QWidget;

// True when the transaction may be changed: the warning is switched off in the settings
// (TransactionEdit/WarningWhenChangingReconciledTransactions), neither side is reconciled, or the
// user answered Yes. While the warning is on it leaves grecTransactionRecord on the transaction
// and, when it asked, grecAccount on the account it named (the owning account when both sides
// are reconciled). A database error passes to the caller.
bool ConfirmChangeReconciledTransaction(qint32 lngTransactionRecordNumber, QWidget *owner = nullptr);
