// A data file whose folder is removed, which is renamed, or which another file replaces while it
// is open: the layer tells no file from another file, notices before a write commits and says so,
// the write still reaches the open file, the path may take a new file, and a copy taken from the
// open connection holds every committed row and opens with the same key, or fails leaving nothing.
#include "db_test_support.h"

#include "db/diskfull.h"
#include "db/writefailuretext.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>
#include <vector>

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

// What the path names after each way a file goes, or is replaced, while it is open.
TEST_F(DbMovedFileTest, PathNowTellsNoFileFromAnotherFile)
{
    using db::PathState;
    const QString books = dir.filePath(QStringLiteral("books"));
    const QString aside = dir.filePath(QStringLiteral("aside.cwl"));
    // Another book, made and closed beside this one.
    const QString other = dir.filePath(QStringLiteral("other.cwl"));
    db::Database::Create(other, kKey, &schema)->Close();
    const auto otherBytes = [&] {
        QFile file(other);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    const struct {
        const char *name;
        std::function<void()> change;
        PathState state;
    } cases[] = {
        {"untouched", [] {}, PathState::OpenFile},
        {"folder removed", [&] { ASSERT_TRUE(QDir(books).removeRecursively()); }, PathState::NoFile},
        {"file renamed", [&] { ASSERT_TRUE(QFile::rename(path, aside)); }, PathState::NoFile},
        {"another book moved into its place",
         [&] {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::copy(other, path));
         },
         PathState::OtherFile},
        {"its own copy put back under its name",
         [&] {
             ASSERT_TRUE(QFile::rename(path, aside));
             ASSERT_TRUE(QFile::copy(aside, path));
         },
         PathState::OtherFile},
        {"another book copied over it in place",
         [&] {
             const QByteArray bytes = otherBytes();
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));   // the same file, as cp writes it
             ASSERT_EQ(bytes.size(), file.write(bytes));
             ASSERT_TRUE(file.resize(bytes.size()));
         },
         PathState::Overwritten},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        database->Close();
        QFile::remove(aside);
        ASSERT_TRUE(QDir(books).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(books));
        database = db::Database::Create(path, kKey, &schema);
        for (const db::TableDef &t : schema.tables)
            database->CreateTable(t);
        addParent(1);
        ASSERT_EQ(PathState::OpenFile, database->PathNow());
        c.change();
        EXPECT_EQ(c.state, database->PathNow());
        EXPECT_EQ(c.state != PathState::OpenFile, database->FileMoved());
    }
}

// An open file that another file was copied over (the same file, as cp writes it) is not written
// any more, with the cause, and the other file stays as it was copied. A copy is made from the
// pages read before, or refused with the cause when it would need the others.
TEST_F(DbMovedFileTest, OverwrittenFileIsNotWrittenAndCopiedOnlyFromWhatWasRead)
{
    const QString other = dir.filePath(QStringLiteral("other.cwl"));
    {
        auto made = db::Database::Create(other, kKey, &schema);
        for (const db::TableDef &t : schema.tables)
            made->CreateTable(t);
        made->Close();
    }
    QFile source(other);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const auto refusedWithCause = [](long number, const std::function<void()> &call) {
        try {
            call();
            ADD_FAILURE() << "nothing was raised";
        } catch (const CwlError &e) {
            EXPECT_EQ(number, e.number());
            EXPECT_TRUE(e.description().contains(QStringLiteral("written over with another file")))
                << e.description().toStdString();
            if (number != db::Err::FileOverwritten)
                return;
            // Not a fault of the program: a failed write's message names the cause in place of
            // the advice to contact us, whether the caller has the error or only its number.
            const QString message = QStringLiteral("Cannot create the payee. Please contact us.");
            const QString shown =
                QStringLiteral("Cannot create the payee.\r\n\r\nThe possible reasons are:\r\n") + e.description();
            EXPECT_EQ(shown, db::WriteFailureText(message, e));
            EXPECT_EQ(shown, db::WriteFailureText(message, e.number()));
        }
    };
    for (const bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "every page read before" : "no page at hand");
        database->Close();
        told.clear();
        ASSERT_TRUE(QFile::remove(path));
        database = db::Database::Create(path, kKey, &schema);
        for (const db::TableDef &t : schema.tables)
            database->CreateTable(t);
        addParent(1);
        if (!cached)
            database->Execute(QStringLiteral("PRAGMA cache_size=1"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_EQ(bytes.size(), file.write(bytes));
            ASSERT_TRUE(file.resize(bytes.size()));
        }
        ASSERT_EQ(db::PathState::Overwritten, database->PathNow());
        // A read that needs a page of the other file says so too, as a write does.
        if (!cached)
            refusedWithCause(db::Err::FileOverwritten, [&] { parents(*database); });

        refusedWithCause(db::Err::FileOverwritten, [&] { addParent(2); });
        EXPECT_EQ(QStringList{path}, told);
        refusedWithCause(db::Err::FileOverwritten, [&] {
            db::Transaction t;
            addParent(3);
            addParent(4);
            t.commit();
        });
        EXPECT_EQ(2, told.size());
        const QString copy = dir.filePath(QStringLiteral("copy.cwl"));
        QFile::remove(copy);
        if (cached) {
            database->CopyTo(copy, kKey);
            auto opened = db::Database::Open(copy, kKey, &schema);
            EXPECT_EQ(QStringList(), opened->CheckIntegrity());
            EXPECT_EQ(1, parents(*opened));
        } else {
            refusedWithCause(db::Err::ReadFailed, [&] { database->CopyTo(copy, kKey); });
            EXPECT_FALSE(QFileInfo::exists(copy));
        }
        database->Close();
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_TRUE(after.readAll() == bytes);
    }
}

