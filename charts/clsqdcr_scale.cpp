// The value scale of a chart's axis and the chart type of the control.
#include "clsqdcr.h"

#include "qdfchartenums.h"

#include "ui/chartcontrol.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace {

// An axis counts ones, thousands or millions, and its title says which in words: a factor such
// as "× 10" beside labels of 120,000 was read as the amounts themselves.
struct Step {
    double below;
    double divisor;
    const char *words;   // "" for ones
};

constexpr std::array<Step, 3> kSteps{{
    {1e6, 1, ""},
    {1e9, 1e3, "thousands"},
    {1e15, 1e6, "millions"},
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
    const Step *found = nullptr;
    if (!(m >= kSteps.front().below)) {
        found = &kSteps.front();
    } else {
        for (const Step &step : kSteps) {
            if (m < step.below) {
                found = &step;
                break;
            }
        }
    }
    if (found)
        divisor = found->divisor;

    QdcrValues scaled(dblValues.rows(), dblValues.columns());
    for (int r = 1; r <= dblValues.rows(); ++r)
        for (int c = 1; c <= dblValues.columns(); ++c)
            scaled(r, c) = dblValues(r, c) / divisor;
    dblScaledValues = std::move(scaled);

    // The axis title says what a figure on the axis counts: "in $", "in $ thousands",
    // "in thousands of %"; without a currency sign "in thousands", or nothing for ones.
    const QString words = found ? QString::fromLatin1(found->words) : QString();
    const QString sign = blnPercent ? QStringLiteral("%") : currencySign(QLocale()).trimmed();
    if (!found) {
        // Beyond any amount the file holds: divided by the largest itself, the caller's factor kept.
        strUnit = (sign.isEmpty() ? QString() : QStringLiteral("in ") + sign + QLatin1Char(' ')) + QStringLiteral("\u00D7 ") + strUnit;
    } else if (words.isEmpty()) {
        strUnit = sign.isEmpty() ? QString() : QStringLiteral("in ") + sign;
    } else if (blnPercent) {
        strUnit = QStringLiteral("in ") + words + QStringLiteral(" of %");
    } else {
        strUnit = QStringLiteral("in ") + (sign.isEmpty() ? words : sign + QLatin1Char(' ') + words);
    }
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
