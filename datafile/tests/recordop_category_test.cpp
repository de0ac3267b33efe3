// ModifyCategoryTableRecord and ModifySubCategoryTableRecord: reserved categories, the name rules
// (an exact comparison decides whether a name changed, the unique index finds names in use
// without regard to letter case, reserved names, the list prefix), moves between types and
// categories, and the delete cascades.
#include "recordop_fixture.h"

#include <QString>

namespace {

// Works on a small fixed file: Food with Groceries, Car with Gas and Tyres, and a Bonus of either
// type. The row helpers turn stored rows into short texts, so that a test can compare a whole row
// or column in one line.
class CategoryTest : public RecordOpTest {
protected:
    // The base SetUp comes first because db is needed to open the cursors. The order of the adds
    // matters too: numbers are handed out in sequence, and tests count on from bonusExpense and
    // groceries as the last category and the last sub-category.
    void SetUp() override
    {
        RecordOpTest::SetUp();
        recCategory = db->OpenTable(QStringLiteral("Category"));
        recSubCategory = db->OpenTable(QStringLiteral("SubCategory"));
        food = addCategory(qdfCTExpense, "Food");
        car = addCategory(qdfCTExpense, "Car");
        // The same name is allowed once in each type. This pair prepares the clash that comes when
        // the income one is changed to expense.
        bonusIncome = addCategory(qdfCTIncome, "Bonus");
        bonusExpense = addCategory(qdfCTExpense, "Bonus");
        gas = addSubCategory(car, "Gas");
        tyres = addSubCategory(car, "Tyres");
        groceries = addSubCategory(food, "Groceries");
    }

    qint32 addCategory(CategoryTypeConstants type, const char *name)
    {
        Variant number;
        qdf.ModifyCategoryTableRecord(qdfMTRTNew, db.get(), recCategory.get(), &number, qdfCANone, type, name);
        return number.toLong();
    }
    qint32 addSubCategory(qint32 category, const char *name)
    {
        Variant number;
        qdf.ModifySubCategoryTableRecord(qdfMTRTNew, db.get(), recSubCategory.get(), &number, Variant(category), name);
        return number.toLong();
    }

    // Calls for tables of cases: the number argument comes from the case.
    std::function<bool(Variant *)> category(qint32 type, qint32 attr, qint32 categoryType,
                                            const Variant &name = vMissing(), const Variant &comment = vMissing())
    {
        // Copies the arguments, since the returned call runs after this function has ended; the
        // cursor is reached through this because a unique_ptr cannot be copied. The number stays a
        // parameter so that one form serves New, which receives it, and Edit and delete, which
        // need it.
        return [=, this](Variant *number) {
            return qdf.ModifyCategoryTableRecord(type, db.get(), recCategory.get(), number, attr, categoryType, name,
                                                 comment);
        };
    }
    std::function<bool(Variant *)> subCategory(qint32 type, const Variant &categoryNumber,
                                               const Variant &name = vMissing())
    {
        return [=, this](Variant *number) {
            return qdf.ModifySubCategoryTableRecord(type, db.get(), recSubCategory.get(), number, categoryNumber,
                                                    name);
        };
    }

    // "number name type attr comment" of a category, "no row" when it is gone.
    std::string categoryRow(qint32 number)
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT CategoryName, CategoryType, CategoryAttr, Comment FROM Category WHERE "
                           "CategoryNumber=?"),
            {Variant(number)});
        if (rs->AtEOF())
            return "no row";
        // debugString keeps a Null comment apart from an empty one: they come out as Null and
        // String("").
        return QStringLiteral("%1 type %2 attr %3 comment %4")
            .arg(rs->Fields(0).toString())
            .arg(rs->Fields(1).toLong())
            .arg(rs->Fields(2).toLong())
            .arg(rs->Fields(3).debugString())
            .toStdString();
    }
    std::string subCategoryRow(qint32 number)
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT SubCategoryName, CategoryNumber FROM SubCategory WHERE SubCategoryNumber=?"),
            {Variant(number)});
        if (rs->AtEOF())
            return "no row";
        return QStringLiteral("%1 in %2").arg(rs->Fields(0).toString()).arg(rs->Fields(1).toLong()).toStdString();
    }
    // The numbers a query gives, in order, as "1,2,3".
    std::string numbers(const char *sql, const db::Params &params = {})
    {
        // Only the first column is read. Null gets a word of its own so that it cannot be taken
        // for the number 0, and a query without rows gives an empty text.
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(QString::fromUtf8(sql), params);
        QStringList list;
        for (; !rs->AtEOF(); rs->MoveNext())
            list << (rs->Fields(0).isNull() ? QStringLiteral("Null") : QString::number(rs->Fields(0).toLong()));
        return list.join(QLatin1Char(',')).toStdString();
    }

    std::unique_ptr<db::TableCursor> recCategory;
    std::unique_ptr<db::TableCursor> recSubCategory;
    qint32 food = 0, car = 0, bonusIncome = 0, bonusExpense = 0;
    qint32 gas = 0, tyres = 0, groceries = 0;
};

