/*
 * Converts between single-precision measures and text in the default locale.
 */
#include "plmeasuretext.h"

#include <QLocale>

#include <cfloat>
#include <cmath>

QString measureText(float value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(double(value), 'g', 7);
}

std::optional<float> measureFromText(const QString& text)
{
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    // The range is checked while still in double, before narrowing to float could overflow.
    if (!ok || !std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        return std::nullopt;
    return float(v);
}
