// Creating, opening and closing data files: encryption, the key check, files that are not ours,
// exclusive use, change of key and repair.
#include "db_test_support.h"

#include <QFile>
#include <QRandomGenerator>

#include <sqlcipher/sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace dbtest;

namespace {

// A file that can't be opened marks the test as failed but doesn't stop it: the result is then an
// empty array.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Replaces whatever the path held. The bytes reach the disk when `f` is closed on return, so
// callers can open the file at once. A failed assertion leaves just this helper, not the test that
// called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The contents differ from run to run. Every byte is overwritten with a value from 0 to 255, so
// the uninitialized start doesn't matter.
QByteArray randomBytes(int n)
{
    QByteArray bytes(n, Qt::Uninitialized);
    for (char &b : bytes)
        b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

}  // namespace

// The tests rely on the base fixture having a database open at `path` under `kKey`, so those that
// open the file again close that one first.
class DbOpenTest : public DbFixture {};

TEST_F(DbOpenTest, keepsRowsAndTypesAcrossCloseAndOpen)
{
    addParent(7, QStringLiteral("Ärger"));
    reopen();
    auto cursor = database->OpenTable(QStringLiteral("Parent"));
    ASSERT_FALSE(cursor->AtEOF());
    EXPECT_EQ(Variant::fromInteger(7), cursor->Fields(QStringLiteral("ParentNumber")));
    EXPECT_EQ(Variant(QStringLiteral("Ärger")), cursor->Fields(QStringLiteral("ParentName")));
    EXPECT_TRUE(database->CheckIntegrity().isEmpty());
}

TEST_F(DbOpenTest, writesNothingReadableToTheFile)
{
    addParent(1, QStringLiteral("VisibleName1"));
    database->Close();
    const QByteArray bytes = fileBytes(path);
    // An empty file would pass all the searches below without proving anything.
    ASSERT_GT(bytes.size(), 0);
    // "SQLite format 3" is the text an unencrypted SQLite file begins with, so its absence shows
    // that the start of the file is hidden too, not just names and rows.
    for (const char *clear : {"Parent", "ParentNameIndex", "CREATE TABLE", "VisibleName1", "SQLite format 3"})
        EXPECT_EQ(-1, bytes.indexOf(clear)) << clear;
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
}

TEST_F(DbOpenTest, refusesAWrongKey)
{
    // While the fixture holds the file, a second open is refused as FileInUse; closing it leaves
    // the key as the reason for refusal.
    database->Close();
    expectError(db::Err::NotValidPassword, [&] { db::Database::Open(path, QByteArrayLiteral("Tv9qLw-wrong"), &schema); });
    expectError(db::Err::NotValidPassword, [&] { db::Database::Open(path, QByteArray(), &schema); });
    // The refused opens left the file usable with the right key.
    database = db::Database::Open(path, kKey, &schema);
    EXPECT_TRUE(database->IsOpen());
}

TEST_F(DbOpenTest, openOfAMissingFileCreatesNothing)
{
    const QString missing = dir.filePath(QStringLiteral("missing.cwl"));
    expectError(db::Err::FileNotFound, [&] { db::Database::Open(missing, kKey); });
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(DbOpenTest, createRefusesAnExistingPath)
{
    database->Close();
    const QByteArray before = fileBytes(path);
    expectError(db::Err::DatabaseExists, [&] { db::Database::Create(path, kKey); });
    EXPECT_EQ(before, fileBytes(path));
}

// An encrypted file looks like random bytes, so content alone can't separate a foreign file from a
// wrong key. What can be told apart is a plain SQLite file, an empty one, or a length that isn't
// whole pages. With pages of 1024 bytes, 1500 is one page and 476 bytes over, while 4096 is
// exactly four pages and has to count as a wrong key.
TEST_F(DbOpenTest, tellsFilesPlainlyNotOursFromAWrongKey)
{
    const QString plain = dir.filePath(QStringLiteral("plain.db"));
    {
        sqlite3 *raw = nullptr;
        // No key is set on this connection, so SQLCipher writes an ordinary unencrypted database.
        ASSERT_EQ(SQLITE_OK, sqlite3_open(QFile::encodeName(plain).constData(), &raw));
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(raw, "CREATE TABLE t(x); INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr));
        sqlite3_close(raw);
    }
    struct Case {
        const char *name;
        bool writePlain;     // the plain database written above, else these bytes
        QByteArray bytes;
        long expected;
    };
    const Case cases[] = {
        {"plain SQLite database", true, QByteArray(), db::Err::UnrecognizedFormat},
        {"empty file", false, QByteArray(""), db::Err::UnrecognizedFormat},
        {"random bytes, part of a page", false, randomBytes(1500), db::Err::UnrecognizedFormat},
        {"random bytes, whole pages", false, randomBytes(4096), db::Err::NotValidPassword},
    };
    // Numbers just the files written here: the empty one becomes case0.cwl and the two random ones
    // case1.cwl and case2.cwl.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString file = plain;
        if (!c.writePlain) {
            file = dir.filePath(QStringLiteral("case%1.cwl").arg(n++));
            writeFile(file, c.bytes);
        }
        // A refused open must leave a foreign file byte for byte as it was.
        const QByteArray before = fileBytes(file);
        expectError(c.expected, [&] { db::Database::Open(file, kKey); });
        EXPECT_EQ(before, fileBytes(file));
    }
}

// A file opened through a symbolic link stays one file: the journal that SQLite keeps beside the
// file the link points to goes at close, and one left there goes at open.
TEST_F(DbOpenTest, fileOpenedThroughALinkLeavesNoJournalBesideIt)
{
    addParent(1, QStringLiteral("One"));
    database->Close();
    const QString links = dir.filePath(QStringLiteral("links"));
    ASSERT_TRUE(QDir().mkpath(links));
    // The link differs from its target in both folder and name, so a journal left behind shows up
    // in one of the two listings below, whichever name it was derived from.
    const QString link = links + QStringLiteral("/book.cwl");
    ASSERT_TRUE(QFile::link(path, link));
    const auto filesIn = [](const QString &folder) {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    };

    database = db::Database::Open(link, kKey, &schema);
    addParent(2, QStringLiteral("Two"));
    database->Close();
    EXPECT_EQ(QStringList{QStringLiteral("test.cwl")}, filesIn(dir.path()));
    EXPECT_EQ(QStringList{QStringLiteral("book.cwl")}, filesIn(links));

    // An empty journal has no pages to roll back, so the open just has to remove it and both rows
    // must still be there.
    writeFile(path + QStringLiteral("-journal"), QByteArray());
    database = db::Database::Open(link, kKey, &schema);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    EXPECT_EQ(2, count(QStringLiteral("Parent")));
}

// A file that cannot be changed where it is, because the file or its folder is read-only, is
// refused at the open in the program's own words, which say which of the two it is. Run by the
// superuser, who may write anything, the open is made as a user without rights of their own.
TEST_F(DbOpenTest, refusesAFileThatCannotBeChangedWhereItIs)
{
    database->Close();
    database.reset();
    // The other user tried below has to pass through this folder; if it were private to its owner,
    // the open would fail for a reason not under test.
    ASSERT_EQ(0, ::chmod(QFile::encodeName(dir.path()).constData(), 0755));
    const QString folder = dir.filePath(QStringLiteral("shared"));
    const QString copy = folder + QStringLiteral("/book.cwl");

    struct Case {
        const char *what;
        mode_t folderMode;
        mode_t fileMode;
        const char *said;   // in the error's text
    };
    // Each case takes write permission from one of the two and leaves it on the other, so the
    // message can be traced to a single cause.
    const Case cases[] = {
        {"read-only file", 0777, 0444, "The file '%1' cannot be opened for writing."},
        {"read-only folder", 0555, 0666, "The folder of the file '%1' cannot be written to. The file needs a folder where "
                                         "it can be changed."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(0, ::chmod(QFile::encodeName(folder).constData(), 0755));
        // QFile::copy doesn't overwrite, so the copy of the previous round has to go. Deleting it
        // needs write permission on the folder, not on the file, so a mode of 0444 is no obstacle.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path, copy));
        ASSERT_EQ(0, ::chmod(QFile::encodeName(copy).constData(), c.fileMode));
        ASSERT_EQ(0, ::chmod(QFile::encodeName(folder).constData(), c.folderMode));

        const uid_t user = ::geteuid();
        if (user == 0) {
            // Just the effective user changes, which lets the process return to 0 afterwards.
            // Until then nothing may leave the test early, or later tests would run without their
            // rights; hence the error is caught and judged further down.
            ASSERT_EQ(0, ::seteuid(65534));
        }
        // If the open succeeds, the text stays empty and the check of the message fails.
        QString said;
        long number = 0;
        try {
            db::Database::Open(copy, kKey, &schema);
        } catch (const CwlError &e) {
            number = e.number();
            said = e.description();
        }
        if (user == 0) {
            ASSERT_EQ(0, ::seteuid(0));
        }
        // Makes the folder writable again for the next round and for the removal of the temporary
        // folder.
        ASSERT_EQ(0, ::chmod(QFile::encodeName(folder).constData(), 0755));

        EXPECT_EQ(db::Err::CannotOpen, number) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.said).arg(copy))) << said.toStdString();
        // The refused open must not leave a journal or trial file beside the copy.
        EXPECT_EQ(QStringList{QStringLiteral("book.cwl")}, QDir(folder).entryList(QDir::Files | QDir::Hidden));
    }
}

