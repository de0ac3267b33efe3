// Statements and query cursors: the program's own SQL forms (date literals, True/False,
// DELETE *, LIKE wildcards), bound parameters, typed columns, and the one text comparison that
// the collation and the program's sorts share.
#include "db_test_support.h"

#include "db/textcompare.h"

#include <algorithm>

using namespace dbtest;

// Runs statements and queries against four Child rows under one Parent and compares the rows,
// field types and error numbers that come back with fixed expectations. SetUp lays down the same
// rows for each test, codes() turns a bare condition into the list of matching Code values, and
// the fixture's count() shows what a statement left behind. Writes go through Execute or
// ExecuteEach, and rows come back through OpenRecordset. The last test sets the database's
// collation against db::compareText, pair by pair and then as a whole sort.
class DbSqlTest : public DbFixture {
protected:
    void SetUp() override
    {
        // The base step creates the file and its tables, and Parent 1 has to be there before the
        // Child rows that name it as their parent.
        DbFixture::SetUp();
        addParent(1, QStringLiteral("One"));
        const struct {
            const char *code;
            const char *day;
            bool flag;
            qint64 amount;
        } rows[] = {
            {"Ab1", "2024-01-05", true, 15000}, {"ab22", "2024-01-31", false, -2500},
            {"X*Y", "2023-12-31", true, 1}, {"Éclair", "2024-02-01", false, 0},
        };
        // ChildNumber is a counter and is left out of the insert, so the rows are numbered in the
        // order listed; the expected lists in the tests rely on that order.
        for (const auto &r : rows) {
            database->Execute(QStringLiteral("INSERT INTO Child (ParentNumber, Kind, Code, Day, Flag, Amount) "
                                             "VALUES (1, 0, ?, ?, ?, ?)"),
                              {Variant(QString::fromUtf8(r.code)), Variant(QDate::fromString(QLatin1String(r.day), Qt::ISODate)),
                               Variant(r.flag), Variant(Currency::fromRaw(r.amount))});
        }
    }

    // The condition is pasted between WHERE and ORDER BY, so it must hold no clause of its own;
    // values for its ? marks go in params. Ordering by the counter gives matches in SetUp's order
    // whatever the condition is.
    QStringList codes(const QString &where, const db::Params &params = {})
    {
        QStringList result;
        auto rs = database->OpenRecordset(QStringLiteral("SELECT Code FROM Child WHERE ") + where +
                                              QStringLiteral(" ORDER BY ChildNumber"),
                                          params);
        for (; !rs->AtEOF(); rs->MoveNext())
            result << rs->Fields(QStringLiteral("Code")).toString();
        return result;
    }
};

TEST_F(DbSqlTest, acceptsTheProgramsOwnSqlForms)
{
    struct Case {
        const char *where;
        QStringList expected;
    };
    // In a pattern * stands for any run of characters, ? for one character and # for one digit,
    // with letter case ignored: 'A?#' takes Ab1 but not the four-character ab22, while '*##' needs
    // two digits at the end and takes ab22 alone. [!a] refuses both a and A. The noon case finds
    // X*Y because a day without a time sorts before noon of that same day.
    const Case cases[] = {
        {"Day >= #1/5/2024# AND Day <= #1/31/2024#", {"Ab1", "ab22"}},
        {"Day = #2/1/2024#", {"Éclair"}},
        {"Day < #12/31/2023 12:00:00 PM#", {"X*Y"}},
        {"Flag = True", {"Ab1", "X*Y"}},
        {"Flag = false AND Code <> 'True'", {"ab22", "Éclair"}},
        {"Code = 'X*Y' OR Code = '#1/1/2024#'", {"X*Y"}},   // no rewriting inside quotes
        {"[Code] LIKE 'a*'", {"Ab1", "ab22"}},
        {"Code LIKE 'A?#'", {"Ab1"}},
        {"Code LIKE '*##'", {"ab22"}},
        {"Code LIKE '[a-b]*'", {"Ab1", "ab22"}},
        {"Code LIKE '[!a]*'", {"X*Y", "Éclair"}},
        {"Code LIKE 'X[*]Y'", {"X*Y"}},
        {"Code LIKE 'éCLAIR'", {"Éclair"}},
        {"Code LIKE '%'", {}},   // % and _ are ordinary characters in this dialect
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(c.expected, codes(QString::fromUtf8(c.where)));
    }
    database->Execute(QStringLiteral("UPDATE Child SET Flag = True WHERE Day = #12/31/2023#"));
    // Here [x] matches the capital X of X*Y and nothing else, so one row goes. The next delete
    // names the table before the star and takes ab22, which leaves the two rows checked at the
    // end.
    database->Execute(QStringLiteral("DELETE * FROM Child WHERE Code LIKE '[x]*'"));
    EXPECT_EQ(1, database->RecordsAffected());
    database->Execute(QStringLiteral("DELETE Child.* FROM Child WHERE Code = ?"), {Variant(QStringLiteral("ab22"))});
    EXPECT_EQ(1, database->RecordsAffected());
    EXPECT_EQ((QStringList{QStringLiteral("Ab1"), QStringLiteral("Éclair")}), codes(QStringLiteral("1 = 1")));
}

