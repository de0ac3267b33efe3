// Workspace transactions nest on savepoints over every open file; a rollback undoes exactly
// its own level; the write-failure hook combined with a transaction leaves the file as it was.
#include "db_test_support.h"

using namespace dbtest;

// Checks that transactions, opened by hand through db::Workspace or by the db::Transaction guard,
// keep or undo the right rows. Both ways share one nesting level, which covers all open database
// files and must be back at 0 when the outermost transaction ends. Several tests reopen the file
// before reading, so that they see what was stored and not what the connection held. The
// write-failure hook is shared state too: a test arms it with the number of the write that should
// fail, and the fixture's TearDown disarms it and rolls back any level still open.
class DbTransactionsTest : public DbFixture {};

TEST_F(DbTransactionsTest, nestedLevelsUndoExactlyTheirOwnWork)
{
    addParent(1, QStringLiteral("Outside"));
    db::Workspace::BeginTrans();
    addParent(2, QStringLiteral("Level1"));
    db::Workspace::BeginTrans();
    addParent(3, QStringLiteral("Level2 kept"));
    db::Workspace::BeginTrans();
    addParent(4, QStringLiteral("Level3 undone"));
    EXPECT_EQ(3, db::Workspace::Level());
    // This undoes Parent 4 alone and returns to level 2, whose commit then hands Parent 3 to level
    // 1. The next BeginTrans opens a fresh level 2, so the second rollback takes Parent 5 and
    // cannot reach Parent 3.
    db::Workspace::Rollback();
    db::Workspace::CommitTrans();
    db::Workspace::BeginTrans();
    addParent(5, QStringLiteral("Level2 undone"));
    db::Workspace::Rollback();
    EXPECT_EQ(3, count(QStringLiteral("Parent")));
    db::Workspace::CommitTrans();
    EXPECT_EQ(0, db::Workspace::Level());
    reopen();
    EXPECT_EQ((QStringList{QStringLiteral("Integer(1)|String(\"Outside\")"), QStringLiteral("Integer(2)|String(\"Level1\")"),
                           QStringLiteral("Integer(3)|String(\"Level2 kept\")")}),
              dump(QStringLiteral("Parent")));
    expectError(db::Err::NoTransaction, [] { db::Workspace::CommitTrans(); });
    expectError(db::Err::NoTransaction, [] { db::Workspace::Rollback(); });
}

TEST_F(DbTransactionsTest, outerRollbackUndoesCommittedInnerLevels)
{
    db::Workspace::BeginTrans();
    {
        db::Transaction inner;
        addParent(1, QStringLiteral("Inner"));
        // With a level open around it, this commit merely passes the row outward; the rollback
        // below still removes it.
        inner.commit();
    }
    db::Workspace::Rollback();
    EXPECT_EQ(0, count(QStringLiteral("Parent")));
}

TEST_F(DbTransactionsTest, transactionGuardRollsBackUnlessCommitted)
{
    try {
        db::Transaction t;
        addParent(1, QStringLiteral("Lost"));
        // The guard holds level 1 and this call opens level 2. When the exception leaves the
        // block, the guard's destructor has to unwind both, or the level would stay above 0 and
        // later work would land in a forgotten transaction.
        db::Workspace::BeginTrans();   // an inner level left open by mistake goes too
        addParent(2, QStringLiteral("Lost too"));
        throw CwlError(1, QStringLiteral("failure"));
    } catch (const CwlError &) {
    }
    EXPECT_EQ(0, db::Workspace::Level());
    EXPECT_EQ(0, count(QStringLiteral("Parent")));
    {
        db::Transaction t;
        addParent(3, QStringLiteral("Kept"));
        t.commit();
    }
    EXPECT_EQ(1, count(QStringLiteral("Parent")));
}

