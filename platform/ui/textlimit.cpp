#include "textlimit.h"

#include "variant/charactercount.h"

#include <QLineEdit>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QValidator>

namespace {

constexpr int kMostUnits = 32767;   // QLineEdit's own upper bound

// The end of the longest run of whole clusters of text from `from` up to `to` (UTF-16 positions)
// that holds at most room characters.
qsizetype fittingEnd(const QString &text, qsizetype from, qsizetype to, qsizetype room)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(from);
    qsizetype end = from;
    qsizetype used = 0;
    for (;;) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0 || next > to)
            break;
        used += CharacterCount(QStringView(text).sliced(end, next - end));
        if (used > room)
            break;
        end = next;
    }
    return end;
}

// Keeps a box within its limit. Every change of the box's text passes here before it counts: a
// set text and every edit alike.
class LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit *box, int limit) : QValidator(box), m_box(box), m_limit(limit), m_kept(box->text()) {}

    int limit() const { return m_limit; }

    State validate(QString &input, int &pos) const override
    {
        if (CharacterCount(input) <= m_limit) {
            m_kept = input;
            return Acceptable;
        }
        // An edit changes the box's text between the part before it and the part after it; the
        // box's text before the edit is the last one that passed. A set text leaves the box
        // unedited (no change to undo).
        const bool edited = m_box && m_box->isModified();
        const QString &before = m_kept;
        qsizetype start = 0;
        qsizetype end = input.size();
        if (edited) {
            const qsizetype shorter = qMin(before.size(), input.size());
            while (start < shorter && before.at(start) == input.at(start))
                ++start;
            qsizetype after = 0;
            while (after < shorter - start && before.at(before.size() - 1 - after) == input.at(input.size() - 1 - after))
                ++after;
            // Never inside a surrogate pair.
            if (start > 0 && start < input.size() && input.at(start).isLowSurrogate())
                --start;
            if (after > 0 && input.at(input.size() - after).isLowSurrogate())
                --after;
            end = input.size() - after;
        }
        const qsizetype room = m_limit - CharacterCount(QStringView(input).first(start))
                               - CharacterCount(QStringView(input).sliced(end));
        QString fitted;
        if (!edited || room < 0) {
            fitted = input.left(fittingEnd(input, 0, input.size(), m_limit));
            pos = int(fitted.size());
        } else {
            const qsizetype fits = fittingEnd(input, start, end, room);
            if (fits == start)
                return Invalid;   // none of it: the box undoes the edit, as a full box refuses a key
            fitted = input.left(fits) + input.sliced(end);
            pos = int(fits);
        }
        input = fitted;
        m_kept = fitted;
        return Acceptable;
    }

private:
    QPointer<QLineEdit> m_box;
    int m_limit;
    mutable QString m_kept;   // the box's text as it last passed
};

}  // namespace

namespace TextLimit {

void apply(QLineEdit *box, int limit)
{
    if (auto *own = dynamic_cast<LengthLimit *>(const_cast<QValidator *>(box->validator()))) {
        box->setValidator(nullptr);
        delete own;
    }
    // The box's own bound stays out of the way: it counts UTF-16 units and would cut new text
    // before the limit sees it, inside a character or between a letter and its marks.
    box->setMaxLength(kMostUnits);
    if (limit <= 0)
        return;
    const QString fitted = cut(box->text(), limit);
    if (fitted != box->text())
        box->setText(fitted);
    box->setValidator(new LengthLimit(box, limit));
}

int of(const QLineEdit *box)
{
    const auto *own = dynamic_cast<const LengthLimit *>(box->validator());
    return own ? own->limit() : 0;
}

QString cut(const QString &text, int limit)
{
    if (limit <= 0 || CharacterCount(text) <= limit)
        return text;
    return text.left(fittingEnd(text, 0, text.size(), limit));
}

}  // namespace TextLimit
