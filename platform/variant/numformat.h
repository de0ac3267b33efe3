// The Format function for numbers, as the program shows amounts ("#,##0.00"),
// prices ("#,##0.00####") and quantities ("#,##0.######").
//
// Patterns: "0" a digit always shown, "#" a digit shown when significant, "." the decimal point
// (kept even when no decimals follow: "#,##0.##" gives "1,234."), "," between digit placeholders
// groups thousands, "%" multiplies by 100, quoted or backslash-escaped literals, other characters
// as they stand. Up to three sections "positive;negative;zero"; with one section a negative
// value gets a leading "-", unless it rounds to zero. Named formats: "General Number", "Fixed",
// "Standard", "Percent"; an empty format gives CStr's form.
//
// The value is rounded half away from zero to the decimals shown, on its decimal digits (a
// double's shortest decimal form).
// Currency::format rounds half to even instead.
#pragma once

#include "currency.h"
#include "platform_export.h"

#include <QString>

namespace NumFormat {

CWLPLATFORM_EXPORT QString format(double value, const QString &fmt);
CWLPLATFORM_EXPORT QString format(Currency value, const QString &fmt);

}  // namespace NumFormat
