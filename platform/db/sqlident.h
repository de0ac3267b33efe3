// Quoting of names and text spliced into SQL that the layer builds itself (table, field and
// index names from the schema; never text a user typed, which is always bound).
#pragma once

#include <QString>

namespace db::detail {

inline QString quoteIdent(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

inline QString quoteLiteral(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace db::detail
