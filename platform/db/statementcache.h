// Prepared statements kept for reuse on one connection. The engine runs the same few statements
// thousands of times (a seek per day, a row read per cursor move); preparing each again parses
// and plans it again. A statement is taken out while it runs, so two uses of one text at once
// get two statements; it is reset and its bindings cleared when it comes back, so a kept
// statement holds no row and no lock between calls. SQLite prepares a kept statement again by
// itself when the schema changes.
#pragma once

#include <QHash>
#include <QString>
#include <list>
#include <memory>

struct sqlite3_stmt;

namespace db::detail {

class StatementCache {
public:
    explicit StatementCache(int capacity = 96) : m_capacity(capacity) {}
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // A kept statement of exactly this text, now owned by the caller; nullptr when none.
    sqlite3_stmt *take(const QString &sql);
    // Takes the statement back (reset, bindings cleared); the least recently used one beyond the
    // capacity is finalized. After clear() it is finalized at once.
    void give(const QString &sql, sqlite3_stmt *statement) noexcept;
    // Finalizes every kept statement; the connection calls it before it closes.
    void clear() noexcept;
    // Expires when the cache is destroyed: a statement that may outlive its connection (a
    // reader kept by its caller) gives itself back only while this lives.
    std::weak_ptr<const int> lifetime() const { return m_lifetime; }

private:
    struct Entry {
        QString sql;
        sqlite3_stmt *statement;
    };
    std::list<Entry> m_entries;   // most recently given first
    QMultiHash<QString, std::list<Entry>::iterator> m_index;
    int m_capacity;
    bool m_closed = false;
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);
};

}  // namespace db::detail
