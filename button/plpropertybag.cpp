/*
 * Stores named values in order and converts them to and from a line-based text. For writing,
 * valueText chooses the notation from the type held in the variant; for reading, the text is cut
 * into lines, readEntryLine parts name from value and ValueParser rebuilds the variant. The two
 * directions must be changed together, since the parser has to accept what the writer produces. A
 * form resource strings several bags together under header lines, and its file reader shares a
 * table of already read Qt resources between threads under a mutex.
 */
#include "plpropertybag.h"

#include "plvalueconversion.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPixmap>
#include <QRegularExpression>

#include <charconv>
#include <cmath>

// ---- the bag ---------------------------------------------------------------------------------

qsizetype PLPropertyBag::indexOf(const QString& name) const
{
    // A linear search that returns the first match. Names stay unique without regard to case
    // because both setValue and readEntryLine look for an existing entry before they append.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant PLPropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    const qsizetype i = indexOf(name);
    // An entry that exists but holds a PLUnreadableValue is returned as it is; the default does
    // not step in for it.
    return i < 0 ? defaultValue : m_entries.at(i).second;
}

void PLPropertyBag::WriteProperty(const QString& name, const QVariant& value,
                                  const QVariant& defaultValue)
{
    // An entry equal to its default is not stored; dropping an older one keeps a reused bag
    // from reporting a value that the control no longer holds.
    if (equalsDefault(value, defaultValue))
        remove(name);
    else
        setValue(name, value);
}

namespace {

// Looks at the type actually held, not at what the variant could be converted to.
bool isObjectValue(const QVariant& v)
{
    const int id = v.typeId();
    return id == QMetaType::QFont || id == QMetaType::QPixmap || id == QMetaType::QImage;
}

// Also false for numbers and strings, so an empty picture does not equal a default of 0.
bool isNoObject(const QVariant& v)
{
    if (v.typeId() == QMetaType::QPixmap)
        return v.value<QPixmap>().isNull();
    if (v.typeId() == QMetaType::QImage)
        return v.value<QImage>().isNull();
    return false; // a font is always an object
}

} // namespace

bool PLPropertyBag::equalsDefault(const QVariant& value, const QVariant& defaultValue)
{
    // Objects are dealt with first and their contents are not compared: a font is stored even when
    // its default is the same font.
    if (isObjectValue(value) || isObjectValue(defaultValue))
        return isNoObject(value) && isNoObject(defaultValue);
    // One string against a number counts as different, so "5" does not equal 5.
    if (value.typeId() == QMetaType::QString || defaultValue.typeId() == QMetaType::QString) {
        return value.typeId() == QMetaType::QString && defaultValue.typeId() == QMetaType::QString
               && value.toString() == defaultValue.toString();
    }
    // If either side has no numeric value the two count as different, and WriteProperty then keeps
    // the entry.
    const auto a = numericValue(value);
    const auto b = numericValue(defaultValue);
    return a && b && *a == *b;
}

bool PLPropertyBag::contains(const QString& name) const
{
    return indexOf(name) >= 0;
}

QVariant PLPropertyBag::value(const QString& name) const
{
    const qsizetype i = indexOf(name);
    return i < 0 ? QVariant() : m_entries.at(i).second;
}

// An existing entry keeps its place and the spelling of its name; only the value changes. One that
// was removed and is set again goes to the end.
void PLPropertyBag::setValue(const QString& name, const QVariant& value)
{
    const qsizetype i = indexOf(name);
    if (i < 0)
        m_entries.append({name, value});
    else
        m_entries[i].second = value;
}

void PLPropertyBag::remove(const QString& name)
{
    const qsizetype i = indexOf(name);
    if (i >= 0)
        m_entries.removeAt(i);
}

QStringList PLPropertyBag::names() const
{
    QStringList result;
    for (const auto& entry : m_entries)
        result.append(entry.first);
    return result;
}

// ---- writing the text form -------------------------------------------------------------------

