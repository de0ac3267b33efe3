// Table cursors: index order, equality seeks on one to three fields (ignoring letter case),
// moving, bookmarks, and live rows that statements and rollbacks change underneath.
#include "db_test_support.h"

using namespace dbtest;

// Moves one cursor over five rows of Pair and compares the labels it meets with hand-sorted lists,
// then changes the rows by statements, rollbacks and a second cursor to see what the first one
// reads. SetUp inserts the rows before it opens the cursor, which starts on the primary index over
// A and B. The tests depend on position: a walk leaves the cursor past one end, a seek puts it on
// a row or on none, and later steps start from there. The labels r1 to r5 give the order of
// insertion, so they tell it apart from index order.
class DbCursorTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Letter case is mixed on purpose. Folded, the rows are two of "ärger", two of "apfel" and
        // one "zebra", and B then decides within equal A: "y" before "z" puts r4 ahead of r2, and
        // "a" before "b" puts r3 ahead of r1.
        const struct {
            const char *a;
            const char *b;
            int c;
            const char *label;
        } rows[] = {
            {"Ärger", "b", 2, "r1"}, {"apfel", "Z", 1, "r2"}, {"äRGER", "A", 1, "r3"},
            {"Apfel", "y", 3, "r4"}, {"zebra", "a", 0, "r5"},
        };
        for (const auto &r : rows) {
            database->Execute(QStringLiteral("INSERT INTO Pair (A, B, C, Label) VALUES (?, ?, ?, ?)"),
                              {Variant(QString::fromUtf8(r.a)), Variant(QString::fromUtf8(r.b)), Variant(r.c),
                               Variant(QString::fromUtf8(r.label))});
        }
        cursor = database->OpenTable(QStringLiteral("Pair"));
    }

    // Leaves the cursor after the last row, so a caller must move or seek before reading again.
    QStringList labelsForward()
    {
        QStringList labels;
        for (cursor->MoveFirst(); !cursor->AtEOF(); cursor->MoveNext())
            labels << cursor->Fields(QStringLiteral("Label")).toString();
        return labels;
    }

    // Leaves the cursor before the first row; the walking test relies on that for its refused
    // MovePrevious.
    QStringList labelsBackward()
    {
        QStringList labels;
        for (cursor->MoveLast(); !cursor->AtBOF(); cursor->MovePrevious())
            labels << cursor->Fields(QStringLiteral("Label")).toString();
        return labels;
    }

    // Tests that need another table, or a freshly opened one, assign a new cursor here, and the
    // two label helpers then walk that one.
    std::unique_ptr<db::TableCursor> cursor;
};

TEST_F(DbCursorTest, walksTheCurrentIndexInBothDirections)
{
    EXPECT_EQ(QStringLiteral("PrimaryIndex"), cursor->Index());
    // Folded texts compare by their characters' codes: "ä" comes after "z".
    const QStringList byKey{QStringLiteral("r4"), QStringLiteral("r2"), QStringLiteral("r5"), QStringLiteral("r3"),
                            QStringLiteral("r1")};
    EXPECT_EQ(byKey, labelsForward());
    QStringList reversed(byKey.crbegin(), byKey.crend());
    EXPECT_EQ(reversed, labelsBackward());
    EXPECT_EQ(5, cursor->RecordCount());
    expectError(db::Err::NoCurrentRecord, [&] { cursor->MovePrevious(); });   // already before the first
    cursor->MoveLast();
    cursor->MoveNext();
    EXPECT_TRUE(cursor->AtEOF());
    expectError(db::Err::NoCurrentRecord, [&] { cursor->Fields(QStringLiteral("A")); });
    expectError(db::Err::NoCurrentRecord, [&] { cursor->MoveNext(); });
    // Stepping back from beyond the end lands on the last row, not on the one before it.
    cursor->MovePrevious();
    EXPECT_EQ(Variant(QStringLiteral("r1")), cursor->Fields(QStringLiteral("Label")));
}