// Where a case has two faults, its answer fixes which check comes first: a reserved attribute with
// an empty name must give qdfENInvalidPara, so the attribute is tested before the name.
TEST_F(CategoryTest, refusedCategoryCallsAndDryRunsLeaveTheFileAsItWas)
{
    const Variant tooLong(QString(33, QLatin1Char('x')));
    // A missing argument and Null are different things: an Edit without a number must answer
    // qdfENWantingPara, one with a Null number qdfENInvalidPara.
    const Variant none = vMissing();
    // Each case holds a label, the number argument, the call and the answer expected. The dry runs
    // answer True to fields that the real call refuses, such as a New without a type, so their
    // True must not be read as approval of the fields.
    expectFileUnchanged(
        {
            // New: the type is required before the name, and checked as an invalid value.
            {"new with the type left at 255", Variant(), category(qdfMTRTNew, qdfCANone, qdfCTNone), "qdfENInvalidPara"},
            {"new with the type left at 255 and a name", Variant(), category(qdfMTRTNew, qdfCANone, qdfCTNone, "Pets"),
             "qdfENInvalidPara"},
            {"new without a name", Variant(), category(qdfMTRTNew, qdfCANone, qdfCTIncome), "qdfENWantingPara"},
            {"new of the reserved type", Variant(), category(qdfMTRTNew, qdfCANone, qdfCTReserved, "Pets"),
             "qdfENInvalidPara"},
            {"new of type 7", Variant(), category(qdfMTRTNew, qdfCANone, 7, "Pets"), "qdfENInvalidPara"},
            {"new with a reserved attribute", Variant(), category(qdfMTRTNew, qdfCAReservedIncomeTitle, qdfCTIncome, "Pets"),
             "qdfENInvalidPara"},
            {"attribute before an empty name", Variant(), category(qdfMTRTNew, qdfCAReservedSplit, qdfCTIncome, ""),
             "qdfENInvalidPara"},
            {"new with an empty name", Variant(), category(qdfMTRTNew, qdfCACommon, qdfCTIncome, ""),
             "qdfENNameCannotBeEmpty"},
            {"new with a Null name", Variant(), category(qdfMTRTNew, qdfCANone, qdfCTIncome, vNull()), "qdfENInvalidPara"},
            {"new with a name of 33 characters", Variant(), category(qdfMTRTNew, qdfCANone, qdfCTIncome, tooLong),
             "qdfENDataIsTooBig"},
            // Name rules: the list prefix, names in use ignoring case, reserved names of either type.
            {"name beginning with the list prefix", Variant(), category(qdfMTRTNew, qdfCANone, qdfCTIncome, "  -Pets"),
             "qdfENPrefixIsReserved"},
            {"a second expense category food", Variant(), category(qdfMTRTNew, qdfCANone, qdfCTExpense, "food"),
             "qdfENNameIsBeingUsed"},
            {"reserved name as expense", Variant(), category(qdfMTRTNew, qdfCANone, qdfCTExpense, "Split"),
             "qdfENNameIsReserved"},
            {"reserved name in other case as income", Variant(), category(qdfMTRTNew, qdfCANone, qdfCTIncome, "bUY iNVESTMENT"),
             "qdfENNameIsReserved"},
            {"the reserved income category's name as income", Variant(),
             category(qdfMTRTNew, qdfCANone, qdfCTIncome, "xfer from deleted account"), "qdfENNameIsBeingUsed"},
            // Edit: the number, the row, the reserved rule, then the fields.
            {"edit without a number", none, category(qdfMTRTEdit, qdfCANone, qdfCTNone, "Pets"), "qdfENWantingPara"},
            {"edit with a Null number", vNull(), category(qdfMTRTEdit, qdfCANone, qdfCTNone, "Pets"), "qdfENInvalidPara"},
            {"edit of a number no category has", Variant(1000), category(qdfMTRTEdit, qdfCANone, qdfCTNone, "Pets"),
             "qdfENInvalidPara"},
            {"reserved row before an empty name", Variant(kXferToDeleted), category(qdfMTRTEdit, qdfCANone, qdfCTNone, ""),
             "qdfENRecordIsReserved"},
            {"edit to the reserved type", Variant(food), category(qdfMTRTEdit, qdfCANone, qdfCTReserved), "qdfENInvalidPara"},
            {"to expense with its name, which an expense category has", Variant(bonusIncome),
             category(qdfMTRTEdit, qdfCANone, qdfCTExpense, "Bonus"), "qdfENNameIsBeingUsed"},
            // Without the name no name test runs, and the unique index has the last word.
            {"to expense without its name, which an expense category has", Variant(bonusIncome),
             category(qdfMTRTEdit, qdfCANone, qdfCTExpense), std::to_string(db::Err::DuplicateKey)},
            // Dry runs.
            {"dry run of new without type or name", Variant(), category(qdfMTRTIfCanNew, 3, qdfCTNone), "True"},
            {"dry run of edit with an empty name", Variant(food), category(qdfMTRTIfCanEdit, qdfCANone, qdfCTNone, ""),
             "True"},
            {"dry run of delete", Variant(car), category(qdfMTRTIfCanDel, qdfCANone, qdfCTNone), "True"},
        },
        *recCategory);
}

