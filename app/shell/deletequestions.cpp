/*
 * Words the two delete warnings and returns the answer of MessageBox::askToDelete unchanged;
 * deleting is left to the caller, which must stop on false.
 */
#include "shell/deletequestions.h"

#include "shell/globals.h"
#include "ui/messagebox.h"

bool AskToDeleteAccount()
{
    return MessageBox::askToDelete(QStringLiteral("If you delete this account, all its transactions are deleted too, "
                                                  "and they cannot be restored.\r\n\r\nDo you really want to delete "
                                                  "this account?"),
                                   strAppTitle);
}

bool AskToDeleteTransaction()
{
    return MessageBox::askToDelete(
        QStringLiteral("Once deleted, this transaction cannot be restored.\r\n\r\nDo you really want to delete it?"),
        strAppTitle);
}
