// Amounts as people type them into the program's fields, in their regional marks: an optional
// sign, the whole part in plain digits or grouped in threes by the group mark, an optional
// decimal mark with digits, and blanks around. Exponent forms ("1e9"), parentheses and any other
// mark are no amount. Every field that takes an amount reads it by this one rule.
#pragma once

#include "currency.h"
#include "platform_export.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace AmountText {

// The text, trimmed, in the invariant marks ("," groups, "." decimal point, "-" sign). A "." or
// "," that is none of the locale's marks becomes "?", which no amount holds, so that "1.5" under
// a "," decimal mark is not read as 1.5.
CWLPLATFORM_EXPORT QString toInvariant(const QString &text, const QLocale &locale = QLocale());

// The amount the text is, more than four decimals rounded half to even; nothing for empty text,
// for text that is no amount and for an amount beyond the currency range.
CWLPLATFORM_EXPORT std::optional<Currency> read(const QString &text, const QLocale &locale = QLocale());

// Whether the text is an amount of the typed form above the largest currency amount.
CWLPLATFORM_EXPORT bool aboveRange(const QString &text, const QLocale &locale = QLocale());

}  // namespace AmountText
