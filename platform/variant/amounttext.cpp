/*
 * Reads a typed amount in two steps: toInvariant rewrites the locale's marks, then
 * NumberText::parse judges the result in its Typed form. read and aboveRange share this path and
 * differ in what they make of a number that does not scale to four decimals. So when read gives
 * nothing, aboveRange tells an amount that is too large from a text that is no amount.
 */
#include "amounttext.h"

#include "numbertext.h"

namespace {

// Group marks that people type as a plain blank although the locale writes another space.
bool isSpaceLike(QChar ch)
{
    return ch.isSpace() || ch == QChar(0x00A0) || ch == QChar(0x202F);
}

// The typed number, or nothing when the text is not of the typed form.
std::optional<NumberText::Decimal> typedNumber(const QString &text, const QLocale &locale)
{
    const QString invariant = AmountText::toInvariant(text, locale);
    if (invariant.isEmpty())
        return std::nullopt;
    return NumberText::parse(invariant, NumberText::Form::Typed);
}

}  // namespace

namespace AmountText {

QString toInvariant(const QString &text, const QLocale &locale)
{
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    const bool spaceGroup = group.size() == 1 && isSpaceLike(group.at(0));
    const QString trimmed = text.trimmed();
    QString result;
    result.reserve(trimmed.size());
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QStringView rest = QStringView(trimmed).mid(i);
        // The locale's own marks are tried before the branch that turns a leftover "." or "," into
        // "?". With "." for groups and "," for decimals, "1.234,50" becomes "1,234.50".
        if (!decimal.isEmpty() && rest.startsWith(decimal)) {
            result.append(QLatin1Char('.'));
            // The loop's own step passes the last unit of the mark, so a mark of several units is
            // skipped whole.
            i += decimal.size() - 1;
        } else if (!group.isEmpty() && rest.startsWith(group)) {
            result.append(QLatin1Char(','));
            i += group.size() - 1;
        } else if (spaceGroup && isSpaceLike(trimmed.at(i))) {
            // Only where the locale groups with a space; elsewhere a blank inside the text is
            // copied as it is, for parse to judge.
            result.append(QLatin1Char(','));
        } else if (!minus.isEmpty() && minus != QLatin1String("-") && rest.startsWith(minus)) {
            // A locale's minus other than "-" is rewritten here, while a typed "-" falls through
            // to the last branch unchanged, so both are understood.
            result.append(QLatin1Char('-'));
            i += minus.size() - 1;
        } else if (!plus.isEmpty() && plus != QLatin1String("+") && rest.startsWith(plus)) {
            result.append(QLatin1Char('+'));
            i += plus.size() - 1;
        } else if (trimmed.at(i) == QLatin1Char('.') || trimmed.at(i) == QLatin1Char(',')) {
            result.append(QLatin1Char('?'));
        } else {
            result.append(trimmed.at(i));
        }
    }
    return result;
}

std::optional<Currency> read(const QString &text, const QLocale &locale)
{
    const std::optional<NumberText::Decimal> number = typedNumber(text, locale);
    qint64 raw = 0;
    if (!number || !NumberText::toScaled(*number, 4, &raw))
        return std::nullopt;
    return Currency::fromRaw(raw);
}

bool aboveRange(const QString &text, const QLocale &locale)
{
    const std::optional<NumberText::Decimal> number = typedNumber(text, locale);
    qint64 raw = 0;
    // The text must have parsed and not be negative: "922337203685478" is above the largest
    // amount, 922337203685477.5807, and answers true, while the same with a minus answers false.
    return number && !number->negative && !NumberText::toScaled(*number, 4, &raw);
}

}  // namespace AmountText
