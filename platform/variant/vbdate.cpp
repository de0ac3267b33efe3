/*
 * Formats dates and times by patterns, reads dates from text and does calendar arithmetic. A
 * pattern is cut into tokens once, kept per thread, and walked by formatPattern, which calls
 * itself for the named forms a pattern can contain. The regional short date pattern, translated
 * from Qt's notation, serves both directions: it shapes short and general dates, and its order of
 * day, month and year decides how an all-number date is read. dateSerial, addMonths and the text
 * readers raise an error for results outside the years 100 to 9999.
 */
#include "vbdate.h"

#include "vberror.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace VbDate {

namespace {

const std::array<QString, 12> kMonthNames = {
    QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
    QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"),
    QStringLiteral("July"), QStringLiteral("August"), QStringLiteral("September"),
    QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};

// Sunday first, as the weekday numbers of the format function count.
const std::array<QString, 7> kDayNames = {
    QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
    QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
    QStringLiteral("Saturday")};

const QString kFallbackShortDate = QStringLiteral("M/d/yyyy");

// Atomic because the source may be replaced while other threads are formatting. Null means the
// system locale.
std::atomic<QLocale (*)()> g_regionalLocale{nullptr};
// Neither this nor kLongTime may contain a token for a named form (ddddd, dddddd, c, ttttt), since
// formatPattern expands those by calling itself with these patterns.
const QString kLongDate = QStringLiteral("dddd, mmmm d, yyyy");
const QString kLongTime = QStringLiteral("h:mm:ss AM/PM");

// Division rounding down, where C++ rounds towards zero: -1 / 12 gives 0 with remainder -1, and
// the correction makes it -1. Month indexes before year 0 depend on this.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Julian day of a proleptic Gregorian date, for any year (astronomical numbering).
qint64 julianDay(qint64 year, qint64 month, qint64 day)
{
    // Counts years from March, so that the leap day falls at the end: a is 1 for January and
    // February, which belong to the previous year, and m runs from 0 for March to 11 for February.
    const qint64 a = (14 - month) / 12;
    const qint64 y = year + 4800 - a;
    const qint64 m = month + 12 * a - 3;
    // (153 * m + 2) / 5 is the number of days before month m of the March-based year: April has m
    // = 1 and gives 155 / 5 = 31, the length of March.
    return day + (153 * m + 2) / 5 + 365 * y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) - 32045;
}

// Two-digit years: 0..29 are 2000..2029, 30..99 are 1930..1999.
qint64 windowedYear(qint64 year)
{
    if (year >= 0 && year <= 29)
        return year + 2000;
    if (year >= 30 && year <= 99)
        return year + 1900;
    // Negative years and years from 100 up are taken as written.
    return year;
}

int weekdayNumber(const QDate &date)   // Sunday 1 .. Saturday 7
{
    // Qt counts Monday 1 to Sunday 7, so Sunday becomes 7 % 7 + 1 = 1 and Monday 2.
    return date.dayOfWeek() % 7 + 1;
}

// ---- the format function ----------------------------------------------------------------------

enum class Tok {
    Literal, Day, Day2, DayAbbr, DayName, ShortDate, LongDate, Weekday, Week,
    Month, Month2, MonthAbbr, MonthName, Minute, Minute2, Quarter, DayOfYear, Year2, Year4,
    Hour, Hour2, Second, Second2, AmPm, GeneralDate, LongTime,
};

struct Token {
    Tok kind;
    QString text;   // a literal, or the AM/PM marker as written
};

// Length of the run of one letter starting at the given position, ignoring case, so "Mm" counts as
// two. The position must lie inside the text.
int runLength(const QString &fmt, qsizetype at)
{
    const QChar c = fmt[at].toLower();
    int n = 0;
    while (at + n < fmt.size() && fmt[at + n].toLower() == c)
        ++n;
    return n;
}

bool startsWithNoCase(const QString &fmt, qsizetype at, QLatin1String what)
{
    return QStringView(fmt).mid(at).startsWith(what, Qt::CaseInsensitive);
}

