#include "transactionview.h"

#include "gridroutines.h"

#include "variant/numformat.h"

#include <QLocale>

namespace {

// The number formats write "," between thousands and "." before the decimals; the register shows
// the locale's separators. Mapped character by character, so that locales that swap the two
// (1.234,56) come out right.
QString withLocaleSeparators(const QString &text)
{
    const QLocale locale;
    const QString group = locale.groupSeparator();
    const QString point = locale.decimalPoint();
    if (group == QStringLiteral(",") && point == QStringLiteral("."))
        return text;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(','))
            result += group;
        else if (c == QLatin1Char('.'))
            result += point;
        else
            result += c;
    }
    return result;
}

}  // namespace

QString FormatMoneyText(Currency curAmount)
{
    return withLocaleSeparators(curAmount.format(2, true));
}

QString FormatPriceText(double dblPrice)
{
    return withLocaleSeparators(NumFormat::format(dblPrice, QStringLiteral("#,##0.00####")));
}

QString FormatQuantityText(double dblQuantity)
{
    return withLocaleSeparators(FormatQuantity(dblQuantity).toString());
}
