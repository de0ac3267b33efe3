// The process-wide list of open data files, by canonical path: a file is used by one connection
// at a time, and workspace transactions reach every open connection through it.
#pragma once

#include <QString>
#include <mutex>
#include <vector>

namespace db::detail {

class Connection;

class ConnectionRegistry {
public:
    static ConnectionRegistry &instance();

    // False when another connection holds the path (one whose path still names its file).
    bool claim(const QString &canonicalPath, Connection *owner);
    void release(Connection *owner) noexcept;
    // In the order they were opened.
    std::vector<Connection *> connections() const;

private:
    struct Entry {
        QString path;
        Connection *owner;
    };
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

}  // namespace db::detail
