// Every record operation that writes a name: a name that keeps its rows unique, ignoring letter
// case, may change only the letter case of its own row's name, while a name that another row
// holds, in any case, is refused to a new row and to an edited one alike; and a name with a
// control character in it is refused by every one of them, writing nothing.
#include "masterdata_fixture.h"

#include "qdfchartenums.h"

namespace {

// One operation: adds (New) or changes (Edit) a row of its table, setting only the name.
struct NamedOperation {
    const char *what;
    // Goes into the SQL of storedName as it stands, so the key column of the table must be this
    // text plus "Number", as with Account and AccountNumber.
    const char *table;
    const char *nameField;
    // With New the call fills number with the number of the new row; with Edit number names the
    // row to change. The tests rely on this when they pass the Variant filled by the first call to
    // the later ones.
    std::function<bool(db::TableCursor &rec, qint32 type, Variant *number, const Variant &name)> modify;
    std::string clash = "qdfENNameIsBeingUsed";   // what a name of another row gets
    bool isName = true;                           // false: a text kept unique, not a name
};

// Both tests walk the one list from namedOperations, so an operation added there is tried against
// both rules, unless its isName is false, which keeps it out of the second.
class CaseOnlyRenameTest : public MasterDataTest {
protected:
    // Reads the name back from the table, so that a test sees what was stored and not just what
    // the call answered. A missing row gives an empty string, which cannot equal the expected
    // "Food".
    QString storedName(const NamedOperation &op, const Variant &number)
    {
        // The two-argument arg replaces each %2, so accounts ask for "SELECT AccountName FROM
        // Account WHERE AccountNumber = ?", with the number bound as the parameter.
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT %1 FROM %2 WHERE %2Number = ?").arg(QLatin1String(op.nameField), QLatin1String(op.table)),
            {number});
        return rs->AtEOF() ? QString() : rs->Fields(0).toString();
    }

    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles
    // only in a void function. A refused parent is therefore recorded as a failure and the run
    // goes on.
    qint32 added(const std::function<bool(Variant *)> &call)
    {
        Variant number;
        EXPECT_EQ("True", outcome([&] { return call(&number); }));
        return number.toLong();
    }

