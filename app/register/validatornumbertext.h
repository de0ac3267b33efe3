// The numbers of the transaction editors' typed fields, read and shown in the locale's
// separators: money straight from the integer Currency, prices and quantities as doubles. The
// display formats are the program's ("#,##0.00", "#,##0.00####", "#,##0.######"); only the
// group and decimal marks follow the locale, so that whatever a field shows reads back as the
// same value.
#pragma once

#include "variant/currency.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace ValidatorNumberText {

// Text written with "," groups and "." decimal point, in the locale's marks (the way back is
// AmountText::toInvariant).
QString fromInvariant(const QString &text, const QLocale &locale = QLocale());

// Empty (or blank) text reads as 0; text that is no amount (AmountText's rule) gives nothing.
std::optional<Currency> readMoney(const QString &text, const QLocale &locale = QLocale());
std::optional<double> readDouble(const QString &text, const QLocale &locale = QLocale());

// "#,##0.00", "#,##0.00####" and the quantity form "#,##0.######" without a trailing point.
QString formatMoney(Currency value, const QLocale &locale = QLocale());
QString formatPrice(double value, const QLocale &locale = QLocale());
QString formatQuantity(double value, const QLocale &locale = QLocale());

}  // namespace ValidatorNumberText