// The path of a file that went may take a new file (the copy saved in its place) while the old
// one is still open; a path whose file is still there is kept.
TEST_F(DbMovedFileTest, PathOfAFileThatWentCanTakeItsCopy)
{
    const struct {
        const char *name;
        std::function<void()> change;
        bool taken;
    } cases[] = {
        {"still there", [] {}, false},
        {"folder removed and made again",
         [&] {
             ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("books"))).removeRecursively());
             ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("books"))));
         },
         true},
        {"file renamed",
         [&] { ASSERT_TRUE(QFile::rename(path, dir.filePath(QStringLiteral("books/renamed.cwl")))); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        database->Close();
        ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("books"))).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("books"))));
        database = db::Database::Create(path, kKey, &schema);
        for (const db::TableDef &t : schema.tables)
            database->CreateTable(t);
        addParent(1);
        c.change();
        if (!c.taken) {
            expectError(db::Err::FileInUse, [&] { db::Database::Open(path, kKey, &schema); });
            continue;
        }
        database->CopyTo(path, kKey);
        auto copy = db::Database::Open(path, kKey, &schema);
        EXPECT_EQ(1, parents(*copy));
        // Both stay usable: the old one is written while the copy is open.
        addParent(2);
        EXPECT_EQ(2, parents(*database));
        EXPECT_EQ(1, parents(*copy));
        copy->Close();
    }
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
}

// A copy whose writes fail at any point (the new file begun, or its pages being copied) leaves
// no file behind, neither the copy nor its journal.
TEST_F(DbMovedFileTest, FailedCopyLeavesNothingWhereverItFails)
{
    for (int i = 1; i <= 40; ++i)
        addParent(i);
    const QString copy = dir.filePath(QStringLiteral("copy.cwl"));
    int failures = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        ASSERT_LT(at, 500) << "the copy never succeeded";
        db::TestHooks::fillDiskAt(at);
        bool failed = false;
        try {
            database->CopyTo(copy, kKey);
        } catch (const CwlError &) {
            failed = true;
        }
        db::TestHooks::failFileWriteAt(0);
        if (!failed)
            break;
        ++failures;
        EXPECT_FALSE(QFileInfo::exists(copy));
        EXPECT_FALSE(QFileInfo::exists(db::Database::JournalPath(copy)));
    }
    // The copy's own pages fail too, not only the making of the new file.
    const int createWrites = [&] {
        const QString empty = dir.filePath(QStringLiteral("empty.cwl"));
        db::TestHooks::failFileWriteAt(0);
        const int before = db::TestHooks::fileWritesSinceArmed();
        db::Database::Create(empty, kKey)->Close();
        return db::TestHooks::fileWritesSinceArmed() - before;
    }();
    EXPECT_GT(failures, createWrites);
    auto opened = db::Database::Open(copy, kKey, &schema);
    EXPECT_EQ(40, parents(*opened));
}

// Inside a transaction, at any depth, the copy would miss or take what is not committed: refused
// as such, and nothing made.
TEST_F(DbMovedFileTest, CopyIsRefusedInsideATransaction)
{
    const QString inside = dir.filePath(QStringLiteral("inside.cwl"));
    for (int depth = 1; depth <= 2; ++depth) {
        SCOPED_TRACE(depth);
        std::vector<std::unique_ptr<db::Transaction>> open;
        for (int level = 1; level <= depth; ++level)
            open.push_back(std::make_unique<db::Transaction>());
        addParent(10 + depth);
        expectError(db::Err::InvalidOperation, [&] { database->CopyTo(inside, kKey); });
        EXPECT_FALSE(QFileInfo::exists(inside));
    }
}

}  // namespace
