// The cache of generated books when several programs ask for the same book at once, as
// benchmarks started together on a fresh build do: each child process below is this test
// program running only the writer case.
#include "bookcache.h"
#include "bookgenerator.h"

#include "qdfaccesskey.h"
#include "qdfschema.h"

#include "db/database.h"
#include "db/recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr quint64 kSeed = 77;
constexpr int kSize = 1500;
const char *const kFolderVariable = "CWL_BOOKCACHE_TEST_FOLDER";

qint32 count(db::Database &database, const QString &sql)
{
    return database.OpenRecordset(sql)->Fields(0).toLong();
}

// Run by the children only: asks the cache of the folder it is given for the book.
TEST(BookCacheTest, DISABLED_writer)
{
    const QString folder = qEnvironmentVariable(kFolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(cachedBookPathIn(folder, kSeed, kSize), ensureCachedBookIn(folder, kSeed, kSize));
}

TEST(BookCacheTest, twoWritersAtOnceLeaveOneWholeBook)
{
    const QDir memory(QStringLiteral("/dev/shm"));
    QTemporaryDir folder(memory.exists() ? memory.filePath(QStringLiteral("cwl_bookcache-XXXXXX"))
                                         : QDir::temp().filePath(QStringLiteral("cwl_bookcache-XXXXXX")));
    ASSERT_TRUE(folder.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFolderVariable), folder.path());
    // The children run their one case whatever share of the suite this run is.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    environment.remove(QStringLiteral("GTEST_SHARD_STATUS_FILE"));
    environment.remove(QStringLiteral("GTEST_OUTPUT"));

    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < 2; ++i) {
        auto &writer = writers.emplace_back(std::make_unique<QProcess>());
        writer->setProcessEnvironment(environment);
        writer->setProcessChannelMode(QProcess::MergedChannels);
        writer->start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=BookCacheTest.DISABLED_writer"),
                       QStringLiteral("--gtest_also_run_disabled_tests")});
    }
    for (auto &writer : writers) {
        ASSERT_TRUE(writer->waitForFinished(300000));
        EXPECT_EQ(QProcess::NormalExit, writer->exitStatus());
        EXPECT_EQ(0, writer->exitCode()) << writer->readAll().toStdString();
    }

    // One book and nothing beside it, and the book is the whole of what the generator writes.
    const QString path = cachedBookPathIn(folder.path(), kSeed, kSize);
    EXPECT_EQ(QStringList{QFileInfo(path).fileName()}, QDir(folder.path()).entryList(QDir::Files));
    const QString fresh = folder.filePath(QStringLiteral("fresh.cwl"));
    const BookSummary summary = generateBook(fresh, QString(), kSeed, kSize);
    std::shared_ptr<db::Database> book = db::Database::Open(path, QByteArray(kQdfAccessKey), &QdfSchema());
    EXPECT_EQ(summary.transactions, count(*book, QStringLiteral("SELECT COUNT(*) FROM TransactionRecord")));
    EXPECT_EQ(summary.budgetRows, count(*book, QStringLiteral("SELECT (SELECT COUNT(*) FROM CategoryBudgetInfo) + "
                                                              "(SELECT COUNT(*) FROM SubCategoryBudgetInfo)")));
    EXPECT_EQ(QStringLiteral("ok"), book->OpenRecordset(QStringLiteral("PRAGMA integrity_check"))->Fields(0).toString());
}

}  // namespace
