/*
 * Scans SQL text by hand, without a parse tree: small helpers take a position and return the one
 * just after a quoted run, a blank stretch or a name, and the larger functions chain them. A
 * helper that returns the position it was given has found nothing. The translator makes one
 * left-to-right pass, replacing date literals, truth words and the star of a DELETE and copying
 * the rest. The verb and table lookups read just the opening words of a statement. No state is
 * carried between calls apart from a compiled date pattern.
 */
#include "db/jetsql.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/dbvalue.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace db::detail {

namespace {

// Digits are left out, so a word never starts with one; translateJetSql counts on that to send
// digits to its number branch.
bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The end of a quoted run that starts at 'from' (a doubled quote stands for itself).
int skipQuoted(const QString &sql, int from, QChar quote)
{
    const int n = sql.size();
    int i = from + 1;
    while (i < n) {
        if (sql.at(i) == quote) {
            // The pair is stepped over as a unit: 'it''s' runs on past the two middle quotes and
            // ends at the last one, at position 7.
            if (i + 1 < n && sql.at(i + 1) == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // Without a closing quote the run lasts to the end of the text, so callers still get a
    // position they can copy up to.
    return n;
}

// The end of whitespace and comments from 'from'.
int skipBlank(const QString &sql, int from)
{
    const int n = sql.size();
    int i = from;
    while (i < n) {
        if (sql.at(i).isSpace()) {
            ++i;
        } else if (sql.at(i) == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            const int eol = sql.indexOf(QLatin1Char('\n'), i);
            i = eol < 0 ? n : eol + 1;
        } else if (sql.at(i) == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const int close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
        } else {
            // A single - or / is an operator, not a comment, and ends the blank stretch.
            break;
        }
    }
    return i;
}

// The end of one name at 'from': a plain word, "quoted", [bracketed] or `quoted`; 'from' when none.
int skipName(const QString &sql, int from, QString *name = nullptr)
{
    const int n = sql.size();
    if (from >= n)
        return from;
    const QChar c = sql.at(from);
    int end = from;
    if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
        end = skipQuoted(sql, from, c);
        if (name) {
            *name = sql.mid(from + 1, end - from - 2);
            // Undoes the doubling, so "a""b" gives the name a"b. The position returned still
            // refers to the raw text.
            name->replace(QString(2, c), QString(c));
        }
        return end;
    }
    if (c == QLatin1Char('[')) {
        // Brackets have no doubled form here: the first ] ends the name, which is why this does
        // not go through skipQuoted.
        const int close = sql.indexOf(QLatin1Char(']'), from + 1);
        end = close < 0 ? n : close + 1;
        if (name)
            *name = sql.mid(from + 1, end - from - 2);
        return end;
    }
    if (!isIdentStart(c))
        return from;
    end = from + 1;
    while (end < n && isIdentChar(sql.at(end)))
        ++end;
    if (name)
        *name = sql.mid(from, end - from);
    return end;
}

bool wordAt(const QString &sql, int from, QLatin1String word, int *end)
{
    QString name;
    const int e = skipName(sql, from, &name);
    // skipName also accepts quoted names, so the first character is tested again: "FROM" in quotes
    // is a name, not the keyword. On failure *end keeps its old value, which callers may still
    // need.
    if (e == from || !isIdentStart(sql.at(from)) || name.compare(word, Qt::CaseInsensitive) != 0)
        return false;
    *end = e;
    return true;
}

int yearOf(const QString &digits)
{
    const int y = digits.toInt();
    if (digits.size() > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;   // two-digit years: 00-29 are 2000-2029, 30-99 are 1930-1999
}

// The text between two # signs: m/d/yyyy or yyyy-mm-dd (either separator), optionally followed
// by h:mm[:ss] and AM/PM.
QString dateLiteral(const QString &inner)
{
    // The \2 demands the same separator twice, so 1/2-2024 does not match. Being static, the
    // pattern is compiled once.
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(\d{1,4})([/-])(\d{1,2})\2(\d{1,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(inner);
    QDate date;
    QTime time(0, 0);
    if (m.hasMatch()) {
        // Four leading digits mean year first: 2024-3-4 is 4 March. Otherwise the month leads and
        // the year is last, as in 3/4/24, where yearOf widens 24 to 2024.
        if (m.captured(1).size() == 4)
            date = QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        else
            date = QDate(yearOf(m.captured(4)), m.captured(1).toInt(), m.captured(3).toInt());
        if (m.capturedLength(5) > 0) {
            int hour = m.captured(5).toInt();
            const QString half = m.captured(8).toUpper();
            if (!half.isEmpty()) {
                // The -1 makes QTime invalid, so 13:00 PM is refused by the check below. The
                // remainder turns 12 AM into 0 and leaves 12 PM at 12, while 1 PM becomes 13.
                if (hour < 1 || hour > 12)
                    hour = -1;
                else
                    hour = (hour % 12) + (half == QLatin1String("PM") ? 12 : 0);
            }
            // Seconds that were not written are an empty capture, which converts to 0.
            time = QTime(hour, m.captured(6).toInt(), m.captured(7).toInt());
        }
    }
    // One test covers text that did not match (the date is still invalid), impossible dates such
    // as 2/30/2024 and hours such as 25. The year limits also stop a three-digit 030, which yearOf
    // returns as 30.
    if (!date.isValid() || !time.isValid() || date.year() < 100 || date.year() > 9999) {
        raise(Err::DateSyntax,
              QStringLiteral("Syntax error in date in query expression '#%1#'.").arg(inner));
    }
    return QLatin1Char('\'') + dateText(date, time, true) + QLatin1Char('\'');
}

// Looks back over the output instead of the input, skipping spaces, so the word in "t. True" is
// still seen to follow a dot. A null character means nothing significant has been written yet.
QChar lastSignificant(const QString &out)
{
    for (int i = out.size() - 1; i >= 0; --i) {
        if (!out.at(i).isSpace())
            return out.at(i);
    }
    return QChar();
}

// After DELETE: the position of FROM when "* FROM" or "name.* FROM" follows, else 'from'.
int skipDeleteStar(const QString &sql, int from)
{
    int i = skipBlank(sql, from);
    // In "DELETE FROM t" this reads FROM as a name, but no dot follows, so i stays on the F, the
    // star test fails and the caller's position comes back unchanged.
    const int afterName = skipName(sql, i);
    if (afterName != i && afterName < sql.size() && sql.at(afterName) == QLatin1Char('.'))
        i = afterName + 1;
    if (i >= sql.size() || sql.at(i) != QLatin1Char('*'))
        return from;
    const int fromKeyword = skipBlank(sql, i + 1);
    int end = 0;
    if (!wordAt(sql, fromKeyword, QLatin1String("FROM"), &end))
        return from;
    return fromKeyword;
}

}  // namespace

QString translateJetSql(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // Quoted text and comments are tested before # and words, so a # or True inside them is
        // copied and never rewritten.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const int end = c == QLatin1Char('[') ? skipName(sql, i) : skipQuoted(sql, i, c);
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if ((c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-'))
                   || (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*'))) {
            // skipBlank may also take spaces and further comments after this one; the whole
            // stretch is copied as it stands.
            const int end = skipBlank(sql, i);
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('#')) {
            const int close = sql.indexOf(QLatin1Char('#'), i + 1);
            if (close < 0)
                raise(Err::DateSyntax, QStringLiteral("Syntax error in date in query expression '%1'.").arg(sql.mid(i)));
            out += dateLiteral(sql.mid(i + 1, close - i - 1));
            i = close + 1;
        } else if (isIdentStart(c)) {
            QString word;
            const int end = skipName(sql, i, &word);
            // After a dot the word is a column, as in t.True, and must not become a number.
            const bool qualified = lastSignificant(out) == QLatin1Char('.');
            if (!qualified && word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
                // The parentheses matter after a minus: x-True would otherwise become x--1, and --
                // starts a comment in SQLite.
                out += QLatin1String("(-1)");
            } else if (!qualified && word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
                out += QLatin1String("0");
            } else if (word.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0) {
                out += word;
                const int next = skipDeleteStar(sql, end);
                if (next != end) {
                    // The jump to FROM drops everything after DELETE, blanks included, so one
                    // space is put back to keep the two words apart.
                    out += QLatin1Char(' ');
                    i = next;
                    continue;
                }
            } else {
                out += word;
            }
            i = end;
        } else if (c.isDigit()) {
            // A number (also 1e5, 0x1F) is copied whole so that no part of it reads as a word.
            int end = i + 1;
            // A sign ends the run, so 1e-5 is copied in three pieces, which give the same text.
            while (end < n && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('.')))
                ++end;
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Classifies by the first word alone, after blanks, comments and opening parentheses. A statement
// that starts with WITH is therefore Other, whatever it goes on to do.
SqlVerb sqlVerb(const QString &sql)
{
    int i = skipBlank(sql, 0);
    while (i < sql.size() && sql.at(i) == QLatin1Char('('))
        i = skipBlank(sql, i + 1);
    QString word;
    if (skipName(sql, i, &word) == i || !isIdentStart(sql.at(i)))
        return SqlVerb::Other;
    word = word.toUpper();
    if (word == QLatin1String("SELECT"))
        return SqlVerb::Select;
    if (word == QLatin1String("INSERT") || word == QLatin1String("REPLACE"))
        return SqlVerb::Insert;
    if (word == QLatin1String("UPDATE"))
        return SqlVerb::Update;
    if (word == QLatin1String("DELETE"))
        return SqlVerb::Delete;
    // In SQLite END is another word for COMMIT, and the savepoint statements nest inside
    // transactions, so they share this verb.
    if (word == QLatin1String("BEGIN") || word == QLatin1String("COMMIT") || word == QLatin1String("END")
        || word == QLatin1String("ROLLBACK") || word == QLatin1String("SAVEPOINT") || word == QLatin1String("RELEASE"))
        return SqlVerb::Transaction;
    return SqlVerb::Other;
}

QString updatedTable(const QString &sql)
{
    int i = skipBlank(sql, 0);
    int end = 0;
    if (!wordAt(sql, i, QLatin1String("UPDATE"), &end))
        return {};
    i = skipBlank(sql, end);
    // Handles forms such as UPDATE OR IGNORE t: the word after OR is skipped without being
    // checked. A table quoted as "or" is not mistaken for the keyword, since wordAt refuses quoted
    // names.
    if (wordAt(sql, i, QLatin1String("OR"), &end)) {
        i = skipBlank(sql, end);
        i = skipBlank(sql, skipName(sql, i));
    }
    QString name;
    end = skipName(sql, i, &name);
    if (end == i)
        return {};
    // The second skipName overwrites the schema in name, so main.Orders gives Orders.
    if (end < sql.size() && sql.at(end) == QLatin1Char('.')) {   // schema.table
        const int start = end + 1;
        if (skipName(sql, start, &name) == start)
            return {};
    }
    return name;
}

}  // namespace db::detail
