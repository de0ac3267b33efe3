#include "textfitter.h"

#include "textmeasurer.h"

#include <utility>

namespace {

// The blanks a fitted cell keeps free at its right.
const QString kMargin = QStringLiteral("  ");

}  // namespace

TextFitter::TextFitter(const QFont &font, double width, bool byShape, Cut cut, std::optional<bool> digitsEven)
    : m_font(font), m_width(width), m_cut(std::move(cut))
{
    m_byShape = byShape && (digitsEven ? *digitsEven : digitsEquallyWide(font));
}

QString TextFitter::fit(const QString &text)
{
    if (text.isEmpty())
        return text;
    if (m_byShape && text.size() <= kShapeLength) {
        char16_t digits[kShapeLength];
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            digits[i] = c >= u'1' && c <= u'9' ? u'0' : c;
        }
        // Looked up in place; copied only when it is new. An amount is as wide as its shape.
        if (fitsWhole(QString::fromRawData(reinterpret_cast<const QChar *>(digits), text.size())))
            return text;
    }
    const auto found = m_fitted.constFind(text);
    if (found != m_fitted.constEnd())
        return *found;
    const bool whole = m_byShape && text.size() <= kShapeLength ? false : fitsWhole(text);
    const QString fitted = whole ? text : m_cut(text, m_font, m_width);
    m_fitted.insert(text, fitted);
    return fitted;
}

bool TextFitter::fitsWhole(const QString &text)
{
    const auto found = m_whole.constFind(text);
    if (found != m_whole.constEnd())
        return *found;
    const bool fits = surelyFits(text) || TextMeasurer::widthTwips(text + kMargin, m_font) <= m_width;
    // A deep copy: the text may lie in the caller's buffer.
    m_whole.insert(QString(text.constData(), text.size()), fits);
    return fits;
}

// Whether a text fits whole by the widths of its characters, each measured once: their sum with a
// tenth more (more than kerning takes or adds) is within the width. Only for scripts drawn a
// character at a time (Latin, Han and the common signs); a text of another script, or one near the
// width, is measured whole.
bool TextFitter::surelyFits(const QString &text)
{
    double sum = 2 * charWidth(QLatin1Char(' '));
    for (const QChar c : text) {
        const QChar::Script script = c.script();
        if (c.isSurrogate()
            || (script != QChar::Script_Latin && script != QChar::Script_Common && script != QChar::Script_Han))
            return false;
        sum += charWidth(c);
    }
    return sum * 1.1 <= m_width;
}

double TextFitter::charWidth(QChar c)
{
    auto found = m_chars.constFind(c.unicode());
    if (found == m_chars.constEnd())
        found = m_chars.insert(c.unicode(), TextMeasurer::charWidthTwips(c, m_font));
    return *found;
}

bool TextFitter::digitsEquallyWide(const QFont &font)
{
    const double zero = TextMeasurer::charWidthTwips(QLatin1Char('0'), font);
    for (char d = '1'; d <= '9'; ++d)
        if (TextMeasurer::charWidthTwips(QLatin1Char(d), font) != zero)
            return false;
    return TextMeasurer::widthTwips(QStringLiteral("0123456789"), font)
           == TextMeasurer::widthTwips(QStringLiteral("0000000000"), font);
}
