// ModifyAccountItemTypeTableRecord and ModifyPriceTypeTableRecord: the built-in rows they may not
// touch, names unique within the investment kind, the price-type and activity lists with their
// mandatory entries, and the delete cascades.
#include "masterdata_fixture.h"

#include <QString>
#include <initializer_list>

namespace {

// Makes a list argument. The Variant holds a shared Collection, so entries that a call adds can be
// seen afterwards through the Variant the test kept. An empty initializer gives a list without
// entries, which is accepted, unlike the null CollectionPtr among the refused cases.
Variant listOf(std::initializer_list<int> values)
{
    auto list = std::make_shared<Collection>();
    for (int v : values)
        list->Add(Variant(v));
    return Variant(list);
}

// Keeps the order and the repeats of the list, so a test can see where the mandatory entries were
// put. The Variant has to hold a collection; a missing argument must be sorted out by the caller
// first.
std::vector<qint32> itemsOf(const Variant &list)
{
    std::vector<qint32> out;
    for (const Variant &v : list.toCollection()->items())
        out.push_back(v.toLong());
    return out;
}

// Covers investment types and price types together, because they meet in the link table
// AccountItemPriceType. SetUp adds one user row of each, bid and wine. itemType() and priceType()
// pack a call to run later, newType() and newInvestment() add rows at once, and priceTypeLinks()
// and activityLinks() read the links back in sorted order. Tests of refusals compare the whole
// file before and after; the others check the tables that a write or delete should have reached.
class InvestmentTypeTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        // Opens the file the cursors below are taken from, so it has to run first.
        MasterDataTest::SetUp();
        recType = db->OpenTable(QStringLiteral("AccountItemType"));
        recPriceType = db->OpenTable(QStringLiteral("PriceType"));
        recItem = db->OpenTable(QStringLiteral("AccountItem"));
        Variant number;
        // bid is created before wine, so wine shows that a type made without a list does not pick
        // up the price types that already exist.
        qdf.ModifyPriceTypeTableRecord(qdfMTRTNew, db.get(), recPriceType.get(), &number, qdfPTANone, qdfBATInvestment,
                                       "Bid");
        bid = number.toLong();
        // Created without lists, so it starts with only the mandatory links; several tests count
        // on that starting point.
        wine = newType("Wine");
    }

    // Adds a user type at once and returns its number. Lists left out are passed on as missing,
    // and the call then fills in the mandatory entries itself. The result is not checked, so give
    // it only valid arguments.
    qint32 newType(const char *name, const Variant &priceTypes = vMissing(), const Variant &activities = vMissing())
    {
        Variant number;
        qdf.ModifyAccountItemTypeTableRecord(qdfMTRTNew, db.get(), recType.get(), &number, qdfAITANone,
                                             qdfBATInvestment, name, vMissing(), priceTypes, activities);
        return number.toLong();
    }
    // Takes a built-in type or one made by newType(), which lets a test put an investment outside
    // the type it is about to delete.
    qint32 newInvestment(qint32 type, const char *name)
    {
        Variant number;
        qdf.ModifyAccountItemTableRecord(qdfMTRTNew, db.get(), recItem.get(), &number, type, name);
        return number.toLong();
    }

    // A call of ModifyAccountItemTypeTableRecord for a table of cases.
    std::function<bool(Variant *)> itemType(qint32 modifyType, qint32 attr, qint32 basic,
                                            const Variant &name = vMissing(), const Variant &comment = vMissing(),
                                            const Variant &priceTypes = vMissing(),
                                            const Variant &activities = vMissing())
    {
        // The copies made by the capture still share the Collection behind a list argument. The
        // list test depends on this: it looks at its own Variant to see what the call added.
        return [=, this](Variant *number) {
            return qdf.ModifyAccountItemTypeTableRecord(modifyType, db.get(), recType.get(), number, attr, basic, name,
                                                        comment, priceTypes, activities);
        };
    }
    std::function<bool(Variant *)> priceType(qint32 modifyType, qint32 attr, qint32 basic,
                                             const Variant &name = vMissing())
    {
        // Price types have neither comment nor lists, so the name is the last argument.
        return [=, this](Variant *number) {
            return qdf.ModifyPriceTypeTableRecord(modifyType, db.get(), recPriceType.get(), number, attr, basic, name);
        };
    }

    std::vector<qint32> priceTypeLinks(qint32 type)
    {
        // Sorted, so the order in which links were written does not matter, but without DISTINCT,
        // so a link written twice would make the comparison fail.
        return numbers("SELECT PriceTypeNumber FROM AccountItemPriceType WHERE AccountItemTypeNumber=? ORDER BY 1", type);
    }
    std::vector<qint32> activityLinks(qint32 type)
    {
        // The same reading for activities: sorted, with repeats kept.
        return numbers("SELECT TransactionType FROM AccountItemTransactionType WHERE AccountItemTypeNumber=? ORDER BY 1",
                       type);
    }
    // Runs a query with one parameter and one column of whole numbers. std::stoi throws on text
    // that does not start with a number, so the query must not return Null or names.
    std::vector<qint32> numbers(const char *sql, qint32 parameter)
    {
        std::vector<qint32> out;
        for (const std::string &row : rows(sql, {Variant(parameter)}))
            out.push_back(std::stoi(row));
        return out;
    }

    // Each cursor stands on a table of its own; the calls refuse a cursor that belongs to another
    // table.
    std::unique_ptr<db::TableCursor> recType;
    std::unique_ptr<db::TableCursor> recPriceType;
    std::unique_ptr<db::TableCursor> recItem;
    // The numbers of the two user rows; they are valid only after SetUp.
    qint32 bid = 0;
    qint32 wine = 0;
};

