// Values written through table cursors are converted by their field's type, refused with the
// engine's numbers when they do not fit, and read back with the field's type.
#include "db_test_support.h"

using namespace dbtest;

// Each test starts from a database that holds one Parent row and an open cursor on an empty Child
// table. Values go in through AddNew, SetField and Update, or through SQL in one test, and come
// back through the same cursor. The tests separate what SetField refuses at once from what Update
// refuses later. A row just added is read only after the cursor has been moved to it by bookmark.
class DbValuesTest : public DbFixture {
protected:
    // The base SetUp has to come first, because addParent and OpenTable work on the database it
    // prepares. Parent 1 is the row that cases writing ParentNumber 1 refer to, and the only one
    // the Parent count later expects.
    void SetUp() override
    {
        DbFixture::SetUp();
        addParent(1, QStringLiteral("One"));
        cursor = database->OpenTable(QStringLiteral("Child"));
    }

    // Adds a Child row with the given field set (and the required Kind).
    void addChild(const QString &field, const Variant &value)
    {
        cursor->AddNew();
        // Kind is set before the field under test, so a case for Kind itself overwrites this 0:
        // with Variant(200) the row ends up holding 200.
        cursor->SetField(QStringLiteral("Kind"), Variant::fromByte(0));
        cursor->SetField(field, value);
        cursor->Update();
    }

    Variant readBack(const QString &field)
    {
        // Moves the shared cursor to the row written last and leaves it there, so earlier rows in
        // the table do not disturb the result.
        cursor->SetBookmark(cursor->LastModified());
        return cursor->Fields(field);
    }

    std::unique_ptr<db::TableCursor> cursor;
};

TEST_F(DbValuesTest, readsEachFieldWithItsOwnType)
{
    struct Case {
        const char *field;
        Variant written;
        Variant read;
    };
    const QDate day(2024, 2, 29);
    // Amounts are given in raw ten-thousandths: 1.00005 is 10000.5 of them, halfway between 10000
    // and 10001, and the even one is kept. The lowest Big is spelled -2147483647 - 1 because the
    // literal 2147483648 does not fit an int.
    const Case cases[] = {
        {"ParentNumber", Variant(1), Variant::fromInteger(1)},
        {"Kind", Variant(200), Variant::fromByte(200)},
        {"Big", Variant(QStringLiteral("-2147483648")), Variant::fromLong(-2147483647 - 1)},
        {"Amount", Variant(Currency::fromRaw(-123456789)), Variant(Currency::fromRaw(-123456789))},
        {"Amount", Variant(1.00005), Variant(Currency::fromRaw(10000))},   // rounded half to even
        {"Ratio", Variant(0.1), Variant(0.1)},
        {"Day", Variant(day), Variant(day)},
        {"Day", Variant::fromDateTime(day, QTime(13, 5, 9)), Variant(day)},   // the time is not kept
        {"Day", Variant(QDate(100, 1, 1)), Variant(QDate(100, 1, 1))},
        {"Day", Variant(QDate(9999, 12, 31)), Variant(QDate(9999, 12, 31))},
        {"Stamp", Variant::fromDateTime(day, QTime(13, 5, 9)), Variant::fromDateTime(day, QTime(13, 5, 9))},
        {"Flag", Variant(true), Variant(true)},
        {"Flag", Variant(false), Variant(false)},
        {"Code", Variant(QStringLiteral("01234")), Variant(QStringLiteral("01234"))},   // stays text
        {"Code", Variant(12), Variant(QStringLiteral("12"))},
        {"Note", Variant(QStringLiteral("007")), Variant(QStringLiteral("007"))},
        {"Note", Variant::null(), Variant::null()},
        {"Ratio", Variant(), Variant::null()},   // Empty is written as Null
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // Some fields occur in several cases, so the field's name alone would not tell which one
        // failed.
        SCOPED_TRACE(c.written.debugString().toStdString());
        addChild(QString::fromLatin1(c.field), c.written);
        EXPECT_EQ(c.read, readBack(QString::fromLatin1(c.field)));
    }
}

