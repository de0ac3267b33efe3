// The program's words for a typed value that a field refuses: one wording for each kind of value,
// whichever window the field is in.
#pragma once

#include "cwlf_export.h"

#include <QString>

// A text that is no amount, or an amount the field does not take. A field whose amounts are
// limited names its limits as it shows amounts: the lowest and the highest, or only the lowest.
CWLF_EXPORT QString InvalidAmountText(const QString &strLowest = QString(), const QString &strHighest = QString());

// A par value that is no amount, or not above zero.
CWLF_EXPORT QString InvalidParValueText();

// A text that is no date: two sample dates in the program's date format, and the two-digit years
// that are read as well.
CWLF_EXPORT QString InvalidDateText();

// A text that is no whole number from 1 to 32767 (a count of days, months or shares).
CWLF_EXPORT QString InvalidCountText();
