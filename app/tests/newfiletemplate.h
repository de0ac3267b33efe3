// New data files for the tests, made once per test program and copied for each test: making one
// (schema, reserved rows, built-in chart definitions, default categories) costs many times what
// copying and opening one does.
#pragma once

#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfaccesskey.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A closed new file with or without the default categories; empty when it could not be made.
inline QString newFileTemplate(bool blnDefaultCategories)
{
    static QTemporaryDir folder;
    static QString made[2];
    QString &path = made[blnDefaultCategories ? 1 : 0];
    if (path.isEmpty() && folder.isValid()) {
        const QString candidate =
            folder.filePath(blnDefaultCategories ? QStringLiteral("New.cwl") : QStringLiteral("NewBare.cwl"));
        std::shared_ptr<db::Database> database =
            Qdf().CreateQdf(candidate, QString::fromLatin1(kQdfAccessKey), blnDefaultCategories);
        if (database) {
            Qdf().CloseQdf(database.get());
            path = candidate;
        }
    }
    return path;
}

// A copy of the closed file source at path (replacing what is there), opened as the program opens
// a file; null when it could not be copied or opened.
inline std::shared_ptr<db::Database> openCopyOf(const QString &source, const QString &path)
{
    QFile::remove(path);
    if (source.isEmpty() || !QFile::copy(source, path))
        return nullptr;
    return Qdf().OpenQdf(path, QString::fromLatin1(kQdfAccessKey));
}
