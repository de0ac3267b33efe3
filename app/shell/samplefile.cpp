/*
 * Brings the user's copy of the sample up to date through a ".partial" file beside it, so the old
 * copy is removed only after the new one has been written in full.
 */
#include "shell/samplefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ShippedSampleFilePath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Sample.cwl"));
}

bool RefreshSampleCopy(const QString &shipped, const QString &copy)
{
    const QFileInfo source(shipped);
    const QFileInfo target(copy);
    if (!source.isFile())
        return target.isFile();
    if (target.isFile() && target.lastModified() >= source.lastModified())
        return true;
    QDir().mkpath(target.absolutePath());
    const QString partial = copy + QStringLiteral(".partial");
    QFile::remove(partial);
    if (!QFile::copy(shipped, partial)) {
        QFile::remove(partial);
        return target.isFile();
    }
    // QFile::copy carries the source's permissions over, so a read-only shipped file would give a
    // read-only copy.
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                       | QFileDevice::WriteUser);
    // QFile::rename does not overwrite.
    QFile::remove(copy);
    if (!QFile::rename(partial, copy)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}
