// ModifyPayeeTableRecord, and with it the frame that every record operation shares: the order of
// the checks, dry runs, the number argument, the field arguments (missing, Null, a value), the
// delete statements and a file left as it was after any refusal or failed write.
#include "recordop_fixture.h"

#include <QString>

namespace {

// Each test starts with two payees, Ann and Bob, added through the operation under test. Numbers
// are given out from the bottom of the 16-bit range, so Ann is -32768 and Bob -32767, and tests
// write the next ones as bob + 1 and bob + 2.
class PayeeTest : public RecordOpTest {
protected:
    void SetUp() override
    {
        RecordOpTest::SetUp();
        recPayee = db->OpenTable(QStringLiteral("Payee"));
        recCategory = db->OpenTable(QStringLiteral("Category"));
        // Ann must be added before Bob, because expected rows below spell out Bob's number as
        // -32767.
        ann = addPayee("Ann");
        bob = addPayee("Bob");
    }

    qint32 addPayee(const char *name)
    {
        // Starts empty and is filled by the call with the number of the new row.
        Variant number;
        qdf.ModifyPayeeTableRecord(qdfMTRTNew, db.get(), recPayee.get(), &number, Variant(name));
        return number.toLong();
    }

    // Every field of one payee, in table order.
    std::string payeeRow(qint32 number)
    {
        // All columns are read, so a change to any field of the row shows up in a comparison,
        // including a field the test did not think of.
        std::unique_ptr<db::Recordset> rs =
            db->OpenRecordset(QStringLiteral("SELECT * FROM Payee WHERE PayeeNumber=?"), {Variant(number)});
        if (rs->AtEOF())
            return "no row";
        QStringList values;
        // debugString writes the type with the value, which keeps Null apart from String("") and a
        // number apart from its digits as text.
        for (int i = 0; i < rs->FieldCount(); ++i)
            values << rs->Fields(i).debugString();
        return values.join(QStringLiteral(" | ")).toStdString();
    }

