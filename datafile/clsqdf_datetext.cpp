// clsQdf: the date and text utilities that every deliverable shares (valid date range, the
// process-wide date format, SQL date literals, captions cut to a width, the digit test).
#include "clsqdf.h"

#include "ui/textmeasurer.h"
#include "variant/cwlerror.h"
#include "variant/vbdate.h"

#include <array>
#include <vector>

namespace {

// One format for the whole process: the program sets it once at start-up and the objects of the
// chart engine and the wizard must read dates the same way.
QString mstrDateFormat;

enum class FieldOrder { MonthDayYear, YearMonthDay, Regional };

FieldOrder fieldOrderOf(const QString &dateFormat)
{
    const QString lower = dateFormat.toLower();
    if (lower == QLatin1String("mm/dd/yyyy") || lower == QLatin1String("m/d/yyyy"))
        return FieldOrder::MonthDayYear;
    if (lower == QLatin1String("yyyy-mm-dd") || lower == QLatin1String("yyyy-m-d"))
        return FieldOrder::YearMonthDay;
    return FieldOrder::Regional;
}

bool isAsciiDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// Reads the run of digits at pos as a 16-bit number and leaves pos after it. An empty run is a
// type mismatch and a value above 32767 an overflow, as Variant's CLng/CInt report them.
qint16 readField(const QString &text, qsizetype &pos)
{
    const qsizetype start = pos;
    qint64 value = 0;
    bool tooBig = false;
    while (pos < text.size() && isAsciiDigit(text.at(pos))) {
        if (!tooBig) {
            value = value * 10 + (text.at(pos).unicode() - '0');
            tooBig = value > 32767;
        }
        ++pos;
    }
    if (pos == start)
        throw CwlError(VbErr::TypeMismatch, QStringLiteral("Type mismatch"));
    if (tooBig)
        throw CwlError(VbErr::Overflow, QStringLiteral("Overflow"));
    return static_cast<qint16>(value);
}

// Cuts text at whole code points, so that a surrogate pair is never split in two.
class PrefixCutter {
public:
    explicit PrefixCutter(const QString &text) : m_text(text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            m_ends.push_back(i + 1);
        }
    }
    qsizetype count() const { return static_cast<qsizetype>(m_ends.size()); }
    QString first(qsizetype characters) const { return m_text.left(m_ends[characters - 1]); }

private:
    const QString &m_text;
    std::vector<qsizetype> m_ends;
};

// The largest i (1..count) such that the first i characters followed by tail fit. A text grows
// wider with each character, so a halving search finds it in a few measurings where a walk up
// from 1 measured every prefix (long names in wide lists cost thousands). The caller has checked
// that one character fits.
template <typename Fits>
qsizetype longestFittingPrefix(const PrefixCutter &cutter, const QString &tail, Fits fits)
{
    if (fits(cutter.first(cutter.count()) + tail))
        return cutter.count();
    qsizetype fitting = 1;
    qsizetype tooLong = cutter.count();
    while (tooLong - fitting > 1) {
        const qsizetype middle = fitting + (tooLong - fitting) / 2;
        if (fits(cutter.first(middle) + tail))
            fitting = middle;
        else
            tooLong = middle;
    }
    return fitting;
}

}  // namespace

QDate clsQdf::qdfMaxDate() const
{
    return VbDate::maxDate();
}

QDate clsQdf::qdfMinDate() const
{
    return VbDate::minDate();
}

void clsQdf::SetQdfDateFormat(const QString &strDateFormat)
{
    mstrDateFormat = strDateFormat;
}

QString clsQdf::FormatDate(const Variant &varDate) const
{
    if (varDate.isEmpty() || varDate.isNull() || varDate.isMissing())
        return QString();
    QDate date;
    try {
        date = varDate.toDate();
    } catch (const CwlError &) {
        // The format function leaves a value that is no date as it is.
        return varDate.isString() ? varDate.toString() : QString();
    }
    return VbDate::format(date, mstrDateFormat);
}

QDate clsQdf::ConvertToDate(const QString &strDate) const
{
    const FieldOrder order = fieldOrderOf(mstrDateFormat);
    if (order == FieldOrder::Regional)
        return VbDate::fromText(strDate);

    // Three runs of digits; the one character after each of the first two is the separator,
    // whatever it is, and whatever follows the third is ignored.
    qsizetype pos = 0;
    std::array<qint16, 3> fields{};
    for (int f = 0; f < 3; ++f) {
        fields[f] = readField(strDate, pos);
        ++pos;
    }
    if (order == FieldOrder::MonthDayYear)
        return VbDate::dateSerial(fields[2], fields[0], fields[1]);
    return VbDate::dateSerial(fields[0], fields[1], fields[2]);
}

Variant clsQdf::DateStr(const QDate &dtmDate) const
{
    if (!dtmDate.isValid())
        throw CwlError(VbErr::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    // A year below 100 would be read back through the two-digit window as another date.
    if (!VbDate::inRange(dtmDate))
        throw CwlError(VbErr::Overflow, QStringLiteral("Overflow"));
    return Variant(QStringLiteral("#%1/%2/%3#").arg(dtmDate.month()).arg(dtmDate.day()).arg(dtmDate.year()));
}

QString clsQdf::LimitedStr(const QString &str, const QFont &objFont, double sngWidth, bool blnSafety,
                           qint32 lngSafetyDepth, bool blnAddColon, bool blnAddSuspensionPoints) const
{
    if (str.isEmpty())
        return QString();
    if (blnSafety && lngSafetyDepth < 0)
        throw CwlError(VbErr::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));

    const auto fits = [&](const QString &text) {
        return TextMeasurer::widthTwips(text, objFont) <= sngWidth;
    };
    const PrefixCutter whole(str);
    // Blanks kept free at the right, one more as room for the colon.
    const QString reserve(qsizetype((blnSafety ? lngSafetyDepth : 0) + (blnAddColon ? 1 : 0)), QLatin1Char(' '));
    const QString points = QStringLiteral("...");

    if (fits(whole.first(1) + reserve)) {
        QString result;
        const qsizetype i = longestFittingPrefix(whole, reserve, fits);
        if (i == whole.count()) {
            result = str;
        } else if (!blnAddSuspensionPoints) {
            result = whole.first(i);
        } else {
            const QString cut = whole.first(i);
            const PrefixCutter part(cut);
            if (fits(part.first(1) + points + reserve))
                result = part.first(longestFittingPrefix(part, points + reserve, fits)) + points;
        }
        if (!result.isEmpty())
            return blnAddColon ? result + QLatin1Char(':') : result;
    }

    // Not even one character fits with the reserve (and the points): as much of the text as
    // fits on its own, without points or colon.
    if (!fits(whole.first(1)))
        return QString();
    return whole.first(longestFittingPrefix(whole, QString(), fits));
}

bool clsQdf::IsDigit(const QString &strChar) const
{
    return strChar.size() == 1 && isAsciiDigit(strChar.at(0));
}
