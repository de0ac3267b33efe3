// A change of key leaves nothing readable under the former key beside the file, and a change that
// fails or is killed at any write leaves a file that opens with exactly one of the two keys and
// holds every row.
#include "db_leftover_support.h"
#include "db_test_support.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <sqlcipher/sqlite3.h>

namespace {

using namespace dbtest;

const QByteArray kSecond = QByteArrayLiteral("Tv9qLw-second");
const QByteArray kThird = QByteArrayLiteral("Tv9qLw-third");
constexpr int kRows = 120;   // with their notes a few dozen pages, so a change makes many writes

class DbRekeyTest : public DbFixture {
protected:
    void addRows(int first, int count)
    {
        db::Transaction t;
        for (int n = first; n < first + count; ++n) {
            addParent(n, QStringLiteral("Parent %1").arg(n));
            database->Execute(QStringLiteral("INSERT INTO Child (ParentNumber, Kind, Note) VALUES (?, 1, ?)"),
                              {Variant(n), Variant(QStringLiteral("A note of some length. ").repeated(10))});
        }
        t.commit();
    }

    QStringList oldKeyOpens(const QByteArray &key) { return leftovers::openingWith(dir.path(), QStringLiteral("test.cwl"), key); }

    // The keys of keys that open the file (closed), and its Parent rows by the first that does.
    std::pair<QList<QByteArray>, long> opening(const QString &file, const QList<QByteArray> &keys)
    {
        QList<QByteArray> opened;
        long rows = -1;
        for (const QByteArray &key : keys) {
            try {
                auto other = db::Database::Open(file, key, &schema);
                opened << key;
                if (rows < 0) {
                    rows = other->OpenRecordset(QStringLiteral("SELECT count(*) FROM Parent"))->Fields(0).toLong();
                    EXPECT_EQ(QStringList(), other->CheckIntegrity());
                }
                other->Close();
            } catch (const CwlError &e) {
                EXPECT_EQ(db::Err::NotValidPassword, e.number()) << e.what();
            }
        }
        return {opened, rows};
    }

    void TearDown() override
    {
        db::TestHooks::failFileWriteAt(0);
        DbFixture::TearDown();
    }
};

TEST_F(DbRekeyTest, noFileBesideTheDataFileOpensWithTheFormerKey)
{
    addRows(1, kRows);
    struct Step {
        const char *what;
        QByteArray from, to;
    };
    // The access key alone, then a password, another one, and none again.
    const Step steps[] = {{"set", kKey, kSecond}, {"change", kSecond, kThird}, {"remove", kThird, kKey}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        database->Rekey(step.from, step.to);
        // While the file stays open, as the program keeps it after a change.
        EXPECT_EQ(QStringList(), oldKeyOpens(step.from));
        addParent(1000, QStringLiteral("Written after"));
        database->Execute(QStringLiteral("DELETE FROM Parent WHERE ParentNumber = 1000"));
        EXPECT_EQ(QStringList(), oldKeyOpens(step.from));
        EXPECT_EQ(QStringList{QStringLiteral("test.cwl")}, oldKeyOpens(step.to));
    }
    database->Close();
    EXPECT_EQ(QStringList{QStringLiteral("test.cwl")}, QDir(dir.path()).entryList(QDir::Files | QDir::Hidden));
}

TEST_F(DbRekeyTest, anOrdinaryWriteLeavesNoFormerPagesBeside)
{
    addRows(1, kRows);
    reopen();   // as every book is written: opened, not being created
    database->Execute(QStringLiteral("UPDATE Parent SET ParentName = 'Renamed ' || ParentNumber"));
    const QFileInfo journal(path + QStringLiteral("-journal"));
    EXPECT_TRUE(!journal.exists() || journal.size() == 0) << journal.size();
}

TEST_F(DbRekeyTest, aJournalWithPagesLeftByAnOlderProgramGoesAtOpen)
{
    addRows(1, kRows);
    database->Close();
    // What the earlier journal handling left: pages of the last transaction behind a zeroed header.
    sqlite3 *raw = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(QFile::encodeName(path).constData(), &raw));
    sqlite3_key(raw, kKey.constData(), int(kKey.size()));
    sqlite3_exec(raw, "PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000; PRAGMA locking_mode = EXCLUSIVE; "
                      "UPDATE Child SET Kind = 2",
                 nullptr, nullptr, nullptr);
    ASSERT_GT(QFileInfo(path + QStringLiteral("-journal")).size(), 0);
    sqlite3_close(raw);

