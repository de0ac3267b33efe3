// ModifyAccountItemTableRecord: names unique within an investment type, a type fixed for life,
// the optional fields, and a delete that transactions other than other income and expense forbid.
#include "masterdata_fixture.h"

#include <QString>

namespace {

// Checks the investment calls against a real file that SetUp fills with two stock investments,
// acme and globex. item() packs arguments into a call that runs later, so a test can hold a table
// of calls and give it to the fixture's helpers, which run the calls and compare the file before
// and after. Refusals and dry runs go through expectFileUnchanged; accepted calls go through
// outcome() and are then checked by reading the rows back with SQL. The tests share the two
// cursors and the two numbers, so SetUp has to finish before item() is called.
class InvestmentTest : public MasterDataTest {
protected:
    // A type other than kStock that exists in the file: it can take a second "Acme", and it is the
    // target when an edit tries to change the type.
    static constexpr int kBond = 1;

    void SetUp() override
    {
        // Has to come first, because the lines below already use db.
        MasterDataTest::SetUp();
        recItem = db->OpenTable(QStringLiteral("AccountItem"));
        recPayee = db->OpenTable(QStringLiteral("Payee"));
        // acme before globex: the test of new rows expects the next free number to be globex + 1,
        // so globex must be the last one added.
        acme = newInvestment(kStock, "Acme");
        globex = newInvestment(kStock, "Globex");
    }

    // Adds a row with just the two required arguments and returns the number the call wrote back.
    // The bool result is dropped, so use it only for rows that are bound to be accepted.
    qint32 newInvestment(qint32 type, const char *name)
    {
        Variant number;
        qdf.ModifyAccountItemTableRecord(qdfMTRTNew, db.get(), recItem.get(), &number, type, name);
        return number.toLong();
    }

    // A call for a table of cases; arguments after the number, missing ones not passed.
    std::function<bool(Variant *)> item(qint32 modifyType, const Variant &type = vMissing(),
                                        const Variant &name = vMissing(), const Variant &code = vMissing(),
                                        const Variant &parValue = vMissing(), const Variant &maturity = vMissing(),
                                        const Variant &comment = vMissing())
    {
        // Captures the arguments by value because the call runs after the temporaries in a case
        // table are gone. The cursor and db are reached through this, so the call must not outlive
        // the fixture.
        return [=, this](Variant *number) {
            return qdf.ModifyAccountItemTableRecord(modifyType, db.get(), recItem.get(), number, type, name, code,
                                                    parValue, maturity, comment);
        };
    }