TEST_F(DbSqlTest, refusesWhatItCannotRun)
{
    struct Case {
        const char *sql;
        long expected;
    };
    const Case cases[] = {
        {"SELECT * FROM Child WHERE Day = #2/30/2024#", db::Err::DateSyntax},
        {"SELECT * FROM Child WHERE Day = #1/5/2024", db::Err::DateSyntax},
        {"SELECT * FROM Child WHERE Code = ?", db::Err::ParameterCount},
        {"SELECT 1; DELETE FROM Child", db::Err::TextAfterStatement},
        {"UPDATE Child SET Kind = 1", db::Err::InvalidOperation},   // no rows to read
        {"   ", db::Err::InvalidStatement},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        expectError(c.expected, [&] { database->OpenRecordset(QString::fromLatin1(c.sql)); });
    }
    // The two calls divide the work: OpenRecordset refuses a statement that gives no rows, and
    // Execute refuses one that does. BEGIN gives no rows but is refused as well, since
    // transactions are opened through db::Workspace.
    expectError(db::Err::CannotExecuteSelect, [&] { database->Execute(QStringLiteral("SELECT * FROM Child")); });
    expectError(db::Err::InvalidOperation, [&] { database->Execute(QStringLiteral("BEGIN")); });
    expectError(1, [&] { database->Execute(QStringLiteral("UPDATE NoSuchTable SET x = 1")); });
    // count() pastes its text after FROM, so a condition can ride along with the table name. Four
    // rows still of Kind 0 show that neither the DELETE after the semicolon nor the UPDATE took
    // effect before being refused.
    EXPECT_EQ(4, count(QStringLiteral("Child WHERE Kind = 0")));
}

// One statement run for many rows of parameters: each row as Execute would run it, a refused row
// raises what Execute raises for it, and the rows before it stay written for the caller's
// transaction to keep or undo.
TEST_F(DbSqlTest, runsOneStatementForEachRowAndStopsAtTheFirstRefused)
{
    const QString insert = QStringLiteral("INSERT INTO Parent (ParentNumber, ParentName) VALUES (?, ?)");
    database->ExecuteEach(insert, {{Variant(2), Variant("Two")}, {Variant(3), Variant("Three")}});
    // The order of the parameter rows matters: Parent 3 gets "!" first and "#" last and ends as
    // Three!#, while Parent 2 becomes Two? in between.
    database->ExecuteEach(QStringLiteral("UPDATE Parent SET ParentName=ParentName || ? WHERE ParentNumber=?"),
                          {{Variant("!"), Variant(3)}, {Variant("?"), Variant(2)}, {Variant("#"), Variant(3)}});
    QStringList names;
    for (auto rs = database->OpenRecordset(QStringLiteral("SELECT ParentName FROM Parent ORDER BY ParentNumber"));
         !rs->AtEOF(); rs->MoveNext())
        names << rs->Fields(0).toString();
    EXPECT_EQ(names, QStringList({QStringLiteral("One"), QStringLiteral("Two?"), QStringLiteral("Three!#")}));

    struct Case {
        const char *what;
        std::vector<db::Params> rows;
        long expected;
    };
    const Case cases[] = {
        {"a key that is there", {{Variant(4), Variant("Four")}, {Variant(1), Variant("Again")}}, db::Err::DuplicateKey},
        {"a row of too few parameters", {{Variant(4), Variant("Four")}, {Variant(5)}}, db::Err::ParameterCount},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // This guard is never committed, so it rolls back at the end of each pass. Without that,
        // the second case would meet a duplicate key on Parent 4 instead of the short row it is
        // about. Inside the transaction the count is 4: the three parents from before and Parent
        // 4.
        db::Transaction unit;
        expectError(c.expected, [&] { database->ExecuteEach(insert, c.rows); });
        EXPECT_EQ(4, count(QStringLiteral("Parent")));   // the row before it
    }
    EXPECT_EQ(3, count(QStringLiteral("Parent")));   // each unit rolled back
    expectError(db::Err::InvalidOperation,
                [&] { database->ExecuteEach(QStringLiteral("SELECT * FROM Parent"), {{}}); });
}