    // Every operation that writes a name, with the parents of the rows that have one.
    std::vector<NamedOperation> namedOperations()
    {
        auto recCategory = db->OpenTable(QStringLiteral("Category"));
        // The parents have to exist before the list is built, since the lambdas below copy their
        // numbers. "Household" shares the Category table with the names under test, so it must
        // differ from "food" and "Rent" in more than letter case.
        const qint32 household = added([&](Variant *n) {
            return qdf.ModifyCategoryTableRecord(qdfMTRTNew, db.get(), recCategory.get(), n, qdfCANone, qdfCTExpense,
                                                 "Household");
        });
        auto recClassification = db->OpenTable(QStringLiteral("Classification"));
        const qint32 places = added([&](Variant *n) {
            return qdf.ModifyClassificationTableRecord(qdfMTRTNew, db.get(), recClassification.get(), n, "Places");
        });
        auto recItem = db->OpenTable(QStringLiteral("ClassificationItem"));
        const qint32 home = added([&](Variant *n) {
            return qdf.ModifyClassificationItemTableRecord(qdfMTRTNew, db.get(), recItem.get(), n, Variant(places), "Home");
        });
        // An Edit must set the name alone, so the other arguments get real values only for New:
        // isNew picks between a real type and its None constant, and onNew turns a value into a
        // missing argument.
        const auto isNew = [](qint32 type) { return type == qdfMTRTNew; };
        const auto onNew = [](qint32 type, const Variant &value) { return type == qdfMTRTNew ? value : vMissing(); };

        // The lambdas run after this function has returned, so they copy the parent numbers and
        // the two helpers. Capturing this gives them qdf, db and kinds, which belong to the test
        // object.
        return {
            {"accounts", "Account", "AccountName",
             [=, this](db::TableCursor &rec, qint32 type, Variant *number, const Variant &name) {
                 return qdf.ModifyAccountTableRecord(type, db.get(), &rec, number, isNew(type) ? qdfATChecking : qdfATNone,
                                                     name);
             }},
            {"investment types", "AccountItemType", "AccountItemTypeName",
             [=, this](db::TableCursor &rec, qint32 type, Variant *number, const Variant &name) {
                 return qdf.ModifyAccountItemTypeTableRecord(type, db.get(), &rec, number, qdfAITANone,
                                                             isNew(type) ? qdfBATInvestment : qdfBATNone, name);
             }},
            {"price types", "PriceType", "PriceTypeName",
             [=, this](db::TableCursor &rec, qint32 type, Variant *number, const Variant &name) {
                 return qdf.ModifyPriceTypeTableRecord(type, db.get(), &rec, number, qdfPTANone,
                                                       isNew(type) ? qdfBATInvestment : qdfBATNone, name);
             }},
            {"investments", "AccountItem", "AccountItemName",
             [=, this](db::TableCursor &rec, qint32 type, Variant *number, const Variant &name) {
                 return qdf.ModifyAccountItemTableRecord(type, db.get(), &rec, number, onNew(type, Variant(kStock)), name);
             }},
            {"categories", "Category", "CategoryName",
             [=, this](db::TableCursor &rec, qint32 type, Variant *number, const Variant &name) {
                 return qdf.ModifyCategoryTableRecord(type, db.get(), &rec, number, qdfCANone,
                                                      isNew(type) ? qdfCTExpense : qdfCTNone, name);
             }},
            {"sub-categories", "SubCategory", "SubCategoryName",
             [=, this](db::TableCursor &rec, qint32 type, Variant *number, const Variant &name) {
                 return qdf.ModifySubCategoryTableRecord(type, db.get(), &rec, number, onNew(type, Variant(household)), name);
             }},
            {"classifications", "Classification", "ClassificationName",
             [=, this](db::TableCursor &rec, qint32 type, Variant *number, const Variant &name) {
                 return qdf.ModifyClassificationTableRecord(type, db.get(), &rec, number, name);
             }},
            {"classification items", "ClassificationItem", "ClassificationItemName",
             [=, this](db::TableCursor &rec, qint32 type, Variant *number, const Variant &name) {
                 return qdf.ModifyClassificationItemTableRecord(type, db.get(), &rec, number, onNew(type, Variant(places)),
                                                                name);
             }},
            {"classification sub-items", "ClassificationSubItem", "ClassificationSubItemName",
             [=, this](db::TableCursor &rec, qint32 type, Variant *number, const Variant &name) {
                 return qdf.ModifyClassificationSubItemTableRecord(type, db.get(), &rec, number, onNew(type, Variant(home)),
                                                                   name);
             }},
            {"number type names", "TransactionNumberType", "TransactionNumberTypeName",
             [=, this](db::TableCursor &rec, qint32 type, Variant *number, const Variant &name) {
                 // This table keeps two texts unique, so each New needs a number text of its own:
                 // "food" brings "T-food" and "Rent" brings "T-Rent". The later "FOOD" brings
                 // "T-FOOD", which clashes as well, yet the answer expected is the one for the
                 // name.
                 return qdf.ModifyTransactionNumberTypeTableRecord(
                     type, db.get(), &rec, number, qdfTNTANone, name,
                     onNew(type, Variant(QStringLiteral("T-") + name.toString())));
             }},
            {"number texts", "TransactionNumberType", "TransactionNumberTypeTransactionNumber",
             [=, this](db::TableCursor &rec, qint32 type, Variant *number, const Variant &text) {
                 // Here the number text is under test and the name only has to stay out of the
                 // way. The argument of onNew is worked out for an Edit too, so kinds rises then
                 // as well: the first test stores Kind 1 and Kind 2, spends 3 to 5 on its three
                 // edits, and offers Kind 6 together with "FOOD".
                 return qdf.ModifyTransactionNumberTypeTableRecord(
                     type, db.get(), &rec, number, qdfTNTANone, onNew(type, Variant(QStringLiteral("Kind %1").arg(++kinds))),
                     text);
             },
             std::to_string(qdfENTransactionNumberTypeTransactionNumberIsBeingUsed), false},
            {"chart and report favourites", "ChartReportSubType", "ChartReportSubTypeName",
             [=, this](db::TableCursor &rec, qint32 type, Variant *number, const Variant &name) {
                 if (!isNew(type)) {
                     return qdf.ModifyChartReportSubTypeTableRecord(type, db.get(), &rec, number, qdfCRSTANone, qdfCRTNone,
                                                                    name);
                 }
                 return qdf.ModifyChartReportSubTypeTableRecord(type, db.get(), &rec, number, qdfCRSTASHWhereTheMoneyGoes,
                                                                qdfCRTMyFavorites, name, qdfCORTChart, qdfCHTBar,
                                                                vMissing(), "Spending", qdfDRTLast30Days);
             }},
        };
    }

