/*
 * Wraps a QLockFile: the constructor only works out the path, tryLock() takes the lock, and
 * destroying the object gives up a lock still held.
 */
#include "singleinstancelock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace {

QString &configuredFolder()
{
    static QString folder;
    return folder;
}

}  // namespace

SingleInstanceLock::SingleInstanceLock(const QString &name, const QString &folder)
{
    const QString base = folder.isEmpty() ? defaultFolder() : folder;
    m_path = QDir(base).filePath(name + QStringLiteral(".lock"));
    m_lock = std::make_unique<QLockFile>(m_path);
    // A lock is stale only when its process is gone, never because it is old: the program may
    // run for weeks.
    m_lock->setStaleLockTime(0);
}

// Defined here because unique_ptr needs the complete QLockFile to delete it, and the header only
// declares that class.
SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::tryLock()
{
    if (m_lock->isLocked())
        return true;
    // QLockFile does not create missing folders; if mkpath() fails, the lock attempt below fails
    // too.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return m_lock->tryLock(0);
}

bool SingleInstanceLock::isLocked() const
{
    return m_lock->isLocked();
}

void SingleInstanceLock::unlock()
{
    if (m_lock->isLocked())
        m_lock->unlock();
}

void SingleInstanceLock::setDefaultFolder(const QString &folder)
{
    // Consulted only when a lock is constructed, so existing locks keep their path.
    configuredFolder() = folder;
}

QString SingleInstanceLock::defaultFolder()
{
    if (!configuredFolder().isEmpty())
        return configuredFolder();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}
