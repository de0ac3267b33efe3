// The opening amount as the wizard shows and reads it: "#,##0.00" written with the user's
// regional separators, and typed text read by the same settings, so that every text the wizard
// shows reads back as the amount it shows.
#pragma once

#include "cwlnawizard_export.h"

#include "variant/currency.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace NAWizardAmount {

// The amount with digit grouping, at least one integer digit and exactly two decimals (a third
// or fourth decimal rounds half away from zero, as every amount shows), a leading minus sign
// when it is negative.
CWLNAWIZARD_EXPORT QString format(Currency amount, const QLocale &locale = QLocale());

// Reads a typed amount by the rule of every amount field (AmountText): an optional sign, the
// whole part (plain digits, or grouped in threes with the locale's group separator), and an
// optional decimal separator with digits. Blanks around are allowed. Nothing for other text, for
// empty text, and for an amount outside the currency range.
CWLNAWIZARD_EXPORT std::optional<Currency> parse(const QString &text, const QLocale &locale = QLocale());

}  // namespace NAWizardAmount