namespace {

// These bits are written into the text by fontText and read by parseFont, so changing a value
// would alter the meaning of stored text.
enum FontFlag { FontItalic = 1, FontUnderline = 2, FontStrikeOut = 4 };

// Line breaks have to be escaped because the reader splits the text into lines before it looks at
// quotes. Inside the quotes, leading and trailing blanks also survive the trimming of the line.
QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    out += u'"';
    return out;
}

QString fontText(const QFont& font)
{
    // A font sized in pixels reports -1 here, so the size is then taken from the font that Qt
    // matched to it.
    double points = font.pointSizeF();
    if (points <= 0)
        points = QFontInfo(font).pointSizeF();
    int flags = 0;
    if (font.italic())
        flags |= FontItalic;
    if (font.underline())
        flags |= FontUnderline;
    if (font.strikeOut())
        flags |= FontStrikeOut;
    // All arguments go in with one call, so a family name containing "%2" is not itself filled in.
    // An italic, underlined font ends with the flags 3.
    return QStringLiteral("font(%1, %2, %3, %4)")
        .arg(quoted(font.family()), QString::number(points, 'g', 9),
             QString::number(int(font.weight())), QString::number(flags));
}

QString pictureText(const QPixmap& picture)
{
    if (picture.isNull())
        return QStringLiteral("Nothing");
    // PNG keeps the pixels without loss, and the base64 alphabet has neither quotes nor
    // backslashes, so the text needs no escaping.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.toImage().save(&buffer, "PNG");
    return QStringLiteral("picture(\"%1\")").arg(QString::fromLatin1(png.toBase64()));
}

// The shortest text that reads back as the same value, whatever the locale.
template <typename Real>
QString shortestText(Real value)
{
    // The shortest text of a double takes far less than 64 characters. The type matters: 0.1f
    // gives "0.1" as a float, but would give a long tail of digits if widened to double first.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString valueText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Fixed at eight hex digits, which is how the reader tells a colour from a signed integer: 255
    // becomes 0x000000FF and comes back unsigned.
    case QMetaType::UInt:
        return QStringLiteral("0x") + QString::number(v.toUInt(), 16).rightJustified(8, u'0').toUpper();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // Written in decimal; a number beyond 32 bits reads back as a double.
        return QString::number(v.toLongLong());
    case QMetaType::Float:
        // A whole value loses its point, so 2.0 is written as "2" and reads back as an integer;
        // equalsDefault still finds the two equal.
        return shortestText(v.toFloat());
    case QMetaType::Double:
        return shortestText(v.toDouble());
    case QMetaType::QString:
        return quoted(v.toString());
    case QMetaType::QFont:
        return fontText(v.value<QFont>());
    case QMetaType::QPixmap:
        return pictureText(v.value<QPixmap>());
    case QMetaType::QImage:
        // An image shares the notation of a pixmap and therefore comes back as a pixmap.
        return pictureText(QPixmap::fromImage(v.value<QImage>()));
    default:
        break;
    }
    // Written without quotes, exactly as it was read, so loading and saving a bag does not lose
    // text that could not be parsed.
    if (v.canConvert<PLUnreadableValue>())
        return v.value<PLUnreadableValue>().text;
    // Other types are reduced to their string form and read back as strings.
    return quoted(v.toString());
}

QString entriesText(const QList<std::pair<QString, QVariant>>& entries)
{
    QString out;
    for (const auto& [name, value] : entries)
        out += name + QStringLiteral(" = ") + valueText(value) + u'\n';
    return out;
}

// ---- reading the text form -------------------------------------------------------------------

class ValueParser
{
public:
    explicit ValueParser(const QString& text) : m_text(text) {}