TEST_F(DbTransactionsTest, spansEveryOpenFile)
{
    QTemporaryDir otherDir;
    auto other = db::Database::Create(otherDir.filePath(QStringLiteral("other.cwl")), kKey, &schema);
    for (const db::TableDef &t : schema.tables)
        other->CreateTable(t);
    db::Workspace::BeginTrans();
    addParent(1, QStringLiteral("Here"));
    other->Execute(QStringLiteral("INSERT INTO Parent (ParentNumber, ParentName) VALUES (1, 'There')"));
    db::Workspace::Rollback();
    EXPECT_EQ(0, count(QStringLiteral("Parent")));
    auto rs = other->OpenRecordset(QStringLiteral("SELECT count(*) FROM Parent"));
    EXPECT_EQ(Variant::fromLong(0), rs->Fields(0));

    // A file opened inside a transaction takes part in it.
    other->Close();
    // Two levels are open before the file is, so it has to join both: the commit ends the inner
    // one, and the rollback must still find an outer one in this file to undo the insert.
    db::Workspace::BeginTrans();
    db::Workspace::BeginTrans();
    other = db::Database::Open(otherDir.filePath(QStringLiteral("other.cwl")), kKey, &schema);
    other->Execute(QStringLiteral("INSERT INTO Parent (ParentNumber, ParentName) VALUES (1, 'There')"));
    db::Workspace::CommitTrans();
    db::Workspace::Rollback();
    rs = other->OpenRecordset(QStringLiteral("SELECT count(*) FROM Parent"));
    EXPECT_EQ(Variant::fromLong(0), rs->Fields(0));
    other->Close();
}

TEST_F(DbTransactionsTest, failedWriteInATransactionLeavesTheFileAsItWas)
{
    addParent(1, QStringLiteral("One"));
    addParent(2, QStringLiteral("Two"));
    database->Execute(QStringLiteral("INSERT INTO Child (ParentNumber, Kind) VALUES (1, 0)"));
    const QStringList parents = dump(QStringLiteral("Parent"));
    const QStringList children = dump(QStringLiteral("Child"));

    // One record operation of four writes: every write in turn fails, and nothing stays.
    const auto operation = [&] {
        // The guard is destroyed before the caller's catch block runs, so a failed write is
        // already rolled back when the file is reopened there. The new parent is written before
        // the child is pointed at it, as the foreign key requires.
        db::Transaction t;
        auto cursor = database->OpenTable(QStringLiteral("Parent"));
        cursor->AddNew();
        cursor->SetField(QStringLiteral("ParentNumber"), Variant(3));
        cursor->SetField(QStringLiteral("ParentName"), Variant(QStringLiteral("Three")));
        cursor->Update();
        database->Execute(QStringLiteral("UPDATE Child SET ParentNumber = 3"));
        cursor->Seek({Variant(2)});
        cursor->Delete();
        cursor->Seek({Variant(1)});
        cursor->Edit();
        cursor->SetField(QStringLiteral("ParentName"), Variant(QStringLiteral("Uno")));
        cursor->Update();
        t.commit();
    };
    // Arming restarts the write count, so pass k lets k - 1 writes through and fails the next: k =
    // 3 fails on the delete, after the insert and the child update. The loop ends at the first
    // pass that succeeds, which changes the file for good.
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        db::TestHooks::failWriteAt(k);
        try {
            operation();
        } catch (const CwlError &e) {
            EXPECT_EQ(db::Err::WriteFailed, e.number());
            EXPECT_EQ(k, db::TestHooks::writesSinceArmed());
            reopen();
            EXPECT_EQ(parents, dump(QStringLiteral("Parent")));
            EXPECT_EQ(children, dump(QStringLiteral("Child")));
            continue;
        }
        EXPECT_EQ(5, k);   // four writes: the fifth arming is never reached
        EXPECT_EQ(4, db::TestHooks::writesSinceArmed());
        break;
    }
    // The fifth arming is still waiting for a write, so it is cleared before anything else uses
    // the database.
    db::TestHooks::failWriteAt(0);
    reopen();
    EXPECT_EQ((QStringList{QStringLiteral("Integer(1)|String(\"Uno\")"), QStringLiteral("Integer(3)|String(\"Three\")")}),
              dump(QStringLiteral("Parent")));
}

TEST_F(DbTransactionsTest, readOnlyStatementsAreNotWrites)
{
    db::TestHooks::failWriteAt(1);
    EXPECT_EQ(0, count(QStringLiteral("Parent")));
    auto cursor = database->OpenTable(QStringLiteral("Parent"));
    // Seeking in an empty table finds nothing, yet it raises no error and counts no write, so the
    // armed failure is still there for the insert below.
    cursor->Seek({Variant(1)});
    EXPECT_EQ(0, db::TestHooks::writesSinceArmed());
    expectError(db::Err::WriteFailed, [&] { addParent(1, QStringLiteral("One")); });
    addParent(1, QStringLiteral("One"));   // the hook fails one write only
    EXPECT_EQ(1, count(QStringLiteral("Parent")));
}
