// The value scale of a chart's axis and the chart type of the control.
#include "clsqdcr.h"

#include "qdfchartenums.h"

#include "ui/chartcontrol.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace {

struct Step {
    double below;
    double divisor;
    const char *unit;
};

constexpr std::array<Step, 10> kSteps{{
    {1e6, 1, "1"},
    {1e7, 10, "10"},
    {1e8, 100, "100"},
    {1e9, 1e3, "1K"},
    {1e10, 1e4, "10K"},
    {1e11, 1e5, "100K"},
    {1e12, 1e6, "1M"},
    {1e13, 1e7, "10M"},
    {1e14, 1e8, "100M"},
    {1e15, 1e9, "1G"},
}};

// The locale's currency sign with its own spacing: its rendering of 0 without the digit.
QString currencySign(const QLocale &locale)
{
    QString zero = locale.toCurrencyString(0.0, QString(), 0);
    const qsizetype digit = zero.indexOf(locale.zeroDigit());
    if (digit >= 0)
        zero.remove(digit, locale.zeroDigit().size());
    return zero;
}

}  // namespace

void clsQdcr::ScaleChartValues(const QdcrValues &dblValues, QdcrValues &dblScaledValues, QString &strUnit,
                               bool blnPercent)
{
    // A NaN never compares greater, so a table led by one takes the first step.
    double m = std::abs(dblValues(1, 1));
    for (int r = 1; r <= dblValues.rows(); ++r)
        for (int c = 1; c <= dblValues.columns(); ++c)
            if (std::abs(dblValues(r, c)) > m)
                m = std::abs(dblValues(r, c));

    double divisor = m;   // beyond the table: the largest magnitude itself, the factor as it came
    QString factor = strUnit;
    if (!(m >= kSteps.front().below)) {
        divisor = 1;
        factor = QString::fromLatin1(kSteps.front().unit);
    } else {
        for (const Step &step : kSteps) {
            if (m < step.below) {
                divisor = step.divisor;
                factor = QString::fromLatin1(step.unit);
                break;
            }
        }
    }

    QdcrValues scaled(dblValues.rows(), dblValues.columns());
    for (int r = 1; r <= dblValues.rows(); ++r)
        for (int c = 1; c <= dblValues.columns(); ++c)
            scaled(r, c) = dblValues(r, c) / divisor;
    dblScaledValues = std::move(scaled);

    // The axis title says what a figure on the axis counts: a bare "10" or "1%" there was read
    // as an amount, so that every figure looked a tenth (or a hundredth) of what it is.
    const bool scaledDown = factor != QString::fromLatin1(kSteps.front().unit);
    const QString times = scaledDown ? QStringLiteral(" \u00D7 ") + factor : QString();
    if (blnPercent) {
        strUnit = QStringLiteral("in %") + times;
        return;
    }
    const QString sign = currencySign(QLocale()).trimmed();
    // Values in ones of no currency are drawn as they are: the axis needs no title.
    strUnit = sign.isEmpty() ? times.trimmed() : QStringLiteral("in ") + sign + times;
}

void clsQdcr::SetMSChartType(ChartControl &objChart, qint32 lngChartType)
{
    switch (lngChartType) {
    case qdfCHTLine:
        objChart.SetChartType(ChartControl::Line2d);
        break;
    case qdfCHTBar:
        objChart.SetChartType(ChartControl::Bar2d);
        break;
    case qdfCHTPie:
        objChart.SetChartType(ChartControl::Pie2d);
        break;
    default:
        break;
    }
}