// Cuts a pattern into fields and literals, and never fails: what it does not recognise becomes
// literal text. Quotes, escapes and AM/PM markers are tested before the field letters, which would
// otherwise claim characters such as the m in "am/pm".
std::vector<Token> tokenize(const QString &fmt)
{
    std::vector<Token> tokens;
    // Neighbouring literals are merged into one token, so that formatting has fewer pieces to
    // append.
    auto literal = [&tokens](const QString &text) {
        if (!tokens.empty() && tokens.back().kind == Tok::Literal)
            tokens.back().text += text;
        else
            tokens.push_back({Tok::Literal, text});
    };
    bool afterHour = false;   // m and mm are minutes right after h or hh (separators between)
    qsizetype i = 0;
    while (i < fmt.size()) {
        const QChar c = fmt[i];
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"')) {
            const qsizetype end = fmt.indexOf(QLatin1Char('"'), i + 1);
            // An unclosed quote takes the rest of the pattern as literal; i then passes the end
            // and the loop stops.
            const qsizetype stop = end < 0 ? fmt.size() : end;
            literal(fmt.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        // The character after a backslash is literal. A backslash at the very end adds nothing.
        if (c == QLatin1Char('\\')) {
            if (i + 1 < fmt.size())
                literal(QString(fmt[i + 1]));
            i += 2;
            continue;
        }
        if (c == QLatin1Char('/') || c == QLatin1Char(':')) {
            literal(QString(c));
            ++i;
            continue;
        }
        if (startsWithNoCase(fmt, i, QLatin1String("am/pm"))) {
            tokens.push_back({Tok::AmPm, fmt.mid(i, 5)});
            i += 5;
            afterHour = false;
            continue;
        }
        if (startsWithNoCase(fmt, i, QLatin1String("a/p"))) {
            tokens.push_back({Tok::AmPm, fmt.mid(i, 3)});
            i += 3;
            afterHour = false;
            continue;
        }
        if (startsWithNoCase(fmt, i, QLatin1String("ampm"))) {
            // This spelling has no slash, so it is stored as the five-character marker that
            // formatPattern knows how to split.
            tokens.push_back({Tok::AmPm, QStringLiteral("AM/PM")});
            i += 4;
            afterHour = false;
            continue;
        }
        const int n = runLength(fmt, i);
        Tok kind = Tok::Literal;
        int used = 1;
        bool isHour = false;
        switch (lower.unicode()) {
        case 'd': {
            static const Tok byLength[] = {Tok::Day, Tok::Day2, Tok::DayAbbr, Tok::DayName, Tok::ShortDate, Tok::LongDate};
            // A run longer than the longest form is used up in parts: seven d's give the long date
            // followed by a plain day number.
            used = std::min(n, 6);
            kind = byLength[used - 1];
            break;
        }
        case 'm':
            used = std::min(n, 4);
            // Only m and mm can be minutes; mmm and mmmm are month names even after an hour.
            if (used <= 2 && afterHour)
                kind = used == 1 ? Tok::Minute : Tok::Minute2;
            else
                kind = used == 1 ? Tok::Month : used == 2 ? Tok::Month2 : used == 3 ? Tok::MonthAbbr : Tok::MonthName;
            break;
        case 'y':
            // Three y's are read as yy followed by y, a two-digit year and then the day of the
            // year.
            used = n >= 4 ? 4 : n >= 2 ? 2 : 1;
            kind = used == 4 ? Tok::Year4 : used == 2 ? Tok::Year2 : Tok::DayOfYear;
            break;
        case 'w':
            used = std::min(n, 2);
            kind = used == 2 ? Tok::Week : Tok::Weekday;
            break;
        case 'q': kind = Tok::Quarter; break;
        case 'h':
            used = std::min(n, 2);
            kind = used == 2 ? Tok::Hour2 : Tok::Hour;
            isHour = true;
            break;
        case 'n':
            used = std::min(n, 2);
            kind = used == 2 ? Tok::Minute2 : Tok::Minute;
            break;
        case 's':
            used = std::min(n, 2);
            kind = used == 2 ? Tok::Second2 : Tok::Second;
            break;
        case 'c': kind = Tok::GeneralDate; break;
        case 't':
            // Fewer than five t's have no meaning here and go out as literal letters, one per
            // pass.
            if (n >= 5) {
                used = 5;
                kind = Tok::LongTime;
            }
            break;
        default: break;
        }
        if (kind == Tok::Literal) {
            literal(fmt.mid(i, used));
        } else {
            tokens.push_back({kind, QString()});
            // Only a field changes the flag; literals leave it alone. In "h:mm" the colon keeps it
            // set and mm means minutes, while in "h:n mm" the n clears it and mm means the month.
            afterHour = isHour;
        }
        i += used;
    }
    return tokens;
}

void appendTwoDigits(QString &out, int value)
{
    // Outside 0 to 99 the digit arithmetic below would give wrong characters. A negative year
    // reaches this through year % 100.
    if (value < 0 || value > 99) {
        out += QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
        return;
    }
    out += QLatin1Char(char('0' + value / 10));
    out += QLatin1Char(char('0' + value % 10));
}

// A whole number's digits, without a text made for them.
void appendNumber(QString &out, int value)
{
    // The remainder of a negative number is negative too, so the digit loop cannot handle it.
    if (value < 0) {
        out += QString::number(value);
        return;
    }
    // An int has at most ten digits. They come out last digit first and are appended in reverse;
    // do-while makes 0 give one digit.
    char digits[12];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0)
        out += QLatin1Char(digits[--count]);
}

