// Reading and showing the numbers of typed fields in the locale's separators.
#include "register/validatornumbertext.h"

#include "variant/amounttext.h"
#include "variant/cwlerror.h"
#include "variant/numformat.h"
#include "variant/variant.h"

namespace ValidatorNumberText {

// The text is walked once, mark by mark, because two replacements in turn would mix the marks up
// where a locale swaps them. With "." for groups and "," for decimals, "1,234.50" becomes
// "1.234,50"; replacing "," first would leave two points that no longer differ.
QString fromInvariant(const QString &text, const QLocale &locale)
{
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == QLatin1Char(','))
            result.append(group);
        else if (ch == QLatin1Char('.'))
            result.append(decimal);
        else
            result.append(ch);
    }
    return result;
}

std::optional<Currency> readMoney(const QString &text, const QLocale &locale)
{
    if (text.trimmed().isEmpty())
        return Currency();
    return AmountText::read(text, locale);
}

std::optional<double> readDouble(const QString &text, const QLocale &locale)
{
    const QString invariant = AmountText::toInvariant(text, locale);
    if (invariant.isEmpty())
        return 0.0;
    try {
        // Text that does not convert raises a CwlError, which becomes "nothing" here, apart from
        // the 0 of an empty field.
        return Variant(invariant).toDouble();
    } catch (const CwlError &) {
        return std::nullopt;
    }
}

QString formatMoney(Currency value, const QLocale &locale)
{
    return fromInvariant(NumFormat::format(value, QStringLiteral("#,##0.00")), locale);
}

QString formatPrice(double value, const QLocale &locale)
{
    return fromInvariant(NumFormat::format(value, QStringLiteral("#,##0.00####")), locale);
}

QString formatQuantity(double value, const QLocale &locale)
{
    // A whole number keeps the format's point, so 5 comes out as "5.". It is cut before the
    // locale's marks go in, while the point is still a ".".
    QString text = NumFormat::format(value, QStringLiteral("#,##0.######"));
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return fromInvariant(text, locale);
}

}  // namespace ValidatorNumberText
