// The check number that follows another: what an account's next check number becomes once a
// check has been written. Internal to the engine: the transaction record operation calls it.
#pragma once

#include "cwlf_export.h"

#include <QString>

// The number after strNumber, without sign, blanks or leading zeros ("0099" gives "100"); the
// empty text when strNumber is no check number (clsQdf::IsCheckNumber) or its successor does not
// fit a 32-bit integer or the eight characters of a number field. Never fails.
CWLF_EXPORT QString NextCheckNumberStr(const QString &strNumber);
