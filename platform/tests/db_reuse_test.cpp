// What the connection keeps between calls (prepared statements, table shapes) must never show:
// a changed or rolled-back schema is read afresh, a statement in use is not handed out twice, a
// refused statement can run again, and a closed file is free at once.
#include "db_test_support.h"

#include "db/recordset.h"

using namespace dbtest;

class DbReuseTest : public DbFixture {
protected:
    QStringList labels(const QString &sql)
    {
        QStringList out;
        auto rs = database->OpenRecordset(sql);
        for (; !rs->AtEOF(); rs->MoveNext())
            out << rs->Fields(QStringLiteral("Label")).toString();
        return out;
    }

    void addPair(const char *a, const char *label)
    {
        database->Execute(QStringLiteral("INSERT INTO Pair (A, B, C, Label) VALUES (?, 'b', 1, ?)"),
                          {Variant(QString::fromUtf8(a)), Variant(QString::fromUtf8(label))});
    }
};

TEST_F(DbReuseTest, cursorOpenedAfterAlterSeesNewColumn)
{
    addPair("x", "r1");
    auto before = database->OpenTable(QStringLiteral("Pair"));
    expectError(db::Err::ItemNotFound, [&] { before->Fields(QStringLiteral("Extra")); });
    database->Execute(QStringLiteral("ALTER TABLE Pair ADD COLUMN Extra INTEGER"));
    database->Execute(QStringLiteral("UPDATE Pair SET Extra = 7"));
    auto after = database->OpenTable(QStringLiteral("Pair"));
    EXPECT_EQ(7, after->Fields(QStringLiteral("Extra")).toLong());
}

TEST_F(DbReuseTest, rolledBackAlterIsForgottenEvenWhenTheNextChangeHasItsVersion)
{
    addPair("x", "r1");
    db::Workspace::BeginTrans();
    database->Execute(QStringLiteral("ALTER TABLE Pair ADD COLUMN Gone INTEGER"));
    database->OpenTable(QStringLiteral("Pair"))->Fields(QStringLiteral("Gone"));
    db::Workspace::Rollback();
    // The schema's version number is back where it was, so this change gets the same one.
    database->Execute(QStringLiteral("ALTER TABLE Pair ADD COLUMN Kept INTEGER"));
    auto cursor = database->OpenTable(QStringLiteral("Pair"));
    EXPECT_TRUE(cursor->Fields(QStringLiteral("Kept")).isNull());
    expectError(db::Err::ItemNotFound, [&] { cursor->Fields(QStringLiteral("Gone")); });
}

TEST_F(DbReuseTest, sameQueryOpenTwiceGivesTwoSnapshots)
{
    addPair("a", "r1");
    addPair("b", "r2");
    const QString sql = QStringLiteral("SELECT Label FROM Pair ORDER BY A");
    auto outer = database->OpenRecordset(sql);
    addPair("c", "r3");
    EXPECT_EQ((QStringList{QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")}), labels(sql));
    QStringList first;
    for (; !outer->AtEOF(); outer->MoveNext())
        first << outer->Fields(QStringLiteral("label")).toString();   // any letter case finds the field
    EXPECT_EQ((QStringList{QStringLiteral("r1"), QStringLiteral("r2")}), first);
}

TEST_F(DbReuseTest, refusedStatementRunsAgainWithOtherValues)
{
    addParent(1, QStringLiteral("one"));
    expectError(db::Err::DuplicateKey, [&] { addParent(1, QStringLiteral("again")); });
    addParent(2, QStringLiteral("two"));
    // A parameter count error leaves the kept statement usable too.
    expectError(db::Err::ParameterCount, [&] {
        database->Execute(QStringLiteral("INSERT INTO Parent (ParentNumber, ParentName) VALUES (?, ?)"), {Variant(3)});
    });
    addParent(3, QStringLiteral("three"));
    EXPECT_EQ(3, count(QStringLiteral("Parent")));
}

TEST_F(DbReuseTest, closedFileOpensAgainAtOnce)
{
    addPair("a", "r1");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(QStringList{QStringLiteral("r1")}, labels(QStringLiteral("SELECT Label FROM Pair")));
        auto cursor = database->OpenTable(QStringLiteral("Pair"));
        cursor->Seek({Variant(QStringLiteral("A")), Variant(QStringLiteral("B"))});
        EXPECT_FALSE(cursor->NoMatch());
        cursor->Close();
        reopen();
    }
}