TEST_F(CategoryTest, reservedCategoriesAndTheirSubCategoriesStayAsTheyAre)
{
    // A sub-category under a reserved category cannot be made here; an old file may have one.
    exec("INSERT INTO SubCategory (SubCategoryNumber, CategoryNumber, SubCategoryName) VALUES (100, -32768, 'Old')");

    std::vector<UnchangedCase> cases;
    // New is left out because it names no existing row. The two dry runs are in, because the
    // reserved rule, unlike the field checks, has to hold for them too.
    const qint32 operations[] = {qdfMTRTEdit, qdfMTRTDel, qdfMTRTIfCanEdit, qdfMTRTIfCanDel};
    // Relies on the reserved numbers forming one unbroken run between these two constants. A gap
    // would answer qdfENInvalidPara, as an Edit of a number without a row does, and fail its case.
    for (int number = kXferFromDeleted; number <= kBuyInvestment; ++number) {
        for (qint32 type : operations)
            cases.push_back({"reserved category", Variant(number), category(type, qdfCANone, qdfCTNone, "Renamed"),
                             "qdfENRecordIsReserved"});
    }
    // No category is passed, so the refusal has to come from the parent stored in row 100 and not
    // from an argument.
    for (qint32 type : operations)
        cases.push_back({"sub-category of a reserved category", Variant(100), subCategory(type, vMissing(), "Renamed"),
                         "qdfENRecordIsReserved"});
    cases.push_back({"new sub-category under an income category with an attribute", Variant(),
                     subCategory(qdfMTRTNew, Variant(kXferFromDeleted), "Gifts"), "qdfENRecordIsReserved"});
    cases.push_back({"new sub-category under Split", Variant(), subCategory(qdfMTRTNew, Variant(-32760), "Gifts"),
                     "qdfENRecordIsReserved"});
    // Gas and its present category Car are ordinary; it is the target of the move that is
    // reserved. So a move has to test the new parent as well as the old one.
    cases.push_back({"sub-category moved under Transfer", Variant(gas), subCategory(qdfMTRTEdit, Variant(-32759)),
                     "qdfENRecordIsReserved"});
    expectFileUnchanged(cases, *recCategory);
    // expectFileUnchanged is handed the category cursor only, while the last cases work through
    // this one.
    EXPECT_FALSE(recSubCategory->EditMode());
}

