// What a person who has a key but not the current password could read from the folder of a data
// file: every file in it opened with that key as it is, and the data file with the pages of each
// other file laid over it the way a rollback journal restores them. Shared by the tests of the
// database layer and of the data file engine.
#pragma once

#include "db/database.h"
#include "variant/cwlerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

namespace leftovers {

constexpr qsizetype kPageSize = 1024;   // the data files' pinned page size

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files of folder, and data files rebuilt from them, that open with key; empty when none.
inline QStringList openingWith(const QString &folder, const QString &dataFileName, const QByteArray &key)
{
    QTemporaryDir scratch;
    QStringList opened;
    int tries = 0;
    auto opens = [&](const QByteArray &bytes) {
        const QString copy = scratch.filePath(QStringLiteral("try%1.cwl").arg(++tries));
        QFile out(copy);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return false;
        out.close();
        try {
            db::Database::Open(copy, key)->Close();
            return true;
        } catch (const CwlError &) {
            return false;
        }
    };

    const QByteArray dataFile = readAll(QDir(folder).filePath(dataFileName));
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &info : files) {
        const QByteArray bytes = readAll(info.filePath());
        if (!bytes.isEmpty() && opens(bytes))
            opened << info.fileName();
        if (info.fileName() == dataFileName)
            continue;
        // Journal records follow a header of one sector: page number, page, checksum. A header
        // zeroed at commit no longer says the sector size, so the usual ones are tried.
        for (const qsizetype header : {qsizetype(512), qsizetype(1024), qsizetype(4096)}) {
            QByteArray rebuilt = dataFile;
            bool laid = false;
            for (qsizetype at = header; at + 4 + kPageSize + 4 <= bytes.size(); at += 4 + kPageSize + 4) {
                const quint32 page = qFromBigEndian<quint32>(bytes.constData() + at);
                if (page == 0 || page > 100000)
                    break;
                const qsizetype offset = qsizetype(page - 1) * kPageSize;
                if (rebuilt.size() < offset + kPageSize)
                    rebuilt.resize(offset + kPageSize, '\0');
                rebuilt.replace(offset, kPageSize, bytes.mid(at + 4, kPageSize));
                laid = true;
            }
            if (laid && opens(rebuilt))
                opened << info.fileName() + QStringLiteral(" laid over ") + dataFileName;
        }
    }
    return opened;
}

}  // namespace leftovers
