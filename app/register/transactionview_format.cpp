#include "register/transactionview.h"

#include "shell/gridroutines.h"

#include "variant/numformat.h"

#include <QLocale>

namespace {

// The number formats write "," between thousands and "." before the decimals; the register shows
// the locale's separators. Mapped character by character, so that locales that swap the two
// (1.234,56) come out right.
QString withLocaleSeparators(const QString &text)
{
    // The separators are read again only when the default locale changes: a register formats
    // tens of thousands of amounts in one fill.
    thread_local QLocale known;
    thread_local QString group = known.groupSeparator();
    thread_local QString point = known.decimalPoint();
    const QLocale locale;
    if (!(locale == known)) {
        known = locale;
        group = locale.groupSeparator();
        point = locale.decimalPoint();
    }
    if (group == QLatin1String(",") && point == QLatin1String("."))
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

Currency MoneyAsShown(Currency curAmount)
{
    return curAmount.roundedAsShown(2);
}

QString FormatPriceText(double dblPrice)
{
    return withLocaleSeparators(NumFormat::format(dblPrice, QStringLiteral("#,##0.00####")));
}

QString FormatQuantityText(double dblQuantity)
{
    return withLocaleSeparators(FormatQuantity(dblQuantity).toString());
}
