/*
 * Builds the messages for refused input: fixed sentences, an amount text that depends on the
 * limits given, and a date text with samples formatted by clsQdf.
 */
#include "qdftypedtexts.h"

#include "clsqdf.h"
#include "variant/variant.h"

#include <QDate>

QString InvalidAmountText(const QString &strLowest, const QString &strHighest)
{
    // The lowest limit decides first, so a highest limit given alone is not named.
    if (strLowest.isEmpty())
        return QStringLiteral("Please enter a valid amount.");
    if (strHighest.isEmpty())
        return QStringLiteral("Please enter a valid amount of %1 or more.").arg(strLowest);
    return QStringLiteral("Please enter a valid amount from %1 to %2.").arg(strLowest, strHighest);
}

QString InvalidParValueText()
{
    return QStringLiteral("Please enter a valid par value greater than zero.");
}

QString InvalidDateText()
{
    // The samples, 1 October 2000 and 1999, fall one in each of the two-digit year ranges.
    const clsQdf qdf;
    return QStringLiteral("Please enter a valid date, such as \"%1\" or \"%2\". Type the year with four digits; "
                          "the years 1930 to 1999 can also be typed as 30 to 99, and the years 2000 to 2029 as "
                          "0 to 29.")
        .arg(qdf.FormatDate(Variant(QDate(2000, 10, 1))), qdf.FormatDate(Variant(QDate(1999, 10, 1))));
}

QString InvalidCountText()
{
    return QStringLiteral("Please enter a number from 1 to 32767.");
}
