// The one text comparison of the program: Unicode case folding, so that "Ärger" and "äRGER" are
// the same name. The database's CWLFOLD collation (text columns, unique names, ORDER BY) uses it
// too, so a sort in the program and an ORDER BY in SQL always agree.
#pragma once

#include "variant/platform_export.h"

#include <QString>

namespace db {

// Negative, zero or positive as a sorts before, equal to or after b, ignoring letter case.
// Texts that differ only in case compare equal (there is no tie-break on the exact text).
CWLPLATFORM_EXPORT int compareText(const QString &a, const QString &b);

// The name under which the collation is registered on every connection.
inline constexpr const char *kFoldCollation = "CWLFOLD";

}  // namespace db