    // The value must use up the whole text apart from blanks. "True1" yields True at first but is
    // refused here because of the "1" left over.
    std::optional<QVariant> parse()
    {
        std::optional<QVariant> v = parseValue();
        skipBlanks();
        if (!v || m_pos != m_text.size())
            return std::nullopt;
        return v;
    }

private:
    std::optional<QVariant> parseValue()
    {
        skipBlanks();
        if (atEnd())
            return std::nullopt;
        if (peek() == u'"') {
            if (auto s = parseString())
                return QVariant(*s);
            return std::nullopt;
        }
        // Keywords start with a letter, numbers with a digit, sign or point, so an empty word
        // means that a number should follow.
        const QString word = parseWord();
        if (word.compare(u"True", Qt::CaseInsensitive) == 0)
            return QVariant(true);
        if (word.compare(u"False", Qt::CaseInsensitive) == 0)
            return QVariant(false);
        if (word.compare(u"Nothing", Qt::CaseInsensitive) == 0)
            return QVariant(QPixmap());
        if (word.compare(u"font", Qt::CaseInsensitive) == 0)
            return parseFont();
        if (word.compare(u"picture", Qt::CaseInsensitive) == 0)
            return parsePicture();
        // A word that is none of the keywords makes the value unreadable; it is not taken as an
        // unquoted string.
        if (!word.isEmpty())
            return std::nullopt;
        return parseNumber();
    }

    // Must be called with the position on the opening quote. On success the position is just
    // behind the closing one.
    std::optional<QString> parseString()
    {
        ++m_pos; // the opening quote
        QString out;
        while (!atEnd()) {
            const QChar c = m_text.at(m_pos++);
            if (c == u'"')
                return out;
            if (c != u'\\') {
                out += c;
                continue;
            }
            // A backslash as the last character has nothing to escape.
            if (atEnd())
                return std::nullopt;
            const QChar e = m_text.at(m_pos++);
            switch (e.unicode()) {
            case '\\':
            case '"':
                out += e;
                break;
            case 'n':
                out += u'\n';
                break;
            case 'r':
                out += u'\r';
                break;
            case 't':
                out += u'\t';
                break;
            case 'u': {
                bool ok = false;
                const uint code = m_text.mid(m_pos, 4).toUInt(&ok, 16);
                // Near the end of the text mid() returns fewer than four characters, which could
                // still be valid hex; the length test refuses that case.
                if (!ok || m_pos + 4 > m_text.size())
                    return std::nullopt;
                out += QChar(char16_t(code));
                m_pos += 4;
                break;
            }
            // An unknown escape fails the whole string, so a typing error is reported and not
            // silently dropped.
            default:
                return std::nullopt;
            }
        }
        return std::nullopt; // no closing quote
    }