    // A member, since the lambda holds its own copies as constants and could not count up a
    // captured local.
    int kinds = 0;   // names for the number types whose number texts are tried
};

TEST_F(CaseOnlyRenameTest, aRowMayChangeTheCaseOfItsOwnNameButNotTakeAnothers)
{
    for (const NamedOperation &op : namedOperations()) {
        SCOPED_TRACE(op.what);
        std::unique_ptr<db::TableCursor> rec = db->OpenTable(QString::fromLatin1(op.table));
        Variant food;
        Variant rent;
        ASSERT_EQ("True", outcome([&] { return op.modify(*rec, qdfMTRTNew, &food, "food"); }));
        ASSERT_EQ("True", outcome([&] { return op.modify(*rec, qdfMTRTNew, &rent, "Rent"); }));

        // "Food" equals the stored "food" when case is ignored, so a lookup that did not leave out
        // the row being edited would refuse it. Reading the name back catches an operation that
        // answers True but keeps the old case.
        EXPECT_EQ("True", outcome([&] { return op.modify(*rec, qdfMTRTEdit, &food, "Food"); }));
        EXPECT_EQ("Food", storedName(op, food).toStdString());
        EXPECT_EQ("True", outcome([&] { return op.modify(*rec, qdfMTRTEdit, &food, "Food"); }));   // unchanged

        // Taken after the permitted edits, so that a difference later can only come from the two
        // refused calls.
        const std::string before = dump();
        // "rENT" differs from "Rent" only in case and belongs to the other row. "FOOD" below
        // matches the row edited before, and a new row has no name of its own to keep.
        EXPECT_EQ(op.clash, outcome([&] { return op.modify(*rec, qdfMTRTEdit, &food, "rENT"); }));
        Variant another;
        EXPECT_EQ(op.clash, outcome([&] { return op.modify(*rec, qdfMTRTNew, &another, "FOOD"); }));
        EXPECT_EQ(before, dump());
        EXPECT_FALSE(rec->EditMode());
        rec->Close();
    }
}

TEST_F(CaseOnlyRenameTest, aNameWithAControlCharacterIsRefusedAndNothingIsWritten)
{
    for (const NamedOperation &op : namedOperations()) {
        if (!op.isName)
            continue;
        SCOPED_TRACE(op.what);
        std::unique_ptr<db::TableCursor> rec = db->OpenTable(QString::fromLatin1(op.table));
        Variant food;
        ASSERT_EQ("True", outcome([&] { return op.modify(*rec, qdfMTRTNew, &food, "Food"); }));
        // A tab, a line feed, an escape, the C1 next line, and the two Unicode line breaks.
        for (const char *name : {"Rent\tHome", "Rent\nHome", "Rent\x1BHome", "Rent\xC2\x85Home",
                                 "Rent\xE2\x80\xA8Home", "Rent\xE2\x80\xA9Home"}) {
            // The hex escapes in these names end at the H of "Home", which is no hex digit. A word
            // beginning with A to F in its place would be swallowed into the escape.
            SCOPED_TRACE(name);
            const std::string before = dump();
            Variant another;
            EXPECT_EQ("qdfENInvalidPara",
                      outcome([&] { return op.modify(*rec, qdfMTRTNew, &another, QString::fromUtf8(name)); }));
            EXPECT_EQ("qdfENInvalidPara",
                      outcome([&] { return op.modify(*rec, qdfMTRTEdit, &food, QString::fromUtf8(name)); }));
            EXPECT_EQ(before, dump());
            EXPECT_FALSE(rec->EditMode());
        }
        rec->Close();
    }
}

}  // namespace
