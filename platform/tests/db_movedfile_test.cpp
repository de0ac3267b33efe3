// A data file whose folder is removed, or which is renamed, while it is open: the layer notices
// before a write commits and says so, the write still reaches the open file, and a copy taken
// from the open connection holds every committed row and opens with the same key.
#include "db_test_support.h"

#include <QDir>
#include <QFile>

namespace {

using namespace dbtest;

class DbMovedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("books")));
        schema = smallSchema();
        path = dir.filePath(QStringLiteral("books/test.cwl"));
        database = db::Database::Create(path, kKey, &schema);
        for (const db::TableDef &t : schema.tables)
            database->CreateTable(t);
        previous = db::SetFileMovedHandler([this](const QString &moved) { told << moved; });
    }
    void TearDown() override
    {
        db::SetFileMovedHandler(previous);
        while (db::Workspace::Level() > 0)
            db::Workspace::Rollback();
        if (database)
            database->Close();
    }

    void addParent(int number)
    {
        database->Execute(QStringLiteral("INSERT INTO Parent (ParentNumber, ParentName) VALUES (?, ?)"),
                          {Variant(number), Variant(QStringLiteral("P%1").arg(number))});
    }
    static long parents(db::Database &file)
    {
        return file.OpenRecordset(QStringLiteral("SELECT count(*) FROM Parent"))->Fields(0).toLong();
    }

    QTemporaryDir dir;
    db::SchemaDef schema;
    QString path;
    std::shared_ptr<db::Database> database;
    QStringList told;
    db::FileMovedHandler previous;
};

TEST_F(DbMovedFileTest, RemovedFolderIsToldBeforeEachCommitAndTheWritesStayInTheOpenFile)
{
    addParent(1);
    EXPECT_FALSE(database->FileMoved());
    EXPECT_TRUE(told.isEmpty());
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("books"))).removeRecursively());
    EXPECT_TRUE(database->FileMoved());

    // A write outside a transaction, and a transaction of several writes told once at its commit.
    addParent(2);
    EXPECT_EQ(QStringList{path}, told);
    {
        db::Transaction t;
        addParent(3);
        addParent(4);
        EXPECT_EQ(1, told.size());
        t.commit();
    }
    EXPECT_EQ(2, told.size());
    EXPECT_EQ(4, parents(*database));
}

TEST_F(DbMovedFileTest, RenamedOrReplacedFileIsMoved)
{
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".old")));
    EXPECT_TRUE(database->FileMoved());
    ASSERT_TRUE(QFile::copy(path + QStringLiteral(".old"), path));
    EXPECT_TRUE(database->FileMoved());   // another file by the same name is not the open one
}

TEST_F(DbMovedFileTest, CopyOfTheOpenFileHoldsEveryCommittedRowAndOpensWithTheKey)
{
    addParent(1);
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("books"))).removeRecursively());
    addParent(2);
    const QString copy = dir.filePath(QStringLiteral("copy.cwl"));
    database->CopyTo(copy, kKey);
    // The open file goes on being written.
    addParent(3);
    EXPECT_EQ(3, parents(*database));

    auto opened = db::Database::Open(copy, kKey, &schema);
    EXPECT_EQ(QStringList(), opened->CheckIntegrity());
    EXPECT_EQ(2, parents(*opened));
    EXPECT_FALSE(opened->FileMoved());
}

TEST_F(DbMovedFileTest, CopyRefusesAnExistingFileAndLeavesNothingWhenItFails)
{
    const QString existing = dir.filePath(QStringLiteral("existing.cwl"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    try {
        database->CopyTo(existing, kKey);
        FAIL() << "an existing file was replaced";
    } catch (const CwlError &e) {
        EXPECT_EQ(db::Err::DatabaseExists, e.number());
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("mine"), file.readAll());

    const QString nowhere = dir.filePath(QStringLiteral("no such folder/copy.cwl"));
    EXPECT_THROW(database->CopyTo(nowhere, kKey), CwlError);
    EXPECT_FALSE(QFileInfo::exists(nowhere));

    // Inside a transaction the copy would miss what is not committed: refused.
    db::Transaction t;
    addParent(9);
    EXPECT_THROW(database->CopyTo(dir.filePath(QStringLiteral("inside.cwl")), kKey), CwlError);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("inside.cwl"))));
}

}  // namespace
