// Keys and references: duplicate keys (ignoring letter case, also beyond ASCII) are 3022, a
// reference to a missing row 3201, removing a row still referred to 3200; each refused
// statement changes nothing.
#include "db_test_support.h"

using namespace dbtest;

// Makes writes that must be refused, through statements and through table cursors, and then reads
// the tables back, so that both the error number and the untouched rows are checked. SetUp gives
// the start that the expected counts rest on: parent 1 has a child, parent 2 has none. Refused
// calls leave that state as it was, which is why one test can run a list of them in a row. The
// schema test at the end works on a file of its own, because there the order in which tables are
// created matters.
class DbConstraintsTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        addParent(1, QStringLiteral("Ärger"));
        addParent(2, QStringLiteral("Second"));
        database->Execute(QStringLiteral("INSERT INTO Child (ParentNumber, Kind) VALUES (1, 0)"));
    }
};

TEST_F(DbConstraintsTest, refusesDuplicateKeysIgnoringCase)
{
    struct Case {
        const char *sql;
        db::Params params;
    };
    // The first case clashes on the number alone, the next two on the name alone. The update would
    // give parent 2 the name of parent 1. The last clashes within its own statement: (Öl, x) and
    // (öL, X) are one key once letter case is ignored.
    const Case cases[] = {
        {"INSERT INTO Parent (ParentNumber, ParentName) VALUES (?, ?)", {Variant(1), Variant(QStringLiteral("New"))}},
        {"INSERT INTO Parent (ParentNumber, ParentName) VALUES (?, ?)", {Variant(3), Variant(QStringLiteral("äRGER"))}},
        {"INSERT INTO Parent (ParentNumber, ParentName) VALUES (?, ?)", {Variant(3), Variant(QStringLiteral("SECOND"))}},
        {"UPDATE Parent SET ParentName = ? WHERE ParentNumber = 2", {Variant(QStringLiteral("ärger"))}},
        {"INSERT INTO Pair (A, B) VALUES (?, ?), (?, ?)",
         {Variant(QStringLiteral("Öl")), Variant(QStringLiteral("x")), Variant(QStringLiteral("öL")), Variant(QStringLiteral("X"))}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        // The SQL texts are plain ASCII, which fromLatin1 reads correctly; the accented values
        // travel as parameters instead.
        expectError(db::Err::DuplicateKey, [&] { database->Execute(QString::fromLatin1(c.sql), c.params); });
    }
    EXPECT_EQ(2, count(QStringLiteral("Parent")));
    EXPECT_EQ(0, count(QStringLiteral("Pair")));   // the first of the two rows went too

    auto cursor = database->OpenTable(QStringLiteral("Parent"));
    cursor->AddNew();
    cursor->SetField(QStringLiteral("ParentNumber"), Variant(9));
    cursor->SetField(QStringLiteral("ParentName"), Variant(QStringLiteral("sEcOnD")));
    // Number 9 is free, so only the name can be refused: "sEcOnD" equals "Second" of parent 2.
    expectError(db::Err::DuplicateKey, [&] { cursor->Update(); });
    EXPECT_TRUE(cursor->EditMode());   // the edit stays, to be corrected or cancelled
    cursor->SetField(QStringLiteral("ParentName"), Variant(QStringLiteral("Third")));
    cursor->Update();
    // The corrected edit still held number 9, so one Update adds the row: 2 + 1 = 3.
    EXPECT_EQ(3, cursor->RecordCount());
}

TEST_F(DbConstraintsTest, tellsAMissingParentFromAParentStillReferredTo)
{
    struct Case {
        const char *sql;
        long expected;
    };
    // Only parent 1 is referred to, yet the DELETE without a condition must fail as a whole; the
    // count of 2 below shows that parent 2 was not removed on the way.
    const Case cases[] = {
        {"INSERT INTO Child (ParentNumber, Kind) VALUES (99, 0)", db::Err::NoRelatedRecord},
        {"UPDATE Child SET ParentNumber = 99", db::Err::NoRelatedRecord},
        {"DELETE FROM Parent WHERE ParentNumber = 1", db::Err::HasRelatedRecords},
        {"DELETE FROM Parent", db::Err::HasRelatedRecords},
        {"UPDATE Parent SET ParentNumber = 50 WHERE ParentNumber = 1", db::Err::HasRelatedRecords},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        expectError(c.expected, [&] { database->Execute(QString::fromLatin1(c.sql)); });
    }
    EXPECT_EQ(2, count(QStringLiteral("Parent")));
    EXPECT_EQ(1, count(QStringLiteral("Child WHERE ParentNumber = 1")));
    // Rows no one refers to go, and a Null reference refers to nothing.
    database->Execute(QStringLiteral("UPDATE Parent SET ParentNumber = 20 WHERE ParentNumber = 2"));
    database->Execute(QStringLiteral("INSERT INTO Child (ParentNumber, Kind) VALUES (NULL, 0)"));
    database->Execute(QStringLiteral("DELETE FROM Parent WHERE ParentNumber = 20"));
    // Parent 2 became 20 and was deleted, so parent 1 is what remains, and the child with the Null
    // reference did not hinder the delete.
    EXPECT_EQ(1, count(QStringLiteral("Parent")));
}

TEST_F(DbConstraintsTest, cursorWritesMapReferencesTheSameWay)
{
    auto children = database->OpenTable(QStringLiteral("Child"));
    // No move comes first: the cursor stands on the only child as soon as the table is opened.
    children->Edit();
    children->SetField(QStringLiteral("ParentNumber"), Variant(77));
    expectError(db::Err::NoRelatedRecord, [&] { children->Update(); });
    children->CancelUpdate();

    auto parents = database->OpenTable(QStringLiteral("Parent"));
    // Seek uses the index the table was opened with, as no SetIndex precedes it.
    parents->Seek({Variant(1)});
    ASSERT_FALSE(parents->NoMatch());
    parents->Edit();
    parents->SetField(QStringLiteral("ParentNumber"), Variant(70));
    expectError(db::Err::HasRelatedRecords, [&] { parents->Update(); });
    parents->CancelUpdate();
    expectError(db::Err::HasRelatedRecords, [&] { parents->Delete(); });
    // After a refused Update and a refused Delete the cursor must still stand on parent 1 and be
    // able to read it.
    EXPECT_EQ(Variant(QStringLiteral("Ärger")), parents->Fields(QStringLiteral("ParentName")));
}

TEST_F(DbConstraintsTest, refusedStatementInsideATransactionUndoesOnlyItself)
{
    // The failing statement must not close this level: commit raises NoTransaction when the
    // workspace level has dropped below the one this object began.
    db::Transaction t;
    database->Execute(QStringLiteral("UPDATE Parent SET ParentName = 'Renamed' WHERE ParentNumber = 2"));
    // The first row would fit, but the second breaks the name index: neither stays.
    expectError(db::Err::DuplicateKey, [&] {
        database->Execute(QStringLiteral("INSERT INTO Parent (ParentNumber, ParentName) VALUES (3, 'Three'), (4, 'three')"));
    });
    t.commit();
    // Row 2 shows that the earlier rename was committed, and the absence of number 3 that the
    // refused INSERT left nothing behind.
    EXPECT_EQ((QStringList{QStringLiteral("Integer(1)|String(\"Ärger\")"), QStringLiteral("Integer(2)|String(\"Renamed\")")}),
              dump(QStringLiteral("Parent")));
}

TEST_F(DbConstraintsTest, schemaKeepsEveryConstraintName)
{
    // SQLite stores no SQL text for the indexes it makes itself for PRIMARY KEY and UNIQUE
    // constraints, so the condition on sql leaves the indexes created by a statement of their own.
    auto rs = database->OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name IN ('Parent', 'Child') "
                       "AND sql IS NOT NULL ORDER BY name"));
    QStringList names;
    for (; !rs->AtEOF(); rs->MoveNext())
        names << rs->Fields(0).toString();
    EXPECT_EQ((QStringList{QStringLiteral("Child_ParentNumberIndex"), QStringLiteral("ParentNameIndex")}), names);
    expectError(db::Err::TableExists, [&] { database->CreateTable(schema.tables.front()); });
    db::TableDef bad;
    bad.name = QStringLiteral("Bad");
    bad.fields = {{QStringLiteral("X"), FieldType::Short}};
    // The key names a field Y that the table does not have; X is its only one.
    bad.constraints = {{QStringLiteral("PrimaryIndex"), ConstraintKind::PrimaryKey, {QStringLiteral("Y")}}};
    expectError(db::Err::InvalidArgument, [&] { database->CreateTable(bad); });
}

