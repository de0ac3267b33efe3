// ModifyCategoryBudgetInfoTableRecord and ModifySubCategoryBudgetInfoTableRecord: the edit is the
// only modify type and an upsert; a month left missing or Null keeps its amount; amounts are
// never negative; both keys must name existing rows.
#include "masterdata_fixture.h"

#include <QString>

namespace {

// Both members take the same arguments; a test runs its cases over each.
struct Member {
    // Selects everything that differs between the two runs: modify() picks the member to call by
    // it, SetUp() opens the cursor on it, and amounts() and the row count put it into their SQL.
    const char *table;
    const char *ownerField;
};
const Member kCategoryMember = {"CategoryBudgetInfo", "CategoryNumber"};
const Member kSubCategoryMember = {"SubCategoryBudgetInfo", "SubCategoryNumber"};

// Every TEST_P below runs once per Member. The owner numbers are even on purpose: 2.5 must round
// to 2, and a half rounded up would give 3, which names no row, so the edit would be refused
// instead of passing by luck.
class BudgetTest : public MasterDataTest, public ::testing::WithParamInterface<Member> {
protected:
    // Both tables get owners numbered by hand, so that fractions can name them.
    static constexpr int kFood = 2;
    // 3.5 has to land here; cutting off the fraction would give 3, which names no row.
    static constexpr int kCar = 4;
    static constexpr int kPets = 6;

    void SetUp() override
    {
        // The base has to run first, because the inserts and OpenTable calls below already use its
        // open database.
        MasterDataTest::SetUp();
        // The same numbers go into both tables, so kFood is a valid owner for either member: Food
        // in one run, Groceries in the other. Category -32760 is not inserted here, so the
        // reserved case of the category run relies on the file already holding it.
        exec("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) VALUES "
             "(2, 0, 1, 'Food'), (4, 0, 1, 'Car'), (6, 0, 1, 'Pets')");
        // An old file may hold a sub-category of a reserved category.
        exec("INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, SubCategoryName) VALUES "
             "(2, 2, 'Groceries'), (4, 4, 'Fuel'), (6, 6, 'Vet'), (-32768, -32760, 'Old')");
        // One cursor serves all edits of a test, which is why the tests check that it is out of
        // edit mode after a call.
        rec = db->OpenTable(QString::fromLatin1(GetParam().table));
        other = db->OpenTable(QStringLiteral("Payee"));
    }

    // Wrapping both sides in QLatin1String compares the text; a bare == on two const char pointers
    // would compare addresses.
    bool isCategoryMember() const { return QLatin1String(GetParam().table) == QLatin1String("CategoryBudgetInfo"); }
    // The Split category, or the sub-category kept under it.
    qint32 reservedOwner() const { return isCategoryMember() ? -32760 : -32768; }

    // One call of the member under test; months hold Jan to Dec, missing where not given.
    bool modify(qint32 type, const Variant &budget, const Variant &owner, const std::vector<Variant> &months,
                db::Database *database, db::TableCursor *cursor)
    {
        // Works on a copy padded to twelve, so m[11] is always in range and a short list reads
        // from January on: {"10", "20"} sets Jan and Feb and leaves ten months missing.
        std::vector<Variant> m = months;
        m.resize(12, vMissing());
        if (isCategoryMember()) {
            return qdf.ModifyCategoryBudgetInfoTableRecord(type, database, cursor, budget, owner, m[0], m[1], m[2],
                                                           m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
        }
        return qdf.ModifySubCategoryBudgetInfoTableRecord(type, database, cursor, budget, owner, m[0], m[1], m[2], m[3],
                                                          m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
    }
    // The call with everything but owner and months fixed to good values. Cases that need a bad
    // type, budget, database or cursor go through modify() instead.
    bool edit(const Variant &owner, const std::vector<Variant> &months)
    {
        return modify(qdfMTRTEdit, Variant(0), owner, months, db.get(), rec.get());
    }

    // The twelve amounts of a row, "no row" when there is none.
    std::string amounts(qint32 owner)
    {
        // Table and field names have to be put into the text, since a placeholder can stand only
        // for a value; the owner is bound to the question mark.
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT Jan, Feb, Mar, Apr, May, Jun, Jul, Aug, Sep, Oct, Nov, Dec FROM %1 "
                           "WHERE BudgetNumber=0 AND %2=?")
                .arg(QLatin1String(GetParam().table), QLatin1String(GetParam().ownerField)),
            {Variant(owner)});
        // Keeps an absent row apart from a row of twelve zeros, a difference the case with no
        // months depends on.
        if (rs->AtEOF())
            return "no row";
        QStringList values;
        // Fields are read by position, so the loop relies on the SELECT listing Jan as 0 through
        // Dec as 11.
        for (int i = 0; i < 12; ++i)
            values << rs->Fields(i).toCurrency().format(4, false);
        return values.join(QLatin1Char(' ')).toStdString();
    }

