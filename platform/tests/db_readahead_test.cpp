// Pages read ahead of SQLite's reads: whatever the file held when it was read, a read always
// sees what was written since, through a commit, a rollback, a change of the file's length and a
// close and open.
#include "db_test_support.h"

#include "db/forwardreader.h"

#include <QFile>

#include <sqlcipher/sqlite3.h>

#include <functional>
#include <map>
#include <vector>

using namespace dbtest;

namespace {

class DbReadAheadTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Rows enough for a file of many read-ahead windows, each with a long note.
        db::Transaction fill;
        for (int i = 1; i <= kRows; ++i)
            setName(i, nameOf(i, 'a'), true);
        fill.commit();
        smallCache();
    }

    static constexpr int kRows = 3000;

    static QString nameOf(int number, char mark)
    {
        return QString(200, QLatin1Char(mark)) + QString::number(number);
    }
    // A cache of a few pages: each read below comes from the file, not from SQLite's cache.
    void smallCache() { database->Execute(QStringLiteral("PRAGMA cache_size=4")); }
    void setName(int number, const QString &name, bool insert = false)
    {
        if (insert)
            database->Execute(QStringLiteral("INSERT INTO Child (ChildNumber, Kind, Note) VALUES (?, 1, ?)"),
                              {Variant(number), Variant(name)});
        else
            database->Execute(QStringLiteral("UPDATE Child SET Note=? WHERE ChildNumber=?"),
                              {Variant(name), Variant(number)});
        expected[number] = name;
    }
    // Every row as the file holds it now, read in the table's order.
    std::map<int, QString> rows()
    {
        std::map<int, QString> read;
        db::ForwardReader reader(*database, QStringLiteral("SELECT ChildNumber, Note FROM Child"));
        while (reader.Next())
            read[static_cast<int>(reader.Integer(0))] = reader.Text(1);
        return read;
    }

    std::map<int, QString> expected;
};

TEST_F(DbReadAheadTest, readsSeeEveryWriteMadeSinceThePagesWereRead)
{
    ASSERT_EQ(rows(), expected);
    struct Case {
        const char *what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"every other row changed and committed",
         [&] {
             db::Transaction unit;
             for (int i = 1; i <= kRows; i += 2)
                 setName(i, nameOf(i, 'b'));
             unit.commit();
         }},
        {"every row changed, read back and rolled back",
         [&] {
             const std::map<int, QString> before = expected;
             {
                 db::Transaction unit;
                 for (int i = 1; i <= kRows; ++i)
                     setName(i, nameOf(i, 'c'));
                 EXPECT_EQ(rows(), expected);   // the changed pages spill to the file in the unit
             }
             expected = before;
         }},
        {"most rows deleted and the file made shorter",
         [&] {
             database->Execute(QStringLiteral("DELETE FROM Child WHERE ChildNumber>100"));
             for (int i = 101; i <= kRows; ++i)
                 expected.erase(i);
             database->Vacuum();
             smallCache();
         }},
        {"rows added to the shorter file",
         [&] {
             db::Transaction unit;
             for (int i = kRows + 1; i <= kRows + 500; ++i)
                 setName(i, nameOf(i, 'd'), true);
             unit.commit();
         }},
        {"the file closed and opened again",
         [&] {
             reopen();
             smallCache();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(rows(), expected);
        EXPECT_TRUE(database->CheckIntegrity().isEmpty());
    }
}

// The layer's file system itself, a read at a time: a window read ahead never answers for bytes
// that a write, a truncation or another writer (while no lock was held) changed after it.
TEST_F(DbReadAheadTest, aWindowReadAheadNeverAnswersForBytesChangedSince)
{
    sqlite3_vfs *vfs = sqlite3_vfs_find("cwl-files");   // registered by the fixture's open
    ASSERT_NE(vfs, nullptr);
    constexpr int kPage = 1024;
    constexpr int kPages = 200;
    const QString file = dir.filePath(QStringLiteral("pages.bin"));
    const auto pageOf = [](int page, char mark) {
        QByteArray bytes(kPage, mark);
        bytes.replace(0, 4, QByteArray::number(page).rightJustified(4, '0'));
        return bytes;
    };
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        for (int page = 0; page < kPages; ++page)
            out.write(pageOf(page, 'a'));
    }
    std::vector<char> handle(static_cast<std::size_t>(vfs->szOsFile));
    auto *f = reinterpret_cast<sqlite3_file *>(handle.data());
    const QByteArray name = QFile::encodeName(file);
    int outFlags = 0;
    ASSERT_EQ(SQLITE_OK, vfs->xOpen(vfs, name.constData(), f,
                                    SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE, &outFlags));
    const auto read = [&](int page) {
        QByteArray bytes(kPage, '\0');
        const int rc = f->pMethods->xRead(f, bytes.data(), kPage, sqlite3_int64(page) * kPage);
        return rc == SQLITE_OK ? bytes : QByteArray("result ") + QByteArray::number(rc);
    };
    const auto write = [&](int page, char mark) {
        const QByteArray bytes = pageOf(page, mark);
        return f->pMethods->xWrite(f, bytes.constData(), kPage, sqlite3_int64(page) * kPage);
    };

    // Pages 10 and 11 read forward: the window from 11 on is read ahead.
    EXPECT_EQ(read(10), pageOf(10, 'a'));
    EXPECT_EQ(read(11), pageOf(11, 'a'));
    ASSERT_EQ(SQLITE_OK, write(12, 'b'));
    EXPECT_EQ(read(12), pageOf(12, 'b'));   // written after the window was read
    EXPECT_EQ(read(13), pageOf(13, 'a'));
    // The file made shorter, then longer again by a write: past its end nothing is read ahead.
    ASSERT_EQ(SQLITE_OK, f->pMethods->xTruncate(f, sqlite3_int64(20) * kPage));
    EXPECT_EQ(read(18), pageOf(18, 'a'));
    EXPECT_EQ(read(19), pageOf(19, 'a'));
    EXPECT_EQ(read(20), QByteArray("result ") + QByteArray::number(SQLITE_IOERR_SHORT_READ));
    ASSERT_EQ(SQLITE_OK, write(20, 'c'));
    EXPECT_EQ(read(19), pageOf(19, 'a'));
    EXPECT_EQ(read(20), pageOf(20, 'c'));
    // Another writer while this handle holds no lock: the next lock forgets what was read ahead.
    EXPECT_EQ(read(5), pageOf(5, 'a'));
    EXPECT_EQ(read(6), pageOf(6, 'a'));
    {
        QFile other(file);
        ASSERT_TRUE(other.open(QIODevice::ReadWrite));
        other.seek(7 * kPage);
        other.write(pageOf(7, 'd'));
    }
    ASSERT_EQ(SQLITE_OK, f->pMethods->xLock(f, SQLITE_LOCK_SHARED));
    EXPECT_EQ(read(7), pageOf(7, 'd'));
    ASSERT_EQ(SQLITE_OK, f->pMethods->xUnlock(f, SQLITE_LOCK_NONE));
    EXPECT_EQ(SQLITE_OK, f->pMethods->xClose(f));
}

}  // namespace
