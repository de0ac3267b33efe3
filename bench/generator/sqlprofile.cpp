/*
 * Registers a profile callback on one SQLite connection, adds each finished statement's time to a
 * map keyed by its SQL text, and formats the slowest entries on request. The object's own address
 * is the callback's context, and the destructor unregisters it, so the connection must still be
 * open then. Runs that differ only in bound values share an entry, because the key is the text as
 * prepared.
 */
#include "sqlprofile.h"

#include <sqlcipher/sqlite3.h>

#include <QStringList>

#include <algorithm>
#include <vector>

SqlProfile::SqlProfile(sqlite3 *connection) : m_connection(connection)
{
    sqlite3_trace_v2(m_connection, SQLITE_TRACE_PROFILE,
                     reinterpret_cast<int (*)(unsigned, void *, void *, void *)>(&SqlProfile::onTrace), this);
}

SqlProfile::~SqlProfile()
{
    sqlite3_trace_v2(m_connection, 0, nullptr, nullptr);
}

int SqlProfile::onTrace(unsigned type, void *context, void *statement, void *elapsed)
{
    if (type != SQLITE_TRACE_PROFILE)
        return 0;
    auto *self = static_cast<SqlProfile *>(context);
    const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
    Entry &entry = self->m_entries[QString::fromUtf8(sql ? sql : "?")];
    entry.nanoseconds += static_cast<qint64>(*static_cast<sqlite3_int64 *>(elapsed));
    ++entry.runs;
    return 0;
}

QString SqlProfile::report(int top) const
{
    // The map is ordered by SQL text, so its entries are copied out to be sorted by time.
    std::vector<std::pair<QString, Entry>> rows(m_entries.begin(), m_entries.end());
    std::sort(rows.begin(), rows.end(),
              [](const auto &a, const auto &b) { return a.second.nanoseconds > b.second.nanoseconds; });
    QStringList lines;
    for (int i = 0; i < top && i < static_cast<int>(rows.size()); ++i) {
        const Entry &e = rows[static_cast<std::size_t>(i)].second;
        lines << QStringLiteral("%1 ms %2x  %3")
                     .arg(e.nanoseconds / 1e6, 9, 'f', 1)
                     .arg(e.runs, 7)
                     .arg(rows[static_cast<std::size_t>(i)].first.left(300));
    }
    return lines.join(QLatin1Char('\n'));
}