TEST_F(CategoryTest, newCategoryGetsTheNextNumberAndTheUsersAttribute)
{
    struct Case {
        const char *what;
        CategoryTypeConstants type;
        Variant name;
        Variant comment;
        const char *expected;
    };
    // "Xfer from Deleted Account" is refused as income in the test of refused calls, but no
    // expense category has that name. " -Pets" has one blank where the refused "  -Pets" has two.
    // In the last text the three blanks before "type" are the two that end the name and the one of
    // the format.
    const Case cases[] = {
        {"income Food beside expense Food", qdfCTIncome, "Food", vMissing(), "Food type 0 attr 0 comment Null"},
        {"expense category named like the reserved income one", qdfCTExpense, "Xfer from Deleted Account", "x",
         "Xfer from Deleted Account type 1 attr 0 comment String(\"x\")"},
        {"one blank and a dash are no prefix", qdfCTExpense, " -Pets", "", " -Pets type 1 attr 0 comment String(\"\")"},
        {"blanks and case kept", qdfCTIncome, "  my Rent  ", vNull(), "  my Rent   type 0 attr 0 comment Null"},
    };
    // The number of bonusExpense is taken, so the value is raised before each comparison: the four
    // cases get bonusExpense + 1 to bonusExpense + 4.
    qint32 expectedNumber = bonusExpense;   // numbers run on from the last category
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Variant number;
        ASSERT_EQ(outcome([&] {
                      return qdf.ModifyCategoryTableRecord(qdfMTRTNew, db.get(), recCategory.get(), &number, qdfCANone,
                                                           c.type, c.name, c.comment);
                  }),
                  "True");
        EXPECT_EQ(number, Variant::fromLong(++expectedNumber));
        // The row is read by the expected number and not by the returned one, so that the stored
        // row is checked apart from what the call handed back.
        EXPECT_EQ(categoryRow(expectedNumber), c.expected);
    }
    // The first category added by SetUp follows straight on the highest reserved number, with no
    // gap between the reserved numbers and the user's.
    EXPECT_EQ(food, kBuyInvestment + 1);
}

// Sub-categories, budgets and transactions refer to the category by its number, and an edit keeps
// that number, so a change of type must leave them all alone.
TEST_F(CategoryTest, changingTheTypeKeepsSubCategoriesBudgetsAndTransactions)
{
    const qint32 carGas = addTransaction(vNull(), Variant(car), Variant(gas));
    addCategoryBudget(car);
    addSubCategoryBudget(gas);

    Variant number(car);
    // Car was an expense category, type 1, and ends as type 0. Its name is passed along unchanged,
    // and no income category is called Car, so the change of type meets no clash.
    ASSERT_EQ(outcome([&] {
                  return qdf.ModifyCategoryTableRecord(qdfMTRTEdit, db.get(), recCategory.get(), &number, qdfCACommon,
                                                       qdfCTIncome, "Car", "now income");
              }),
              "True");

    EXPECT_EQ(categoryRow(car), "Car type 0 attr 0 comment String(\"now income\")");
    EXPECT_EQ(subCategoryRow(gas), "Gas in " + std::to_string(car));
    EXPECT_EQ(numbers("SELECT CategoryNumber FROM CategoryBudgetInfo"), std::to_string(car));
    EXPECT_EQ(numbers("SELECT SubCategoryNumber FROM SubCategoryBudgetInfo"), std::to_string(gas));
    EXPECT_EQ(numbers("SELECT SubCategoryNumber FROM TransactionRecord WHERE TransactionRecordNumber=?",
                      {Variant(carGas)}),
              std::to_string(gas));
}

TEST_F(CategoryTest, anUnchangedNameIsNotLookedUp)
{
    // The index would find the row itself; only a change of name or type asks it.
    Variant number(food);
    // Type and name equal what is stored, so the edit must get through although the name is in the
    // index. The new comment, read back below, shows that a write did take place.
    EXPECT_EQ(outcome([&] {
                  return qdf.ModifyCategoryTableRecord(qdfMTRTEdit, db.get(), recCategory.get(), &number, qdfCANone,
                                                       qdfCTExpense, "Food", "weekly shop");
              }),
              "True");
    EXPECT_EQ(categoryRow(food), "Food type 1 attr 0 comment String(\"weekly shop\")");
    Variant gasNumber(gas);
    EXPECT_EQ(outcome([&] {
                  return qdf.ModifySubCategoryTableRecord(qdfMTRTEdit, db.get(), recSubCategory.get(), &gasNumber,
                                                          Variant(car), "Gas", "petrol");
              }),
              "True");
}

