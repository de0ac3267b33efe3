// A full disk: every write refused by it, at any point of a transaction, raises 3026 (not an I/O
// error of unknown cause), and the file keeps exactly what was committed before; the writers of
// whole files (a backup copy, an exported report) report ENOSPC and leave the target as it was,
// with no partial file beside it. A change of key that a full disk refuses says so; the message of
// a failed write names the full disk in place of the advice to contact us.
#include "db_test_support.h"

#include "db/diskfull.h"
#include "db/wholefile.h"
#include "db/writefailuretext.h"

#include <QFile>

namespace {

using namespace dbtest;
using db::TestHooks::FileFault;

class DbDiskFullTest : public DbFixture {
protected:
    void TearDown() override
    {
        db::TestHooks::failFileWriteAt(0);
        DbFixture::TearDown();
    }

    // A transaction large enough to need several writes of the file and its journal.
    void addFamily(int parent)
    {
        db::Transaction t;
        addParent(parent, QStringLiteral("Parent %1").arg(parent));
        for (int i = 0; i < 40; ++i)
            database->Execute(QStringLiteral("INSERT INTO Child (ParentNumber, Kind, Note) VALUES (?, 1, ?)"),
                              {Variant(parent), Variant(QStringLiteral("A note of some length. ").repeated(20))});
        t.commit();
    }

    QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// However the full disk shows to SQLite: as its own full-disk result, or as an I/O error whose
// system error is ENOSPC or EDQUOT.
TEST_F(DbDiskFullTest, everyWriteOnAFullDiskRaisesDiskFullAndKeepsTheCommittedRows)
{
    using db::TestHooks::DiskFullAs;
    addFamily(1);
    const struct {
        const char *what;
        DiskFullAs how;
    } cases[] = {
        {"full disk", DiskFullAs::Full},
        {"I/O error, no space", DiskFullAs::IoErrorNoSpace},
        {"I/O error, quota", DiskFullAs::IoErrorQuota},
    };
    int parent = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList parents = dump(QStringLiteral("Parent"));
        const QStringList children = dump(QStringLiteral("Child"));
        int fullAt = 1;
        for (;; ++fullAt) {
            db::TestHooks::fillDiskAt(fullAt, c.how);
            try {
                addFamily(parent);
                break;   // the disk filled only after the last write this transaction needed
            } catch (const CwlError &e) {
                db::TestHooks::failFileWriteAt(0);
                ASSERT_EQ(db::Err::DiskFull, e.number()) << "full from write " << fullAt << ": " << e.what();
            }
            reopen();
            ASSERT_EQ(parents, dump(QStringLiteral("Parent"))) << "full from write " << fullAt;
            ASSERT_EQ(children, dump(QStringLiteral("Child"))) << "full from write " << fullAt;
            ASSERT_EQ(QStringList(), database->CheckIntegrity());
        }
        db::TestHooks::failFileWriteAt(0);
        EXPECT_GT(fullAt, 3);
        reopen();
        EXPECT_EQ(parent, count(QStringLiteral("Parent")));
        ++parent;
    }
}

// An I/O error of another kind keeps its own number: only a full disk is told as one.
TEST_F(DbDiskFullTest, otherWriteErrorsAreNotReportedAsAFullDisk)
{
    db::TestHooks::failFileWriteAt(1, FileFault::Fail);
    try {
        addFamily(1);
        ADD_FAILURE() << "the write did not fail";
    } catch (const CwlError &e) {
        EXPECT_NE(db::Err::DiskFull, e.number()) << e.what();
    }
}

TEST_F(DbDiskFullTest, wholeFileWritersLeaveTheTargetAsItWasOnAFullDisk)
{
    const QString source = dir.filePath(QStringLiteral("big.bin"));
    QByteArray content;
    for (int i = 0; i < 20000; ++i)
        content += QByteArray::number(i) + ' ';
    ASSERT_FALSE(db::WriteWholeFile(source, content));
    const QString folder = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/target.bin");

    struct Case {
        const char *what;
        bool existing;
        int fullAt;
        std::function<std::error_code()> write;
    };
    const std::vector<Case> cases = {
        {"write, new file, full at once", false, 1, [&] { return db::WriteWholeFile(target, content); }},
        {"write, new file, full midway", false, 2, [&] { return db::WriteWholeFile(target, content); }},
        {"write, replacing, full midway", true, 2, [&] { return db::WriteWholeFile(target, content); }},
        {"copy, new file, full at once", false, 1, [&] { return db::CopyWholeFile(source, target); }},
        {"copy, replacing, full midway", true, 2, [&] { return db::CopyWholeFile(source, target); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(target);
        if (c.existing) {
            ASSERT_FALSE(db::WriteWholeFile(target, "the old content"));
        }
        const QStringList before = filesIn(folder);
        db::TestHooks::fillDiskAt(c.fullAt);
        const std::error_code error = c.write();
        db::TestHooks::failFileWriteAt(0);
        EXPECT_EQ(std::make_error_code(std::errc::no_space_on_device), error);
        EXPECT_EQ(before, filesIn(folder));
        QFile file(target);
        EXPECT_EQ(c.existing, file.open(QIODevice::ReadOnly));
        if (c.existing) {
            EXPECT_EQ(QByteArray("the old content"), file.readAll());
        }
    }

    // With room, both give the whole content.
    ASSERT_FALSE(db::CopyWholeFile(source, target));
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(content, copy.readAll());
}

}  // namespace

// The library does not report a change of key that the disk refused: the layer still names the
// cause, and the file keeps its key and its rows.
TEST_F(DbDiskFullTest, aChangeOfKeyOnAFullDiskSaysSoAndKeepsTheKey)
{
    addFamily(1);
    const QStringList children = dump(QStringLiteral("Child"));
    db::TestHooks::fillDiskAt(1);
    try {
        database->Rekey(kKey, QByteArrayLiteral("Tv9qLw-other"));
        ADD_FAILURE() << "the change was not refused";
    } catch (const CwlError &e) {
        EXPECT_EQ(db::Err::DiskFull, e.number()) << e.what();
        EXPECT_EQ(QStringLiteral("Insufficient disk space. The password could not be changed; the file keeps the one "
                                 "it had."),
                  e.description());
    }
    db::TestHooks::failFileWriteAt(0);
    EXPECT_TRUE(database->HasKey(kKey));
    reopen();
    EXPECT_EQ(children, dump(QStringLiteral("Child")));
}

TEST_F(DbDiskFullTest, aFailedWriteNamesAFullDiskInPlaceOfTheAdvice)
{
    const QString reasons = QStringLiteral("\r\n\r\nThe possible reasons are:\r\nInsufficient disk space.");
    struct Case {
        QString message;
        long number;
        QString shown;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Cannot create the payee. Please contact us."), db::Err::DiskFull,
         QStringLiteral("Cannot create the payee.") + reasons},
        {QStringLiteral("Cannot delete this account, please contact us."), db::Err::DiskFull,
         QStringLiteral("Cannot delete this account.") + reasons},
        {QStringLiteral("Cannot create the payee. Please contact us."), db::Err::WriteFailed,
         QStringLiteral("Cannot create the payee. Please contact us.")},
        {QStringLiteral("Cannot create the payee. Please contact us."), 0,
         QStringLiteral("Cannot create the payee. Please contact us.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " " + std::to_string(c.number));
        EXPECT_EQ(c.shown, db::WriteFailureText(c.message, c.number));
        EXPECT_EQ(c.shown, db::WriteFailureText(c.message, CwlError(c.number, QStringLiteral("x"))));
    }
    EXPECT_EQ(QStringLiteral("Cannot create the payee. Please contact us."),
              db::WriteFailureText(QStringLiteral("Cannot create the payee. Please contact us."),
                                   std::runtime_error("not ours")));
}