// A pattern's tokens, kept for the few patterns in use: a list of thousands of dates formats
// them all with one pattern, which need not be read again for each. Tokens depend on the
// pattern's text alone. Shared, so that a named form formatted inside a pattern may change the
// kept ones while the outer pattern is still being used.
std::shared_ptr<const std::vector<Token>> tokensOf(const QString &fmt)
{
    struct Kept {
        QString pattern;
        std::shared_ptr<const std::vector<Token>> tokens;
    };
    constexpr size_t kKept = 8;
    // One list per thread, so no lock is needed.
    thread_local std::vector<Kept> kept;
    for (size_t i = 0; i < kept.size(); ++i) {
        // Compared with case, although field letters ignore it: the AM/PM token keeps the letters
        // as written, so "h am/pm" and "h AM/PM" need separate entries.
        if (kept[i].pattern == fmt) {
            if (i != 0)
                std::swap(kept[i], kept[0]);   // the latest first
            return kept[0].tokens;
        }
    }
    // Makes room by dropping the last entry, which tends to be one not used lately because each
    // hit moves to the front.
    if (kept.size() == kKept)
        kept.pop_back();
    kept.insert(kept.begin(), Kept{fmt, std::make_shared<const std::vector<Token>>(tokenize(fmt))});
    return kept[0].tokens;
}

// Declared ahead because generalDate and formatPattern call each other.
QString formatPattern(const QDate &date, int seconds, const QString &fmt);

// The short date, followed by the long time unless the time is midnight: a date without a time
// part cannot be told from one at 00:00:00, and both show the date alone.
QString generalDate(const QDate &date, int seconds)
{
    QString text = formatPattern(date, 0, regionalShortDatePattern());
    if (seconds != 0)
        text += QLatin1Char(' ') + formatPattern(date, seconds, kLongTime);
    return text;
}

