/*
 * Compares the case-folded texts and reduces the result to -1, 0 or 1.
 */
#include "db/textcompare.h"

namespace db {

int compareText(const QString &a, const QString &b)
{
    const int r = QString::compare(a.toCaseFolded(), b.toCaseFolded(), Qt::CaseSensitive);
    return (r > 0) - (r < 0);
}

}  // namespace db
