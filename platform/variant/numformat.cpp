/*
 * Renders a number through a format pattern by working on its decimal digits. Finite doubles and
 * currency amounts are both reduced to a NumberText::Decimal and passed, with their plain text, to
 * formatDecimal, which picks a named format or a section of the pattern. render then reads that
 * section into a Layout, has roundedDigits round to the decimals it allows, and joins sign,
 * literals and digits.
 */
#include "numformat.h"

#include "numbertext.h"
#include "variant.h"

#include <cmath>
#include <vector>

namespace NumFormat {

namespace {

// Splits a format into its ";" sections, leaving quoted and escaped text alone.
std::vector<QString> sections(const QString &fmt)
{
    // One empty section to begin with, so that parts[0] exists whatever the format.
    std::vector<QString> result(1);
    bool quoted = false;
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('\\') && i + 1 < fmt.size()) {
            // Backslashes and quotes stay in the section text, because layoutOf interprets them
            // again.
            result.back() += c;
            result.back() += fmt[++i];
            continue;
        }
        if (!quoted && c == QLatin1Char(';')) {
            result.emplace_back();
            continue;
        }
        result.back() += c;
    }
    return result;
}

// What one section asks for, filled by layoutOf and read by render. maxDecimals sets the rounding
// and minDecimals how far trailing zeros may be trimmed: "#,##0.00####" gives 6 and 2.
struct Layout {
    QString prefix;            // literals before the number
    QString suffix;            // literals after it
    int minWholeDigits = 0;    // "0"s before the point
    int minDecimals = 0;       // "0"s after it
    int maxDecimals = 0;       // "0"s and "#"s after it
    bool point = false;
    bool grouping = false;
    bool percent = false;
    bool hasDigits = false;
};

Layout layoutOf(const QString &section)
{
    Layout layout;
    bool inNumber = false;     // between the first and the last placeholder
    bool seenNumberEnd = false;
    QString pending;           // literals met since the last placeholder
    auto addLiteral = [&](const QString &text) {
        if (!layout.hasDigits)
            layout.prefix += text;
        else
            pending += text;
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote runs to the end of the section.
            const qsizetype stop = end < 0 ? section.size() : end;
            addLiteral(section.mid(i + 1, stop - i - 1));
            i = stop;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size())
                addLiteral(QString(section[++i]));
            continue;
        }
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#');
        if (placeholder || c == QLatin1Char('.')) {
            // In "000-000" the dash was held as a possible suffix; the next placeholder shows that
            // it stood inside the number.
            if (seenNumberEnd)
                pending.clear();   // literals inside the number are not shown
            inNumber = true;
            layout.hasDigits = true;
            if (c == QLatin1Char('.')) {
                layout.point = true;
            } else if (layout.point) {
                ++layout.maxDecimals;
                // A "0" also makes the "#"s before it compulsory: "0.#0" has minDecimals 2.
                if (c == QLatin1Char('0'))
                    layout.minDecimals = layout.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++layout.minWholeDigits;
            }
            seenNumberEnd = false;
            continue;
        }
        // Before the first placeholder or after the point a comma is an ordinary literal.
        if (c == QLatin1Char(',') && inNumber && !layout.point) {
            // Grouping when a placeholder follows; a comma before the point or at the end is dropped.
            if (i + 1 < section.size() && (section[i + 1] == QLatin1Char('0') || section[i + 1] == QLatin1Char('#')))
                layout.grouping = true;
            continue;
        }
        // The character is still added as a literal below, so it both scales the value and is
        // shown.
        if (c == QLatin1Char('%'))
            layout.percent = true;
        if (layout.hasDigits)
            seenNumberEnd = true;
        addLiteral(QString(c));
    }
    layout.suffix = pending;
    return layout;
}