using Links = std::vector<qint32>;

// The cases follow the order of the checks. An edit whose activity list fails at its second entry
// still has to leave the valid name and price list unwritten.
TEST_F(InvestmentTypeTest, refusedCallsAndDryRunsOfInvestmentTypesLeaveTheFileAsItWas)
{
    const qint32 none = qdfAITANone;
    const qint32 inv = qdfBATInvestment;
    const Variant w(wine);
    // A vector rather than an array, because the loop further down appends the built-in types.
    std::vector<UnchangedCase> cases = {
        {"modify type 3", w, itemType(3, none, inv, "X"), "qdfENInvalidPara"},
        {"no cursor", Variant(), [&](Variant *n) { return qdf.ModifyAccountItemTypeTableRecord(qdfMTRTNew, db.get(), nullptr, n); },
         "qdfENInvalidPara"},
        {"cursor on the price types", Variant(),
         [&](Variant *n) {
             // The other arguments would do for a new type, so the refusal can come only from the
             // cursor.
             return qdf.ModifyAccountItemTypeTableRecord(qdfMTRTNew, db.get(), recPriceType.get(), n, none, inv, "X");
         },
         "qdfENInvalidPara"},
        // New: the basic account type before the name, then the fields, then the lists.
        {"new without a basic account type or a name", Variant(), itemType(qdfMTRTNew, none, qdfBATNone),
         "qdfENInvalidPara"},
        {"new without a name", Variant(), itemType(qdfMTRTNew, none, inv), "qdfENWantingPara"},
        {"new of the fund kind", Variant(), itemType(qdfMTRTNew, none, qdfBATFund, "X"), "qdfENInvalidPara"},
        {"new as a built-in stock type", Variant(), itemType(qdfMTRTNew, qdfAITAInvestmentStock, inv, "X"),
         "qdfENInvalidPara"},
        {"new with a Null name", Variant(), itemType(qdfMTRTNew, none, inv, vNull()), "qdfENInvalidPara"},
        {"new with an empty name", Variant(), itemType(qdfMTRTNew, none, inv, ""), "qdfENNameCannotBeEmpty"},
        {"new with a name of 17 characters", Variant(), itemType(qdfMTRTNew, none, inv, QString(17, QLatin1Char('x'))),
         "qdfENDataIsTooBig"},
        {"new named as a built-in type in other case", Variant(), itemType(qdfMTRTNew, none, inv, "sTOCK"),
         "qdfENNameIsBeingUsed"},
        {"new with a comment that is no text", Variant(), itemType(qdfMTRTNew, none, inv, "X", listOf({})),
         "qdfENInvalidPara"},
        {"new with a price-type list that is no list", Variant(), itemType(qdfMTRTNew, none, inv, "X", vMissing(), "0,1"),
         "qdfENInvalidPara"},
        {"new with an empty object for a list", Variant(),
         itemType(qdfMTRTNew, none, inv, "X", vMissing(), vMissing(), Variant(CollectionPtr())), "qdfENInvalidPara"},
        {"new allowing a check", Variant(), itemType(qdfMTRTNew, none, inv, "X", vMissing(), vMissing(), listOf({13})),
         "qdfENInvalidPara"},
        {"new allowing activity 0", Variant(), itemType(qdfMTRTNew, none, inv, "X", vMissing(), vMissing(), listOf({0})),
         "qdfENInvalidPara"},
        {"new priced in a price type that does not exist", Variant(),
         itemType(qdfMTRTNew, none, inv, "X", vMissing(), listOf({99})), "qdfENInvalidPara"},
        // Edit and Del: the number, its row, the built-in rule, then the fields.
        {"edit without a number", vMissing(), itemType(qdfMTRTEdit, none, qdfBATNone, "X"), "qdfENWantingPara"},
        {"edit with a Null number", vNull(), itemType(qdfMTRTEdit, none, qdfBATNone, "X"), "qdfENInvalidPara"},
        {"delete of a number no type has", Variant(200), itemType(qdfMTRTDel, none, qdfBATNone), "qdfENInvalidPara"},
        {"edit with attribute 1", w, itemType(qdfMTRTEdit, qdfAITACommon, qdfBATNone), "qdfENInvalidPara"},
        {"edit into the fund kind", w, itemType(qdfMTRTEdit, none, qdfBATFund), "qdfENInvalidPara"},
        {"edit allowing activity 13 after valid ones", w,
         itemType(qdfMTRTEdit, none, qdfBATNone, "Wines", vMissing(), listOf({bid}), listOf({4, 13})), "qdfENInvalidPara"},
        // Dry runs answer before the fields.
        {"dry run of new without anything", Variant(), itemType(qdfMTRTIfCanNew, 7, 1, vNull()), "True"},
        {"dry run of edit with an empty name", w, itemType(qdfMTRTIfCanEdit, none, qdfBATNone, ""), "True"},
        {"dry run of delete", w, itemType(qdfMTRTIfCanDel, none, qdfBATNone), "True"},
    };
    // The built-in types hold the numbers from 0 up to kBuiltInItemTypes - 1; wine, the first user
    // type, gets the number right after them.
    for (qint32 builtIn = 0; builtIn < kBuiltInItemTypes; ++builtIn) {
        // The dry runs belong here too: the built-in rule is checked before a dry run answers, so
        // they report the reserved row instead of "True".
        for (qint32 type : {qdfMTRTEdit, qdfMTRTDel, qdfMTRTIfCanEdit, qdfMTRTIfCanDel})
            cases.push_back({"built-in type", Variant(builtIn), itemType(type, none, qdfBATNone, "Renamed"),
                             "qdfENRecordIsReserved"});
    }
    expectFileUnchanged(cases, *recType);
}

