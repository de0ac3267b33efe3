// The forward-only reader: rows in the query's order read straight from the statement, cells by
// position as stored, and the same refusals as a recordset.
#include "db_test_support.h"

#include "db/forwardreader.h"

using namespace dbtest;

// Seeds three Child rows under one parent, which the tests then read through readers of their own.
// A test sees one row at a time: Next steps to it, the typed getters take its cells by position
// counted from 0, and a failure arrives as a numbered error. Several queries name rows by
// ChildNumber, so the order of seeding is part of the fixture: Ab1 is 1, O'Neil is 2 and Éclair is
// 3.
class DbForwardReaderTest : public DbFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the parent and the rows below go into the database it
        // leaves ready.
        DbFixture::SetUp();
        addParent(1, QStringLiteral("One"));
        // Amounts are raw Currency units of a ten-thousandth, so 15000 reads back as 1.5 and -2500
        // as -0.25. Only O'Neil gets a Null in Big, and the Null tests rely on that row.
        const struct {
            const char *code;
            qint64 amount;
            bool withBig;
        } rows[] = {{"Ab1", 15000, true}, {"O'Neil", -2500, false}, {"Éclair", 0, true}};
        for (const auto &r : rows) {
            database->Execute(QStringLiteral("INSERT INTO Child (ParentNumber, Kind, Code, Day, Amount, Big) "
                                             "VALUES (1, 0, ?, ?, ?, ?)"),
                              {Variant(QString::fromUtf8(r.code)), Variant(QDate(2024, 3, 9)),
                               Variant(Currency::fromRaw(r.amount)),
                               r.withBig ? Variant::fromLong(2000000000) : Variant::null()});
        }
    }
};

TEST_F(DbForwardReaderTest, readsEveryRowInTheQueryOrderAsStored)
{
    // Descending, so the expected rows come out in the reverse of the order they were inserted; a
    // reader that ignored ORDER BY would fail here.
    db::ForwardReader reader(*database, QStringLiteral("SELECT ChildNumber, Code, Amount, Big, Day FROM Child "
                                                       "WHERE ParentNumber=? ORDER BY ChildNumber DESC"),
                             {Variant::fromLong(1)});
    // Asked before the first Next: the column count belongs to the statement and needs no current
    // row.
    EXPECT_EQ(reader.FieldCount(), 5);
    QStringList seen;
    while (reader.Next()) {
        // Day is read with Text to show its stored form, 2024-03-09. LongOrNull is called twice on
        // one cell, so a read must not use the cell up.
        seen << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(reader.Integer(0))
                    .arg(reader.Text(1))
                    .arg(reader.CurrencyValue(2).toString())
                    .arg(reader.LongOrNull(3).isNull() ? QStringLiteral("Null")
                                                        : QString::number(reader.LongOrNull(3).toLong()))
                    .arg(reader.Text(4));
    }
    EXPECT_EQ(seen, QStringList({QStringLiteral("3 Éclair 0 2000000000 2024-03-09"),
                                 QStringLiteral("2 O'Neil -0.25 Null 2024-03-09"),
                                 QStringLiteral("1 Ab1 1.5 2000000000 2024-03-09")}));
    EXPECT_FALSE(reader.Next());   // and stays past the end
}

TEST_F(DbForwardReaderTest, readsNumbersAsDoublesAndNullAsZero)
{
    // Mixes a real, an integer column and an integer literal, because Real has to widen integers
    // as well as return doubles.
    db::ForwardReader reader(*database, QStringLiteral("SELECT 2.5, Big, 7, Code FROM Child ORDER BY ChildNumber"));
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Real(0), 2.5);
    EXPECT_EQ(reader.Real(1), 2000000000.0);
    EXPECT_EQ(reader.Real(2), 7.0);
    ASSERT_TRUE(reader.Next());
    // Real gives 0 for Null, unlike CurrencyValue, which raises ConversionError for it in the
    // refusals below.
    EXPECT_EQ(reader.Real(1), 0.0);   // Null
}

