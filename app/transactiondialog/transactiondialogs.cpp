/*
 * Makes the edit and split transaction dialogs register themselves, in one call.
 */
#include "transactiondialog/transactiondialogs.h"

#include "transactiondialog/frmedittransaction.h"
#include "transactiondialog/frmsplittransaction.h"

void RegisterTransactionDialogs()
{
    frmEditTransaction::ensureRegistered();
    frmSplitTransaction::ensureRegistered();
}