// A new file's tables may refer to tables created later; references are enforced once all exist.
TEST(DbSchemaCreation, enforcesReferencesOnceEveryReferredTableExists)
{
    // Declared before the database, so it is destroyed after it: the folder must outlive the file
    // opened inside it.
    QTemporaryDir dir;
    db::TableDef first;
    first.name = QStringLiteral("First");
    first.fields = {{QStringLiteral("N"), FieldType::Short, true}, {QStringLiteral("LaterNumber"), FieldType::Short}};
    first.constraints = {{QStringLiteral("PrimaryIndex"), ConstraintKind::PrimaryKey, {QStringLiteral("N")}},
                         {QStringLiteral("First_LaterNumberIndex"), ConstraintKind::ForeignKey,
                          {QStringLiteral("LaterNumber")}, QStringLiteral("Later"), {}}};
    db::TableDef later;
    later.name = QStringLiteral("Later");
    later.fields = {{QStringLiteral("N"), FieldType::Short, true}};
    later.constraints = {{QStringLiteral("PrimaryIndex"), ConstraintKind::PrimaryKey, {QStringLiteral("N")}}};

    auto database = db::Database::Create(dir.filePath(QStringLiteral("new.cwl")), kKey);
    database->CreateTable(first);
    // This works while Later does not exist yet, because a Null reference has nothing to look up.
    database->Execute(QStringLiteral("INSERT INTO First (N, LaterNumber) VALUES (1, NULL)"));
    database->CreateTable(later);
    // Later exists now but is empty, so 5 refers to no row.
    expectError(db::Err::NoRelatedRecord,
                [&] { database->Execute(QStringLiteral("INSERT INTO First (N, LaterNumber) VALUES (2, 5)")); });
    database->Close();
}