TEST_F(DbOpenTest, refusesASecondOpenOfTheSameFile)
{
    expectError(db::Err::FileInUse, [&] { db::Database::Open(path, kKey, &schema); });
    // Also through another spelling of the same path.
    expectError(db::Err::FileInUse, [&] { db::Database::Open(dir.path() + QStringLiteral("/./test.cwl"), kKey); });
    database->Close();
    database = db::Database::Open(path, kKey, &schema);
    EXPECT_TRUE(database->IsOpen());
}

TEST_F(DbOpenTest, keepsOtherConnectionsOutAndStaysOutOfTheirWay)
{
    // An open file holds its exclusive lock: another connection cannot even read it.
    {
        sqlite3 *raw = nullptr;
        ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr));
        // Key and cipher settings match the file's, so the failure below comes from the lock and
        // not from pages that can't be decrypted.
        sqlite3_key(raw, kKey.constData(), static_cast<int>(kKey.size()));
        sqlite3_exec(raw, "PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000", nullptr, nullptr, nullptr);
        // SQLite takes its lock at the first read, not when opening, so this is the first call
        // that can report the file as busy.
        EXPECT_EQ(SQLITE_BUSY, sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr));
        sqlite3_close(raw);
    }
    // A file locked by someone else is in use.
    database->Close();
    sqlite3 *raw = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr));
    sqlite3_key(raw, kKey.constData(), static_cast<int>(kKey.size()));
    sqlite3_exec(raw, "PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000", nullptr, nullptr, nullptr);
    // A plain BEGIN would take no lock yet; EXCLUSIVE takes it at once and holds it until the
    // ROLLBACK.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
    expectError(db::Err::FileInUse, [&] { db::Database::Open(path, kKey, &schema); });
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    database = db::Database::Open(path, kKey, &schema);
    EXPECT_TRUE(database->IsOpen());
}

