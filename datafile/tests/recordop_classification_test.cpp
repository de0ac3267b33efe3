// ModifyClassificationTableRecord, ModifyClassificationItemTableRecord and
// ModifyClassificationSubItemTableRecord: the contract on each level, the name rules (reserved
// classification names, the list prefix and the Split category's name for items, names in use
// within the parent), moves between parents and the three delete cascades.
#include "masterdata_fixture.h"

#include <QString>

#include <algorithm>

namespace {

// Picks, in modify, the call and the cursor a case goes to, so that one table of cases can mix the
// three levels and run them through the same loop.
enum class Level { Classification, Item, SubItem };

// Each test starts from the same small tree: Places holds Home (Kitchen, Garden) and Work (Desk),
// People holds Family (Cousins). GoogleTest builds a new fixture for each test, so numbering
// starts afresh and changes made by one test do not reach the next. Items and sub-items are
// numbered separately from the same start, so Home and Kitchen share -32768, and Work and Garden
// share -32767. The delete tests profit from this: a number matched against the wrong column shows
// up at once.
class ClassificationTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        // Has to come first, because the cursors below are opened on the db that the base class
        // sets up.
        MasterDataTest::SetUp();
        recClassification = db->OpenTable(QStringLiteral("Classification"));
        recItem = db->OpenTable(QStringLiteral("ClassificationItem"));
        recSubItem = db->OpenTable(QStringLiteral("ClassificationSubItem"));
        // The order of these adds fixes the numbers, since each entry takes the next one in its
        // table. Parents come before their children because the calls need the parent's number.
        // Reordering the lines changes the values that the first test expects.
        places = addClassification("Places");
        people = addClassification("People");
        home = addItem(places, "Home");
        work = addItem(places, "Work");
        family = addItem(people, "Family");
        kitchen = addSubItem(home, "Kitchen");
        garden = addSubItem(home, "Garden");
        desk = addSubItem(work, "Desk");
        cousins = addSubItem(family, "Cousins");
    }

    qint32 addClassification(const char *name)
    {
        Variant number;
        // EXPECT_TRUE rather than ASSERT_TRUE, which leaves the function with a plain return and
        // so cannot be used in a function that has a result. The new number comes back through the
        // pointer argument.
        EXPECT_TRUE(qdf.ModifyClassificationTableRecord(qdfMTRTNew, db.get(), recClassification.get(), &number, name));
        return number.toLong();
    }
    qint32 addItem(qint32 classification, const char *name)
    {
        Variant number;
        EXPECT_TRUE(qdf.ModifyClassificationItemTableRecord(qdfMTRTNew, db.get(), recItem.get(), &number,
                                                            Variant(classification), name));
        return number.toLong();
    }
    qint32 addSubItem(qint32 item, const char *name)
    {
        Variant number;
        EXPECT_TRUE(qdf.ModifyClassificationSubItemTableRecord(qdfMTRTNew, db.get(), recSubItem.get(), &number,
                                                               Variant(item), name));
        return number.toLong();
    }

    // One call on a level, for tables of cases; parent is ignored by the classification level.
    std::function<bool(Variant *)> call(Level level, qint32 type, const Variant &parent, const Variant &name,
                                        const Variant &comment = vMissing())
    {
        // The arguments are captured by value because the function object is kept in a table of
        // cases and runs after the temporaries passed to call are gone. Only the fixture is held
        // by pointer, and it outlives the test body.
        return [=, this](Variant *number) { return modify(level, type, number, parent, name, comment); };
    }
    bool modify(Level level, qint32 type, Variant *number, const Variant &parent, const Variant &name,
                const Variant &comment = vMissing())
    {
        // The sub-item level breaks out to the return after the switch, so that every path through
        // the function ends in a return. An argument given as vMissing is handed on as such, which
        // the calls tell apart from Null and from an empty text.
        switch (level) {
        case Level::Classification:
            return qdf.ModifyClassificationTableRecord(type, db.get(), recClassification.get(), number, name, comment);
        case Level::Item:
            return qdf.ModifyClassificationItemTableRecord(type, db.get(), recItem.get(), number, parent, name, comment);
        case Level::SubItem:
            break;
        }
        return qdf.ModifyClassificationSubItemTableRecord(type, db.get(), recSubItem.get(), number, parent, name,
                                                          comment);
    }

    // A transaction naming items and sub-items on both sides.
    qint32 addTagged(const Variant &item1, const Variant &subItem1, const Variant &item2, const Variant &subItem2)
    {
        // Written by SQL and not through a record operation, so a test can set pairs that do not
        // belong together, such as Garden beside Work, and can leave either side Null.
        const qint32 number = addTxn(Txn{});
        exec("UPDATE TransactionRecord SET Classification1ItemNumber=?, Classification1SubItemNumber=?, "
             "Classification2ItemNumber=?, Classification2SubItemNumber=? WHERE TransactionRecordNumber=?",
             {item1, subItem1, item2, subItem2, Variant(number)});
        return number;
    }
    // "item1|sub1|item2|sub2|total" of a transaction.
    std::string tags(qint32 transaction)
    {
        // "no row" tells a deleted transaction from one whose references were merely cleared,
        // which reads "Null|Null|Null|Null|0". The total stands at the end so that a clearing
        // which touches the amount fails the comparison too.
        const std::vector<std::string> found =
            rows("SELECT Classification1ItemNumber, Classification1SubItemNumber, Classification2ItemNumber, "
                 "Classification2SubItemNumber, Total FROM TransactionRecord WHERE TransactionRecordNumber=?",
                 {Variant(transaction)});
        return found.empty() ? "no row" : found.front();
    }
    std::vector<std::string> favouriteNumbers()
    {
        // Type 4 is what addFavourite writes by default. A row added with another family does not
        // appear here but is counted by builtInCount, so the two together cover the whole table.
        return rows("SELECT ChartReportSubTypeNumber FROM ChartReportSubType WHERE ChartReportType=4 ORDER BY 1");
    }
    qint32 builtInCount() { return count("SELECT COUNT(*) FROM ChartReportSubType WHERE ChartReportType<>4"); }

    // The record operations work through these cursors, which stay open for the whole test. As
    // members of the derived class they are destroyed before the base class lets go of db.
    std::unique_ptr<db::TableCursor> recClassification;
    std::unique_ptr<db::TableCursor> recItem;
    std::unique_ptr<db::TableCursor> recSubItem;
    // The 0 here is only a start value and does not mean "not added": 0 is also the number Places
    // gets. A failed add is reported by the EXPECT_TRUE in the add helpers.
    qint32 places = 0, people = 0;
    qint32 home = 0, work = 0, family = 0;
    qint32 kitchen = 0, garden = 0, desk = 0, cousins = 0;
};

