/*
 * Writes amounts with a locale's separators and reads typed text back through AmountText with the
 * same locale.
 */
#include "nawizardamount.h"

#include "variant/amounttext.h"

namespace NAWizardAmount {

QString format(Currency amount, const QLocale &locale)
{
    const QString plain = amount.format(2, true);
    QString text;
    text.reserve(plain.size() + 2);
    // Each character is replaced once, so swapped separators cannot mix: 1,234.50 becomes 1.234,50
    // where the point groups.
    for (const QChar c : plain) {
        if (c == QLatin1Char(','))
            text += locale.groupSeparator();
        else if (c == QLatin1Char('.'))
            text += locale.decimalPoint();
        else if (c == QLatin1Char('-'))
            text += locale.negativeSign();
        else
            text += c;
    }
    return text;
}

std::optional<Currency> parse(const QString &text, const QLocale &locale)
{
    return AmountText::read(text, locale);
}

}  // namespace NAWizardAmount