    database = db::Database::Open(path, kKey, &schema);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));
    EXPECT_EQ(kRows, count(QStringLiteral("Parent")));
}

TEST_F(DbRekeyTest, aChangeFailingAtAnyWriteKeepsOneKeyAndEveryRow)
{
    constexpr int kFew = 12;   // a handful of pages: every write of the change is failed in turn
    addRows(1, kFew);
    database->Close();
    QTemporaryDir store;   // outside the folder whose files are read
    const QString pristine = store.filePath(QStringLiteral("pristine.cwl"));
    ASSERT_TRUE(QFile::copy(path, pristine));

    int failures = 0;
    bool scanned = false;
    for (int k = 1; k < 400; ++k) {
        SCOPED_TRACE(k);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(pristine, path));
        database = db::Database::Open(path, kKey, &schema);
        db::TestHooks::failFileWriteAt(k);
        bool changed = true;
        try {
            database->Rekey(kKey, kSecond);
        } catch (const CwlError &e) {
            changed = false;
            EXPECT_NE(db::Err::NotValidPassword, e.number());
        }
        const bool hookFired = db::TestHooks::fileWritesSinceArmed() >= k;
        db::TestHooks::failFileWriteAt(0);
        const QByteArray inForce = changed ? kSecond : kKey;
        // The open file goes on working with the key it reports.
        ASSERT_TRUE(database->IsOpen());
        EXPECT_TRUE(database->HasKey(inForce));
        addParent(2000, QStringLiteral("After"));
        EXPECT_EQ(kFew + 1, count(QStringLiteral("Parent")));
        if (changed && !scanned) {
            EXPECT_EQ(QStringList(), oldKeyOpens(kKey));
            scanned = true;
        }
        database->Close();
        const auto [opened, rows] = opening(path, {kKey, kSecond});
        EXPECT_EQ(QList<QByteArray>{inForce}, opened);
        EXPECT_EQ(kFew + 1, rows);
        if (!changed)
            ++failures;
        if (!hookFired)
            break;   // past the last write of the change
    }
    EXPECT_GT(failures, 10);
    EXPECT_TRUE(scanned);
}