    QString parseWord()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && peek().isLetter())
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    std::optional<QVariant> parseNumber()
    {
        skipBlanks();
        // \G ties the match to the current position. The lookahead rejects a number that runs on,
        // so "12.5" is not taken as the integer 12 and nine hex digits do not pass as eight.
        static const QRegularExpression hex(QStringLiteral("\\G0[xX]([0-9A-Fa-f]{1,8})(?![0-9A-Za-z.])"));
        static const QRegularExpression integer(QStringLiteral("\\G[+-]?[0-9]+(?![0-9A-Za-z.])"));
        static const QRegularExpression real(
            QStringLiteral("\\G[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?(?![0-9A-Za-z.])"));
        // The order decides the type: hex gives an unsigned value, plain digits a signed one, and
        // forms such as "1.5", ".5" or "1e3" a double.
        if (auto m = hex.match(m_text, m_pos); m.hasMatch()) {
            m_pos = m.capturedEnd();
            return QVariant(m.captured(1).toUInt(nullptr, 16));
        }
        if (auto m = integer.match(m_text, m_pos); m.hasMatch()) {
            m_pos = m.capturedEnd();
            bool ok = false;
            const qint32 v = m.captured().toInt(&ok);
            // Digits too large for 32 bits are kept as a double: 3000000000 is not an error.
            if (ok)
                return QVariant(v);
            return QVariant(m.captured().toDouble());
        }
        if (auto m = real.match(m_text, m_pos); m.hasMatch()) {
            m_pos = m.capturedEnd();
            return QVariant(m.captured().toDouble());
        }
        return std::nullopt;
    }

    // Moves past the character only when it matches, so parseFont can try a comma and then a
    // closing bracket at the same place.
    bool expect(QChar c)
    {
        skipBlanks();
        if (atEnd() || peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    std::optional<QVariant> parseFont()
    {
        if (!expect(u'('))
            return std::nullopt;
        skipBlanks();
        if (atEnd() || peek() != u'"')
            return std::nullopt;
        const auto face = parseString();
        if (!face)
            return std::nullopt;
        QList<double> numbers;
        // Collects numbers until no comma follows. parseNumber may return an integer, a colour or
        // a double, so numericValue brings them to one type.
        while (expect(u',')) {
            const auto n = parseNumber();
            skipBlanks();
            const auto value = n ? numericValue(*n) : std::nullopt;
            if (!value)
                return std::nullopt;
            numbers.append(*value);
        }
        // Size, weight and flags are required; a fourth number is accepted without effect.
        if (!expect(u')') || numbers.size() < 3 || numbers.size() > 4)
            return std::nullopt;
        const double points = numbers.at(0);
        const double weight = numbers.at(1);
        const int flags = int(numbers.at(2));
        // The limits are checked before the values reach QFont, whose weights run from 1 to 1000.
        // With 8.25, 700 and 3 the font is bold, italic and underlined.
        if (!(points > 0 && points < 1000) || weight < 1 || weight > 1000)
            return std::nullopt;
        QFont font(*face);
        font.setPointSizeF(points);
        font.setWeight(QFont::Weight(int(weight)));
        font.setItalic(flags & FontItalic);
        font.setUnderline(flags & FontUnderline);
        font.setStrikeOut(flags & FontStrikeOut);
        return QVariant(font);
    }

    std::optional<QVariant> parsePicture()
    {
        if (!expect(u'('))
            return std::nullopt;
        skipBlanks();
        if (atEnd() || peek() != u'"')
            return std::nullopt;
        const auto data = parseString();
        if (!data || !expect(u')'))
            return std::nullopt;
        // Strict decoding stops at a stray character; the lenient form would skip it and pass on
        // altered bytes.
        const auto decoded = QByteArray::fromBase64Encoding(
            data->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        QPixmap picture;
        if (!picture.loadFromData(*decoded, "PNG"))
            return std::nullopt;
        return QVariant(picture);
    }

    void skipBlanks()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }
    // Must be false before peek() is called, since at() does not accept a position past the end.
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return m_text.at(m_pos); }

    // Held by reference, so the string has to outlive the parser, as the local one in
    // readEntryLine does.
    const QString& m_text;
    qsizetype m_pos = 0;
};

const QRegularExpression& entryName()
{
    // Limits names to ASCII letters, digits and underscores, not starting with a digit.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

void addError(QStringList* errors, int lineNumber, const QString& text)
{
    // A caller that passes no list simply gets no messages. The text is filled in last, so a
    // percent sign in it is left alone.
    if (errors)
        errors->append(QStringLiteral("line %1: %2").arg(lineNumber).arg(text));
}

// Reads "Name = value" into the entries; false when the line is no entry at all.
bool readEntryLine(const QString& line, int lineNumber, QList<std::pair<QString, QVariant>>& entries,
                   QStringList* errors)
{
    // Splits at the first equals sign, so the value may contain more of them, as in Caption =
    // "a=b".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    const QString name = line.left(eq).trimmed();
    if (!entryName().match(name).hasMatch())
        return false;
    const QString valueText = line.mid(eq + 1).trimmed();
    QVariant value;
    if (auto parsed = ValueParser(valueText).parse()) {
        value = *parsed;
    } else {
        // Still counts as an entry: the name is known, and the raw text is kept under it.
        value = QVariant::fromValue(PLUnreadableValue{valueText});
        addError(errors, lineNumber, QStringLiteral("the value of %1 cannot be read: %2").arg(name, valueText));
    }
    // A repeated name overwrites the value in place, keeping the position and spelling of the
    // first line.
    for (auto& entry : entries) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            addError(errors, lineNumber, QStringLiteral("%1 is given again; the later value holds").arg(name));
            entry.second = value;
            return true;
        }
    }
    entries.append({name, value});
    return true;
}

// Expects a line that is already trimmed; an indented # would otherwise not be recognised.
bool isBlankOrComment(const QString& line)
{
    return line.isEmpty() || line.startsWith(u'#');
}

} // namespace