// The decimal's whole and fraction digits, rounded half away from zero to `decimals`.
void roundedDigits(const NumberText::Decimal &value, int decimals, std::string *whole, std::string *fraction)
{
    // The point may lie outside the digits: 0.005 is "5" with pointAt -2 and is padded to "005",
    // while 100 is "1" with pointAt 3 and is padded to "100".
    const long pointAt = long(value.digits.size()) + value.exponent;   // digits left of the point
    std::string all;       // whole digits followed by every fraction digit
    long wholeCount = 0;
    if (value.isZero()) {
        all.clear();
    } else if (pointAt <= 0) {
        all = std::string(std::size_t(-pointAt), '0') + value.digits;
    } else {
        wholeCount = pointAt;
        all = value.digits;
        if (long(all.size()) < pointAt)
            all += std::string(std::size_t(pointAt - long(all.size())), '0');
    }
    const long keep = wholeCount + decimals;
    // One digit is enough for half away from zero: from 5 on it goes up whatever follows. The sign
    // plays no part, since the digits are those of the magnitude.
    bool up = long(all.size()) > keep && all[std::size_t(keep)] >= '5';
    all.resize(std::size_t(keep), '0');
    // The carry runs through nines: 9.995 at 2 decimals keeps "999", which turns into "000" with
    // up still set, and the step after the loop makes it 10.00.
    for (long k = keep - 1; up && k >= 0; --k) {
        if (all[std::size_t(k)] == '9') {
            all[std::size_t(k)] = '0';
        } else {
            ++all[std::size_t(k)];
            up = false;
        }
    }
    if (up) {   // 9.99 -> 10.00
        all.insert(all.begin(), '1');
        ++wholeCount;
    }
    *whole = all.substr(0, std::size_t(wholeCount));
    *fraction = all.substr(std::size_t(wholeCount));
    const auto firstNonZero = whole->find_first_not_of('0');
    whole->erase(0, firstNonZero == std::string::npos ? whole->size() : firstNonZero);
}

QString render(NumberText::Decimal value, const QString &section, bool signWhenNegative)
{
    const Layout layout = layoutOf(section);
    // A section without placeholders shows its text alone, with neither number nor sign.
    if (!layout.hasDigits)
        return layout.prefix;
    // Moving the exponent multiplies by 100 exactly and before rounding: 0.125 under "0%" becomes
    // 12.5 and shows as 13%.
    if (layout.percent && !value.isZero())
        value.exponent += 2;
    std::string whole, fraction;
    roundedDigits(value, layout.maxDecimals, &whole, &fraction);
    // Under "#,##0.00####" 1.5 arrives with the fraction "500000" and is trimmed to "50".
    while (int(fraction.size()) > layout.minDecimals && fraction.back() == '0')
        fraction.pop_back();
    // Below 1 the whole part is empty, so "#.00" shows 0.5 as ".50" while "0.00" pads it to
    // "0.50".
    if (int(whole.size()) < layout.minWholeDigits)
        whole.insert(0, std::size_t(layout.minWholeDigits) - whole.size(), '0');

    QString number;
    const auto n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Groups are counted from the right: "1234567" gets its commas with 6 and with 3 digits to
        // go.
        if (layout.grouping && i > 0 && (n - i) % 3 == 0)
            number += QLatin1Char(',');
        number += QLatin1Char(whole[i]);
    }
    if (layout.point)
        number += QLatin1Char('.') + QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));

    // Judged on the digits shown: -0.001 under "0.00" gives "0.00" without a minus.
    const bool roundsToZero = whole.find_first_not_of('0') == std::string::npos
                              && fraction.find_first_not_of('0') == std::string::npos;
    const QString sign = signWhenNegative && value.negative && !roundsToZero ? QStringLiteral("-") : QString();
    return sign + layout.prefix + number + layout.suffix;
}

QString formatDecimal(const NumberText::Decimal &value, const QString &fmt, const QString &general)
{
    const QString name = fmt.trimmed();
    if (name.isEmpty() || name.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return general;
    if (name.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0)
        return render(value, QStringLiteral("0.00"), true);
    if (name.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0)
        return render(value, QStringLiteral("#,##0.00"), true);
    if (name.compare(QLatin1String("Percent"), Qt::CaseInsensitive) == 0)
        return render(value, QStringLiteral("0.00%"), true);

    const std::vector<QString> parts = sections(fmt);
    // The section is chosen by the value before rounding, so -0.001 under "0.00;(0.00)" shows
    // "(0.00)". An empty second section, as in "0.00;", falls back to the first one with a minus.
    if (value.negative && parts.size() >= 2 && !parts[1].isEmpty()) {
        NumberText::Decimal magnitude = value;
        magnitude.negative = false;
        return render(magnitude, parts[1], false);
    }
    if (value.isZero() && parts.size() >= 3 && !parts[2].isEmpty())
        return render(value, parts[2], false);
    return render(value, parts[0], true);
}

}  // namespace

QString format(double value, const QString &fmt)
{
    // NumberText::fromDouble needs a finite value, so infinity and NaN bypass the pattern and show
    // their plain text.
    if (!std::isfinite(value))
        return Variant(value).toString();
    return formatDecimal(NumberText::fromDouble(value), fmt, Variant(value).toString());
}

QString format(Currency value, const QString &fmt)
{
    NumberText::Decimal d;
    if (value.raw() != 0) {
        // Going through the text keeps all four decimals of a large amount, which a double could
        // lose. The dereference relies on toString writing a form that parse reads.
        d = *NumberText::parse(value.toString());
    }
    return formatDecimal(d, fmt, value.toString());
}

}  // namespace NumFormat
