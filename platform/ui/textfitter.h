// TextFitter: the texts of one grid column fitted to its width, measuring each different text
// once: a list of thousands of rows holds few different names and amounts.
//
// A text that fits whole with the two blanks kept free at its right is written as it is; the
// others go through the cut given (the program's own rule of cutting with points). Whether a text
// fits whole is judged first by the widths of its characters, each measured once, and measured
// whole only when that sum comes near the width. Amounts differ mostly in their digits: where the
// font draws every digit equally wide, an amount fits when its shape (its digits as "0") fits, so
// one measure serves every amount of that shape.
#pragma once

#include "variant/platform_export.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

class CWLPLATFORM_EXPORT TextFitter {
public:
    // The text cut to the width; called only for a text that does not fit whole.
    using Cut = std::function<QString(const QString &text, const QFont &font, double width)>;

    // width in twips; byShape: the column holds amounts (see above). digitsEven: what
    // digitsEquallyWide answered for the font, when the caller knows it already.
    TextFitter(const QFont &font, double width, bool byShape, Cut cut, std::optional<bool> digitsEven = {});

    // Whether the font draws every digit equally wide, with no pair of digits closer or wider.
    static bool digitsEquallyWide(const QFont &font);

    QString fit(const QString &text);
    // Whether the text and its margin fit whole.
    bool fitsWhole(const QString &text);

    const QFont &font() const { return m_font; }
    double width() const { return m_width; }

private:
    static constexpr qsizetype kShapeLength = 32;

    bool surelyFits(const QString &text);
    double charWidth(QChar c);

    QFont m_font;
    double m_width;
    Cut m_cut;
    bool m_byShape = false;
    QHash<QString, bool> m_whole;
    QHash<QString, QString> m_fitted;
    QHash<char16_t, double> m_chars;
};