// Classifications count up from 0, items and sub-items from -32768. The count runs through the
// whole table and does not restart under each parent: Cousins is the only sub-item of Family but
// the fourth in the table, hence -32768 + 3 = -32765.
TEST_F(ClassificationTest, newEntriesTakeTheFirstNumbersOfTheirRanges)
{
    EXPECT_EQ(places, 0);
    EXPECT_EQ(people, 1);
    EXPECT_EQ(home, -32768);
    EXPECT_EQ(work, -32767);
    EXPECT_EQ(kitchen, -32768);
    EXPECT_EQ(cousins, -32765);
    // The whole row is compared with its value types, so a column stored in another type would
    // fail as well. The comment was not passed when Garden was added, and it is stored as Null,
    // not as an empty text.
    EXPECT_EQ(rowOf("ClassificationSubItem", garden),
              (std::map<std::string, std::string>{{"ClassificationSubItemNumber", "Integer(-32767)"},
                                                  {"ClassificationItemNumber", "Integer(-32768)"},
                                                  {"ClassificationSubItemName", "String(\"Garden\")"},
                                                  {"Comment", "Null"}}));
}

// Several cases carry two faults at once, and the expected error shows which check comes first.
// Type 3 without a number gives qdfENInvalidPara and not qdfENWantingPara, so the type is checked
// before the number. Classification 9 with an empty name also gives qdfENInvalidPara, so the
// parent is checked before the name.
TEST_F(ClassificationTest, refusedCallsAndDryRunsLeaveTheFileAsItWas)
{
    // As the number of a case, Missing makes the helper pass a null pointer, whereas Variant()
    // passes a pointer to an Empty value. The difference matters: the Missing number is what
    // yields qdfENWantingPara for edit and delete.
    const Variant none = vMissing();
    const Variant tooLong(QString(33, QLatin1Char('x')));
    // A Variant holding an object, which has no text form, to stand for a comment of the wrong
    // kind.
    const Variant collection(std::make_shared<Collection>());
    std::vector<UnchangedCase> cases = {
        {"modify type 8", Variant(places), call(Level::Classification, qdfMTRTIfCanModify, none, "X"), "qdfENInvalidPara"},
        {"modify type 3 before a missing number", none, call(Level::Item, 3, none, "X"), "qdfENInvalidPara"},
        {"no database", Variant(), [&](Variant *n) {
             return qdf.ModifyClassificationTableRecord(qdfMTRTNew, nullptr, recClassification.get(), n, "X");
         }, "qdfENInvalidPara"},
        {"no cursor", Variant(), [&](Variant *n) {
             return qdf.ModifyClassificationItemTableRecord(qdfMTRTNew, db.get(), nullptr, n, Variant(places), "X");
         }, "qdfENInvalidPara"},
        {"the item cursor given to the sub-item level", Variant(), [&](Variant *n) {
             return qdf.ModifyClassificationSubItemTableRecord(qdfMTRTNew, db.get(), recItem.get(), n, Variant(home), "X");
         }, "qdfENInvalidPara"},
        // New: the required arguments, then the parent, then the name rules.
        {"new classification without a name", Variant(), call(Level::Classification, qdfMTRTNew, none, none),
         "qdfENWantingPara"},
        {"new item without its classification", Variant(), call(Level::Item, qdfMTRTNew, none, "X"), "qdfENWantingPara"},
        {"new sub-item without a name", Variant(), call(Level::SubItem, qdfMTRTNew, Variant(home), none),
         "qdfENWantingPara"},
        {"new item under no classification, before an empty name", Variant(), call(Level::Item, qdfMTRTNew, Variant(9), ""),
         "qdfENInvalidPara"},
        {"new sub-item with a Null parent", Variant(), call(Level::SubItem, qdfMTRTNew, vNull(), "X"), "qdfENInvalidPara"},
        {"new item with a Null name", Variant(), call(Level::Item, qdfMTRTNew, Variant(places), vNull()), "qdfENInvalidPara"},
        {"new classification with an empty name", Variant(), call(Level::Classification, qdfMTRTNew, none, ""),
         "qdfENNameCannotBeEmpty"},
        {"new sub-item with a name of 33 characters", Variant(), call(Level::SubItem, qdfMTRTNew, Variant(home), tooLong),
         "qdfENDataIsTooBig"},
        {"new item with a comment that is no text", Variant(), call(Level::Item, qdfMTRTNew, Variant(places), "X", collection),
         "qdfENInvalidPara"},
        // Edit and Del: the number, its row, then the fields.
        {"edit without a number", none, call(Level::SubItem, qdfMTRTEdit, none, "X"), "qdfENWantingPara"},
        {"dry run of delete without a number", none, call(Level::Classification, qdfMTRTIfCanDel, none, none),
         "qdfENWantingPara"},
        {"edit with a Null number", vNull(), call(Level::Item, qdfMTRTEdit, none, "X"), "qdfENInvalidPara"},
        {"delete of a number no classification has", Variant(7), call(Level::Classification, qdfMTRTDel, none, none),
         "qdfENInvalidPara"},
        {"dry run of edit of a missing sub-item", Variant(100), call(Level::SubItem, qdfMTRTIfCanEdit, none, none),
         "qdfENInvalidPara"},
        {"edit moving an item under no classification", Variant(home), call(Level::Item, qdfMTRTEdit, Variant(200), none),
         "qdfENInvalidPara"},
        {"edit with a parent that is no number", Variant(kitchen), call(Level::SubItem, qdfMTRTEdit, "Home", none),
         "qdfENInvalidPara"},
        // Dry runs answer before they look at names and parents, and an entry in use may go.
        {"dry run of new without anything", Variant(), call(Level::Item, qdfMTRTIfCanNew, none, none), "True"},
        {"dry run of new with an empty name", Variant(7), call(Level::SubItem, qdfMTRTIfCanNew, Variant(999), ""), "True"},
        {"dry run of edit with an empty name", Variant(home), call(Level::Item, qdfMTRTIfCanEdit, Variant(999), ""), "True"},
        {"dry run of delete", Variant(places), call(Level::Classification, qdfMTRTIfCanDel, none, none), "True"},
    };
    addTagged(Variant(home), Variant(kitchen), vNull(), vNull());   // in use, yet IfCanDel says True
    // The helper looks at one cursor only, here that of the classifications, after every case. The
    // other two are checked once at the end, so an edit left pending on them is reported without
    // the name of the case that left it.
    expectFileUnchanged(cases, *recClassification);
    EXPECT_FALSE(recItem->EditMode());
    EXPECT_FALSE(recSubItem->EditMode());
}

