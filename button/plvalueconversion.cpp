/*
 * Converts loosely typed stored values in two stages. Text is parsed by numberInText and other
 * types are widened to double by numericValue; the target's own function then rounds, range-checks
 * or formats the result. An empty optional passes through both stages as "does not convert".
 */
#include "plvalueconversion.h"

#include "plpropertybag.h"

#include <QImage>
#include <QLocale>

#include <cfloat>
#include <cmath>

namespace {

// Text that holds a number in the locale-independent form the text resource uses.
std::optional<double> numberInText(const QString& text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<qint32> roundedInt32(double v)
{
    // Parsed text can yield infinity or NaN, and casting either to an integer is undefined.
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = std::nearbyint(v); // the default rounding mode: halves to even
    // Tested after rounding, so 2147483647.4 becomes 2147483647 and passes, while 2147483647.5
    // rounds to 2147483648 and is refused. 2.5 gives 2 and 3.5 gives 4.
    if (r < -2147483648.0 || r > 2147483647.0)
        return std::nullopt;
    return qint32(r);
}

} // namespace

std::optional<double> numericValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return double(value.toLongLong());
    case QMetaType::UInt:
        return double(qint32(value.toUInt())); // a colour: its 32 bits as a signed value
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        return double(value.toULongLong());
    case QMetaType::Float:
        return double(value.toFloat());
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    default:
        return std::nullopt;
    }
}

std::optional<qint32> toInt32Value(const QVariant& value)
{
    // Takes the bits over without a range test: 0x80000012 becomes -2147483630.
    if (value.typeId() == QMetaType::UInt)
        return qint32(value.toUInt());
    if (value.typeId() == QMetaType::QString) {
        if (const auto n = numberInText(value.toString()))
            return roundedInt32(*n);
        return std::nullopt;
    }
    if (const auto n = numericValue(value))
        return roundedInt32(*n);
    return std::nullopt;
}

std::optional<float> toSingleValue(const QVariant& value)
{
    std::optional<double> n;
    if (value.typeId() == QMetaType::QString)
        n = numberInText(value.toString());
    else
        n = numericValue(value);
    if (!n)
        return std::nullopt;
    // Checked before the cast, because converting a double beyond the float range is undefined;
    // 1e39 gives nothing.
    if (std::isinf(*n) || std::fabs(*n) > double(FLT_MAX))
        return std::nullopt;
    return float(*n);
}

std::optional<bool> toBooleanValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"False", Qt::CaseInsensitive) == 0)
            return false;
        // Text such as "0.5" or "-1" is true and "0" is false. NaN is shut out explicitly because
        // it compares unequal to 0 and would otherwise count as true.
        if (const auto n = numberInText(text); n && !std::isnan(*n))
            return *n != 0;
        return std::nullopt;
    }
    if (const auto n = numericValue(value); n && !std::isnan(*n))
        return *n != 0;
    return std::nullopt;
}

std::optional<QString> toStringValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
        // Seven significant digits hide the widening to double: 0.1f prints as 0.1, where 15
        // digits would show 0.100000001490116.
        return QString::number(double(value.toFloat()), 'g', 7);
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 15);
    default:
        break;
    }
    // Just the integer types get this far, as the fractional types and booleans returned above. A
    // colour prints as its signed value, so 0x80000012 gives "-2147483630".
    if (const auto n = numericValue(value))
        return QString::number(qint64(*n));
    return std::nullopt;
}

std::optional<QFont> toFontValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QFont)
        return value.value<QFont>();
    return std::nullopt;
}

std::optional<QPixmap> toPictureValue(const QVariant& value)
{
    // A null pixmap is returned as a value, which keeps "no picture" distinct from "does not
    // convert".
    if (value.typeId() == QMetaType::QPixmap)
        return value.value<QPixmap>();
    if (value.typeId() == QMetaType::QImage)
        return QPixmap::fromImage(value.value<QImage>());
    return std::nullopt;
}
