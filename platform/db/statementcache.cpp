/*
 * Moves prepared statements between their users and a bounded list, with a hash from SQL text to
 * list position beside it. take removes an entry from both, while give adds one at the front and
 * finalizes from the back. The hash can hold list iterators because they stay valid while other
 * entries come and go.
 */
#include "db/statementcache.h"

#include <sqlcipher/sqlite3.h>

namespace db::detail {

sqlite3_stmt *StatementCache::take(const QString &sql)
{
    const auto it = m_index.find(sql);
    if (it == m_index.end())
        return nullptr;
    const std::list<Entry>::iterator entry = it.value();
    sqlite3_stmt *statement = entry->statement;
    m_index.erase(it);
    m_entries.erase(entry);
    return statement;
}

void StatementCache::give(const QString &sql, sqlite3_stmt *statement) noexcept
{
    if (!statement)
        return;
    if (m_closed || m_capacity <= 0) {
        sqlite3_finalize(statement);
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    try {
        m_entries.push_front({sql, statement});
        m_index.insert(sql, m_entries.begin());
    } catch (...) {
        sqlite3_finalize(statement);
        return;
    }
    while (static_cast<int>(m_entries.size()) > m_capacity) {
        const std::list<Entry>::iterator last = std::prev(m_entries.end());
        // One text can have several entries, so the walk looks for the one pointing at this very
        // entry; erasing by text alone could drop a newer one.
        for (auto it = m_index.find(last->sql); it != m_index.end() && it.key() == last->sql; ++it) {
            if (it.value() == last) {
                m_index.erase(it);
                break;
            }
        }
        sqlite3_finalize(last->statement);
        m_entries.erase(last);
    }
}

void StatementCache::clear() noexcept
{
    for (const Entry &entry : m_entries)
        sqlite3_finalize(entry.statement);
    m_entries.clear();
    m_index.clear();
    m_closed = true;
}

}  // namespace db::detail
