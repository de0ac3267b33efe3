// A data file in a temporary folder, for engine tests: created with the full schema and the
// key of a new file (the access key alone), then opened the way the program opens files, so
// that foreign keys and the rest of the connection's settings are those of real use.
// The folder and the file go away with the object.
#pragma once

#include "qdfaccesskey.h"
#include "qdfschema.h"

#include "db/database.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class TempQdf {
public:
    explicit TempQdf(const QString &fileName = QStringLiteral("test.cwl"))
        : m_path(m_dir.filePath(fileName))
    {
    }

    const QString &path() const { return m_path; }

    // The key of a file whose user password is empty.
    static QByteArray newFileKey() { return QByteArray(kQdfAccessKey); }

    // Creates the file with every table of the schema and no rows, closes it and opens it again.
    std::shared_ptr<db::Database> createWithSchema()
    {
        {
            std::shared_ptr<db::Database> created = db::Database::Create(m_path, newFileKey(), &QdfSchema());
            CreateQdfTables(*created);
            created->Close();
        }
        return open();
    }

    std::shared_ptr<db::Database> open() const
    {
        return db::Database::Open(m_path, newFileKey(), &QdfSchema());
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};
