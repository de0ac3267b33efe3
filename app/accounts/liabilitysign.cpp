/*
 * Turns amounts between their stored and shown sign by testing the liability bit of the basic
 * type; a caller that has only an account type gets the basic type from BasicAccountTypeOf first.
 */
#include "accounts/liabilitysign.h"

#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfenums.h"

bool IsLiabilityKind(qint32 lngBasicAccountType)
{
    return (lngBasicAccountType & qdfBATLiability) != 0;
}

Currency ShownAmount(Currency curStored, qint32 lngBasicAccountType)
{
    // A liability stored as -250 is shown as 250; other kinds pass unchanged.
    return IsLiabilityKind(lngBasicAccountType) ? -curStored : curStored;
}

Currency StoredAmount(Currency curShown, qint32 lngBasicAccountType)
{
    return IsLiabilityKind(lngBasicAccountType) ? -curShown : curShown;
}

qint32 BasicAccountTypeOf(qint32 lngAccountType)
{
    return Qdf().GetAccountTypeInfo(qdfAccountTypeBasicAccountType, lngAccountType, QString()).toLong();
}
