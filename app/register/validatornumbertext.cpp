// Reading and showing the numbers of typed fields in the locale's separators.
#include "register/validatornumbertext.h"

#include "variant/cwlerror.h"
#include "variant/numformat.h"
#include "variant/variant.h"

namespace {

// Group marks that people type as a plain blank although the locale writes another space.
bool isSpaceLike(QChar ch)
{
    return ch.isSpace() || ch == QChar(0x00A0) || ch == QChar(0x202F);
}

}  // namespace

namespace ValidatorNumberText {

QString toInvariant(const QString &text, const QLocale &locale)
{
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    const QString minus = locale.negativeSign();
    const bool spaceGroup = group.size() == 1 && isSpaceLike(group.at(0));
    const QString trimmed = text.trimmed();
    QString result;
    result.reserve(trimmed.size());
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QStringView rest = QStringView(trimmed).mid(i);
        if (!decimal.isEmpty() && rest.startsWith(decimal)) {
            result.append(QLatin1Char('.'));
            i += decimal.size() - 1;
        } else if (!group.isEmpty() && rest.startsWith(group)) {
            result.append(QLatin1Char(','));
            i += group.size() - 1;
        } else if (spaceGroup && isSpaceLike(trimmed.at(i))) {
            result.append(QLatin1Char(','));
        } else if (!minus.isEmpty() && minus != QLatin1String("-") && rest.startsWith(minus)) {
            result.append(QLatin1Char('-'));
            i += minus.size() - 1;
        } else if (trimmed.at(i) == QLatin1Char('.') || trimmed.at(i) == QLatin1Char(',')) {
            // A mark that is neither of the locale's cannot be read: keep it out of the way of
            // the invariant marks, so that "1.5" under a "," decimal is not taken as 1.5.
            result.append(QLatin1Char('?'));
        } else {
            result.append(trimmed.at(i));
        }
    }
    return result;
}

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
    const QString invariant = toInvariant(text, locale);
    if (invariant.isEmpty())
        return Currency();
    try {
        return Currency::parse(invariant);
    } catch (const CwlError &) {
        return std::nullopt;
    }
}

std::optional<double> readDouble(const QString &text, const QLocale &locale)
{
    const QString invariant = toInvariant(text, locale);
    if (invariant.isEmpty())
        return 0.0;
    try {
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
    QString text = NumFormat::format(value, QStringLiteral("#,##0.######"));
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return fromInvariant(text, locale);
}

}  // namespace ValidatorNumberText