// Builds the text for a valid date; seconds counts from midnight, 0 to 86399. Names are always
// English, whatever the regional locale.
QString formatPattern(const QDate &date, int seconds, const QString &fmt)
{
    const std::shared_ptr<const std::vector<Token>> kept = tokensOf(fmt);
    const std::vector<Token> &tokens = *kept;
    // Looked up before anything is written, because the marker usually stands after the hour it
    // changes.
    bool twelveHour = false;
    for (const Token &t : tokens)
        twelveHour = twelveHour || t.kind == Tok::AmPm;
    // 47109 seconds split into hour 13, minute 785 % 60 = 5 and second 9.
    const int hour = seconds / 3600;
    const int minute = seconds / 60 % 60;
    const int second = seconds % 60;
    // On the twelve-hour clock 0 and 12 both show as 12, and 13 shows as 1.
    const int shownHour = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;

    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);   // the calendar's arithmetic once, not per field
    QString out;
    out.reserve(16);
    for (const Token &t : tokens) {
        switch (t.kind) {
        case Tok::Literal: out += t.text; break;
        case Tok::Day: appendNumber(out, day); break;
        case Tok::Day2: appendTwoDigits(out, day); break;
        case Tok::DayAbbr: out += kDayNames[weekdayNumber(date) - 1].left(3); break;
        case Tok::DayName: out += kDayNames[weekdayNumber(date) - 1]; break;
        case Tok::ShortDate: out += formatPattern(date, 0, regionalShortDatePattern()); break;
        case Tok::LongDate: out += formatPattern(date, 0, kLongDate); break;
        case Tok::Weekday: out += QString::number(weekdayNumber(date)); break;
        case Tok::Week: {
            // The week of 1 January is week 1; weeks start on Sunday.
            const int firstWeekday = weekdayNumber(QDate(date.year(), 1, 1)) - 1;
            // If 1 January is a Saturday, firstWeekday is 6: that day gives (0 + 6) / 7 + 1 = 1,
            // and Sunday 2 January gives (1 + 6) / 7 + 1 = 2.
            out += QString::number((date.dayOfYear() - 1 + firstWeekday) / 7 + 1);
            break;
        }
        case Tok::Month: appendNumber(out, month); break;
        case Tok::Month2: appendTwoDigits(out, month); break;
        case Tok::MonthAbbr: out += QStringView(kMonthNames[month - 1]).left(3); break;
        case Tok::MonthName: out += kMonthNames[month - 1]; break;
        case Tok::Minute: out += QString::number(minute); break;
        case Tok::Minute2: appendTwoDigits(out, minute); break;
        case Tok::Quarter: appendNumber(out, (month - 1) / 3 + 1); break;
        case Tok::DayOfYear: out += QString::number(date.dayOfYear()); break;
        case Tok::Year2: appendTwoDigits(out, year % 100); break;
        case Tok::Year4: appendNumber(out, year); break;
        case Tok::Hour: out += QString::number(shownHour); break;
        case Tok::Hour2: appendTwoDigits(out, shownHour); break;
        case Tok::Second: out += QString::number(second); break;
        case Tok::Second2: appendTwoDigits(out, second); break;
        case Tok::AmPm:
            // The marker keeps the letter case it was written in: "AM/PM", "am/pm", "A/P".
            if (t.text.size() == 5)
                out += hour < 12 ? t.text.left(2) : t.text.mid(3, 2);
            else
                out += hour < 12 ? t.text.left(1) : t.text.mid(2, 1);
            break;
        case Tok::GeneralDate: out += generalDate(date, seconds); break;
        case Tok::LongTime: out += formatPattern(date, seconds, kLongTime); break;
        }
    }
    return out;
}

// ---- reading dates --------------------------------------------------------------------------

enum class Field { Day, Month, Year };

// The order of day, month and year in a short date pattern; weekday names and quoted text are
// skipped. Month-day-year when the pattern does not name all three.
std::array<Field, 3> fieldOrder(const QString &pattern)
{
    std::vector<Field> order;
    // Only the first appearance of a field counts, so a repeated one does not disturb the order.
    auto note = [&order](Field f) {
        if (std::find(order.begin(), order.end(), f) == order.end())
            order.push_back(f);
    };
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        if (pattern[i] == QLatin1Char('"')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (quoted) {
            ++i;
            continue;
        }
        if (pattern[i] == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        const int n = runLength(pattern, i);
        // Three or more d's are a weekday name and say nothing about where the day number stands.
        if (c == QLatin1Char('d') && n <= 2)
            note(Field::Day);
        else if (c == QLatin1Char('m'))
            note(Field::Month);
        else if (c == QLatin1Char('y'))
            note(Field::Year);
        i += n;
    }
    if (order.size() != 3)
        return {Field::Month, Field::Day, Field::Year};
    return {order[0], order[1], order[2]};
}

// The single way out for text that cannot be read; it raises a type mismatch and does not return,
// so callers need no code after it.
[[noreturn]] void notADate()
{
    VbErr::raise(VbErr::TypeMismatch);
}

// Month number for an English name or a beginning of one, such as "Jan" or "Sept"; 0 when there is
// none. Three letters are the minimum because "Ma" and "Ju" would each fit two months.
int monthFromName(const QString &word)
{
    if (word.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m)
        if (kMonthNames[m].startsWith(word, Qt::CaseInsensitive))
            return m + 1;
    return 0;
}

bool isDayName(const QString &word)
{
    if (word.size() < 3)
        return false;
    for (const QString &name : kDayNames)
        if (name.startsWith(word, Qt::CaseInsensitive))
            return true;
    return false;
}

// The count of digits is kept beside the value because it tells a year from a day: "04" is a short
// year, "0004" is year 4.
struct Number {
    int value;
    int digits;
};

// Only years written with one or two digits are moved into 1930 to 2029.
int yearFrom(const Number &n)
{
    return n.digits <= 2 ? int(windowedYear(n.value)) : n.value;
}

}  // namespace

