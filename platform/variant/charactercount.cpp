#include "charactercount.h"

qsizetype CharacterCount(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The low half of a pair was counted with its high half.
        if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
            continue;
        ++n;
    }
    return n;
}
