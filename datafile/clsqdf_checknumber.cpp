#include "clsqdf.h"

bool clsQdf::IsCheckNumber(const QString &strNumber) const
{
    // Blanks are spaces only: a tab or a line break makes the text no check number.
    qsizetype first = 0;
    qsizetype last = strNumber.size();
    while (first < last && strNumber.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && strNumber.at(last - 1) == QLatin1Char(' '))
        --last;
    if (first == last)
        return false;
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = strNumber.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}