QDate minDate()
{
    return QDate(100, 1, 1);
}

QDate maxDate()
{
    return QDate(9999, 12, 31);
}

bool inRange(const QDate &date)
{
    return date.isValid() && date >= minDate() && date <= maxDate();
}

// Month and day may lie outside their usual ranges and carry over: month 14 of 2004 is February
// 2005, month 0 is December 2003, and day 0 of March 2004 is 29 February. A two-digit year is
// windowed before the carry, so year 99 with month 13 gives January 2000.
QDate dateSerial(int year, int month, int day)
{
    // Worked in 64 bits so that extreme arguments cannot overflow before the range check.
    const qint64 monthIndex = windowedYear(year) * 12 + (qint64(month) - 1);
    const qint64 y = floorDiv(monthIndex, 12);
    const qint64 m = monthIndex - y * 12 + 1;
    const qint64 jd = julianDay(y, m, 1) + (qint64(day) - 1);
    if (jd < minDate().toJulianDay() || jd > maxDate().toJulianDay())
        VbErr::raise(VbErr::InvalidProcedureCall);
    return QDate::fromJulianDay(jd);
}

// Moves by whole months, backwards when negative, and keeps the day where the target month has it:
// 31 January 2004 plus one month is 29 February. Years are not windowed.
QDate addMonths(const QDate &date, int months)
{
    if (!date.isValid())
        VbErr::raise(VbErr::InvalidProcedureCall);
    const qint64 monthIndex = qint64(date.year()) * 12 + (date.month() - 1) + months;
    const qint64 y = floorDiv(monthIndex, 12);
    const int m = int(monthIndex - y * 12 + 1);
    // Checked while the year is still 64 bits wide, before it is narrowed to int for QDate.
    if (y < minDate().year() || y > maxDate().year())
        VbErr::raise(VbErr::InvalidProcedureCall);
    const QDate first(int(y), m, 1);
    const QDate result(int(y), m, std::min(date.day(), first.daysInMonth()));
    if (!inRange(result))
        VbErr::raise(VbErr::InvalidProcedureCall);
    return result;
}

QString format(const QDate &date, const QString &fmt)
{
    return format(date, QTime(), fmt);
}

QString format(const QDate &date, const QTime &time, const QString &fmt)
{
    if (!date.isValid())
        return QString();
    // An invalid time counts as midnight, which is how the overload without a time arrives here.
    // Fractions of a second are dropped.
    const int seconds = time.isValid() ? time.msecsSinceStartOfDay() / 1000 : 0;
    const QString name = fmt.trimmed();
    if (name.isEmpty() || name.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0)
        return generalDate(date, seconds);
    if (name.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0)
        return formatPattern(date, seconds, kLongDate);
    if (name.compare(QLatin1String("Medium Date"), Qt::CaseInsensitive) == 0)
        return formatPattern(date, seconds, QStringLiteral("dd-mmm-yy"));
    if (name.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0)
        return formatPattern(date, seconds, regionalShortDatePattern());
    if (name.compare(QLatin1String("Long Time"), Qt::CaseInsensitive) == 0)
        return formatPattern(date, seconds, kLongTime);
    if (name.compare(QLatin1String("Medium Time"), Qt::CaseInsensitive) == 0)
        return formatPattern(date, seconds, QStringLiteral("hh:mm AM/PM"));
    if (name.compare(QLatin1String("Short Time"), Qt::CaseInsensitive) == 0)
        return formatPattern(date, seconds, QStringLiteral("hh:mm"));
    // The named forms are matched without surrounding blanks, but a pattern is used untrimmed, so
    // its own leading and trailing blanks appear in the result.
    return formatPattern(date, seconds, fmt);
}