TEST_F(DbForwardReaderTest, bindsUserTextInsteadOfSplicingIt)
{
    // The quote in O'Neil would end an SQL literal if the text were pasted into the query; bound,
    // it matches row 2 alone.
    db::ForwardReader reader(*database, QStringLiteral("SELECT ChildNumber FROM Child WHERE Code=?"),
                             {Variant(QStringLiteral("O'Neil"))});
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Integer(0), 2);
    EXPECT_FALSE(reader.Next());
}

TEST_F(DbForwardReaderTest, readsAnOptionalIntegerAsNoneForNull)
{
    db::ForwardReader reader(*database, QStringLiteral("SELECT Big, ChildNumber FROM Child ORDER BY ChildNumber"));
    // Keeps Null apart from a stored 0, which Real cannot do. Each row adds two entries, so O'Neil
    // gives nullopt and then 2.
    QList<std::optional<qint64>> seen;
    while (reader.Next())
        seen << reader.OptionalInteger(0) << reader.OptionalInteger(1);
    EXPECT_EQ(seen, (QList<std::optional<qint64>>{2000000000, 1, std::nullopt, 2, 2000000000, 3}));
}

// Each storage class as stored, with an integer's value beside it from the same look, and 0 for
// every other kind.
TEST_F(DbForwardReaderTest, tellsEachCellsKindAndAnIntegersValue)
{
    using Kind = db::ForwardReader::CellKind;
    // -9000000000 does not fit in 32 bits, so the value has to come back whole as a qint64. The
    // text '12' looks like a number but must still be told as Text.
    db::ForwardReader reader(*database, QStringLiteral("SELECT -9000000000, 2.5, 'x', x'00', NULL, '12'"));
    ASSERT_TRUE(reader.Next());
    const struct {
        Kind kind;
        qint64 integer;
    } expected[] = {{Kind::Integer, -9000000000LL}, {Kind::Real, 0}, {Kind::Text, 0},
                    {Kind::Blob, 0},                {Kind::Null, 0}, {Kind::Text, 0}};
    for (int column = 0; column < static_cast<int>(std::size(expected)); ++column) {
        SCOPED_TRACE(column);
        // Starts at 99 so that a 0 for the other kinds proves Kind wrote it, rather than left the
        // variable alone.
        qint64 integer = 99;
        EXPECT_EQ(reader.Kind(column, &integer), expected[column].kind);
        EXPECT_EQ(integer, expected[column].integer);
        EXPECT_EQ(reader.Kind(column), expected[column].kind);
    }
}

