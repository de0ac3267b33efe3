// TextMeasurer: the width of a text drawn in a font, in twips, for every caller that fits
// captions to a width. Measuring goes through this one seam so that tests can fix every width
// and not depend on the fonts installed on the machine.
#pragma once

#include "variant/platform_export.h"

#include <QFont>
#include <QString>
#include <functional>

class CWLPLATFORM_EXPORT TextMeasurer {
public:
    using Measure = std::function<double(const QString &text, const QFont &font)>;

    // The width of text in font, in twips (1440 to the inch, from the screen's logical dpi:
    // 15 twips to a pixel at 96 dpi). Uses the measure installed by setForTests when there is one;
    // otherwise it needs a QGuiApplication, as every use of a font does.
    static double widthTwips(const QString &text, const QFont &font);
    // The advance of one character, without shaping a string for it: for sums that only judge
    // whether a text surely fits. The test measure, when installed, measures it as a text.
    static double charWidthTwips(QChar c, const QFont &font);

    // Replaces the real measurement for the whole process until reset() (tests only).
    static void setForTests(Measure measure);
    static void reset();
    // Changes whenever the measure does (setForTests, reset): widths kept by a caller are good
    // while it stays the same.
    static quint64 generation();

    TextMeasurer() = delete;
};