// The same rules for the smaller call. The number 9 is free because the file holds just two price
// types, the system one and bid.
TEST_F(InvestmentTypeTest, refusedCallsAndDryRunsOfPriceTypesLeaveTheFileAsItWas)
{
    const qint32 none = qdfPTANone;
    const qint32 inv = qdfBATInvestment;
    std::vector<UnchangedCase> cases = {
        {"new without a basic account type", Variant(), priceType(qdfMTRTNew, none, qdfBATNone, "X"), "qdfENInvalidPara"},
        {"new without a name", Variant(), priceType(qdfMTRTNew, none, inv), "qdfENWantingPara"},
        {"new as a system price type", Variant(), priceType(qdfMTRTNew, qdfPTASystem, inv, "X"), "qdfENInvalidPara"},
        {"new of the assets kind", Variant(), priceType(qdfMTRTNew, none, qdfBATAssets, "X"), "qdfENInvalidPara"},
        {"new named as one in other case", Variant(), priceType(qdfMTRTNew, none, inv, "BID"), "qdfENNameIsBeingUsed"},
        {"new with a name of 17 characters", Variant(), priceType(qdfMTRTNew, none, inv, QString(17, QLatin1Char('p'))),
         "qdfENDataIsTooBig"},
        {"edit of a number no price type has", Variant(9), priceType(qdfMTRTEdit, none, qdfBATNone, "X"),
         "qdfENInvalidPara"},
        {"dry run of delete", Variant(bid), priceType(qdfMTRTIfCanDel, none, qdfBATNone), "True"},
    };
    // The name is valid and not in use, so what is refused is touching the system row at all, in a
    // dry run as well.
    for (qint32 type : {qdfMTRTEdit, qdfMTRTDel, qdfMTRTIfCanEdit, qdfMTRTIfCanDel})
        cases.push_back({"system price type", Variant(kSystemPriceType), priceType(type, none, qdfBATNone, "Renamed"),
                         "qdfENRecordIsReserved"});
    expectFileUnchanged(cases, *recPriceType);
}

