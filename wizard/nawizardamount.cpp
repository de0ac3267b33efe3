#include "nawizardamount.h"

#include "variant/cwlerror.h"

namespace NAWizardAmount {

namespace {

// Some locales group with a no-break space that nobody types: a plain blank stands for it.
bool isGroupSeparator(QChar c, const QString &group)
{
    if (group.size() == 1 && c == group.at(0))
        return true;
    return c == QLatin1Char(' ') && group.size() == 1 && group.at(0).isSpace();
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The whole part with its group separators removed; nothing when they do not stand every three
// digits from the right.
std::optional<QString> wholeDigits(QStringView text, const QString &group)
{
    QString digits;
    int sinceSeparator = 0;
    bool grouped = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            digits += c;
            ++sinceSeparator;
        } else if (isGroupSeparator(c, group)) {
            if (sinceSeparator == 0 || (grouped && sinceSeparator != 3) || (!grouped && sinceSeparator > 3))
                return std::nullopt;
            grouped = true;
            sinceSeparator = 0;
        } else {
            return std::nullopt;
        }
    }
    if (grouped && sinceSeparator != 3)
        return std::nullopt;
    return digits;
}

}  // namespace

QString format(Currency amount, const QLocale &locale)
{
    const QString plain = amount.format(2, true);
    QString text;
    text.reserve(plain.size() + 2);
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
    QStringView rest = QStringView(text).trimmed();
    bool negative = false;
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    if (!minus.isEmpty() && rest.startsWith(minus)) {
        negative = true;
        rest = rest.mid(minus.size());
    } else if (rest.startsWith(QLatin1Char('-'))) {
        negative = true;
        rest = rest.mid(1);
    } else if (!plus.isEmpty() && rest.startsWith(plus)) {
        rest = rest.mid(plus.size());
    } else if (rest.startsWith(QLatin1Char('+'))) {
        rest = rest.mid(1);
    }

    const QString decimalPoint = locale.decimalPoint();
    const qsizetype point = decimalPoint.isEmpty() ? -1 : rest.indexOf(decimalPoint);
    const QStringView whole = point < 0 ? rest : rest.left(point);
    const QStringView fraction = point < 0 ? QStringView() : rest.mid(point + decimalPoint.size());
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    for (const QChar c : fraction) {
        if (!isAsciiDigit(c))
            return std::nullopt;
    }
    const std::optional<QString> digits = wholeDigits(whole, locale.groupSeparator());
    if (!digits)
        return std::nullopt;

    QString invariant = negative ? QStringLiteral("-") : QString();
    invariant += digits->isEmpty() ? QStringLiteral("0") : *digits;
    if (!fraction.isEmpty())
        invariant += QLatin1Char('.') + fraction.toString();
    try {
        return Currency::parse(invariant);
    } catch (const CwlError &) {
        return std::nullopt;   // beyond the currency range
    }
}

}  // namespace NAWizardAmount
