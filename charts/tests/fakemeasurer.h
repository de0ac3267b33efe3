// Widths that do not depend on the fonts of the machine: every letter 90 twips, every digit 100,
// a space 50, an underscore 100 and any other sign 90, in any font. Installed for one scope.
#pragma once

#include "ui/textmeasurer.h"

#include <functional>

class FakeMeasurer {
public:
    FakeMeasurer() : FakeMeasurer(50, 100) {}
    // With other widths of the space and the underscore, to reach the division by zero.
    FakeMeasurer(double space, double underscore)
    {
        TextMeasurer::setForTests([space, underscore](const QString &text, const QFont &) {
            double width = 0;
            for (const QChar c : text) {
                if (c.isDigit())
                    width += 100;
                else if (c == QLatin1Char(' '))
                    width += space;
                else if (c == QLatin1Char('_'))
                    width += underscore;
                else if (c == QChar(0x200B))
                    width += 0;
                else
                    width += 90;
            }
            return width;
        });
    }
    ~FakeMeasurer() { TextMeasurer::reset(); }
    FakeMeasurer(const FakeMeasurer &) = delete;
    FakeMeasurer &operator=(const FakeMeasurer &) = delete;
};