// Pins the defaults that the other tests start from: the numbers, the attribute, the kind and the
// links of rows made without lists.
TEST_F(InvestmentTypeTest, newRowsAreUserRowsOfTheInvestmentKind)
{
    // New numbers continue directly after the built-in rows.
    EXPECT_EQ(wine, kBuiltInItemTypes);
    EXPECT_EQ(bid, kSystemPriceType + 1);
    // Attribute 0 marks a user row and 2 is the investment kind; both are stored as plain numbers.
    EXPECT_EQ(rows("SELECT AccountItemTypeAttr || '|' || BasicAccountType || '|' || AccountItemTypeName "
                   "FROM AccountItemType WHERE AccountItemTypeNumber=?",
                   {Variant(wine)}),
              std::vector<std::string>{"0|2|Wine"});
    EXPECT_EQ(rows("SELECT PriceTypeAttr || '|' || BasicAccountType || '|' || PriceTypeName FROM PriceType "
                   "WHERE PriceTypeNumber=?",
                   {Variant(bid)}),
              std::vector<std::string>{"0|2|Bid"});
    // Without lists: the system price and the five activities every type allows.
    EXPECT_EQ(priceTypeLinks(wine), Links{kSystemPriceType});
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ(activityLinks(wine), (Links{qdfTTBuy, qdfTTSell, qdfTTIncrease, qdfTTDecrease, qdfTTTransfer}));
    // A new price type prices nothing until a type lists it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AccountItemPriceType WHERE PriceTypeNumber=?", {Variant(bid)}), 0);

    // The investment type's cursor rests on the row written; the price type's is left alone.
    const qint32 art = newType("Art");
    // art was written last, so the cursor must have left wine; the edit below then has to bring it
    // back.
    EXPECT_EQ(recType->Fields(QStringLiteral("AccountItemTypeNumber")).toLong(), art);
    Variant edited(wine);
    // Passes the user attribute where other calls pass none; both are accepted. The name is the
    // row's own and must not be refused as a duplicate.
    ASSERT_EQ(outcome([&] { return itemType(qdfMTRTEdit, qdfAITAUser, qdfBATInvestment, "Wine", "red")(&edited); }),
              "True");
    EXPECT_EQ(recType->Fields(QStringLiteral("AccountItemTypeNumber")).toLong(), wine);
    // The lookup uses the number as the call left it, so it also shows that the edit did not
    // change it.
    EXPECT_EQ(value("SELECT Comment FROM AccountItemType WHERE AccountItemTypeNumber=?", {edited}), Variant("red"));
}