QString PLPropertyBag::toText() const
{
    return entriesText(m_entries);
}

PLPropertyBag PLPropertyBag::fromText(const QString& text, QStringList* errors)
{
    PLPropertyBag bag;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return that Windows line ends leave after the split.
        const QString line = lines.at(i).trimmed();
        if (isBlankOrComment(line))
            continue;
        // Messages count lines from 1.
        if (!readEntryLine(line, i + 1, bag.m_entries, errors))
            addError(errors, i + 1, QStringLiteral("not an entry, skipped: %1").arg(line));
    }
    return bag;
}

// ---- form resources --------------------------------------------------------------------------

PLPropertyBag& PLFormResource::bag(const QString& controlName)
{
    for (auto& entry : m_bags) {
        if (entry.first.compare(controlName, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    // Appending to a deque leaves references to its elements valid, so a bag handed out earlier
    // can still be used.
    m_bags.emplace_back(controlName, PLPropertyBag());
    return m_bags.back().second;
}

const PLPropertyBag* PLFormResource::find(const QString& controlName) const
{
    for (const auto& entry : m_bags) {
        if (entry.first.compare(controlName, Qt::CaseInsensitive) == 0)
            return &entry.second;
    }
    return nullptr;
}

QStringList PLFormResource::controlNames() const
{
    QStringList result;
    for (const auto& entry : m_bags)
        result.append(entry.first);
    return result;
}

QString PLFormResource::toText() const
{
    QString out;
    for (const auto& [name, bag] : m_bags) {
        // The blank line between sections is for the eye; reading skips it. A control with an
        // empty bag still gets its header, so its name is kept.
        if (!out.isEmpty())
            out += u'\n';
        out += u'[' + name + QStringLiteral("]\n") + bag.toText();
    }
    return out;
}

PLFormResource PLFormResource::fromText(const QString& text, QStringList* errors)
{
    PLFormResource form;
    // Points into form and stays null until the first header line, which is how entries before it
    // are recognised.
    PLPropertyBag* current = nullptr;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (isBlankOrComment(line))
            continue;
        // "[]" is too short to be a header and is reported like any other line that is no entry.
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() > 2) {
            // A header that returns, even in different case, continues the same bag, and its
            // entries replace earlier ones of the same name.
            current = &form.bag(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        if (!current) {
            addError(errors, i + 1, QStringLiteral("an entry before the first [control], skipped: %1").arg(line));
            continue;
        }
        if (!readEntryLine(line, i + 1, current->m_entries, errors))
            addError(errors, i + 1, QStringLiteral("not an entry, skipped: %1").arg(line));
    }
    return form;
}

PLFormResource PLFormResource::fromFile(const QString& path, QStringList* errors)
{
    // A Qt resource (":/...") is built into the program and never changes: it is read and its
    // pictures decoded once, and every later call gets a copy (the bags' entries are shared until
    // written), with the errors of the first read.
    struct Read {
        PLFormResource form;
        QStringList errors;
    };
    // Held while a resource is read and decoded, so a second thread waits for the result and does
    // not repeat the work. QMutex is not recursive: nothing called from here may call fromFile
    // again.
    static QMutex lock;
    static QHash<QString, Read> resources;
    const bool resource = path.startsWith(QLatin1Char(':'));
    QMutexLocker locked(&lock);
    if (resource) {
        if (const auto found = resources.constFind(path); found != resources.constEnd()) {
            if (errors)
                errors->append(found->errors);
            return found->form;
        }
    } else {
        // Ordinary files do not touch the table, so they are read without holding up other
        // threads, and read anew on each call.
        locked.unlock();
    }
    Read read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        read.errors.append(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    } else {
        // Messages are gathered in the local record first, so that they can be kept with the form
        // and repeated to later callers.
        read.form = fromText(QString::fromUtf8(file.readAll()), &read.errors);
    }
    // Appended, so messages already in the caller's list remain.
    if (errors)
        errors->append(read.errors);
    // One that cannot be read is not kept: it is tried again.
    if (resource && file.isOpen())
        resources.insert(path, read);
    return read.form;
}