TEST_F(DbCursorTest, ordersNullsFirstAndEqualTextsByEntry)
{
    cursor->SetIndex(QString());   // no index: the order rows were added in
    EXPECT_EQ(QString(), cursor->Index());
    EXPECT_EQ((QStringList{QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3"), QStringLiteral("r4"),
                           QStringLiteral("r5")}),
              labelsForward());
    // Without an index there is nothing to compare the key with, so even a value that exists is
    // refused.
    expectError(db::Err::NoCurrentIndex, [&] { cursor->Seek({Variant(QStringLiteral("zebra"))}); });

    db::TableDef t;
    t.name = QStringLiteral("Loose");
    t.fields = {{QStringLiteral("Name"), FieldType::Text, false, 10}, {QStringLiteral("Label"), FieldType::Text, false, 10}};
    database->CreateTable(t);
    database->Execute(QStringLiteral("CREATE INDEX NameOnly ON Loose (Name)"));
    database->Execute(QStringLiteral("CREATE UNIQUE INDEX NameLabel ON Loose (Name, Label)"));
    // A unique index admits a repeated key when it holds a Null.
    for (const char *row : {"('B', 'l1')", "(NULL, 'l5')", "('b', 'l0')", "('a', 'l4')", "(NULL, 'l5')"})
        database->Execute(QStringLiteral("INSERT INTO Loose (Name, Label) VALUES ") + QString::fromLatin1(row));
    cursor = database->OpenTable(QStringLiteral("Loose"));
    EXPECT_EQ(QString(), cursor->Index());   // a table without a key has no index at first
    struct Case {
        const char *index;
        QStringList expected;
    };
    // "B" and "b" are equal names. NameOnly therefore keeps them as inserted, l1 then l0, while
    // NameLabel goes on to the label and gives l0 then l1; if letter case counted, "B" would come
    // first there too. The lower-case "nameonly" also checks that index names are found whatever
    // their case.
    const Case cases[] = {
        {"nameonly", {"l5", "l5", "l4", "l1", "l0"}},   // equal names in the order they were added
        {"NameLabel", {"l5", "l5", "l4", "l0", "l1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        cursor->SetIndex(QString::fromLatin1(c.index));
        EXPECT_EQ(c.expected, labelsForward());
        EXPECT_EQ(QStringList(c.expected.crbegin(), c.expected.crend()), labelsBackward());
    }
    // NameLabel is still the current index after the loop. A Null key finds the rows holding Null,
    // unlike the = of SQL, and a key shorter than the index is enough.
    cursor->Seek({Variant::null()});
    EXPECT_EQ(Variant(QStringLiteral("l5")), cursor->Fields(QStringLiteral("Label")));
    // The first step reaches the second Null row, the next one leaves the Nulls for "a".
    cursor->MoveNext();
    cursor->MoveNext();
    EXPECT_EQ(Variant(QStringLiteral("l4")), cursor->Fields(QStringLiteral("Label")));
}

TEST_F(DbCursorTest, seeksOnOneToThreeFieldsIgnoringCase)
{
    cursor->SetIndex(QStringLiteral("ABCIndex"));
    struct Case {
        db::Params key;
        const char *label;   // nullptr: no match
    };
    // In ABCIndex the order is r4, r2, r5, r3, r1. A key of fewer fields matches on those alone
    // and takes the first such row. The text "0" is accepted for the number in C, and a text that
    // is too long or the number 99999 ends as no match, not as an error.
    const Case cases[] = {
        {{Variant(QStringLiteral("ÄRGER"))}, "r3"},   // the first in index order
        {{Variant(QStringLiteral("äRGER")), Variant(QStringLiteral("B"))}, "r1"},
        {{Variant(QStringLiteral("APFEL")), Variant(QStringLiteral("z")), Variant(1)}, "r2"},
        {{Variant(QStringLiteral("apfel")), Variant(QStringLiteral("z")), Variant(2)}, nullptr},
        {{Variant(QStringLiteral("Zebra")), Variant(QStringLiteral("A")), Variant(QStringLiteral("0"))}, "r5"},
        {{Variant(QStringLiteral("arger"))}, nullptr},   // an accent is not a letter case
        {{Variant(QStringLiteral("a string far longer than twenty characters"))}, nullptr},
        {{Variant(QStringLiteral("zebra")), Variant(QStringLiteral("a")), Variant(99999)}, nullptr},
    };
    for (const Case &c : cases) {
        cursor->Seek(c.key);
        // One cursor serves all the cases, so this also checks that a seek that finds its row
        // clears NoMatch after one that failed.
        EXPECT_EQ(c.label == nullptr, cursor->NoMatch()) << c.key.front().debugString().toStdString();
        if (c.label)
            EXPECT_EQ(Variant(QString::fromLatin1(c.label)), cursor->Fields(QStringLiteral("Label")));
        else
            expectError(db::Err::NoCurrentRecord, [&] { cursor->Fields(QStringLiteral("Label")); });
    }
    // After a seek the cursor moves on in index order.
    cursor->Seek({Variant(QStringLiteral("APFEL"))});
    EXPECT_EQ(Variant(QStringLiteral("r4")), cursor->Fields(QStringLiteral("Label")));
    cursor->MoveNext();
    EXPECT_EQ(Variant(QStringLiteral("r2")), cursor->Fields(QStringLiteral("Label")));

    expectError(db::Err::InvalidArgument, [&] { cursor->Seek({}); });
    // Unlike "0" above, "c" cannot be read as a number, which is an error and not a failed match.
    expectError(db::Err::CriteriaTypeMismatch,
                [&] { cursor->Seek({Variant(QStringLiteral("a")), Variant(QStringLiteral("b")), Variant(QStringLiteral("c"))}); });
    cursor->SetIndex(QStringLiteral("PrimaryIndex"));
    // Three values are more than this index has fields; ABCIndex took as many.
    expectError(db::Err::InvalidArgument, [&] { cursor->Seek({Variant(QStringLiteral("a")), Variant(QStringLiteral("b")), Variant(1)}); });
    expectError(db::Err::NotAnIndex, [&] { cursor->SetIndex(QStringLiteral("ParentNameIndex")); });   // another table's
    // The refused SetIndex must leave the index that was set before it.
    EXPECT_EQ(QStringLiteral("PrimaryIndex"), cursor->Index());
}

TEST_F(DbCursorTest, readsRowsThatStatementsAndRollbacksChange)
{
    cursor->Seek({Variant(QStringLiteral("zebra")), Variant(QStringLiteral("a"))});
    ASSERT_FALSE(cursor->NoMatch());
    EXPECT_EQ(Variant::fromInteger(0), cursor->Fields(QStringLiteral("C")));
    database->Execute(QStringLiteral("UPDATE Pair SET C = 7 WHERE Label = 'r5'"));
    // The cursor has not moved since its seek, so the new value shows that the row is read afresh.
    EXPECT_EQ(Variant::fromInteger(7), cursor->Fields(QStringLiteral("C")));
    {
        // Never committed: its destructor rolls back at the closing brace, and C goes from 8 back
        // to 7.
        db::Transaction t;
        database->Execute(QStringLiteral("UPDATE Pair SET C = 8 WHERE Label = 'r5'"));
        EXPECT_EQ(Variant::fromInteger(8), cursor->Fields(QStringLiteral("C")));
    }
    EXPECT_EQ(Variant::fromInteger(7), cursor->Fields(QStringLiteral("C")));
    // Another cursor's write shows too.
    auto other = database->OpenTable(QStringLiteral("Pair"));
    other->Seek({Variant(QStringLiteral("ZEBRA")), Variant(QStringLiteral("A"))});
    other->Edit();
    other->SetField(QStringLiteral("C"), Variant(9));
    other->Update();
    EXPECT_EQ(Variant::fromInteger(9), cursor->Fields(QStringLiteral("C")));
    // Bookmarks of two cursors on the same table compare equal when they mark the same row.
    EXPECT_EQ(other->LastModified(), cursor->GetBookmark());
}

TEST_F(DbCursorTest, rowDeletedUnderTheCursorReadsAsNoCurrentRecord)
{
    cursor->Seek({Variant(QStringLiteral("ärger")), Variant(QStringLiteral("A"))});   // r3
    // Taken while the row still exists; returning to it later raises RecordDeleted, whereas
    // reading in place raises NoCurrentRecord.
    const db::Bookmark r3 = cursor->GetBookmark();
    database->Execute(QStringLiteral("DELETE FROM Pair WHERE Label = 'r3'"));
    expectError(db::Err::NoCurrentRecord, [&] { cursor->Fields(QStringLiteral("Label")); });
    expectError(db::Err::NoCurrentRecord, [&] { cursor->Edit(); });
    expectError(db::Err::RecordDeleted, [&] { cursor->SetBookmark(r3); });
    // Moving on from it still finds its neighbours.
    cursor->MoveNext();
    // The order was r5, r3, r1, so the row after the deleted r3 is r1.
    EXPECT_EQ(Variant(QStringLiteral("r1")), cursor->Fields(QStringLiteral("Label")));
    cursor->Delete();
    // The cursor now stands where r1 was. Going back must pass over the place of r3, which is gone
    // too, and reach r5.
    cursor->MovePrevious();
    EXPECT_EQ(Variant(QStringLiteral("r5")), cursor->Fields(QStringLiteral("Label")));
    EXPECT_EQ(3, cursor->RecordCount());
    {
        db::Transaction t;
        database->Execute(QStringLiteral("DELETE * FROM Pair"));
        expectError(db::Err::NoCurrentRecord, [&] { cursor->Fields(QStringLiteral("Label")); });
    }
    // The rollback brings the rows back, and the cursor can read r5 again without being moved.
    EXPECT_EQ(Variant(QStringLiteral("r5")), cursor->Fields(QStringLiteral("Label")));
}

TEST_F(DbCursorTest, addNewLeavesTheCurrentRowAndRemembersTheNewOne)
{
    cursor->Seek({Variant(QStringLiteral("zebra"))});
    cursor->AddNew();
    cursor->SetField(QStringLiteral("A"), Variant(QStringLiteral("mid")));
    cursor->SetField(QStringLiteral("B"), Variant(QStringLiteral("m")));
    cursor->SetField(QStringLiteral("Label"), Variant(QStringLiteral("r6")));
    // During an edit Fields gives the pending values, and Null for a field not yet set.
    EXPECT_EQ(Variant(QStringLiteral("r6")), cursor->Fields(QStringLiteral("Label")));
    EXPECT_EQ(Variant::null(), cursor->Fields(QStringLiteral("C")));
    cursor->Update();
    EXPECT_FALSE(cursor->EditMode());
    // Update stores the new row but the cursor stays on r5; LastModified is the way to reach the
    // new one.
    EXPECT_EQ(Variant(QStringLiteral("r5")), cursor->Fields(QStringLiteral("Label")));
    cursor->SetBookmark(cursor->LastModified());
    EXPECT_EQ(Variant(QStringLiteral("r6")), cursor->Fields(QStringLiteral("Label")));
    cursor->MovePrevious();   // the new row sits in index order
    // "mid" falls between "apfel" and "zebra", so the row before it is r2, the last "apfel".
    EXPECT_EQ(Variant(QStringLiteral("r2")), cursor->Fields(QStringLiteral("Label")));
    expectError(db::Err::UpdateWithoutEdit, [&] { cursor->Update(); });
    // Moving away drops an unfinished edit.
    cursor->Edit();
    cursor->SetField(QStringLiteral("Label"), Variant(QStringLiteral("lost")));
    cursor->MoveNext();
    EXPECT_FALSE(cursor->EditMode());
    EXPECT_EQ(0, count(QStringLiteral("Pair WHERE Label = 'lost'")));
}

TEST_F(DbCursorTest, emptyTableIsAtBothEnds)
{
    database->Execute(QStringLiteral("DELETE FROM Pair"));
    // Opened again after the delete, so that both ends are reported by a cursor that has never
    // stood on a row.
    cursor = database->OpenTable(QStringLiteral("Pair"));
    EXPECT_TRUE(cursor->AtBOF());
    EXPECT_TRUE(cursor->AtEOF());
    EXPECT_EQ(0, cursor->RecordCount());
    expectError(db::Err::NoCurrentRecord, [&] { cursor->MoveNext(); });
    expectError(db::Err::NoCurrentRecord, [&] { cursor->Delete(); });
    expectError(db::Err::NoCurrentRecord, [&] { cursor->GetBookmark(); });
    expectError(db::Err::NoSuchTable, [&] { database->OpenTable(QStringLiteral("NoSuchTable")); });
}
