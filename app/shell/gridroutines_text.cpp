// The text and number routines of the grid and control routines.
#include "shell/gridroutines.h"

#include "variant/numformat.h"

#include <optional>

QString ProperCase(const QString &str)
{
    if (str.isEmpty())
        return QString();
    return str.left(1).toUpper() + str.mid(1).toLower();
}

QString StripAccessKeys(const QString &str)
{
    QString result;
    result.reserve(str.size());
    for (qsizetype i = 0; i < str.size(); ++i) {
        // An "&" marks the access key unless it is doubled; each of a pair is looked at in turn,
        // so "&&" gives "&" and "&&&" gives "&&".
        if (str.at(i) == QLatin1Char('&') && !(i + 1 < str.size() && str.at(i + 1) == QLatin1Char('&')))
            continue;
        result.append(str.at(i));
    }
    return result;
}

namespace {

QString withoutTrailingPoint(QString text)
{
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// A number, or a text that reads as one; anything else (Null, Empty, a Boolean, a date, a text
// that is no number) is not a measurement.
std::optional<double> numberOf(const Variant &value)
{
    switch (value.type()) {
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Double:
    case VarType::Currency:
        return value.toDouble();
    case VarType::String:
        try {
            return value.toDouble();
        } catch (const CwlError &) {
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

}  // namespace

Variant FormatBudgetAmount(Currency curAmount)
{
    return withoutTrailingPoint(NumFormat::format(curAmount, QStringLiteral("#,##0.##")));
}

Variant FormatQuantity(double dblQuantity)
{
    return withoutTrailingPoint(NumFormat::format(dblQuantity, QStringLiteral("#,##0.######")));
}

Variant MaxOfArray(const std::vector<Variant> &varArray)
{
    Variant result = Variant::null();
    std::optional<double> largest;
    for (const Variant &element : varArray) {
        const std::optional<double> number = numberOf(element);
        if (number && (!largest || *largest < *number)) {
            largest = number;
            result = element;
        }
    }
    return result;
}