// Rewrites a Qt date pattern in the format function's notation: "d 'de' MMM yy" becomes "d "de"
// MMM yyyy".
QString patternFromQt(const QString &qtPattern)
{
    QString out;
    for (qsizetype i = 0; i < qtPattern.size();) {
        const QChar c = qtPattern[i];
        if (c == QLatin1Char('\'')) {
            // Qt quotes with '...' and doubles a quote inside; the format function quotes with "...".
            QString text;
            qsizetype j = i + 1;
            while (j < qtPattern.size()) {
                if (qtPattern[j] == QLatin1Char('\'')) {
                    if (j + 1 < qtPattern.size() && qtPattern[j + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += qtPattern[j++];
            }
            // An empty pair is a quote mark itself, not empty quoted text.
            if (i + 1 < qtPattern.size() && qtPattern[i + 1] == QLatin1Char('\'') && text.isEmpty())
                text = QStringLiteral("'");   // '' outside quotes is one quote
            if (!text.isEmpty())
                out += QLatin1Char('"') + text + QLatin1Char('"');
            i = j + 1;
            continue;
        }
        const int n = runLength(qtPattern, i);
        if (c == QLatin1Char('y')) {
            // Every year field becomes four digits, so a region with "yy" still shows the full
            // year.
            out += QStringLiteral("yyyy");
        } else if (c == QLatin1Char('d') || c == QLatin1Char('M')) {
            // The limit of four matters: five d's would mean the short date, which is formatted
            // with this very pattern and would call itself without end.
            out += qtPattern.mid(i, std::min(n, 4));
        } else if (c.isLetter()) {
            // Letters Qt would not read as date fields; keep them literal for the format function.
            for (int k = 0; k < n; ++k)
                out += QLatin1Char('\\') + c;
        } else {
            out += qtPattern.mid(i, n);
        }
        i += n;
    }
    return out;
}

// Null goes back to the system locale. Patterns already kept need no clearing, since
// regionalShortDatePattern compares the locale's own pattern on each call.
void setRegionalLocaleSource(QLocale (*source)())
{
    g_regionalLocale = source;
}

QString regionalShortDatePattern()
{
    // Loaded once, so that the pointer tested is also the one called even if another thread
    // replaces it meanwhile.
    QLocale (*const source)() = g_regionalLocale.load();
    const QLocale locale = source ? source() : QLocale::system();
    if (locale.language() == QLocale::C)
        return kFallbackShortDate;   // no regional choice was made
    // Translated again only when the region's own pattern differs from the last one seen: the
    // short date is asked for every date a list shows.
    struct Last {
        QString qtPattern;
        QString pattern;
    };
    thread_local Last last;
    const QString qtPattern = locale.dateFormat(QLocale::ShortFormat);
    // A null pattern marks a cache that has not been filled on this thread yet.
    if (!last.qtPattern.isNull() && last.qtPattern == qtPattern)
        return last.pattern;
    QString pattern = patternFromQt(qtPattern);
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    // Quoted words are removed first, because the d in a literal "de" would otherwise pass for a
    // day field. A pattern lacking day, month or year is replaced by the fallback.
    const QString bare = QString(pattern).remove(quoted);
    if (!bare.contains(QLatin1Char('d')) || !bare.contains(QLatin1Char('M')) || !bare.contains(QLatin1Char('y')))
        pattern = kFallbackShortDate;
    last = Last{qtPattern.isNull() ? QStringLiteral("") : qtPattern, pattern};
    return pattern;
}

QDate fromText(const QString &text)
{
    return fromTextInOrder(text, regionalShortDatePattern());
}

// Reads a date with an optional time at the end, taking the order of all-number dates from the
// given pattern. Anything it cannot read raises a type mismatch; the time is written through the
// pointer, if one is given, only when the whole text has been accepted.
QDate fromTextInOrder(const QString &text, const QString &shortDatePattern, QTime *time)
{
    QString rest = text.trimmed();
    if (rest.isEmpty())
        notADate();

    // A time of day at the end.
    static const QRegularExpression timeAtEnd(
        QStringLiteral("(?:^|\\s+)(\\d{1,2}):(\\d{2})(?::(\\d{2}))?(?:\\s*([AaPp])[Mm])?$"));
    // The time is taken off first, as a colon is not accepted among the date's separators. It must
    // start the text or follow a blank, and needs hours and minutes, so "5 PM" is refused.
    const QRegularExpressionMatch timeMatch = timeAtEnd.match(rest);
    QTime timeOfDay(0, 0);
    if (timeMatch.hasMatch()) {
        int hour = timeMatch.captured(1).toInt();
        const int minute = timeMatch.captured(2).toInt();
        const int second = timeMatch.captured(3).isEmpty() ? 0 : timeMatch.captured(3).toInt();
        const QString marker = timeMatch.captured(4).toLower();
        if (!marker.isEmpty()) {
            // With a marker the hour must be 1 to 12: "13:00 PM" is refused.
            if (hour < 1 || hour > 12)
                notADate();
            // 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes 13.
            hour = hour % 12 + (marker == QLatin1String("p") ? 12 : 0);
        }
        if (hour > 23 || minute > 59 || second > 59)
            notADate();
        timeOfDay = QTime(hour, minute, second);
        rest = rest.left(timeMatch.capturedStart()).trimmed();
        if (rest.isEmpty()) {
            if (time)
                *time = timeOfDay;
            // A time without a date falls on 30 December 1899, day zero of Automation dates.
            return QDate(1899, 12, 30);
        }
    }

    // Numbers and words, with "/", "-", ".", "," and blanks between them.
    std::vector<Number> numbers;
    int month = 0;
    // Only numbers and words are kept; separators may be repeated or left out, so "5Jan2004" reads
    // like "5 Jan 2004".
    for (qsizetype i = 0; i < rest.size();) {
        const QChar c = rest[i];
        qsizetype j = i;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            while (j < rest.size() && rest[j] >= QLatin1Char('0') && rest[j] <= QLatin1Char('9'))
                ++j;
            // More than four digits can be neither a day nor a year, so "20040105" is refused. The
            // limit also keeps toInt from overflowing.
            if (j - i > 4)
                notADate();
            numbers.push_back({rest.mid(i, j - i).toInt(), int(j - i)});
        } else if (c.isLetter()) {
            while (j < rest.size() && rest[j].isLetter())
                ++j;
            const QString word = rest.mid(i, j - i);
            const int named = monthFromName(word);
            // The first month name sets the month and a second one is refused. Day names are
            // skipped without being checked against the date.
            if (named != 0 && month == 0)
                month = named;
            else if (!isDayName(word))
                notADate();
        } else if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')
                   || c == QLatin1Char(',') || c.isSpace() || c.category() == QChar::Other_Format) {
            // Other_Format: the direction marks some regional patterns put beside separators.
            j = i + 1;
        } else {
            notADate();
        }
        i = j;
    }

    int day = 0;
    int year = 0;
    if (month != 0) {
        // "Jan 5, 2004", "5 January 2004", "05-Jan-04", "2004 Jan 5".
        if (numbers.size() != 2)
            notADate();
        // The first number is the year when it cannot be a day: "99 Jan 5" is 5 January 1999,
        // while "5 Jan 04" is 5 January 2004.
        const bool yearFirst = numbers[0].digits > 2 || numbers[0].value > 31;
        day = (yearFirst ? numbers[1] : numbers[0]).value;
        year = yearFrom(yearFirst ? numbers[0] : numbers[1]);
    } else {
        if (numbers.size() != 3)
            notADate();
        // "1/5/04" is 5 January 2004 in month-day-year order and 1 May 2004 in day-month-year
        // order. The order is never swapped to make a date fit, so "13/5/2004" fails in the first.
        std::array<Field, 3> order = fieldOrder(shortDatePattern);
        if (numbers[0].digits > 2)
            order = {Field::Year, Field::Month, Field::Day};   // ISO yyyy-mm-dd
        for (int k = 0; k < 3; ++k) {
            switch (order[k]) {
            case Field::Day: day = numbers[k].value; break;
            case Field::Month: month = numbers[k].value; break;
            case Field::Year: year = yearFrom(numbers[k]); break;
            }
        }
    }
    // Catches month 0 or 13, 30 February and the like.
    if (!QDate::isValid(year, month, day))
        notADate();
    const QDate date(year, month, day);
    // A year written out as "0050" is valid for QDate but lies before the year 100.
    if (!inRange(date))
        notADate();
    if (time)
        *time = timeOfDay;
    return date;
}

}  // namespace VbDate