    // As members of the derived class, both cursors are destroyed before the inherited db they
    // were opened from.
    std::unique_ptr<db::TableCursor> rec;
    std::unique_ptr<db::TableCursor> other;
};

TEST_P(BudgetTest, refusedCallsLeaveTheFileAsItWas)
{
    // Gives kCar a stored row and leaves kFood without one, so a refusal that came too late would
    // show as a changed row for the first and an added row for the second.
    ASSERT_TRUE(edit(Variant(kCar), {"10", "20"}));
    const std::vector<Variant> all(12, Variant(5));
    auto call = [&](qint32 type, const Variant &budget, const Variant &owner, std::vector<Variant> months = {Variant(1)}) {
        // Copies the arguments, because the returned lambda runs after call() has ended and
        // references to its parameters would dangle. The lambdas written out below may use [&], as
        // what they refer to lives until the test ends.
        return [=, this](Variant *) { return modify(type, budget, owner, months, db.get(), rec.get()); };
    };
    // Eleven good months come before the bad one, so code that stored each month as it checked it
    // would already have changed January to November. -0.0001 is the smallest negative amount that
    // four decimals can hold.
    std::vector<Variant> negativeDecember(11, Variant(7));
    negativeDecember.push_back(Variant(-0.0001));

    // The out-of-range keys each probe a different width: 3e9 is past the 32-bit limit of
    // 2147483647, 40000 fits that but not 16 bits, and 256 cut down to one byte would become 0,
    // the budget that does exist.
    expectFileUnchanged(
        {
            // Only the edit is a modify type here, whatever else is right.
            {"new", vMissing(), call(qdfMTRTNew, Variant(0), Variant(kFood)), "qdfENInvalidPara"},
            {"delete", vMissing(), call(qdfMTRTDel, Variant(0), Variant(kCar)), "qdfENInvalidPara"},
            {"dry run of edit", vMissing(), call(qdfMTRTIfCanEdit, Variant(0), Variant(kCar)), "qdfENInvalidPara"},
            {"dry run of new", vMissing(), call(qdfMTRTIfCanNew, Variant(0), Variant(kFood)), "qdfENInvalidPara"},
            {"modify type 0", vMissing(), call(0, Variant(0), Variant(kFood)), "qdfENInvalidPara"},
            {"modify type before the database", vMissing(),
             [&](Variant *) { return modify(qdfMTRTNew, Variant(0), Variant(kFood), all, nullptr, rec.get()); },
             "qdfENInvalidPara"},
            {"no database", vMissing(),
             [&](Variant *) { return modify(qdfMTRTEdit, Variant(0), Variant(kFood), all, nullptr, rec.get()); },
             "qdfENInvalidPara"},
            {"no cursor", vMissing(),
             [&](Variant *) { return modify(qdfMTRTEdit, Variant(0), Variant(kFood), all, db.get(), nullptr); },
             "qdfENInvalidPara"},
            {"cursor on another table", vMissing(),
             [&](Variant *) { return modify(qdfMTRTEdit, Variant(0), Variant(kFood), all, db.get(), other.get()); },
             "qdfENInvalidPara"},
            // The keys: convertible, and naming rows.
            {"budget Null", vMissing(), call(qdfMTRTEdit, vNull(), Variant(kFood)), "qdfENInvalidPara"},
            {"budget not passed", vMissing(), call(qdfMTRTEdit, vMissing(), Variant(kFood)), "qdfENInvalidPara"},
            {"budget a word", vMissing(), call(qdfMTRTEdit, Variant("first"), Variant(kFood)), "qdfENInvalidPara"},
            {"owner Null", vMissing(), call(qdfMTRTEdit, Variant(0), vNull()), "qdfENInvalidPara"},
            {"owner empty text", vMissing(), call(qdfMTRTEdit, Variant(0), Variant("")), "qdfENInvalidPara"},
            {"owner beyond 32 bits", vMissing(), call(qdfMTRTEdit, Variant(0), Variant(3e9)), "qdfENInvalidPara"},
            {"no such budget", vMissing(), call(qdfMTRTEdit, Variant(1), Variant(kFood)), "qdfENInvalidPara"},
            {"budget beyond its field", vMissing(), call(qdfMTRTEdit, Variant(256), Variant(kFood)), "qdfENInvalidPara"},
            {"no such owner", vMissing(), call(qdfMTRTEdit, Variant(0), Variant(3)), "qdfENInvalidPara"},
            {"owner beyond its field", vMissing(), call(qdfMTRTEdit, Variant(0), Variant(40000)), "qdfENInvalidPara"},
            // The months: amounts of 0 or more; one bad month stops the whole call.
            {"negative December of a new row", vMissing(), call(qdfMTRTEdit, Variant(0), Variant(kFood), negativeDecember),
             "qdfENInvalidPara"},
            {"negative December of a stored row", vMissing(), call(qdfMTRTEdit, Variant(0), Variant(kCar), negativeDecember),
             "qdfENInvalidPara"},
            {"a month that is no amount", vMissing(), call(qdfMTRTEdit, Variant(0), Variant(kCar), {Variant(1), "lots"}),
             "qdfENInvalidPara"},
            {"a month that is True, which is -1", vMissing(), call(qdfMTRTEdit, Variant(0), Variant(kCar), {Variant(true)}),
             "qdfENInvalidPara"},
            {"a month that is a collection", vMissing(),
             call(qdfMTRTEdit, Variant(0), Variant(kCar), {vMissing(), Variant(std::make_shared<Collection>())}),
             "qdfENInvalidPara"},
        },
        *rec);
    EXPECT_EQ(amounts(kCar), "10.0000 20.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000");
}

TEST_P(BudgetTest, editAddsTheMissingRowAndChangesOnlyTheMonthsGiven)
{
    // The owner is kept apart from the row because it may be a fraction or text: 2.5 is passed,
    // but row 2 is read back.
    struct Case {
        const char *what;
        Variant owner;
        std::vector<Variant> months;
        qint32 row;             // the row to look at afterwards
        const char *expected;   // its twelve amounts
    };
    // The cases share one file and build on each other, so their order matters. The 12.5 written
    // to March first must survive the second case; the third keeps February's 3 and replaces March
    // with 0.00005, which rounds to 0.0000, while 0.00015 goes to 0.0002. Setting all months to 0
    // then gives the 2.5 case a clean row.
    const Case cases[] = {
        {"first write with March only", Variant(kFood), {vMissing(), vMissing(), Variant(12.5)}, kFood,
         "0.0000 0.0000 12.5000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000"},
        {"Null keeps a month, a value sets it", Variant(kFood), {vNull(), Variant("3"), vNull()}, kFood,
         "0.0000 3.0000 12.5000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000"},
        {"four decimals, halves to even", Variant(kFood), {Variant(1.23456), vMissing(), Variant(0.00005), Variant(0.00015)},
         kFood, "1.2346 3.0000 0.0000 0.0002 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000"},
        {"all twelve to 0 keeps the row", Variant(kFood), std::vector<Variant>(12, Variant(0)), kFood,
         "0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000"},
        {"2.5 rounds to 2", Variant(2.5), {Variant(8)}, 2,
         "8.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000"},
        {"3.5 rounds to 4", Variant(3.5), {Variant(9)}, 4,
         "9.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000"},
        {"the number given as text", Variant("4"), {vMissing(), Variant(Currency::parse("1.5"))}, 4,
         "9.0000 1.5000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000"},
        {"a reserved owner like any other", Variant(reservedOwner()), std::vector<Variant>(12, Variant(100)),
         reservedOwner(),
         "100.0000 100.0000 100.0000 100.0000 100.0000 100.0000 100.0000 100.0000 100.0000 100.0000 100.0000 100.0000"},
        {"no month at all adds an empty row", Variant(kPets), {}, kPets,
         "0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000 0.0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Stops at the first failure, since later expectations count on the rows this edit leaves.
        ASSERT_EQ(outcome([&] { return edit(c.owner, c.months); }), "True");
        EXPECT_EQ(amounts(c.row), c.expected);
        // The next case reuses the same cursor, so a finished edit must not leave it in edit mode.
        EXPECT_FALSE(rec->EditMode());
    }
    // Every row belongs to budget 0; the others were never touched.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(GetParam().table)).toUtf8().constData()),
              4);
}

TEST_P(BudgetTest, everyFailedWriteLeavesTheFileAsItWas)
{
    // Only kCar gets a row, so the two calls below cover both halves of the upsert: kFood has to
    // be added, kCar changed.
    ASSERT_TRUE(edit(Variant(kCar), {"10"}));
    const struct {
        const char *what;
        qint32 owner;
    } calls[] = {{"a new row", kFood}, {"a stored row", kCar}};
    for (const auto &c : calls) {
        SCOPED_TRACE(c.what);
        const int writes = expectEveryWriteFailureLeavesFileAsItWas(
            [&] { return edit(Variant(c.owner), std::vector<Variant>(12, Variant(3))); });
        // One write for twelve changed months means the row is stored as a whole, for an added row
        // as for a changed one, so no failure can fall between two months.
        EXPECT_EQ(writes, 1);
        // A failed write must also release the cursor from edit mode, not just leave the file
        // alone.
        EXPECT_FALSE(rec->EditMode());
    }
}

INSTANTIATE_TEST_SUITE_P(BothMembers, BudgetTest, ::testing::Values(kCategoryMember, kSubCategoryMember),
                         [](const ::testing::TestParamInfo<Member> &info) {
                             // GoogleTest needs names that are unique and made of letters, digits
                             // and underscores; the table names are both, and a further Member
                             // with the same table would clash.
                             return std::string(info.param.table);
                         });

}  // namespace