// Looks at two results of a list: the links in the file and the list object of the caller, which
// the call extends.
TEST_F(InvestmentTypeTest, listsReplaceTheLinksWithTheMandatoryEntriesInFront)
{
    // The activities that no list can leave out.
    const Links five = {qdfTTBuy, qdfTTSell, qdfTTIncrease, qdfTTDecrease, qdfTTTransfer};
    struct Case {
        const char *what;
        Variant priceTypes;
        Variant activities;
        Links priceLinks;        // the links afterwards
        Links activityLinks;
        Links priceListAfter;    // the caller's lists afterwards (empty: not passed)
        Links activityListAfter;
    };
    // The cases build on one another. {4, 5} turns the caller's list into 2, 3, 10, 11, 12, 4, 5.
    // Then {2, 4, 4} drops 5 again and links 2 and 4 once each, although the list keeps the
    // repeats. The last three pass no activities and must find the links of that third case
    // unchanged, so moving a case changes what the later ones expect.
    const Case cases[] = {
        {"empty activity list", vMissing(), listOf({}), {0}, five, {}, {2, 3, 10, 11, 12}},
        {"dividends and their reinvestment", vMissing(), listOf({4, 5}), {0}, {2, 3, 4, 5, 10, 11, 12}, {},
         {2, 3, 10, 11, 12, 4, 5}},
        {"repeats and mandatory entries listed again", vMissing(), listOf({2, 4, 4}), {0}, {2, 3, 4, 10, 11, 12}, {},
         {2, 3, 10, 11, 12, 2, 4, 4}},
        {"a user price type", listOf({bid}), vMissing(), {0, bid}, {2, 3, 4, 10, 11, 12}, {0, bid}, {}},
        {"an empty price list", listOf({}), vMissing(), {0}, {2, 3, 4, 10, 11, 12}, {0}, {}},
        {"neither list keeps both", vMissing(), vMissing(), {0}, {2, 3, 4, 10, 11, 12}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case edits the same type, which is what carries the links from one case to the
        // next.
        Variant number(wine);
        ASSERT_EQ(outcome([&] {
                      return itemType(qdfMTRTEdit, qdfAITANone, qdfBATNone, vMissing(), vMissing(), c.priceTypes,
                                      c.activities)(&number);
                  }),
                  "True");
        EXPECT_EQ(priceTypeLinks(wine), c.priceLinks);
        EXPECT_EQ(activityLinks(wine), c.activityLinks);
        // A missing list has no collection to read, so the empty expectation beside it means "not
        // checked" and not "empty".
        if (c.priceTypes.isCollection()) {
            EXPECT_EQ(itemsOf(c.priceTypes), c.priceListAfter);
        }
        if (c.activities.isCollection()) {
            EXPECT_EQ(itemsOf(c.activities), c.activityListAfter);
        }
    }

    // A new type takes its lists the same way; entries may be texts that read as numbers.
    auto textList = std::make_shared<Collection>();
    // The number of bid as text; the link must come out the same as for a number.
    textList->Add(Variant(QString::number(bid)));
    // Art is a new row, so its links come from these two lists and the mandatory entries alone:
    // activity 1 joins the five.
    const qint32 art = newType("Art", Variant(textList), listOf({1}));
    EXPECT_EQ(priceTypeLinks(art), (Links{0, bid}));
    EXPECT_EQ(activityLinks(art), (Links{1, 2, 3, 10, 11, 12}));
}

// Shows that a list is checked to its end before anything is written or added to it.
TEST_F(InvestmentTypeTest, refusedListLeavesLinksFieldsAndTheCallersListAsTheyWere)
{
    // The bad entry stands last in both lists. A call that wrote links while still reading would
    // already have stored 4, or bid, by the time it met 13 or 99.
    const Variant activities = listOf({4, 13});
    const Variant priceTypes = listOf({bid, 99});
    // The whole file as text, taken before the first refused call, so both calls are measured
    // against the same state.
    const std::string before = dump();
    Variant number(wine);

    // The new name is valid by itself, so the dump would differ if the fields were written before
    // the lists were checked.
    EXPECT_EQ(outcome([&] {
                  return itemType(qdfMTRTEdit, qdfAITANone, qdfBATNone, "Wines", vMissing(), vMissing(), activities)(
                      &number);
              }),
              "qdfENInvalidPara");
    EXPECT_EQ(outcome([&] {
                  return itemType(qdfMTRTEdit, qdfAITANone, qdfBATNone, "Wines", vMissing(), priceTypes)(&number);
              }),
              "qdfENInvalidPara");
    EXPECT_EQ(dump(), before);
    // An accepted call would have put 2, 3, 10, 11, 12 in front; a refused one must hand the list
    // back without them, so that the caller can correct it and try again.
    EXPECT_EQ(itemsOf(activities), (Links{4, 13}));
    EXPECT_EQ(itemsOf(priceTypes), (Links{bid, 99}));
}

// A type needs the system price among its links, so without one neither a new type nor an edit can
// be completed.
TEST_F(InvestmentTypeTest, withoutASystemPriceTypeNoInvestmentTypeIsWritten)
{
    // Only the attribute is cleared; the row numbered kSystemPriceType is still there. The error
    // therefore shows that the system price is found by its attribute and not by its number.
    exec("UPDATE PriceType SET PriceTypeAttr=0");
    expectFileUnchanged(
        {
            {"new", Variant(), itemType(qdfMTRTNew, qdfAITANone, qdfBATInvestment, "Art"), "qdfENFatalErr"},
            {"edit without lists", Variant(wine), itemType(qdfMTRTEdit, qdfAITANone, qdfBATNone, "Wines"),
             "qdfENFatalErr"},
        },
        *recType);
}

// First shows what holds a type back, then deletes it and follows the cascade through investments,
// prices, transactions and favourites.
TEST_F(InvestmentTypeTest, deletingATypeTakesItsInvestmentsAndWhatHangsOnThem)
{
    // Two investments in the type, so the cascade has to reach more than the first one; acme under
    // kStock is the one that must come through untouched.
    const qint32 chateau = newInvestment(wine, "Chateau");
    const qint32 port = newInvestment(wine, "Port");
    const qint32 acme = newInvestment(kStock, "Acme");
    // A price in both price types for each investment, since the cascade goes by investment and
    // not by price type.
    for (qint32 item : {chateau, port, acme}) {
        addPrice(item, QDate(2024, 1, 1), kSystemPriceType, qdfPSTUpdate, 10);
        addPrice(item, QDate(2024, 1, 1), bid, qdfPSTUpdate, 9);
        addLatestPrice(item, 10);
    }
    // Income hangs on one investment and expense on the other, so the reference has to be cleared
    // for both. The totals 3 and 2 are read back at the end; the file stores amounts multiplied by
    // 10000, which is why the query divides.
    const qint32 income = addTxn({.type = qdfTTOtherIncome, .total = "3", .accountItem = Variant(chateau)});
    const qint32 expense = addTxn({.type = qdfTTOtherExpense, .total = "2", .accountItem = Variant(port)});
    addFavourite(100, 27, Variant(chateau), vNull());   // price history of one of its investments
    addFavourite(101, 27, Variant(acme), vNull());
    addFavourite(102, 28, Variant(chateau), vNull());   // a payee that has the same number
    // Taken after the three favourites were added; only the one for chateau's price history should
    // be missing later.
    const qint32 definitions = count("SELECT COUNT(*) FROM ChartReportSubType");

    // A buy among its transactions, a scheduled one included, keeps the type.
    for (qint32 recordType : {qdfTRTCommon, qdfTRTPaymentCalendar}) {
        // The buy belongs to port alone: one held investment is enough to keep the whole type,
        // chateau included.
        const qint32 buy = addTxn({.type = qdfTTBuy, .recordType = recordType, .accountItem = Variant(port)});
        // The dry run has to give the same answer as the delete, so a caller can ask before
        // offering it.
        expectFileUnchanged({{"delete", Variant(wine), itemType(qdfMTRTDel, qdfAITANone, qdfBATNone),
                              "qdfENAccountItemHasTransaction"},
                             {"dry run of delete", Variant(wine), itemType(qdfMTRTIfCanDel, qdfAITANone, qdfBATNone),
                              "qdfENAccountItemHasTransaction"}},
                            *recType);
        // Takes the obstacle away, both for the next round and for the delete that must succeed
        // below.
        exec("DELETE FROM TransactionRecord WHERE TransactionRecordNumber=?", {Variant(buy)});
    }

    Variant number(wine);
    // An ASSERT, because the checks below mean nothing if the type is still there.
    ASSERT_EQ(outcome([&] { return itemType(qdfMTRTDel, qdfAITANone, qdfBATNone)(&number); }), "True");
    EXPECT_EQ(count("SELECT COUNT(*) FROM AccountItemType WHERE AccountItemTypeNumber=?", {number}), 0);
    // Both link tables lose the type's rows, the mandatory ones too.
    EXPECT_EQ(priceTypeLinks(wine), Links{});
    EXPECT_EQ(activityLinks(wine), Links{});
    // chateau and port went with their type; acme belongs to another.
    EXPECT_EQ(rows("SELECT AccountItemNumber FROM AccountItem"), std::vector<std::string>{std::to_string(acme)});
    EXPECT_EQ(rows("SELECT DISTINCT AccountItemNumber FROM PriceRecord"), std::vector<std::string>{std::to_string(acme)});
    EXPECT_EQ(rows("SELECT AccountItemNumber FROM LatestPriceInfo"), std::vector<std::string>{std::to_string(acme)});
    // Other income and expense stay, without the investment.
    EXPECT_EQ(rows("SELECT TransactionRecordNumber || '|' || ifnull(AccountItemNumber, 'Null') || '|' || (Total / 10000) "
                   "FROM TransactionRecord ORDER BY 1"),
              (std::vector<std::string>{std::to_string(income) + "|Null|3", std::to_string(expense) + "|Null|2"}));
    // Favourites 101 and 102 remain: the first names acme, and the second is a payee's report
    // whose parameter merely equals chateau's number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ChartReportSubType"), definitions - 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ChartReportSubType WHERE ChartReportSubTypeNumber=100"), 0);
    // The price types and the built-in types are untouched.
    EXPECT_EQ(priceTypeLinks(kStock), Links{kSystemPriceType});
    // The system price and bid: deleting a type that has prices in them does not remove the price
    // types.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PriceType"), 2);
}

// The prices go by price type alone, whether or not the investment's type lists it.
TEST_F(InvestmentTypeTest, deletingAPriceTypeTakesItsLinksAndWholePriceHistory)
{
    // art lists bid while kStock does not, yet both investments below get a price in bid, so the
    // delete cannot find the prices by following the links.
    const qint32 art = newType("Art", listOf({bid}));
    const qint32 acme = newInvestment(kStock, "Acme");
    const qint32 vase = newInvestment(art, "Vase");
    // One system price and one bid price per investment, so exactly half of the history should
    // remain.
    for (qint32 item : {acme, vase}) {
        addPrice(item, QDate(2024, 1, 1), kSystemPriceType, qdfPSTUpdate, 10);
        addPrice(item, QDate(2024, 1, 2), bid, qdfPSTUpdate, 9);
        addLatestPrice(item, 10);
    }
    Variant number(bid);
    // Investments priced in bid do not hold it back; unlike the delete of an investment type,
    // nothing here forbids it.
    ASSERT_EQ(outcome([&] { return priceType(qdfMTRTDel, qdfPTANone, qdfBATNone)(&number); }), "True");

    // Only the system price type is left.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PriceType"), 1);
    // art keeps its mandatory link, so it still has a price type after losing the one it listed.
    EXPECT_EQ(priceTypeLinks(art), Links{kSystemPriceType});
    EXPECT_EQ(rows("SELECT DISTINCT PriceTypeNumber FROM PriceRecord"), std::vector<std::string>{"0"});
    // Four prices were added and the two in bid are gone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PriceRecord"), 2);
    // The latest prices stay, one for each investment.
    EXPECT_EQ(count("SELECT COUNT(*) FROM LatestPriceInfo"), 2);
}

// Runs the calls that write with their writes failing, and expects the file as it was before the
// call each time.
TEST_F(InvestmentTypeTest, everyFailedWriteLeavesTheFileAsItWas)
{
    // The data below gives the type's delete something to do in the tables it reaches: an
    // investment, a price, a latest price, a favourite and a transaction to unlink.
    const qint32 chateau = newInvestment(wine, "Chateau");
    addPrice(chateau, QDate(2024, 1, 1), bid, qdfPSTUpdate, 9);
    addLatestPrice(chateau, 9);
    addFavourite(100, 27, Variant(chateau), vNull());
    addTxn({.type = qdfTTOtherIncome, .total = "3", .accountItem = Variant(chateau)});

    struct Case {
        const char *what;
        std::function<bool(Variant *)> call;
        // The number each try starts from; it is empty for the new type, which gets its number
        // from the call.
        Variant number;
    };
    // The order matters, because a case ends with its change made. Both list cases need bid, so
    // its delete comes after them, and wine is edited before the last case deletes it.
    const Case cases[] = {
        {"new type with both lists",
         itemType(qdfMTRTNew, qdfAITANone, qdfBATInvestment, "Art", vMissing(), listOf({bid}), listOf({4})), Variant()},
        {"edit with both lists",
         itemType(qdfMTRTEdit, qdfAITAUser, qdfBATInvestment, "Wines", "c", listOf({bid}), listOf({4})), Variant(wine)},
        {"price type renamed", priceType(qdfMTRTEdit, qdfPTAUser, qdfBATNone, "Ask"), Variant(bid)},
        {"price type deleted", priceType(qdfMTRTDel, qdfPTANone, qdfBATNone), Variant(bid)},
        {"type deleted", itemType(qdfMTRTDel, qdfAITANone, qdfBATNone), Variant(wine)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A failed try hands the lists back as they were, so every try starts from the same lists.
        Variant number = c.number;
        // At least one write must have been counted; a call that wrote nothing would otherwise
        // pass without having tested a failure.
        EXPECT_GE(expectEveryWriteFailureLeavesFileAsItWas([&] { return c.call(&number); }), 1);
    }
}

}  // namespace