TEST_F(CategoryTest, deletingACategoryTakesItsSubCategoriesAndEverythingThatNamesThem)
{
    // Home is the control: whatever hangs on it has to survive the delete of Car, except what
    // belongs to the moved Parts.
    const qint32 home = addCategory(qdfCTExpense, "Home");
    const qint32 rent = addSubCategory(home, "Rent");
    const qint32 parts = addSubCategory(home, "Parts");
    exec("INSERT INTO Payee (PayeeNumber, PayeeName) VALUES (1, 'Garage')");
    const qint32 t1 = addTransaction(Variant(1), Variant(car), Variant(gas));
    const qint32 t2 = addTransaction(Variant(1), Variant(car), vNull());
    const qint32 t3 = addTransaction(Variant(1), Variant(home), Variant(rent));
    const qint32 t4 = addTransaction(Variant(1), Variant(home), Variant(parts));
    // Parts moves from Home to Car: t4 stays filed under Home with a sub-category of Car.
    Variant partsNumber(parts);
    // The move changes the sub-category row alone, as a transaction keeps a category number of its
    // own. A delete that went only by the transaction's category would leave t4 with a
    // sub-category that no longer exists.
    ASSERT_EQ(outcome([&] {
                  return qdf.ModifySubCategoryTableRecord(qdfMTRTEdit, db.get(), recSubCategory.get(), &partsNumber,
                                                          Variant(car));
              }),
              "True");
    addCategoryBudget(car);
    addCategoryBudget(home);
    addSubCategoryBudget(gas);
    addSubCategoryBudget(parts);
    addSubCategoryBudget(rent);
    // The last two arguments here are the category and the sub-category. Row 6 checks that the
    // kind of report is looked at and not the category number alone, and row 7 that only
    // favourites are removed.
    addFavourite(1, 29, Variant(car), vNull());              // the category's: goes
    addFavourite(2, 29, vNull(), Variant(gas));              // its sub-category's: goes
    addFavourite(3, 29, vNull(), Variant(parts));            // the moved sub-category's: goes
    addFavourite(4, 29, Variant(home), vNull());             // stays
    addFavourite(5, 29, vNull(), Variant(rent));             // stays
    addFavourite(6, 28, Variant(car), vNull());              // a payee report on the same number: stays
    addFavourite(7, 29, Variant(car), vNull(), 1);           // not a favourite: stays

    Variant number(car);
    ASSERT_EQ(outcome([&] {
                  return qdf.ModifyCategoryTableRecord(qdfMTRTDel, db.get(), recCategory.get(), &number);
              }),
              "True");

    EXPECT_EQ(categoryRow(car), "no row");
    // Gas and Tyres go with Car, and so does Parts, which was moved there; Groceries of Food and
    // Rent of Home are left. Groceries was added earlier and so has the lower number.
    EXPECT_EQ(numbers("SELECT SubCategoryNumber FROM SubCategory ORDER BY 1"),
              std::to_string(groceries) + "," + std::to_string(rent));
    // Category and sub-category per transaction; t4 keeps Home and loses the moved Parts.
    EXPECT_EQ(numbers("SELECT CategoryNumber FROM TransactionRecord ORDER BY TransactionRecordNumber"),
              "Null,Null," + std::to_string(home) + "," + std::to_string(home));
    // In the order t1 to t4: t1 loses Gas, t2 had no sub-category, t3 keeps Rent and t4 loses
    // Parts.
    EXPECT_EQ(numbers("SELECT SubCategoryNumber FROM TransactionRecord ORDER BY TransactionRecordNumber"),
              "Null,Null," + std::to_string(rent) + ",Null");
    // Transactions are unfiled, not deleted: all four must still be there with their payee, total
    // and comment.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionRecord WHERE PayeeNumber=1 AND Total=2500 AND "
                    "Comment='groceries' AND TransactionRecordNumber IN (?, ?, ?, ?)",
                    {Variant(t1), Variant(t2), Variant(t3), Variant(t4)}),
              4);
    EXPECT_EQ(numbers("SELECT CategoryNumber FROM CategoryBudgetInfo"), std::to_string(home));
    EXPECT_EQ(numbers("SELECT SubCategoryNumber FROM SubCategoryBudgetInfo"), std::to_string(rent));
    EXPECT_EQ(numbers("SELECT ChartReportSubTypeNumber FROM ChartReportSubType ORDER BY 1"), "4,5,6,7");
    EXPECT_EQ(categoryRow(home), "Home type 1 attr 0 comment Null");
}

