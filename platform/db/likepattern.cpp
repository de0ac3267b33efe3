/*
 * Compiles a wildcard pattern once into a list of elements, then matches texts against that list
 * in a loop without recursion. Pattern and text are both case-folded and turned into UTF-32, so an
 * element is compared with a whole code point. Matching only reads the list.
 */
#include "db/likepattern.h"

#include <QList>

namespace db {

namespace {

std::u32string folded(const QString &text)
{
    const QList<uint> ucs4 = text.toCaseFolded().toUcs4();
    return std::u32string(ucs4.cbegin(), ucs4.cend());
}

}  // namespace

LikePattern::LikePattern(const QString &pattern)
{
    // Folding comes before parsing, so range bounds are folded too: [A-Z] is stored as a to z.
    const std::u32string p = folded(pattern);
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = p[i];
        Element e;
        e.kind = Kind::Literal;
        if (c == U'*') {
            // A run of stars means the same as one, and keeps the matcher linear in them.
            if (!m_elements.empty() && m_elements.back().kind == Kind::AnyRun)
                continue;
            e.kind = Kind::AnyRun;
        } else if (c == U'?') {
            e.kind = Kind::AnyOne;
        } else if (c == U'#') {
            e.kind = Kind::Digit;
        } else if (c == U'[') {
            const size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos) {
                e.ch = c;   // an unclosed bracket is an ordinary character
            } else {
                size_t j = i + 1;
                e.kind = Kind::Set;
                // "[!]" leaves a negated set with no ranges, which matches any one character.
                if (j < close && p[j] == U'!') {
                    e.negated = true;
                    ++j;
                }
                while (j < close) {
                    const char32_t from = p[j];
                    // A dash makes a range only with a bound on both sides inside the brackets:
                    // [a-] lists a and the dash.
                    if (j + 2 < close && p[j + 1] == U'-') {
                        e.ranges.push_back({from, p[j + 2]});
                        j += 3;
                    } else {
                        e.ranges.push_back({from, from});
                        ++j;
                    }
                }
                i = close;
                // "[]" matches no character at all: it stands for nothing.
                if (e.ranges.empty() && !e.negated)
                    continue;
            }
        } else {
            e.ch = c;
        }
        m_elements.push_back(std::move(e));
    }
}

bool LikePattern::matchesOne(const Element &element, char32_t ch) const
{
    switch (element.kind) {
    case Kind::Literal:
        return element.ch == ch;
    case Kind::AnyOne:
        return true;
    case Kind::Digit:
        return ch >= U'0' && ch <= U'9';
    case Kind::Set: {
        bool inSet = false;
        for (const Range &r : element.ranges) {
            if (ch >= r.from && ch <= r.to) {
                inSet = true;
                break;
            }
        }
        return inSet != element.negated;
    }
    // Stars are consumed by matches() before it calls this.
    case Kind::AnyRun:
        break;
    }
    return false;
}

bool LikePattern::matches(const QString &text) const
{
    const std::u32string t = folded(text);
    const size_t np = m_elements.size();
    size_t ti = 0;
    size_t pi = 0;
    size_t starP = np;   // the last star seen, to retry from when a later element fails
    size_t starT = 0;
    while (ti < t.size()) {
        if (pi < np && m_elements[pi].kind == Kind::AnyRun) {
            starP = pi++;
            starT = ti;
        } else if (pi < np && matchesOne(m_elements[pi], t[ti])) {
            ++pi;
            ++ti;
        } else if (starP != np) {
            // Lets the last star take one more character and tries again. With *ab on "aab", b
            // fails at the second a, so the star takes the first a and the rest matches. Earlier
            // stars need no retry, because the last one can absorb whatever they would have.
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so a* accepts "a"; any other element left over means no
    // match.
    while (pi < np && m_elements[pi].kind == Kind::AnyRun)
        ++pi;
    return pi == np;
}

}  // namespace db