// The change runs in a child process that dies at a chosen write, as a kill would end it.
TEST_F(DbRekeyTest, aChangeKilledAtAnyPointLeavesOneKeyAndEveryRow)
{
    addRows(1, kRows);
    database->Close();
    database.reset();
    const QString pristine = dir.filePath(QStringLiteral("pristine.bin"));
    ASSERT_TRUE(QFile::copy(path, pristine));
    QTemporaryDir work;

    auto run = [&](int killAt, QProcess &child) {
        const QString file = work.filePath(QStringLiteral("book.cwl"));
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-journal"));
        EXPECT_TRUE(QFile::copy(pristine, file));
        child.start(QStringLiteral(CWL_REKEY_CHILD),
                    {file, QString::fromLatin1(kKey), QString::fromLatin1(kSecond), QString::number(killAt)});
        EXPECT_TRUE(child.waitForStarted());
        return file;
    };

    // A full change first, to learn how many writes it makes.
    QProcess whole;
    const QString file = run(0, whole);
    ASSERT_TRUE(whole.waitForFinished(30000));
    ASSERT_EQ(0, whole.exitCode()) << whole.readAll().toStdString();
    const int writes = whole.readAllStandardOutput().split('\n').value(1).toInt();
    ASSERT_GT(writes, 2 * 10);
    EXPECT_EQ(QList<QByteArray>{kSecond}, opening(file, {kKey, kSecond}).first);

    QRandomGenerator random(37);
    QList<int> points{1, 2, writes / 2, writes - 2, writes - 1, writes};
    for (int n = 0; n < 4; ++n)
        points << 1 + int(random.bounded(writes));
    for (const int killAt : points) {
        SCOPED_TRACE(killAt);
        QProcess child;
        const QString killed = run(killAt, child);
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(QProcess::CrashExit, child.exitStatus());
        const auto [opened, rows] = opening(killed, {kSecond, kKey});
        EXPECT_EQ(1, opened.size());
        EXPECT_EQ(kRows, rows);
        if (killAt == 1) {
            EXPECT_EQ(QList<QByteArray>{kKey}, opened);
        }
    }

    // And once killed from outside, at a moment of the parent's choosing.
    QProcess child;
    const QString killed = run(0, child);
    ASSERT_TRUE(child.waitForReadyRead(30000));
    QThread::usleep(random.bounded(20000));
    child.kill();
    child.waitForFinished(30000);
    const auto [opened, rows] = opening(killed, {kKey, kSecond});
    EXPECT_EQ(1, opened.size());
    EXPECT_EQ(kRows, rows);
}

// The connection that a change of key opens again has a number of its own; a change to the same
// key opens nothing.
TEST_F(DbRekeyTest, aChangeOfKeyOpensTheConnectionAgain)
{
    EXPECT_EQ(1, database->ConnectionNumber());
    database->Rekey(kKey, kKey);
    EXPECT_EQ(1, database->ConnectionNumber());
    database->Rekey(kKey, kSecond);
    EXPECT_EQ(2, database->ConnectionNumber());
    database->Close();
    EXPECT_EQ(0, database->ConnectionNumber());
}

// A table cursor reads its row as it is after a change of key too. The connection opened again
// counts its changes from 0, which must not bring back the moment a cursor last read the row at.
// How many rows were changed before decides when that moment would come back: each of a few
// counts is tried, with one cursor per later write, each reading the row first after that write.
TEST_F(DbRekeyTest, tableCursorReadsRowsChangedAfterAChangeOfKey)
{
    for (const int before : {6, 7, 8, 9}) {
        SCOPED_TRACE(before);
        const QString file = dir.filePath(QStringLiteral("cursor%1.cwl").arg(before));
        std::shared_ptr<db::Database> book = db::Database::Create(file, kKey, &schema);
        for (const db::TableDef &t : schema.tables)
            book->CreateTable(t);
        book->Execute(QStringLiteral("INSERT INTO Parent (ParentNumber, ParentName) VALUES (1, 'Name 0')"));
        for (int n = 1; n <= before; ++n)
            book->Execute(QStringLiteral("UPDATE Parent SET ParentName = ? WHERE ParentNumber = 1"),
                          {Variant(QStringLiteral("Before %1").arg(n))});
        std::vector<std::unique_ptr<db::TableCursor>> cursors;
        for (int n = 1; n <= before + 4; ++n) {
            cursors.push_back(book->OpenTable(QStringLiteral("Parent")));
            cursors.back()->Seek({Variant(1)});
            ASSERT_FALSE(cursors.back()->NoMatch());
            ASSERT_EQ(QStringLiteral("Before %1").arg(before),
                      cursors.back()->Fields(QStringLiteral("ParentName")).toString());
        }

        book->Rekey(kKey, kSecond);
        for (int n = 1; n <= before + 4; ++n) {
            const QString name = QStringLiteral("After %1").arg(n);
            book->Execute(QStringLiteral("UPDATE Parent SET ParentName = ? WHERE ParentNumber = 1"), {Variant(name)});
            EXPECT_EQ(name, cursors[std::size_t(n - 1)]->Fields(QStringLiteral("ParentName")).toString());
        }
        cursors.clear();
        book->Close();
    }
}

}  // namespace