TEST_F(CategoryTest, deletingASubCategoryLeavesItsTransactionsInTheirCategory)
{
    const qint32 t1 = addTransaction(vNull(), Variant(car), Variant(gas));
    const qint32 t2 = addTransaction(vNull(), Variant(car), Variant(tyres));
    addSubCategoryBudget(gas);
    addSubCategoryBudget(tyres);
    addCategoryBudget(car);
    addFavourite(1, 29, vNull(), Variant(gas));     // goes
    addFavourite(2, 29, vNull(), Variant(tyres));   // stays
    // The number of Gas stands in the category column here, where it means a category. A delete
    // that matched the number in either column would take this row as well.
    addFavourite(3, 29, Variant(gas), vNull());     // a category's favourite on the same number: stays

    Variant number(gas);
    ASSERT_EQ(outcome([&] {
                  return qdf.ModifySubCategoryTableRecord(qdfMTRTDel, db.get(), recSubCategory.get(), &number);
              }),
              "True");

    EXPECT_EQ(subCategoryRow(gas), "no row");
    EXPECT_EQ(subCategoryRow(tyres), "Tyres in " + std::to_string(car));
    EXPECT_EQ(numbers("SELECT CategoryNumber FROM TransactionRecord WHERE TransactionRecordNumber IN (?, ?) ORDER BY 1",
                      {Variant(t1), Variant(t2)}),
              std::to_string(car) + "," + std::to_string(car));
    EXPECT_EQ(numbers("SELECT SubCategoryNumber FROM TransactionRecord ORDER BY TransactionRecordNumber"),
              "Null," + std::to_string(tyres));
    EXPECT_EQ(numbers("SELECT SubCategoryNumber FROM SubCategoryBudgetInfo"), std::to_string(tyres));
    EXPECT_EQ(numbers("SELECT CategoryNumber FROM CategoryBudgetInfo"), std::to_string(car));
    EXPECT_EQ(numbers("SELECT ChartReportSubTypeNumber FROM ChartReportSubType ORDER BY 1"), "2,3");
}

TEST_F(CategoryTest, refusedSubCategoryCallsAndDryRunsLeaveTheFileAsItWas)
{
    // Gives Food a Tyres too, so that moving Car's Tyres to Food without passing a name runs into
    // the unique index.
    addSubCategory(food, "Tyres");
    const Variant tooLong(QString(33, QLatin1Char('x')));
    // The answers tell a missing parent from a missing row: New under category 1000 gives the
    // database error NoCurrentRecord, while Edit of sub-category 1000 gives qdfENInvalidPara. The
    // text "Car" as category together with an empty name gives qdfENInvalidPara, so the category
    // is tested first.
    expectFileUnchanged(
        {
            {"new without a category", Variant(), subCategory(qdfMTRTNew, vMissing(), "Oil"), "qdfENWantingPara"},
            {"new without a name", Variant(), subCategory(qdfMTRTNew, Variant(car)), "qdfENWantingPara"},
            {"new with a Null category", Variant(), subCategory(qdfMTRTNew, vNull(), "Oil"), "qdfENInvalidPara"},
            {"category before an empty name", Variant(), subCategory(qdfMTRTNew, Variant("Car"), ""), "qdfENInvalidPara"},
            {"new under a category that does not exist", Variant(), subCategory(qdfMTRTNew, Variant(1000), "Oil"),
             std::to_string(db::Err::NoCurrentRecord)},
            {"new with an empty name", Variant(), subCategory(qdfMTRTNew, Variant(car), ""), "qdfENNameCannotBeEmpty"},
            {"new with a name of 33 characters", Variant(), subCategory(qdfMTRTNew, Variant(car), tooLong),
             "qdfENDataIsTooBig"},
            {"a second gas under the same category", Variant(), subCategory(qdfMTRTNew, Variant(car), "gas"),
             "qdfENNameIsBeingUsed"},
            {"renamed to a sibling's name", Variant(gas), subCategory(qdfMTRTEdit, vMissing(), "tyres"),
             "qdfENNameIsBeingUsed"},
            {"moved with its name where that name is taken", Variant(groceries),
             subCategory(qdfMTRTEdit, Variant(car), "GAS"), "qdfENNameIsBeingUsed"},
            // Without the name no name test runs, and the unique index has the last word.
            {"moved without its name where that name is taken", Variant(tyres), subCategory(qdfMTRTEdit, Variant(food)),
             std::to_string(db::Err::DuplicateKey)},
            {"edit of a number no sub-category has", Variant(1000), subCategory(qdfMTRTEdit, vMissing(), "Oil"),
             "qdfENInvalidPara"},
            {"dry run of new without anything", Variant(), subCategory(qdfMTRTIfCanNew, vMissing()), "True"},
            {"dry run of edit with an empty name", Variant(gas), subCategory(qdfMTRTIfCanEdit, vMissing(), ""), "True"},
        },
        *recSubCategory);
}

