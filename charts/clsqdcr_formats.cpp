// Texts that every chart and report shares: the date-range caption, numbers in the report
// patterns, the wording of payment frequencies and the character lengths of a table's texts.
#include "clsqdcr.h"

#include "qdfenums.h"

#include "variant/numformat.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <bit>

namespace {

const QString kDefaultPattern = QStringLiteral("#,##0.00");

// The number patterns write "," and "." whatever the locale; reports show the user's own
// grouping and decimal signs.
QString localised(const QString &text)
{
    const QLocale locale;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char(','))
            out += locale.groupSeparator();
        else if (c == QLatin1Char('.'))
            out += locale.decimalPoint();
        else if (c == QLatin1Char('-'))
            out += locale.negativeSign();
        else
            out += c;
    }
    return out;
}

// One figure as a report cell shows it: in the pattern (an empty one is the default) and the
// user's signs. A double or, written from its exact value, a Currency.
template <class Number>
QString cellText(Number value, const QString &strFormat)
{
    return localised(NumFormat::format(value, strFormat.isEmpty() ? kDefaultPattern : strFormat));
}

// A whole number shows without a decimal sign. The sign is dropped before the locale's signs
// go in, so that a locale whose decimal sign is not "." loses it as well.
QString withoutTrailingPoint(QString text)
{
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return localised(text);
}

}  // namespace

QString clsQdcr::DateRangeText(const QDate &dtmFromDate, const QDate &dtmToDate)
{
    const bool openStart = dtmFromDate == objQdf().qdfMinDate();
    const bool openEnd = dtmToDate == objQdf().qdfMaxDate();
    if (openStart && openEnd)
        return QString();
    if (openStart)
        return QStringLiteral("Up to ") + objQdf().FormatDate(Variant(dtmToDate));
    if (openEnd)
        return QStringLiteral("From ") + objQdf().FormatDate(Variant(dtmFromDate));
    return objQdf().FormatDate(Variant(dtmFromDate)) + QStringLiteral(" through ") +
           objQdf().FormatDate(Variant(dtmToDate));
}

void clsQdcr::FormatNumberArray(const QdcrValues &dblValues, QdcrTexts &strTexts, const QString &strFormat)
{
    if (dblValues.rows() < 1 || dblValues.columns() < 1)
        return;
    strTexts.redim(dblValues.rows(), dblValues.columns());
    // A long table repeats its figures (a price that did not change): each value is formatted
    // once. Keyed by its bits, so that -0 and 0 stay apart.
    QHash<quint64, QString> formatted;
    for (int r = 1; r <= dblValues.rows(); ++r)
        for (int c = 1; c <= dblValues.columns(); ++c) {
            const double value = dblValues(r, c);
            const quint64 bits = std::bit_cast<quint64>(value);
            auto found = formatted.constFind(bits);
            if (found == formatted.constEnd())
                found = formatted.insert(bits, cellText(value, strFormat));
            strTexts(r, c) = found.value();
        }
}

QString clsQdcr::FormatAmount(Currency curValue, const QString &strFormat)
{
    return cellText(curValue, strFormat);
}

QString clsQdcr::FormatNumber2(Currency curValue)
{
    return withoutTrailingPoint(NumFormat::format(curValue, QStringLiteral("#,##0.##")));
}

QString clsQdcr::FormatNumber6(double dblValue)
{
    return withoutTrailingPoint(NumFormat::format(dblValue, QStringLiteral("#,##0.######")));
}

QString clsQdcr::FrequencyText(qint32 lngFrequencyType, qint32 lngFrequencyExtInfo)
{
    const bool every = lngFrequencyExtInfo >= 2;
    const auto everyN = [&](const char *unit) {
        return QStringLiteral("Every %1 %2").arg(lngFrequencyExtInfo).arg(QLatin1String(unit));
    };
    switch (lngFrequencyType) {
    case qdfFTOnlyOnce:
        return QStringLiteral("Only Once");
    case qdfFTDaily:
        return every ? everyN("days") : QStringLiteral("Daily");
    case qdfFTWeekly:
        return every ? everyN("weeks") : QStringLiteral("Weekly");
    case qdfFTBiweekly:
        return QStringLiteral("Every other week");
    case qdfFTSemimonthly:
        return QStringLiteral("Twice a month");
    case qdfFTMonthly:
        return every ? everyN("months") : QStringLiteral("Monthly");
    case qdfFTBimonthly:
        return QStringLiteral("Every other month");
    case qdfFTQuarterly:
        return QStringLiteral("Every three months");
    case qdfFTSemiannually:
        return QStringLiteral("Twice a year");
    case qdfFTAnnually:
        return every ? everyN("years") : QStringLiteral("Yearly");
    case qdfFTBiannually:
        return QStringLiteral("Every other year");
    case qdfFTEveryFourWeeks:
        return QStringLiteral("Every four weeks");
    case qdfFTEveryFourMonths:
        return QStringLiteral("Every four months");
    default:
        return QString();
    }
}

qint32 clsQdcr::MaxFormattedLength(const QdcrValues &dblValues, const QString &strText, const QString &strFormat)
{
    qint32 longest = 0;
    const auto measure = [&](double value) { longest = std::max(longest, LenByte(cellText(value, strFormat))); };
    // A data row runs along the columns; a table of one column is read down its rows.
    if (dblValues.columns() >= 2) {
        for (int c = 1; c <= dblValues.columns(); ++c)
            measure(dblValues(1, c));
    } else if (dblValues.columns() == 1) {
        for (int r = 1; r <= dblValues.rows(); ++r)
            measure(dblValues(r, 1));
    }
    return std::max(longest, LenByte(strText));
}

qint32 clsQdcr::MaxLabelLength(const QdcrLabels &strLabels, const QString &strText)
{
    qint32 longest = LenByte(strText);
    for (int i = 1; i <= strLabels.upperBound(); ++i)
        longest = std::max(longest, LenByte(strLabels(i)));
    return longest;
}

qint32 clsQdcr::LenByte(const QString &str)
{
    // A character outside the basic plane is one character, not its two UTF-16 halves; a Han
    // character (those planes hold the rarer ones) takes the room of two.
    qint32 count = 0;
    for (qsizetype i = 0; i < str.size(); ++i) {
        char32_t code = str.at(i).unicode();
        if (str.at(i).isHighSurrogate() && i + 1 < str.size() && str.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(str.at(i), str.at(i + 1));
            ++i;
        }
        count += QChar::script(code) == QChar::Script_Han ? 2 : 1;
    }
    return count;
}
