#include "db/connectionregistry.h"

#include "db/connection.h"

#include <algorithm>

namespace db::detail {

ConnectionRegistry &ConnectionRegistry::instance()
{
    // Never destroyed: a file may still be closed from an exit handler, after the statics made
    // since that handler was registered are gone.
    static ConnectionRegistry *const registry = new ConnectionRegistry;
    return *registry;
}

bool ConnectionRegistry::claim(const QString &canonicalPath, Connection *owner)
{
    const std::lock_guard lock(m_mutex);
    // A connection whose path no longer names its file holds it no more: the path may take a
    // new file (a copy saved there) while the old one is still open.
    for (const Entry &e : m_entries) {
        if (e.path == canonicalPath && !e.owner->fileMoved())
            return false;
    }
    m_entries.push_back({canonicalPath, owner});
    return true;
}

void ConnectionRegistry::release(Connection *owner) noexcept
{
    const std::lock_guard lock(m_mutex);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [owner](const Entry &e) { return e.owner == owner; }),
                    m_entries.end());
}

std::vector<Connection *> ConnectionRegistry::connections() const
{
    const std::lock_guard lock(m_mutex);
    std::vector<Connection *> result;
    result.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        result.push_back(e.owner);
    return result;
}

}  // namespace db::detail
