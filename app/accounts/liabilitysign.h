// The sign of the amounts of credit card and liability accounts. Their rows keep Balance and
// OpeningBalance as the negative of what the user sees and types, so that a debt reads as a
// positive number; every place that shows or takes such an amount turns it here, and nowhere else.
#pragma once

#include "variant/currency.h"

#include <QtGlobal>

// Whether accounts of the basic type (qdfBAT bits) keep their amounts negated.
bool IsLiabilityKind(qint32 lngBasicAccountType);
// The amount as the user sees it, from the stored one; and the stored amount from what was typed.
// The same turn both ways.
Currency ShownAmount(Currency curStored, qint32 lngBasicAccountType);
Currency StoredAmount(Currency curShown, qint32 lngBasicAccountType);
// The basic type of an account type (qdfAT), as the engine tells it.
qint32 BasicAccountTypeOf(qint32 lngAccountType);