TEST_F(DbSqlTest, bindsUserTextInsteadOfSplicingIt)
{
    // Pasted between quotes after Code =, this text would read Code = 'x' OR '1'='1' and match
    // every row. Bound as a parameter it is one plain value, so it matches nothing until it has
    // been stored in Note.
    const QString hostile = QStringLiteral("x' OR '1'='1");
    EXPECT_EQ(QStringList(), codes(QStringLiteral("Code = ?"), {Variant(hostile)}));
    database->Execute(QStringLiteral("UPDATE Child SET Note = ? WHERE Code = ?"), {Variant(hostile), Variant(QStringLiteral("Ab1"))});
    EXPECT_EQ(QStringList{QStringLiteral("Ab1")}, codes(QStringLiteral("Note = ?"), {Variant(hostile)}));
}

TEST_F(DbSqlTest, typesPlainColumnsByTheirFieldAndComputedOnesByValue)
{
    auto rs = database->OpenRecordset(
        QStringLiteral("SELECT c.Amount AS Money, Day, Flag, Kind, c.ParentNumber, p.ParentName, "
                       "sum(c.Amount) AS Total, count(*) AS N, avg(Kind) AS Mean, max(Day) AS Latest, "
                       "4000000000 AS Huge "
                       "FROM Child c JOIN Parent p ON p.ParentNumber = c.ParentNumber WHERE Code = ?"),
        {Variant(QStringLiteral("Ab1"))});
    ASSERT_EQ(1, rs->RecordCount());
    EXPECT_EQ(QStringLiteral("Money"), rs->FieldName(0));
    // A column taken straight from a table keeps its field's type even under an alias or a table
    // prefix, so Money is Currency. A computed column is typed by its value: the sum of Amount is
    // the raw 15000 as a Long, max(Day) is the stored date text, and 4000000000, above the 32-bit
    // limit of 2147483647, comes back as a Double. Names are found in any letter case.
    const struct {
        const char *name;
        Variant expected;
    } cases[] = {
        {"Money", Variant(Currency::fromRaw(15000))},
        {"Day", Variant(QDate(2024, 1, 5))},
        {"Flag", Variant(true)},
        {"Kind", Variant::fromByte(0)},
        {"parentnumber", Variant::fromInteger(1)},
        {"ParentName", Variant(QStringLiteral("One"))},
        {"Total", Variant::fromLong(15000)},
        {"N", Variant::fromLong(1)},
        {"Mean", Variant(0.0)},
        {"Latest", Variant(QStringLiteral("2024-01-05"))},
        {"Huge", Variant(4000000000.0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, rs->Fields(QString::fromLatin1(c.name))) << c.name;
    // CurrencyField takes the Long 15000 as raw currency units, which gives a sum its money type
    // back; text is refused with a conversion error.
    EXPECT_EQ(Variant(Currency::fromRaw(15000)), rs->CurrencyField(QStringLiteral("Total")));
    expectError(db::Err::ItemNotFound, [&] { rs->Fields(QStringLiteral("Nothing")); });
    expectError(db::Err::ConversionError, [&] { rs->CurrencyField(QStringLiteral("ParentName")); });

    // A sum over no rows still returns one row, holding Null, and CurrencyField passes that Null
    // on rather than turning it into zero.
    auto sums = database->OpenRecordset(QStringLiteral("SELECT sum(Amount) AS Total FROM Child WHERE Code = 'none'"));
    EXPECT_EQ(Variant::null(), sums->CurrencyField(QStringLiteral("Total")));
    // Stepping off the last row is allowed and sets AtEOF; reading a field or stepping again from
    // there is an error.
    rs->MoveNext();
    EXPECT_TRUE(rs->AtEOF());
    expectError(db::Err::NoCurrentRecord, [&] { rs->Fields(0); });
    expectError(db::Err::NoCurrentRecord, [&] { rs->MoveNext(); });
}

TEST_F(DbSqlTest, snapshotKeepsItsRowsWhileTheTableChanges)
{
    auto rs = database->OpenRecordset(QStringLiteral("SELECT Code FROM Child ORDER BY Code"));
    database->Execute(QStringLiteral("DELETE FROM Child"));
    EXPECT_EQ(4, rs->RecordCount());
    // The rows come from the snapshot, as the table is empty by now. Éclair is last because the
    // collation ignores letter case but puts É after X, so the order is Ab1, ab22, X*Y, Éclair.
    rs->MoveLast();
    EXPECT_EQ(Variant(QStringLiteral("Éclair")), rs->Fields(0));
    rs->MovePrevious();
    EXPECT_EQ(Variant(QStringLiteral("X*Y")), rs->Fields(0));
}

TEST_F(DbSqlTest, collationAndCompareTextAgree)
{
    // The list mixes pairs that differ only in case, accented and Greek letters, ß beside SS, an
    // empty text, and a character that takes two UTF-16 units in a QString.
    const QStringList texts{QStringLiteral("Ärger"), QStringLiteral("äRGER"), QStringLiteral("arger"), QStringLiteral("Zebra"),
                            QStringLiteral("zebra2"), QStringLiteral("ÉCLAIR"), QStringLiteral("éclair"),
                            QStringLiteral("straße"), QStringLiteral("STRASSE"), QStringLiteral("Ωmega"),
                            QStringLiteral("ωMEGA"), QStringLiteral("a"), QStringLiteral("A b"), QString(),
                            QStringLiteral("𝄞clef"), QStringLiteral("abc"), QStringLiteral("ABD")};
    for (const QString &a : texts) {
        for (const QString &b : texts) {
            // Every ordered pair is tried, each text with itself included. The ? marks are filled
            // by position, so both texts are bound twice. compareText has to return exactly -1, 0
            // or 1 to agree, not just the right sign.
            auto rs = database->OpenRecordset(QStringLiteral("SELECT CASE WHEN ? < ? COLLATE CWLFOLD THEN -1 "
                                                             "WHEN ? = ? COLLATE CWLFOLD THEN 0 ELSE 1 END"),
                                              {Variant(a), Variant(b), Variant(a), Variant(b)});
            EXPECT_EQ(db::compareText(a, b), rs->Fields(0).toLong()) << a.toStdString() << " / " << b.toStdString();
        }
    }
    EXPECT_EQ(0, db::compareText(QStringLiteral("Ärger"), QStringLiteral("äRGER")));
    // By character code B (66) comes before a (97), so this holds only when case is folded before
    // comparing.
    EXPECT_GT(0, db::compareText(QStringLiteral("apple"), QStringLiteral("Banana")));

    // An ORDER BY on a text field gives what a stable sort with compareText gives.
    database->Execute(QStringLiteral("DELETE FROM Child"));
    for (const QString &t : texts)
        database->Execute(QStringLiteral("INSERT INTO Child (Kind, Note) VALUES (0, ?)"), {Variant(t)});
    // No COLLATE is written here, so the order comes from the Note column itself. ChildNumber
    // breaks ties by order of insertion, just as the stable sort below keeps equal texts such as
    // Ärger and äRGER in list order.
    auto rs = database->OpenRecordset(QStringLiteral("SELECT Note FROM Child ORDER BY Note, ChildNumber"));
    QStringList sql;
    for (; !rs->AtEOF(); rs->MoveNext())
        sql << rs->Fields(0).toString();
    QStringList sorted = texts;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return db::compareText(a, b) < 0; });
    EXPECT_EQ(sorted, sql);
}
