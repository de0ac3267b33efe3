// SingleInstanceLock: tells whether another copy of the program is already running for this
// user, by holding a lock file in the user's runtime folder while the program runs. A lock left
// by a copy that died is taken over.
#pragma once

#include "variant/platform_export.h"

#include <QString>
#include <memory>

class QLockFile;

class CWLPLATFORM_EXPORT SingleInstanceLock {
public:
    // The lock called name ("Coinwell.lock") in folder, or in the default folder when folder is
    // empty: the user's runtime folder (the temporary folder when there is none).
    explicit SingleInstanceLock(const QString &name = QStringLiteral("Coinwell"), const QString &folder = QString());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    // True when this object holds the lock now; false when another live process holds it or the
    // folder cannot be written.
    bool tryLock();
    bool isLocked() const;
    void unlock();
    QString path() const { return m_path; }

    // Where locks go when no folder is given (tests point it at a folder of their own).
    static void setDefaultFolder(const QString &folder);
    static QString defaultFolder();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