    // Being members of the derived class, the cursors are destroyed before the members of the
    // base.
    std::unique_ptr<db::TableCursor> recItem;
    // Serves only as the wrong cursor for a call that expects the investment table.
    std::unique_ptr<db::TableCursor> recPayee;
    qint32 acme = 0;
    qint32 globex = 0;
};

// Where a case breaks two rules, the expected text fixes which check comes first. Type 1000 with
// an empty name must answer qdfENInvalidPara, so the type is checked before the name; kStock with
// an empty name gets as far as qdfENNameCannotBeEmpty.
TEST_F(InvestmentTest, refusedCallsAndDryRunsLeaveTheFileAsItWas)
{
    // The number given to the edit, delete and dry-run cases that need an existing row; the cases
    // for new rows start from an empty Variant.
    const Variant a(acme);
    expectFileUnchanged(
        {
            {"modify type 8", a, item(qdfMTRTIfCanModify), "qdfENInvalidPara"},
            {"no database", a,
             [&](Variant *n) { return qdf.ModifyAccountItemTableRecord(qdfMTRTEdit, nullptr, recItem.get(), n); },
             "qdfENInvalidPara"},
            {"cursor on the payees", Variant(),
             [&](Variant *n) { return qdf.ModifyAccountItemTableRecord(qdfMTRTNew, db.get(), recPayee.get(), n, 0, "X"); },
             "qdfENInvalidPara"},
            // New: both required arguments, then the fields in parameter order.
            {"new without a type", Variant(), item(qdfMTRTNew, vMissing(), "X"), "qdfENWantingPara"},
            {"new without a name", Variant(), item(qdfMTRTNew, kStock), "qdfENWantingPara"},
            {"new of a type that is no number", Variant(), item(qdfMTRTNew, "stock", "X"), "qdfENInvalidPara"},
            {"new of a type that does not exist", Variant(), item(qdfMTRTNew, 99, "X"), "qdfENInvalidPara"},
            {"new of a type out of range, before an empty name", Variant(), item(qdfMTRTNew, 1000, ""),
             "qdfENInvalidPara"},
            {"new with a Null name", Variant(), item(qdfMTRTNew, kStock, vNull()), "qdfENInvalidPara"},
            {"new with an empty name", Variant(), item(qdfMTRTNew, kStock, ""), "qdfENNameCannotBeEmpty"},
            {"new with a name of 33 characters", Variant(), item(qdfMTRTNew, kStock, QString(33, QLatin1Char('n'))),
             "qdfENDataIsTooBig"},
            {"new named as another of its type in other case", Variant(), item(qdfMTRTNew, kStock, "ACME"),
             "qdfENNameIsBeingUsed"},
            {"new with a code of 17 characters", Variant(), item(qdfMTRTNew, kStock, "X", QString(17, QLatin1Char('c'))),
             "qdfENDataIsTooBig"},
            {"new with a par value that is no amount", Variant(), item(qdfMTRTNew, kStock, "X", vMissing(), "par"),
             "qdfENInvalidPara"},
            {"new with a maturity that is no date", Variant(),
             item(qdfMTRTNew, kStock, "X", vMissing(), vMissing(), "soon"), "qdfENInvalidPara"},
            // Edit and Del: the number, its row, then the fields.
            {"edit without a number", vMissing(), item(qdfMTRTEdit, vMissing(), "X"), "qdfENWantingPara"},
            {"edit with a number that is no number", Variant("Acme"), item(qdfMTRTEdit), "qdfENInvalidPara"},
            {"delete of a number no investment has", Variant(12345), item(qdfMTRTDel), "qdfENInvalidPara"},
            {"edit moving it to another type", a, item(qdfMTRTEdit, kBond), "qdfENInvalidPara"},
            {"edit to a type that does not exist", a, item(qdfMTRTEdit, 99), "qdfENInvalidPara"},
            {"rename to another's name", a, item(qdfMTRTEdit, vMissing(), "globex"), "qdfENNameIsBeingUsed"},
            // Dry runs answer before the fields.
            {"dry run of new without anything", Variant(), item(qdfMTRTIfCanNew), "True"},
            {"dry run of edit with a foreign type", a, item(qdfMTRTIfCanEdit, kBond, ""), "True"},
            {"dry run of delete", a, item(qdfMTRTIfCanDel), "True"},
            {"dry run of edit of a missing row", Variant(12345), item(qdfMTRTIfCanEdit), "qdfENInvalidPara"},
        },
        *recItem);
}

// Reuses the names Acme and Globex under kBond, which is accepted because a name has to be unique
// only among investments of the same type.
TEST_F(InvestmentTest, newAddsTheRowAloneUniqueWithinItsType)
{
    Variant number(99);   // whatever the caller passes is replaced
    // The amount and the date go in as text, so the row check below also covers their conversion;
    // the date is read month first.
    ASSERT_EQ(outcome([&] {
                  return item(qdfMTRTNew, kBond, "Acme", "ACB", "1000.5", "12/31/2030", "ten years")(&number);
              }),
              "True");
    // SetUp's rows are the only ones so far and globex is the later of them, so the new row gets
    // the number after it.
    EXPECT_EQ(number, Variant::fromLong(globex + 1));
    // Compares the whole row as a map, so a column too many or too few fails as well. debugString
    // shows the type along with the value: the number is stored as an Integer although the call
    // hands it back as a Long, and the type number is stored as a Byte.
    EXPECT_EQ(rowOf("AccountItem", globex + 1),
              (std::map<std::string, std::string>{
                  {"AccountItemNumber", Variant::fromInteger(globex + 1).debugString().toStdString()},
                  {"AccountItemTypeNumber", Variant::fromByte(kBond).debugString().toStdString()},
                  {"AccountItemName", "String(\"Acme\")"},
                  {"AccountItemCode", "String(\"ACB\")"},
                  {"ParValue", Variant(money("1000.5")).debugString().toStdString()},
                  {"MaturityDate", Variant(QDate(2030, 12, 31)).debugString().toStdString()},
                  {"Comment", "String(\"ten years\")"},
              }));
    // Counts the whole table, so this also shows that the two investments from SetUp came without
    // prices.
    EXPECT_EQ(count("SELECT COUNT(*) FROM LatestPriceInfo"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PriceRecord"), 0);

    // Without the number argument the row is added all the same.
    EXPECT_EQ(outcome([&] { return item(qdfMTRTNew, kBond, "Globex")(nullptr); }), "True");
    // Two stocks from SetUp plus the two bonds added here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AccountItem"), 4);
}

// Tells a missing argument, which keeps the field, from a Null one, which empties it.
TEST_F(InvestmentTest, editWritesWhatIsPassedClearsWhatIsNull)
{
    Variant number(acme);
    // Fills the optional fields first; otherwise the cases that clear them would find them empty
    // already and prove nothing.
    ASSERT_EQ(outcome([&] { return item(qdfMTRTEdit, vMissing(), vMissing(), "AC", "10", "1/2/2030", "x")(&number); }),
              "True");
    struct Case {
        const char *what;
        std::function<bool(Variant *)> call;
        // Only the fields that should differ after the call; the others are expected to keep the
        // value they had just before it.
        std::map<std::string, Variant> changed;
    };
    // The cases run one after another on the same row, so the new name and the cleared fields
    // carry over into later cases. The first one passes the row's own name, which must not count
    // as a duplicate of itself.
    const Case cases[] = {
        {"its own type and unchanged name", item(qdfMTRTEdit, kStock, "Acme"), {}},
        {"a new name", item(qdfMTRTEdit, vMissing(), "Acme Corp"), {{"AccountItemName", Variant("Acme Corp")}}},
        {"code cleared", item(qdfMTRTEdit, vMissing(), vMissing(), vNull()), {{"AccountItemCode", vNull()}}},
        {"par value cleared", item(qdfMTRTEdit, vMissing(), vMissing(), vMissing(), vNull()), {{"ParValue", vNull()}}},
        {"maturity cleared", item(qdfMTRTEdit, vMissing(), vMissing(), vMissing(), vMissing(), vNull()),
         {{"MaturityDate", vNull()}}},
        {"comment cleared and nothing else", item(qdfMTRTEdit, vMissing(), vMissing(), vMissing(), vMissing(),
                                                  vMissing(), vNull()),
         {{"Comment", vNull()}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Must be read before the call: the expectation is the old row with the changed fields
        // laid over it.
        std::map<std::string, std::string> expected = rowOf("AccountItem", acme);
        for (const auto &[field, value] : c.changed)
            expected[field] = value.debugString().toStdString();
        ASSERT_EQ(outcome([&] { return c.call(&number); }), "True");
        EXPECT_EQ(rowOf("AccountItem", acme), expected);
        // An edit leaves the caller's number as it was, which is also why the next case can use it
        // again.
        EXPECT_EQ(number, Variant(acme));
    }
}

// Tries acme with one transaction at a time, so each answer depends on that transaction alone.
TEST_F(InvestmentTest, onlyOtherIncomeAndOtherExpenseLetAnInvestmentGo)
{
    // Steps through the types by number, so a type added after qdfTTTransfer is not tried until
    // the bound is moved.
    for (qint32 type = qdfTTSplitShares; type <= qdfTTTransfer; ++type) {
        // A scheduled transaction holds the investment just as an entered one does.
        for (qint32 recordType : {qdfTRTCommon, qdfTRTPaymentCalendar}) {
            SCOPED_TRACE(testing::Message() << "transaction type " << type << ", record type " << recordType);
            const qint32 txn = addTxn({.type = type, .recordType = recordType, .accountItem = Variant(acme)});
            // These two can exist without an investment; the next test shows them surviving the
            // delete with the reference set to Null.
            const bool letsGo = type == qdfTTOtherIncome || type == qdfTTOtherExpense;
            const std::string expected = letsGo ? "True" : "qdfENAccountItemHasTransaction";
            expectFileUnchanged({{"dry run of delete", Variant(acme), item(qdfMTRTIfCanDel), expected}}, *recItem);
            // A real delete is tried only where it is refused: one that went through would change
            // the file and take acme away from the remaining rounds.
            if (!letsGo)
                expectFileUnchanged({{"delete", Variant(acme), item(qdfMTRTDel), expected}}, *recItem);
            // Without this, a transaction that forbids the delete would stay and turn the later
            // "True" cases into refusals.
            exec("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant(txn)});
        }
    }
}

TEST_F(InvestmentTest, deleteTakesItsPricesAndFavouritesAndFreesOtherIncomeAndExpense)
{
    // Both investments get the same prices, so a delete that forgot to filter by investment would
    // show up as missing rows of globex.
    for (qint32 i : {acme, globex}) {
        addPrice(i, QDate(2024, 1, 1), kSystemPriceType, qdfPSTBuy, 10);
        addPrice(i, QDate(2024, 1, 2), kSystemPriceType, qdfPSTUpdate, 11);
        addLatestPrice(i, 11);
    }
    const qint32 income = addTxn({.type = qdfTTOtherIncome, .total = "3", .accountItem = Variant(acme)});
    const qint32 expense = addTxn({.type = qdfTTOtherExpense, .total = "2", .accountItem = Variant(acme)});
    // A buy would forbid the delete if it were acme's; belonging to globex, it must neither block
    // the call nor lose its reference.
    const qint32 ofGlobex = addTxn({.type = qdfTTBuy, .total = "9", .accountItem = Variant(globex)});
    // The first argument is the favourite's ChartReportSubTypeNumber, by which the last check
    // looks for it.
    addFavourite(100, 27, Variant(acme), vNull());     // its price history: goes
    addFavourite(101, 27, Variant(globex), vNull());   // another investment's: stays
    addFavourite(102, 28, Variant(acme), vNull());     // a payee's report with the same number: stays
    // The built-in price-history definition stays even when it names the investment.
    exec("UPDATE ChartReportSubType SET Parameter1=? WHERE ChartReportType=5 AND ChartReportSubTypeAttr=27",
         {Variant(acme)});
    // Counted after the favourites are added, so the one that goes is the whole difference.
    const qint32 definitions = count("SELECT COUNT(*) FROM ChartReportSubType");

    // Each of the five statements of the delete is a write of its own.
    EXPECT_GE(expectEveryWriteFailureLeavesFileAsItWas([&] {
                  // Made anew inside the lambda because the helper runs it repeatedly, and each
                  // try has to start from the same number.
                  Variant number(acme);
                  return item(qdfMTRTDel)(&number);
              }),
              5);

    // From here on the checks see the file after the try in which no write failed, with acme gone.
    EXPECT_EQ(rows("SELECT AccountItemNumber FROM AccountItem"), std::vector<std::string>{std::to_string(globex)});
    // DISTINCT because globex keeps two price rows and only the owner matters here.
    EXPECT_EQ(rows("SELECT DISTINCT AccountItemNumber FROM PriceRecord"), std::vector<std::string>{std::to_string(globex)});
    EXPECT_EQ(rows("SELECT AccountItemNumber FROM LatestPriceInfo"), std::vector<std::string>{std::to_string(globex)});
    // ifnull is needed because joining text with NULL gives NULL in SQLite, which would swallow
    // the transaction number too.
    EXPECT_EQ(rows("SELECT TransactionRecordNumber || '|' || ifnull(AccountItemNumber, 'Null') FROM TransactionRecord "
                   "ORDER BY TransactionRecordNumber"),
              (std::vector<std::string>{std::to_string(income) + "|Null", std::to_string(expense) + "|Null",
                                        std::to_string(ofGlobex) + "|" + std::to_string(globex)}));
    // One row fewer: favourite 100. The favourites 101 and 102 and the built-in definition that
    // names acme are still counted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ChartReportSubType"), definitions - 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ChartReportSubType WHERE ChartReportSubTypeNumber=100"), 0);
}

}  // namespace