TEST_F(DbForwardReaderTest, refusesWhatItCannotRead)
{
    // Each call makes its own reader, so errors from the constructor and from a later read are
    // caught alike. The order matters too: had the DELETE case removed the rows, later cases would
    // meet NoCurrentRecord instead of the error they expect.
    const struct {
        const char *what;
        long error;
        std::function<void()> call;
    } cases[] = {
        {"a statement that returns no rows", db::Err::InvalidOperation,
         [&] { db::ForwardReader(*database, QStringLiteral("DELETE FROM Child")); }},
        {"a wrong parameter count", db::Err::ParameterCount,
         [&] { db::ForwardReader(*database, QStringLiteral("SELECT Code FROM Child WHERE Code=?")); }},
        {"a read before the first row", db::Err::NoCurrentRecord,
         [&] { db::ForwardReader(*database, QStringLiteral("SELECT Code FROM Child")).Text(0); }},
        {"a read past the last row", db::Err::NoCurrentRecord,
         [&] {
             // WHERE 0 matches nothing, so the first Next is already past the end.
             db::ForwardReader reader(*database, QStringLiteral("SELECT Code FROM Child WHERE 0"));
             reader.Next();
             reader.Text(0);
         }},
        {"a column out of range", db::Err::ItemNotFound,
         [&] {
             // One column is selected, so 1 is the first position out of range; Next comes first,
             // or the missing row would be the error instead.
             db::ForwardReader reader(*database, QStringLiteral("SELECT Code FROM Child"));
             reader.Next();
             reader.IsNull(1);
         }},
        {"text read as a number", db::Err::ConversionError,
         [&] {
             db::ForwardReader reader(*database, QStringLiteral("SELECT Code FROM Child"));
             reader.Next();
             reader.Integer(0);
         }},
        {"text read as an optional number", db::Err::ConversionError,
         [&] {
             db::ForwardReader reader(*database, QStringLiteral("SELECT Code FROM Child"));
             reader.Next();
             reader.OptionalInteger(0);
         }},
        {"text read as a Double", db::Err::ConversionError,
         [&] {
             db::ForwardReader reader(*database, QStringLiteral("SELECT Code FROM Child"));
             reader.Next();
             reader.Real(0);
         }},
        {"Null read as a number", db::Err::ConversionError,
         [&] {
             db::ForwardReader reader(*database, QStringLiteral("SELECT Big FROM Child WHERE ChildNumber=2"));
             reader.Next();
             reader.CurrencyValue(0);
         }},
        {"a number too large for a Long", db::Err::ConversionError,
         [&] {
             // 2000000000 fits a Long, but doubled it is 4000000000, above the limit of
             // 2147483647.
             db::ForwardReader reader(*database, QStringLiteral("SELECT Big*2 FROM Child WHERE ChildNumber=1"));
             reader.Next();
             reader.LongOrNull(0);
         }},
        {"a read after Close", db::Err::ObjectClosed,
         [&] {
             db::ForwardReader reader(*database, QStringLiteral("SELECT Code FROM Child"));
             reader.Next();
             // After Close, Next raises an error instead of returning false, so a closed reader is
             // not mistaken for one that ran out of rows.
             reader.Close();
             reader.Next();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        expectError(c.error, c.call);
    }
    // Closed only after the loop, since the cases above need the open database.
    database->Close();
    expectError(db::Err::ObjectClosed, [&] { db::ForwardReader(*database, QStringLiteral("SELECT 1")); });
}

TEST_F(DbForwardReaderTest, leavesTheConnectionFreeToWriteOnceDone)
{
    {
        db::ForwardReader reader(*database, QStringLiteral("SELECT ChildNumber FROM Child"));
        // The reader is on the first of three rows when the block ends, and Close is not called:
        // its destructor alone has to release the statement.
        ASSERT_TRUE(reader.Next());   // abandoned in the middle
    }
    db::Workspace::BeginTrans();
    database->Execute(QStringLiteral("DELETE FROM Child"));
    db::Workspace::CommitTrans();
    EXPECT_EQ(count(QStringLiteral("Child")), 0);
}

// Readers of one query reuse a kept statement: one abandoned in the middle must hand the next
// its first row, two at once must not share one, and a reader kept past its file's close, or
// past the database itself, must end cleanly.
TEST_F(DbForwardReaderTest, readersOfOneQueryNeverShareWhereTheyAre)
{
    const QString sql = QStringLiteral("SELECT Code FROM Child ORDER BY ChildNumber");
    // Collects from wherever the reader stands, so a fresh one yields all three codes and one
    // already on its first row yields the last two.
    const auto codes = [&](db::ForwardReader &reader) {
        QStringList out;
        while (reader.Next())
            out << reader.Text(0);
        return out;
    };
    const QStringList all{QStringLiteral("Ab1"), QStringLiteral("O'Neil"), QStringLiteral("Éclair")};
    {
        db::ForwardReader abandoned(*database, sql);
        ASSERT_TRUE(abandoned.Next());
    }
    // Has to start at Ab1 although the abandoned reader stopped there. Had it carried on, this
    // Next would take O'Neil and leave only Éclair for the check below.
    db::ForwardReader outer(*database, sql);
    ASSERT_TRUE(outer.Next());
    // Opened while outer is on its first row and run to the end before outer moves again, so a
    // shared statement would spoil outer's remaining rows.
    db::ForwardReader inner(*database, sql);
    EXPECT_EQ(codes(inner), all);
    EXPECT_EQ(codes(outer), all.mid(1));

    // Held by pointer so that each reader can be destroyed at a chosen moment: this one after
    // Close, the other after the database pointer is reset. One has stepped to a row and the other
    // has not.
    auto keptPastClose = std::make_unique<db::ForwardReader>(*database, sql);
    ASSERT_TRUE(keptPastClose->Next());
    auto keptPastTheDatabase = std::make_unique<db::ForwardReader>(*database, sql);
    database->Close();
    keptPastClose.reset();
    database.reset();
    keptPastTheDatabase.reset();
}
