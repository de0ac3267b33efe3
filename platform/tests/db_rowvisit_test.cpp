// A pass over a table with each row's cells handed to a function: every row in the table's
// order, the cells as a reader of the same expressions reads them, and a failure of the function
// ending the pass with its own error and leaving the connection as it was.
#include "db_test_support.h"

#include "db/forwardreader.h"
#include "db/rowvisit.h"

#include <stdexcept>

using namespace dbtest;

namespace {

using Kind = db::ForwardReader::CellKind;

class DbRowVisitTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        addParent(1, QStringLiteral("One"));
        const struct {
            const char *code;
            qint64 amount;
            int day;
        } rows[] = {{"Ab1", 15000, 9}, {"Gone", 1, 9}, {"O'Neil", -2500, 10}, {"Éclair", 0, 11}, {"Last", 7, 12}};
        for (const auto &r : rows) {
            database->Execute(QStringLiteral("INSERT INTO Child (ParentNumber, Kind, Code, Day, Amount, Ratio) "
                                             "VALUES (1, 0, ?, ?, ?, 0.5)"),
                              {Variant(QString::fromUtf8(r.code)), Variant(QDate(2024, 3, r.day)),
                               Variant(Currency::fromRaw(r.amount))});
        }
        // A gap in the numbers, and a later change that moves nothing.
        database->Execute(QStringLiteral("DELETE FROM Child WHERE Code='Gone'"));
        database->Execute(QStringLiteral("UPDATE Child SET Amount=NULL WHERE Code='Éclair'"));
    }

    // Each row's cells as "kind:integer" texts, as the pass and as a reader of the same cells see them.
    static QString cellText(Kind kind, qint64 integer) { return QStringLiteral("%1:%2").arg(int(kind)).arg(integer); }
};

TEST_F(DbRowVisitTest, handsEveryRowsCellsOverInTheTablesOrderAsAReaderSeesThem)
{
    const QStringList cells{QStringLiteral("ChildNumber"), QStringLiteral("Amount"), QStringLiteral("Code"),
                            QStringLiteral("Ratio"),       QStringLiteral("Day<=?1"), QStringLiteral("x'00'"),
                            QStringLiteral("-9000000000")};
    const db::Params params{Variant(QDate(2024, 3, 10))};
    QStringList visited;
    db::VisitTableRows(*database, QStringLiteral("Child"), cells, params, [&](const db::RowCells &row) {
        ASSERT_EQ(row.count(), cells.size());
        QStringList texts;
        for (int cell = 0; cell < row.count(); ++cell) {
            qint64 integer = 99;
            const Kind kind = row.Kind(cell, &integer);
            texts << cellText(kind, integer);
        }
        texts << QString::number(row.Real(3));
        visited << texts.join(QLatin1Char(' '));
    });

    db::ForwardReader reader(*database,
                             QStringLiteral("SELECT %1 FROM Child ORDER BY ChildNumber").arg(cells.join(QLatin1String(", "))),
                             params);
    QStringList read;
    while (reader.Next()) {
        QStringList texts;
        for (int cell = 0; cell < reader.FieldCount(); ++cell) {
            qint64 integer = 99;
            const Kind kind = reader.Kind(cell, &integer);
            texts << cellText(kind, integer);
        }
        texts << QString::number(reader.Real(3));
        read << texts.join(QLatin1Char(' '));
    }
    EXPECT_EQ(visited.size(), 4);
    EXPECT_EQ(visited, read);
    // The kinds themselves: the numbers 1, 3, 4 and 5, a Null amount, text, a real, the day's
    // comparison, a blob and a large integer.
    EXPECT_TRUE(visited.value(0).startsWith(QStringLiteral("1:1 1:15000 3:0 2:0 1:1 4:0 1:-9000000000")));
    EXPECT_TRUE(visited.value(2).startsWith(QStringLiteral("1:4 0:0 3:0 2:0 1:0")));
}

TEST_F(DbRowVisitTest, aFailureEndsThePassWithItsOwnErrorAndLeavesTheConnectionFree)
{
    const auto visit = [&](const QStringList &cells, const db::Params &params,
                           const std::function<void(const db::RowCells &)> &each) {
        db::VisitTableRows(*database, QStringLiteral("Child"), cells, params, each);
    };
    int seen = 0;
    try {
        visit({QStringLiteral("ChildNumber")}, {}, [&](const db::RowCells &) {
            if (++seen == 2)
                throw std::runtime_error("stop");
        });
        ADD_FAILURE() << "the visitor's error was not raised";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "stop");
    }
    EXPECT_EQ(seen, 2);

    const struct {
        const char *what;
        long error;
        std::function<void()> call;
    } cases[] = {
        {"a cell out of range", db::Err::ItemNotFound,
         [&] { visit({QStringLiteral("Code")}, {}, [](const db::RowCells &row) { row.Kind(1); }); }},
        {"text read as a Double", db::Err::ConversionError,
         [&] { visit({QStringLiteral("Code")}, {}, [](const db::RowCells &row) { row.Real(0); }); }},
        {"a wrong parameter count", db::Err::ParameterCount,
         [&] { visit({QStringLiteral("Day<=?1")}, {}, [](const db::RowCells &) {}); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        expectError(c.error, c.call);
    }

    // The pass and its kept statement are done with: the rows can be changed and read again.
    db::Workspace::BeginTrans();
    database->Execute(QStringLiteral("DELETE FROM Child WHERE Code='Last'"));
    db::Workspace::CommitTrans();
    seen = 0;
    visit({QStringLiteral("ChildNumber")}, {}, [&](const db::RowCells &) { ++seen; });
    EXPECT_EQ(seen, 3);

    database->Close();
    expectError(db::Err::ObjectClosed, [&] { visit({QStringLiteral("ChildNumber")}, {}, [](const db::RowCells &) {}); });
}

}  // namespace