TEST_F(CategoryTest, subCategoryNamesAreUniqueOnlyWithinTheirCategory)
{
    // Groceries was the last sub-category added by SetUp, so the new ones follow on from it.
    // Comparing the number also proves that the add worked, as addSubCategory does not check the
    // answer itself.
    EXPECT_EQ(addSubCategory(food, "Gas"), groceries + 1);
    EXPECT_EQ(addSubCategory(food, "  -Treats"), groceries + 2);   // the list prefix is allowed here
    EXPECT_EQ(subCategoryRow(groceries + 2), "  -Treats in " + std::to_string(food));

    // Moving Groceries, with its name, to Car.
    Variant number(groceries);
    // Since the parent changes, the name has to be free in Car although it is the same name as
    // before. Car holds Gas and Tyres, so Groceries fits.
    EXPECT_EQ(outcome([&] {
                  return qdf.ModifySubCategoryTableRecord(qdfMTRTEdit, db.get(), recSubCategory.get(), &number,
                                                          Variant(car), "Groceries");
              }),
              "True");
    EXPECT_EQ(subCategoryRow(groceries), "Groceries in " + std::to_string(car));
}

TEST_F(CategoryTest, everyFailedWriteLeavesTheFileAsItWas)
{
    const qint32 home = addCategory(qdfCTExpense, "Home");
    const qint32 parts = addSubCategory(home, "Parts");
    addTransaction(vNull(), Variant(home), Variant(parts));
    addTransaction(vNull(), Variant(car), Variant(gas));
    // Moves Parts by plain SQL and leaves its transaction under Home, the same state as in the
    // test of the category delete. Deleting Car then also has to clear a transaction filed
    // elsewhere, one more write that can fail.
    exec("UPDATE SubCategory SET CategoryNumber=? WHERE SubCategoryNumber=?", {Variant(car), Variant(parts)});
    addCategoryBudget(car);
    addSubCategoryBudget(gas);
    addFavourite(1, 29, Variant(car), vNull());
    addFavourite(2, 29, vNull(), Variant(gas));

    // The calls run in this order on one file, so the deletes come last: the edits before them
    // need Car and Gas. Each edit and delete makes a new Variant whenever it is called, so that
    // nothing a failed run left in it is carried into the next. The New calls pass null, as the
    // number is not used here.
    const struct {
        const char *what;
        std::function<bool()> call;
    } calls[] = {
        {"new category", [&] { return category(qdfMTRTNew, qdfCANone, qdfCTIncome, "Pets")(nullptr); }},
        {"edit category", [&] { Variant n(car); return category(qdfMTRTEdit, qdfCANone, qdfCTIncome, "Auto")(&n); }},
        {"new sub-category", [&] { return subCategory(qdfMTRTNew, Variant(car), "Oil")(nullptr); }},
        {"edit sub-category", [&] { Variant n(gas); return subCategory(qdfMTRTEdit, Variant(food), "Fuel")(&n); }},
        {"delete sub-category", [&] { Variant n(tyres); return subCategory(qdfMTRTDel, vMissing())(&n); }},
        {"delete category", [&] { Variant n(car); return category(qdfMTRTDel, qdfCANone, qdfCTNone)(&n); }},
    };
    for (const auto &c : calls) {
        SCOPED_TRACE(c.what);
        // A result of 0 fails the test, so that a call for which no write failure was tried cannot
        // count as a pass.
        EXPECT_GE(expectEveryWriteFailureLeavesFileAsItWas(c.call), 1);
        EXPECT_FALSE(recCategory->EditMode());
        EXPECT_FALSE(recSubCategory->EditMode());
    }
    // Parts was moved to Car and "Oil" is added to it by one of the calls. The count of 0 shows
    // that the delete of Car went through in the end and took along what was still under it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubCategory WHERE CategoryNumber=?", {Variant(car)}), 0);
}

}  // namespace
