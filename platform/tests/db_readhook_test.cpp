// The read-failure hook: it counts every query and cursor read, fails exactly the one it was
// armed for with 3040, and leaves writes and field reads alone.
#include "db_test_support.h"

#include "db/forwardreader.h"

using namespace dbtest;

namespace {

class DbReadHookTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        addParent(1, QStringLiteral("One"));
        addParent(2, QStringLiteral("Two"));
    }
    void TearDown() override
    {
        db::TestHooks::failReadAt(0);
        DbFixture::TearDown();
    }
};

TEST_F(DbReadHookTest, failsTheArmedReadOfEachKind)
{
    struct Case {
        const char *what;
        int k;   // the read that fails within the sequence below
    };
    // The sequence: open a cursor (1), seek (2), move next (3), move last (4), move previous (5),
    // move first (6), a recordset (7), a forward reader (8).
    const auto sequence = [&] {
        auto cursor = database->OpenTable(QStringLiteral("Parent"));
        cursor->Seek({Variant(1)});
        EXPECT_EQ(QStringLiteral("One"), cursor->Fields(QStringLiteral("ParentName")).toString());
        cursor->MoveNext();
        cursor->MoveLast();
        cursor->MovePrevious();
        cursor->MoveFirst();
        database->OpenRecordset(QStringLiteral("SELECT * FROM Parent"));
        db::ForwardReader reader(*database, QStringLiteral("SELECT ParentNumber FROM Parent"));
        EXPECT_TRUE(reader.Next());
    };
    const Case cases[] = {{"open table", 1}, {"seek", 2},       {"move next", 3},  {"move last", 4},
                          {"move previous", 5}, {"move first", 6}, {"recordset", 7}, {"forward reader", 8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        db::TestHooks::failReadAt(c.k);
        expectError(db::Err::ReadFailed, sequence);
        EXPECT_EQ(c.k, db::TestHooks::readsSinceArmed());
    }
    db::TestHooks::failReadAt(9);
    sequence();   // eight reads: the ninth is never reached
    EXPECT_EQ(8, db::TestHooks::readsSinceArmed());
}

TEST_F(DbReadHookTest, failsOneReadOnlyAndNeverAWrite)
{
    db::TestHooks::failReadAt(1);
    addParent(3, QStringLiteral("Three"));   // a write is no read
    EXPECT_EQ(0, db::TestHooks::readsSinceArmed());
    expectError(db::Err::ReadFailed, [&] { count(QStringLiteral("Parent")); });
    EXPECT_EQ(3, count(QStringLiteral("Parent")));
    db::TestHooks::failReadAt(0);
    EXPECT_EQ(3, count(QStringLiteral("Parent")));
}

}  // namespace