    std::unique_ptr<db::TableCursor> recPayee;
    std::unique_ptr<db::TableCursor> recCategory;
    qint32 ann = 0;
    qint32 bob = 0;
};

TEST_F(PayeeTest, refusedCallsAndDryRunsLeaveTheFileAsItWas)
{
    // Plain pointers are taken here because the calls built below capture by copy, and a
    // unique_ptr cannot be copied.
    db::TableCursor *rec = recPayee.get();
    db::Database *d = db.get();
    // Builds a call for one case from the modify type, the name and the city. The argument between
    // name and city is always passed as missing.
    auto payee = [&](qint32 type, const Variant &name = vMissing(), const Variant &city = vMissing()) {
        // Captured by copy, since name and city are references to arguments that no longer exist
        // when the case is run.
        return [=, this](Variant *number) {
            return qdf.ModifyPayeeTableRecord(type, d, rec, number, name, vMissing(), city);
        };
    };
    const Variant tooLong(QString(33, QLatin1Char('x')));
    // A Variant holding an object has no text form, so it stands for a field argument of the wrong
    // type.
    auto collection = Variant(std::make_shared<Collection>());

    // Several cases break two rules, so that the error tells the order of the checks. No database
    // together with a missing number gives qdfENInvalidPara, not qdfENWantingPara, so the database
    // is looked at first. Number 40000 with an empty name gives qdfENInvalidPara, so the row is
    // sought before the name is checked. A dry run skips the field arguments but still needs an
    // existing row for edit and delete.
    expectFileUnchanged(
        {
            // The modify type first, then the database and the cursor.
            {"modify type 0", Variant(ann), payee(0, "Cy"), "qdfENInvalidPara"},
            {"modify type 3", Variant(ann), payee(3, "Cy"), "qdfENInvalidPara"},
            {"dry-run bit alone", Variant(ann), payee(qdfMTRTIfCanModify, "Cy"), "qdfENInvalidPara"},
            {"no database, before the missing number", vMissing(),
             [&](Variant *n) { return qdf.ModifyPayeeTableRecord(qdfMTRTEdit, nullptr, rec, n, "Cy"); },
             "qdfENInvalidPara"},
            {"no cursor", Variant(), [&](Variant *n) { return qdf.ModifyPayeeTableRecord(qdfMTRTNew, d, nullptr, n, "Cy"); },
             "qdfENInvalidPara"},
            {"cursor on another table", Variant(),
             [&](Variant *n) { return qdf.ModifyPayeeTableRecord(qdfMTRTNew, d, recCategory.get(), n, "Cy"); },
             "qdfENInvalidPara"},
            // New: the required name, then the field arguments.
            {"new without a name", Variant(), payee(qdfMTRTNew), "qdfENWantingPara"},
            {"new with an empty name", Variant(), payee(qdfMTRTNew, ""), "qdfENNameCannotBeEmpty"},
            {"new with a Null name", Variant(), payee(qdfMTRTNew, vNull()), "qdfENInvalidPara"},
            {"new with a name of 33 characters", Variant(), payee(qdfMTRTNew, tooLong), "qdfENDataIsTooBig"},
            {"new with a city that is no text", Variant(), payee(qdfMTRTNew, "Cy", collection), "qdfENInvalidPara"},
            // Edit and Del: the number's presence, its conversion, its row, then the fields.
            {"edit without a number", vMissing(), payee(qdfMTRTEdit, "Cy"), "qdfENWantingPara"},
            {"delete without a number", vMissing(), payee(qdfMTRTDel), "qdfENWantingPara"},
            {"dry run of delete without a number", vMissing(), payee(qdfMTRTIfCanDel), "qdfENWantingPara"},
            {"edit with a Null number", vNull(), payee(qdfMTRTEdit, "Cy"), "qdfENInvalidPara"},
            {"edit with a number that is no number", Variant("Ann"), payee(qdfMTRTEdit, "Cy"), "qdfENInvalidPara"},
            {"edit with a number beyond 32 bits", Variant(1e12), payee(qdfMTRTEdit, "Cy"), "qdfENInvalidPara"},
            {"delete of a number no payee has", Variant(0), payee(qdfMTRTDel), "qdfENInvalidPara"},
            {"edit of a missing row before an empty name", Variant(40000), payee(qdfMTRTEdit, ""),
             "qdfENInvalidPara"},
            {"edit with an empty name", Variant(ann), payee(qdfMTRTEdit, ""), "qdfENNameCannotBeEmpty"},
            {"edit with a Null name", Variant(ann), payee(qdfMTRTEdit, vNull()), "qdfENInvalidPara"},
            {"edit with a name of 33 characters", Variant(ann), payee(qdfMTRTEdit, tooLong), "qdfENDataIsTooBig"},
            // Dry runs answer before they look at the field arguments.
            {"dry run of new without a name", Variant(), payee(qdfMTRTIfCanNew), "True"},
            {"dry run of new with an empty name", Variant(7), payee(qdfMTRTIfCanNew, ""), "True"},
            {"dry run of edit with an empty name", Variant(ann), payee(qdfMTRTIfCanEdit, ""), "True"},
            {"dry run of delete", Variant(ann), payee(qdfMTRTIfCanDel), "True"},
            {"dry run of edit of a missing row", Variant(0), payee(qdfMTRTIfCanEdit), "qdfENInvalidPara"},
        },
        *recPayee);
}

TEST_F(PayeeTest, fullTableRefusesNewBeforeLookingAtTheName)
{
    // Ann and Bob hold -32768 and -32767. The recursion adds the 65534 numbers from -32766 to
    // 32767, so every 16-bit number is in use and none is left for a new payee.
    exec("INSERT INTO Payee (PayeeNumber, PayeeName) WITH RECURSIVE n(x) AS (SELECT -32766 UNION ALL "
         "SELECT x + 1 FROM n WHERE x < 32767) SELECT x, 'p' || x FROM n");

    // The second call passes no name, which gives qdfENWantingPara while there is room. With the
    // table full, qdfENTableIsFull must come first. The file is compared by digest here, as it
    // holds 65536 payees.
    expectFileUnchanged(
        {
            {"dry run of new", Variant(),
             [&](Variant *n) { return qdf.ModifyPayeeTableRecord(qdfMTRTIfCanNew, db.get(), recPayee.get(), n); },
             "qdfENTableIsFull"},
            {"new without a name", Variant(),
             [&](Variant *n) { return qdf.ModifyPayeeTableRecord(qdfMTRTNew, db.get(), recPayee.get(), n); },
             "qdfENTableIsFull"},
        },
        *recPayee, Compare::Digest);
}

TEST_F(PayeeTest, newStoresEveryFieldAsGivenAndHandsBackItsNumber)
{
    Variant number(7);   // whatever the caller passes is replaced
    // The name has a leading blank, a double blank and mixed capitals, all of which must be stored
    // unchanged. The city is the empty text and the last argument is Null, to show that the two
    // are stored differently.
    ASSERT_EQ(outcome([&] {
                  return qdf.ModifyPayeeTableRecord(qdfMTRTNew, db.get(), recPayee.get(), &number, " ann  SMITH ",
                                                    "Ontario", "", "1 Main St", "K1A", "555", "First Bank",
                                                    "A. Smith", "0042", vNull());
              }),
              "True");

    // The number handed back is a Long, although the column gives an Integer: -32767 + 1 = -32766
    // in both. The 7 passed in plays no part in choosing it.
    EXPECT_EQ(number, Variant::fromLong(bob + 1));
    EXPECT_EQ(payeeRow(bob + 1), "Integer(-32766) | String(\" ann  SMITH \") | String(\"Ontario\") | String(\"\") | "
                                 "String(\"1 Main St\") | String(\"K1A\") | String(\"555\") | "
                                 "String(\"First Bank\") | String(\"A. Smith\") | String(\"0042\") | Null");
    EXPECT_FALSE(recPayee->EditMode());
}

TEST_F(PayeeTest, newWithoutNumberArgumentAndWithARepeatedNameStillAddsRows)
{
    // A null pointer is accepted for a new payee. The row is added and its number is simply not
    // handed back.
    EXPECT_EQ(outcome([&] {
                  return qdf.ModifyPayeeTableRecord(qdfMTRTNew, db.get(), recPayee.get(), nullptr, "Ann");
              }),
              "True");
    Variant empty;
    EXPECT_EQ(outcome([&] {
                  return qdf.ModifyPayeeTableRecord(qdfMTRTNew, db.get(), recPayee.get(), &empty, "Ann");
              }),
              "True");

    // Ann from the set-up and the two rows added here. Payee names need not be unique, unlike the
    // names of transaction number types.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Payee WHERE PayeeName='Ann'"), 3);
    // The first call took bob + 1 even though it handed nothing back, so this one gets bob + 2,
    // which is -32765.
    EXPECT_EQ(empty, Variant::fromLong(bob + 2));
}

TEST_F(PayeeTest, editChangesOnlyThePassedFields)
{
    struct Case {
        const char *what;
        Variant number;
        Variant city;
        Variant comment;
        const char *expected;   // PayeeName, City, Comment, Province after the call
    };
    // Each expected text describes the row after one edit of the same starting row, so the cases
    // can be reordered or extended freely. Missing keeps the old value, Null clears the field and
    // the empty text is stored as an empty text.
    const Case cases[] = {
        {"comment only", Variant(ann), vMissing(), "new memo", "String(\"Ann\") | String(\"Leeds\") | String(\"new memo\") | String(\"Yorks\")"},
        {"city to Null", Variant(ann), vNull(), vMissing(), "String(\"Ann\") | Null | String(\"memo\") | String(\"Yorks\")"},
        {"city to the empty text", Variant(ann), "", vMissing(), "String(\"Ann\") | String(\"\") | String(\"memo\") | String(\"Yorks\")"},
        {"number given as its digits", Variant(QString::number(ann)), "York", vMissing(),
         "String(\"Ann\") | String(\"York\") | String(\"memo\") | String(\"Yorks\")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the three fields back before every case, so no case sees what an earlier one
        // changed. Without it, the city cleared by the second case would carry over into those
        // after it.
        exec("UPDATE Payee SET City='Leeds', Comment='memo', Province='Yorks' WHERE PayeeNumber=?", {Variant(ann)});
        Variant number = c.number;
        ASSERT_EQ(outcome([&] {
                      // Name and province are passed as missing in every case, so Ann and Yorks
                      // must come through unchanged.
                      return qdf.ModifyPayeeTableRecord(qdfMTRTEdit, db.get(), recPayee.get(), &number, vMissing(),
                                                        vMissing(), c.city, vMissing(), vMissing(), vMissing(),
                                                        vMissing(), vMissing(), vMissing(), c.comment);
                  }),
                  "True");
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT PayeeName, City, Comment, Province FROM Payee WHERE PayeeNumber=?"), {Variant(ann)});
        QStringList values;
        for (int i = 0; i < 4; ++i)
            values << rs->Fields(i).debugString();
        EXPECT_EQ(values.join(QStringLiteral(" | ")).toStdString(), c.expected);
        EXPECT_EQ(number, c.number);
    }
    // Bob's row is untouched after all the edits, which shows that they reached Ann's row alone.
    EXPECT_EQ(payeeRow(bob), "Integer(-32767) | String(\"Bob\") | Null | Null | Null | Null | Null | Null | Null | "
                             "Null | Null");
}

TEST_F(PayeeTest, deleteClearsThePayeeFromTransactionsAndRemovesOnlyItsActivityFavourites)
{
    exec("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) VALUES (1, 0, 1, 'Food')");
    // One of Ann's transactions has a category and one has none, and Bob's shares the category.
    // This separates clearing the payee from clearing other fields or other payees' rows.
    const qint32 annsFood = addTransaction(Variant(ann), Variant(1), vNull());
    const qint32 annsOther = addTransaction(Variant(ann), vNull(), vNull());
    const qint32 bobs = addTransaction(Variant(bob), Variant(1), vNull());
    // A row goes only if type, payee number and favourite mark all match. Each of the other three
    // rows differs from this one in exactly one of them.
    addFavourite(1, 28, Variant(ann), vNull());            // Ann's payee activity: goes
    addFavourite(2, 28, Variant(bob), vNull());            // Bob's: stays
    addFavourite(3, 29, Variant(ann), vNull());            // a category report on the same number: stays
    addFavourite(4, 28, Variant(ann), vNull(), 0);         // not a favourite: stays
    const std::string bobsRow = payeeRow(bob);

    Variant number(ann);
    ASSERT_EQ(outcome([&] { return qdf.ModifyPayeeTableRecord(qdfMTRTDel, db.get(), recPayee.get(), &number); }),
              "True");

    EXPECT_EQ(payeeRow(ann), "no row");
    EXPECT_EQ(payeeRow(bob), bobsRow);
    // The unchanged fields are part of the condition, so the count reaches 2 only if both of Ann's
    // transactions lost their payee and kept total, comment and number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionRecord WHERE PayeeNumber IS NULL AND TransactionRecordNumber IN "
                    "(?, ?) AND Total=2500 AND Comment='groceries' AND TransactionNumber='101'",
                    {Variant(annsFood), Variant(annsOther)}),
              2);
    EXPECT_EQ(value("SELECT CategoryNumber FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant(annsFood)}),
              Variant::fromInteger(1));
    EXPECT_EQ(value("SELECT PayeeNumber FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant(bobs)}),
              Variant::fromInteger(qint16(bob)));
    // The inner query sorts the numbers before they are joined into one text. Number 1 is gone and
    // the other three remain.
    EXPECT_EQ(value("SELECT group_concat(ChartReportSubTypeNumber) FROM "
                    "(SELECT ChartReportSubTypeNumber FROM ChartReportSubType ORDER BY 1)"),
              Variant("2,3,4"));
    EXPECT_EQ(number, Variant(ann));
}

TEST_F(PayeeTest, everyFailedWriteLeavesTheFileAsItWas)
{
    // Gives the delete more to do than removing the payee's row: a transaction to clear and a
    // favourite to remove. A failure partway must then undo the statements that had already run.
    addTransaction(Variant(ann), vNull(), vNull());
    addFavourite(1, 28, Variant(ann), vNull());

    const struct {
        const char *what;
        qint32 type;
        Variant number;
    } calls[] = {{"new", qdfMTRTNew, Variant()}, {"edit", qdfMTRTEdit, Variant(ann)}, {"delete", qdfMTRTDel, Variant(ann)}};
    for (const auto &c : calls) {
        SCOPED_TRACE(c.what);
        const int writes = expectEveryWriteFailureLeavesFileAsItWas([&] {
            // Copied inside the call, so that each run starts with the argument of the case and
            // not with a number handed back by an earlier run.
            Variant number = c.number;
            return qdf.ModifyPayeeTableRecord(c.type, db.get(), recPayee.get(), &number, "Cy", "Bavaria");
        });
        // Only a lower bound, since the three calls do not all do the same amount of writing. It
        // makes sure that at least one failure was tried.
        EXPECT_GE(writes, 1);
        // After a failed write the cursor must be usable again, because the next call in this loop
        // works with the same one.
        EXPECT_FALSE(recPayee->EditMode());
    }
}

}  // namespace
