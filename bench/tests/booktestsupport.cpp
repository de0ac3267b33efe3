#include "booktestsupport.h"

#include "qdfaccesskey.h"
#include "qdfschema.h"

#include "db/recordset.h"

#include <QDir>

namespace booktest {

std::unique_ptr<QTemporaryDir> testFolder()
{
    const QDir memory(QStringLiteral("/dev/shm"));
    if (memory.exists())
        return std::make_unique<QTemporaryDir>(memory.filePath(QStringLiteral("cwl_bench_tests-XXXXXX")));
    return std::make_unique<QTemporaryDir>();
}

std::shared_ptr<db::Database> openRaw(const QString &path, const QString &password)
{
    return db::Database::Open(path, QByteArray(kQdfAccessKey) + password.toUtf8(), &QdfSchema());
}

qint32 count(db::Database &database, const QString &sql)
{
    std::unique_ptr<db::Recordset> rs = database.OpenRecordset(sql);
    return rs->Fields(0).toLong();
}

std::vector<QStringList> rows(db::Database &database, const QString &sql)
{
    std::vector<QStringList> out;
    std::unique_ptr<db::Recordset> rs = database.OpenRecordset(sql);
    for (; !rs->AtEOF(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i)
            values << rs->Fields(i).toString();
        out.push_back(values);
    }
    return out;
}

}  // namespace booktest

QTemporaryDir *SampleBookTest::s_dir = nullptr;
QString *SampleBookTest::s_path = nullptr;
BookSummary SampleBookTest::s_summary;

void SampleBookTest::SetUpTestSuite()
{
    s_dir = booktest::testFolder().release();
    s_path = new QString(s_dir->filePath(QStringLiteral("Sample.cwl")));
    s_summary = generateSampleBook(*s_path, lastDay());
}

void SampleBookTest::TearDownTestSuite()
{
    delete s_path;
    delete s_dir;
    s_path = nullptr;
    s_dir = nullptr;
}