// The cases run in order on one file, and each accepted one changes what the later ones meet.
// Moving a case, or adding one that takes a name, can alter the results below it.
TEST_F(ClassificationTest, nameRulesOfEachLevel)
{
    struct Case {
        const char *what;
        Level level;
        qint32 type;
        Variant number;
        Variant parent;
        Variant name;
        std::string expected;
    };
    const Variant none = vMissing();
    // The move of Work to People under the name Home depends on both new values being tested
    // together. Under its old parent Home would clash with the existing Home, and under the new
    // parent its old name would clash with the Work added just before. Only the pair People and
    // Home is free, so the expected answer is "True".
    const Case cases[] = {
        // Classifications: the two reserved names, exactly.
        {"classification 分类1", Level::Classification, qdfMTRTNew, Variant(), none, "分类1", "qdfENNameIsReserved"},
        {"classification renamed 分类2", Level::Classification, qdfMTRTEdit, Variant(places), none, "分类2",
         "qdfENNameIsReserved"},
        {"classification 分类1 with a blank behind", Level::Classification, qdfMTRTNew, Variant(), none, "分类1 ", "True"},
        {"classification with a blank before 分类2", Level::Classification, qdfMTRTNew, Variant(), none, " 分类2", "True"},
        {"item named 分类1", Level::Item, qdfMTRTNew, Variant(), Variant(places), "分类1", "True"},
        {"sub-item named 分类2", Level::SubItem, qdfMTRTNew, Variant(), Variant(home), "分类2", "True"},
        // Items: the list prefix and the Split category's name, in any capitals.
        {"item beginning with the prefix", Level::Item, qdfMTRTNew, Variant(), Variant(places), "  -Attic",
         "qdfENPrefixIsReserved"},
        {"item beginning with one blank and a hyphen", Level::Item, qdfMTRTNew, Variant(), Variant(places), " -Attic", "True"},
        {"sub-item beginning with the prefix", Level::SubItem, qdfMTRTNew, Variant(), Variant(home), "  -Shelf", "True"},
        {"classification beginning with the prefix", Level::Classification, qdfMTRTNew, Variant(), none, "  -Kinds", "True"},
        {"item named sPLIT", Level::Item, qdfMTRTNew, Variant(), Variant(places), "sPLIT", "qdfENNameIsReserved"},
        {"item renamed Split", Level::Item, qdfMTRTEdit, Variant(work), none, "Split", "qdfENNameIsReserved"},
        {"sub-item named Split", Level::SubItem, qdfMTRTNew, Variant(), Variant(home), "Split", "True"},
        {"classification named Split", Level::Classification, qdfMTRTNew, Variant(), none, "Split", "True"},
        // Text that could break a statement built around it is only ever a value.
        {"item named with apostrophes", Level::Item, qdfMTRTNew, Variant(), Variant(places), "x' OR '1'='1", "True"},
        {"item named Split' --", Level::Item, qdfMTRTNew, Variant(), Variant(places), "Split' --", "True"},
        // Names in use within the parent, ignoring letter case; the own name is no conflict.
        {"second classification places", Level::Classification, qdfMTRTNew, Variant(), none, "places",
         "qdfENNameIsBeingUsed"},
        {"classification given its own name", Level::Classification, qdfMTRTEdit, Variant(people), none, "People", "True"},
        {"second item work under Places", Level::Item, qdfMTRTNew, Variant(), Variant(places), "WORK",
         "qdfENNameIsBeingUsed"},
        {"item Work under People", Level::Item, qdfMTRTNew, Variant(), Variant(people), "Work", "True"},
        {"item Work moved to People with the name Home", Level::Item, qdfMTRTEdit, Variant(work), Variant(people),
         "Home", "True"},
        // Without the name no name test runs, and the unique index has the last word.
        {"item Work, now Home, moved back beside Home without its name", Level::Item, qdfMTRTEdit, Variant(work),
         Variant(places), none, std::to_string(db::Err::DuplicateKey)},
        {"sub-item Garden renamed kitchen", Level::SubItem, qdfMTRTEdit, Variant(garden), none, "kitchen",
         "qdfENNameIsBeingUsed"},
        {"sub-item Desk moved under Home beside Kitchen, named kitchen", Level::SubItem, qdfMTRTEdit, Variant(desk),
         Variant(home), "KITCHEN", "qdfENNameIsBeingUsed"},
        {"sub-item Kitchen under Family", Level::SubItem, qdfMTRTNew, Variant(), Variant(family), "Kitchen", "True"},
        // Names are stored as given: blanks are a name.
        {"item of blanks only", Level::Item, qdfMTRTNew, Variant(), Variant(people), "   ", "True"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = dump();
        // A copy, because the case is const while the call takes a pointer it can write through;
        // for new entries it returns the number that way.
        Variant number = c.number;
        EXPECT_EQ(outcome([&] { return modify(c.level, c.type, &number, c.parent, c.name); }), c.expected);
        // Refusals must leave the dump as it was, including the one that comes from the unique
        // index and not from a name rule. Accepted cases are judged by the two queries after the
        // loop.
        if (c.expected != "True") {
            EXPECT_EQ(dump(), before);
        }
    }
    std::vector<std::string> classifications = rows("SELECT ClassificationName FROM Classification");
    // The query asks for no order, so the names are sorted here byte by byte: blanks come before
    // capital letters, and the UTF-8 bytes of 分 come after all ASCII characters. The two names
    // with an extra blank show that blanks are neither trimmed on storing nor ignored by the
    // reserved-name test.
    std::sort(classifications.begin(), classifications.end());
    EXPECT_EQ(classifications, (std::vector<std::string>{"  -Kinds", " 分类2", "People", "Places", "Split", "分类1 "}));
    // Work ends up as Home under classification 1, which is People. That is the state after the
    // last accepted edit, so the refused move back to Places changed neither the parent nor the
    // name.
    EXPECT_EQ(rows("SELECT ClassificationNumber, ClassificationItemName FROM ClassificationItem WHERE "
                   "ClassificationItemNumber=?",
                   {Variant(work)}),
              std::vector<std::string>{"1|Home"});
}

// A missing argument keeps the stored value, while Null is a value of its own and overwrites it.
// The first edit passes only a comment, the second a new parent and a Null comment, and the name
// has to survive both.
TEST_F(ClassificationTest, editChangesOnlyWhatIsPassedAndMovesItemsWithTheirSubItems)
{
    // Gives the comment a value beforehand, so that the first edit is seen to replace a text and
    // not just to fill a Null.
    exec("UPDATE ClassificationItem SET Comment='old' WHERE ClassificationItemNumber=?", {Variant(work)});
    const qint32 tagged = addTagged(Variant(work), Variant(desk), vNull(), vNull());

    Variant number(work);
    ASSERT_TRUE(modify(Level::Item, qdfMTRTEdit, &number, vMissing(), vMissing(), "desk things"));
    EXPECT_EQ(rows("SELECT ClassificationNumber, ClassificationItemName, Comment FROM ClassificationItem "
                   "WHERE ClassificationItemNumber=?",
                   {Variant(work)}),
              (std::vector<std::string>{QStringLiteral("%1|Work|desk things").arg(places).toStdString()}));

    // The same number variable serves both edits, which works because an edit leaves it alone; the
    // check further down confirms that it still holds Work.
    ASSERT_TRUE(modify(Level::Item, qdfMTRTEdit, &number, Variant(people), vMissing(), vNull()));
    EXPECT_EQ(rows("SELECT ClassificationNumber, ClassificationItemName, Comment FROM ClassificationItem "
                   "WHERE ClassificationItemNumber=?",
                   {Variant(work)}),
              (std::vector<std::string>{QStringLiteral("%1|Work|Null").arg(people).toStdString()}));
    EXPECT_EQ(number, Variant(work));
    // Its sub-items and the transactions that name it go with it.
    EXPECT_EQ(count("SELECT ClassificationItemNumber FROM ClassificationSubItem WHERE ClassificationSubItemNumber=?",
                    {Variant(desk)}),
              work);
    // Transactions refer to the item by its number, and the move keeps that number, so the tags
    // still read "-32767|-32766|Null|Null|0".
    EXPECT_EQ(tags(tagged), QStringLiteral("%1|%2|Null|Null|0").arg(work).arg(desk).toStdString());
}

// The cascade goes down two levels: Places takes Home and Work with it, and these take Kitchen,
// Garden and Desk. Each of the four columns of a transaction is cleared on its own account, so
// Family stays in the strayed transaction while Garden beside it becomes Null.
TEST_F(ClassificationTest, deleteOfAClassificationClearsItsEntriesFromTransactionsAndRemovesTheirFavourites)
{
    const qint32 both = addTagged(Variant(home), Variant(kitchen), Variant(work), Variant(desk));
    const qint32 mixed = addTagged(Variant(family), Variant(cousins), Variant(home), vNull());
    const qint32 strayed = addTagged(Variant(family), Variant(garden), vNull(), Variant(desk));   // sub-items of others
    addFavourite(1, 30, Variant(home), vNull());       // goes: an item of Places
    addFavourite(2, 30, vNull(), Variant(desk));        // goes: a sub-item of Places
    addFavourite(3, 30, Variant(family), vNull());     // stays: an item of People
    addFavourite(4, 29, Variant(home), vNull());       // stays: a category report with the same number
    addFavourite(5, 30, Variant(home), vNull(), 0);    // stays: not a favourite
    // Taken after the favourites are added, so the count includes row 5 with family 0. Were that
    // row deleted, the count after the call would be one lower.
    const qint32 builtIns = builtInCount();

    Variant number(places);
    // ASSERT_EQ stops the test here if the delete fails, since the checks below would then only
    // add noise. Going through outcome makes the failure show the name of the error.
    ASSERT_EQ(outcome([&] { return modify(Level::Classification, qdfMTRTDel, &number, vMissing(), vMissing()); }),
              "True");

    EXPECT_EQ(rows("SELECT ClassificationName FROM Classification"), std::vector<std::string>{"People"});
    EXPECT_EQ(rows("SELECT ClassificationItemName FROM ClassificationItem"), std::vector<std::string>{"Family"});
    EXPECT_EQ(rows("SELECT ClassificationSubItemName FROM ClassificationSubItem"), std::vector<std::string>{"Cousins"});
    EXPECT_EQ(tags(both), "Null|Null|Null|Null|0");
    EXPECT_EQ(tags(mixed), QStringLiteral("%1|%2|Null|Null|0").arg(family).arg(cousins).toStdString());
    EXPECT_EQ(tags(strayed), QStringLiteral("%1|Null|Null|Null|0").arg(family).toStdString());
    EXPECT_EQ(favouriteNumbers(), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(builtInCount(), builtIns);
    // All three transactions are still there: a delete clears their references but never removes
    // the transactions themselves.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TransactionRecord"), 3);
}

// Work and Garden share the number -32767, so the strayed transaction starts as
// "-32767|-32767|Null|-32768|0". Deleting Home must clear the second and fourth fields but keep
// the first, which is Work. A delete that looked for sub-item numbers in the item columns would
// fail here.
TEST_F(ClassificationTest, deleteOfAnItemTakesItsSubItemsAndClearsEveryReferenceToThem)
{
    const qint32 onSide1 = addTagged(Variant(home), Variant(kitchen), Variant(family), Variant(cousins));
    const qint32 onSide2 = addTagged(Variant(work), vNull(), Variant(home), Variant(garden));
    // Nothing ties a transaction's sub-item to its item: Garden beside Work, Kitchen alone.
    const qint32 strayed = addTagged(Variant(work), Variant(garden), vNull(), Variant(kitchen));
    const qint32 other = addTagged(Variant(work), Variant(desk), vNull(), vNull());
    addFavourite(1, 30, Variant(home), vNull());       // goes
    addFavourite(2, 30, vNull(), Variant(garden));      // goes: a sub-item of Home
    addFavourite(3, 30, vNull(), Variant(desk));        // stays
    addFavourite(4, 28, Variant(home), vNull());       // stays: a payee report with the same number

    Variant number(home);
    ASSERT_EQ(outcome([&] { return modify(Level::Item, qdfMTRTDel, &number, vMissing(), vMissing()); }), "True");

    EXPECT_EQ(rows("SELECT ClassificationItemName FROM ClassificationItem ORDER BY 1"),
              (std::vector<std::string>{"Family", "Work"}));
    EXPECT_EQ(rows("SELECT ClassificationSubItemName FROM ClassificationSubItem ORDER BY 1"),
              (std::vector<std::string>{"Cousins", "Desk"}));
    EXPECT_EQ(tags(onSide1), QStringLiteral("Null|Null|%1|%2|0").arg(family).arg(cousins).toStdString());
    EXPECT_EQ(tags(onSide2), QStringLiteral("%1|Null|Null|Null|0").arg(work).toStdString());
    EXPECT_EQ(tags(strayed), QStringLiteral("%1|Null|Null|Null|0").arg(work).toStdString());
    EXPECT_EQ(tags(other), QStringLiteral("%1|%2|Null|Null|0").arg(work).arg(desk).toStdString());
    EXPECT_EQ(favouriteNumbers(), (std::vector<std::string>{"3", "4"}));
    // Places stays although it lost an item: the cascade runs downwards only.
    EXPECT_EQ(rows("SELECT ClassificationName FROM Classification ORDER BY 1"),
              (std::vector<std::string>{"People", "Places"}));
}

// Kitchen has the same number as Home and is named on both sides of the first transaction. Its
// tags go from "-32768|-32768|-32767|-32768|0" to "-32768|Null|-32767|Null|0", so the first field
// shows that item columns are left alone even where the number matches.
TEST_F(ClassificationTest, deleteOfASubItemLeavesTheItemsOfTransactions)
{
    const qint32 both = addTagged(Variant(home), Variant(kitchen), Variant(work), Variant(kitchen));
    const qint32 other = addTagged(Variant(home), Variant(garden), vNull(), vNull());
    addFavourite(1, 30, vNull(), Variant(kitchen));     // goes
    // Parameter1 holds an item and Parameter2 a sub-item, so the number of Kitchen in Parameter1
    // means Home, and the favourite must survive.
    addFavourite(2, 30, Variant(kitchen), vNull());    // stays: an item report with the same number
    addFavourite(3, 29, vNull(), Variant(kitchen));     // stays: a sub-category report

    Variant number(kitchen);
    ASSERT_EQ(outcome([&] { return modify(Level::SubItem, qdfMTRTDel, &number, vMissing(), vMissing()); }), "True");

    EXPECT_EQ(rows("SELECT ClassificationSubItemName FROM ClassificationSubItem ORDER BY 1"),
              (std::vector<std::string>{"Cousins", "Desk", "Garden"}));
    EXPECT_EQ(tags(both), QStringLiteral("%1|Null|%2|Null|0").arg(home).arg(work).toStdString());
    EXPECT_EQ(tags(other), QStringLiteral("%1|%2|Null|Null|0").arg(home).arg(garden).toStdString());
    EXPECT_EQ(favouriteNumbers(), (std::vector<std::string>{"2", "3"}));
}

// A full table is reported before a missing name, as the second case shows, and it is the one
// thing here that makes a dry run of new answer with an error instead of "True".
TEST_F(ClassificationTest, fullClassificationTableRefusesTheNextOne)
{
    // Places and People hold 0 and 1, and the recursive query adds 2 to 255, which makes 256 rows
    // and leaves no number free in that range. The names c2 to c255 differ, so the unique index
    // accepts them all.
    exec("INSERT INTO Classification (ClassificationNumber, ClassificationName) WITH RECURSIVE n(x) AS "
         "(SELECT 2 UNION ALL SELECT x + 1 FROM n WHERE x < 255) SELECT x, 'c' || x FROM n");
    expectFileUnchanged(
        {
            {"dry run of new", Variant(), call(Level::Classification, qdfMTRTIfCanNew, vMissing(), vMissing()),
             "qdfENTableIsFull"},
            {"new without a name", Variant(), call(Level::Classification, qdfMTRTNew, vMissing(), vMissing()),
             "qdfENTableIsFull"},
        },
        *recClassification);
}

// For each call the helper fails the first write, then the second, and so on until the call goes
// through. The call therefore does succeed in the end, and its changes are there for the next one.
TEST_F(ClassificationTest, everyFailedWriteLeavesTheFileAsItWas)
{
    // Gives the deletes something to clear at each level. Kitchen takes favourite 2 and a sub-item
    // tag, Home takes favourite 1 and an item tag, and the tags of Work and Desk are left for the
    // delete of Places. Without these rows the failures would hit fewer kinds of change.
    addTagged(Variant(home), Variant(kitchen), Variant(work), Variant(desk));
    addFavourite(1, 30, Variant(home), vNull());
    addFavourite(2, 30, vNull(), Variant(kitchen));

    // Home moves to People before it is deleted, so Places still has Work and Desk when its turn
    // comes. Hall is added under Home after the move, so the delete of Home has a sub-item to take
    // along even though Kitchen is gone by then.
    const struct {
        const char *what;
        Level level;
        qint32 type;
        Variant number;
        Variant parent;
        Variant name;
    } calls[] = {
        // In an order in which each call finds what it needs once the one before went through.
        {"new classification", Level::Classification, qdfMTRTNew, Variant(), vMissing(), "Moods"},
        {"renamed classification", Level::Classification, qdfMTRTEdit, Variant(places), vMissing(), "Rooms"},
        {"new item", Level::Item, qdfMTRTNew, Variant(), Variant(people), "Friends"},
        {"moved item", Level::Item, qdfMTRTEdit, Variant(home), Variant(people), vMissing()},
        {"new sub-item", Level::SubItem, qdfMTRTNew, Variant(), Variant(home), "Hall"},
        {"deleted sub-item", Level::SubItem, qdfMTRTDel, Variant(kitchen), vMissing(), vMissing()},
        {"deleted item", Level::Item, qdfMTRTDel, Variant(home), vMissing(), vMissing()},
        {"deleted classification", Level::Classification, qdfMTRTDel, Variant(places), vMissing(), vMissing()},
    };
    for (const auto &c : calls) {
        SCOPED_TRACE(c.what);
        const int writes = expectEveryWriteFailureLeavesFileAsItWas([&] {
            // Made anew for every attempt, so that a number written by a failed attempt cannot
            // leak into the next one.
            Variant number = c.number;
            return modify(c.level, c.type, &number, c.parent, c.name);
        });
        // The result is the number of writes the call made. A 0 would mean that the call succeeded
        // at the first attempt, with no failure tried at all, and -1 that it never went through.
        EXPECT_GE(writes, 1);
        // The helper compares the file and the transaction level but knows nothing of cursors, so
        // all three are checked here, whichever level the call worked on.
        EXPECT_FALSE(recClassification->EditMode());
        EXPECT_FALSE(recItem->EditMode());
        EXPECT_FALSE(recSubItem->EditMode());
    }
}

}  // namespace