TEST_F(DbValuesTest, storesYesNoAsMinusOneAndAmountsAsTenThousandths)
{
    addChild(QStringLiteral("Flag"), Variant(true));
    addChild(QStringLiteral("Amount"), Variant(Currency::fromRaw(25000)));
    // Adding 0 turns the Flag column into a plain expression, so the stored number is compared and
    // not a Yes/No value.
    auto rs = database->OpenRecordset(QStringLiteral("SELECT max(Flag) + 0, min(Flag) + 0, sum(Amount) FROM Child"));
    // Fields counts from 0, so this is min(Flag). The second row sets no Flag, and neither 0 nor
    // Null there could hide the -1.
    EXPECT_EQ(Variant::fromLong(-1), rs->Fields(1));
    // 25000 is the raw form of 2.5; a sum over amounts stored as decimals would not give it.
    EXPECT_EQ(Variant::fromLong(25000), rs->Fields(2));
}

TEST_F(DbValuesTest, refusesValuesThatDoNotFitTheirField)
{
    struct Case {
        const char *field;
        Variant value;
        long expected;
    };
    // Numbers just outside a range count as too small a field: Kind takes 0 to 255, ParentNumber
    // -32768 to 32767, and 3e9 exceeds Big's 2147483647. Text that cannot be read as the field's
    // type is a conversion error instead.
    const Case cases[] = {
        {"Code", Variant(QStringLiteral("123456789")), db::Err::FieldTooSmall},   // TEXT(8)
        // A lone half of a surrogate pair is stored as one character, so it counts as one.
        {"Code", Variant(QStringLiteral("1234567") + QChar(0xDC00) + QStringLiteral("8")), db::Err::FieldTooSmall},
        {"Kind", Variant(256), db::Err::FieldTooSmall},
        {"Kind", Variant(-1), db::Err::FieldTooSmall},
        {"ParentNumber", Variant(32768), db::Err::FieldTooSmall},
        {"ParentNumber", Variant(-32769), db::Err::FieldTooSmall},
        {"Big", Variant(3e9), db::Err::FieldTooSmall},
        {"Kind", Variant(QStringLiteral("many")), db::Err::ConversionError},
        {"Day", Variant(QStringLiteral("no date")), db::Err::ConversionError},
        {"Amount", Variant(QStringLiteral("12,3x")), db::Err::ConversionError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        SCOPED_TRACE(c.value.debugString().toStdString());
        cursor->AddNew();
        // The refusal comes from SetField itself, before any Update.
        expectError(c.expected, [&] { cursor->SetField(QString::fromLatin1(c.field), c.value); });
        // Drops the pending row, so the next case starts with a fresh AddNew and no refused row
        // reaches the table.
        cursor->CancelUpdate();
    }
    // Eight characters fit, counted as characters (not bytes or UTF-16 units).
    addChild(QStringLiteral("Code"), Variant(QStringLiteral("ÄÖÜäöü€𝄞")));
    // The last character is a surrogate pair, so the text has 8 characters but 9 UTF-16 units and
    // 19 bytes in UTF-8.
    EXPECT_EQ(Variant(QStringLiteral("ÄÖÜäöü€𝄞")), readBack(QStringLiteral("Code")));
    EXPECT_EQ(1, count(QStringLiteral("Child")));
}

TEST_F(DbValuesTest, statementsMeetTheSameChecks)
{
    struct Case {
        const char *sql;
        long expected;
    };
    // A required column left out of the INSERT is refused with the same number as one given NULL
    // outright.
    const Case cases[] = {
        {"INSERT INTO Child (Kind) VALUES (256)", db::Err::FieldTooSmall},
        {"INSERT INTO Child (Kind, ParentNumber) VALUES (0, 40000)", db::Err::FieldTooSmall},
        {"INSERT INTO Child (Kind, Code) VALUES (0, '123456789')", db::Err::FieldTooSmall},
        {"INSERT INTO Child (Kind) VALUES (NULL)", db::Err::NullInRequiredField},
        {"INSERT INTO Parent (ParentNumber) VALUES (5)", db::Err::NullInRequiredField},
        {"INSERT INTO Parent (ParentName) VALUES ('No number')", db::Err::NullInRequiredField},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        expectError(c.expected, [&] { database->Execute(QString::fromLatin1(c.sql)); });
    }
    EXPECT_EQ(0, count(QStringLiteral("Child")));
    // The one row left is the parent added in SetUp.
    EXPECT_EQ(1, count(QStringLiteral("Parent")));
}

TEST_F(DbValuesTest, requiredFieldLeftNullIsRefusedAtUpdate)
{
    cursor->AddNew();
    cursor->SetField(QStringLiteral("Code"), Variant(QStringLiteral("x")));
    // Kind was never set. That can only be known once the row is complete, so Update reports it
    // and not SetField.
    expectError(db::Err::NullInRequiredField, [&] { cursor->Update(); });
    EXPECT_EQ(0, cursor->RecordCount());
}

TEST_F(DbValuesTest, missingLeavesAFieldAsItIsAndNullClearsIt)
{
    cursor->AddNew();
    cursor->SetField(QStringLiteral("Kind"), Variant::fromByte(3));
    cursor->SetField(QStringLiteral("Code"), Variant(QStringLiteral("keep")));
    cursor->SetField(QStringLiteral("Note"), Variant(QStringLiteral("clear me")));
    cursor->Update();
    // Edit works on the current row, so the cursor must first be placed on the one just added.
    cursor->SetBookmark(cursor->LastModified());
    cursor->Edit();
    cursor->SetField(QStringLiteral("Code"), Variant::missing());
    cursor->SetField(QStringLiteral("Note"), Variant::null());
    EXPECT_EQ(Variant(QStringLiteral("keep")), cursor->Fields(QStringLiteral("Code")));   // the edit shows through
    cursor->Update();
    EXPECT_EQ(Variant(QStringLiteral("keep")), cursor->Fields(QStringLiteral("Code")));
    EXPECT_EQ(Variant::null(), cursor->Fields(QStringLiteral("Note")));
}

TEST_F(DbValuesTest, counterIsAssignedAtUpdateAndCannotBeChanged)
{
    cursor->AddNew();
    cursor->SetField(QStringLiteral("Kind"), Variant::fromByte(0));
    // The number does not exist yet while the row is pending.
    EXPECT_EQ(Variant::null(), cursor->Fields(QStringLiteral("ChildNumber")));
    cursor->Update();
    cursor->SetBookmark(cursor->LastModified());
    const Variant number = cursor->Fields(QStringLiteral("ChildNumber"));
    // The bookmark of a Child row equals its counter value.
    EXPECT_EQ(Variant::fromLong(static_cast<qint32>(cursor->GetBookmark())), number);
    cursor->Edit();
    expectError(db::Err::FieldNotUpdatable, [&] { cursor->SetField(QStringLiteral("ChildNumber"), Variant(99)); });
    // An unknown name gives a different error from a field that exists but may not be written.
    expectError(db::Err::ItemNotFound, [&] { cursor->SetField(QStringLiteral("NoSuchField"), Variant(1)); });
    // Ends the edit, so that the delete below acts on the stored row.
    cursor->CancelUpdate();
    // Numbers are not reused after a delete.
    cursor->Delete();
    addChild(QStringLiteral("Note"), Variant(QStringLiteral("next")));
    // The deleted row was the only one, so numbering from the highest remaining row would hand out
    // its number again. If it had 1, the next must get 2.
    EXPECT_EQ(Variant::fromLong(number.toLong() + 1), readBack(QStringLiteral("ChildNumber")));
}