TEST_F(DbOpenTest, rekeyChangesTheKeyOutsideTransactionsOnly)
{
    addParent(1, QStringLiteral("One"));
    const QByteArray newKey = QByteArrayLiteral("Tv9qLw-other");
    {
        // Never committed, and ended by the closing brace, so the changes of key that follow run
        // outside a transaction. The refused one must leave `kKey` in force, since the next calls
        // give it as the current key.
        db::Transaction t;
        expectError(db::Err::NotInTransaction, [&] { database->Rekey(kKey, newKey); });
    }
    database->Rekey(kKey, kKey);   // the same key: nothing to do
    database->Rekey(kKey, newKey);
    database->Close();
    expectError(db::Err::NotValidPassword, [&] { db::Database::Open(path, kKey, &schema); });
    database = db::Database::Open(path, newKey, &schema);
    EXPECT_EQ(1, count(QStringLiteral("Parent")));
}

TEST_F(DbOpenTest, closeRollsBackAnOpenTransaction)
{
    addParent(1, QStringLiteral("Kept"));
    db::Workspace::BeginTrans();
    addParent(2, QStringLiteral("Dropped"));
    database->Close();
    // BeginTrans still gets its matching call although Close has already undone the work; a
    // Rollback arriving this late must not raise an error.
    db::Workspace::Rollback();
    database = db::Database::Open(path, kKey, &schema);
    EXPECT_EQ(QStringList{QStringLiteral("Integer(1)|String(\"Kept\")")}, dump(QStringLiteral("Parent")));
}

TEST_F(DbOpenTest, closedDatabaseRefusesWork)
{
    database->Close();
    EXPECT_FALSE(database->IsOpen());
    expectError(db::Err::ObjectClosed, [&] { database->Execute(QStringLiteral("DELETE FROM Parent")); });
    expectError(db::Err::ObjectClosed, [&] { database->OpenTable(QStringLiteral("Parent")); });
}

TEST_F(DbOpenTest, integrityCheckFindsBrokenReferencesAndVacuumKeepsRows)
{
    addParent(1, QStringLiteral("One"));
    database->Execute(QStringLiteral("INSERT INTO Child (ParentNumber, Kind) VALUES (1, 0)"));
    EXPECT_TRUE(database->CheckIntegrity().isEmpty());
    // A reference broken around the layer's enforcement.
    database->Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // With enforcement off, the parent goes and its child row stays, pointing at number 1.
    // Switching enforcement on again doesn't recheck existing rows, so it is CheckIntegrity that
    // reports the one broken reference.
    database->Execute(QStringLiteral("DELETE FROM Parent"));
    database->Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    EXPECT_EQ(1, database->CheckIntegrity().size());
    // Rebuilding the file must carry the orphaned child over, not drop or reject it.
    database->Vacuum();
    EXPECT_EQ(1, count(QStringLiteral("Child")));
}
