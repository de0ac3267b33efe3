#include "qdfshowntext.h"

namespace {

struct Correction {
    QLatin1String stored;
    QLatin1String shown;
};

// The misspelt words of the lookup tables' texts.
const Correction kCorrections[] = {
    {QLatin1String("Divident"), QLatin1String("Dividend")},
    {QLatin1String("Commision"), QLatin1String("Commission")},
    {QLatin1String("correponding"), QLatin1String("corresponding")},
    {QLatin1String("acccount"), QLatin1String("account")},
    {QLatin1String("accouts"), QLatin1String("accounts")},
    {QLatin1String("acount"), QLatin1String("account")},
    {QLatin1String("funiture"), QLatin1String("furniture")},
};

bool isWordCharacter(const QString &text, qsizetype i)
{
    return i >= 0 && i < text.size() && text.at(i).isLetterOrNumber();
}

}  // namespace

QString shownLookupText(const QString &strLookupText)
{
    QString text = strLookupText;
    for (const Correction &c : kCorrections) {
        for (qsizetype at = text.indexOf(c.stored); at >= 0; at = text.indexOf(c.stored, at)) {
            if (isWordCharacter(text, at - 1) || isWordCharacter(text, at + c.stored.size())) {
                at += c.stored.size();
                continue;
            }
            text.replace(at, c.stored.size(), c.shown);
            at += c.shown.size();
        }
    }
    return text;
}
