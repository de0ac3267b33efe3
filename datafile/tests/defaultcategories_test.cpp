// The default categories of a new file: 4 income and 21 expense categories with 100
// sub-categories, numbered after the reserved rows, added through the record operations.
#include "recordop_fixture.h"

#include <QString>

namespace {

class DefaultCategoriesTest : public RecordOpTest {
protected:
    qint32 categoryNumber(const char *name, int type)
    {
        return count("SELECT CategoryNumber FROM Category WHERE CategoryName=? AND CategoryType=?",
                     {Variant(name), Variant(type)});
    }
    // "name, category, comment" of the sub-category with that number.
    std::string subCategory(qint32 number)
    {
        std::unique_ptr<db::Recordset> rs = db->OpenRecordset(
            QStringLiteral("SELECT SubCategoryName, CategoryNumber, Comment FROM SubCategory WHERE SubCategoryNumber=?"),
            {Variant(number)});
        if (rs->AtEOF())
            return "no row";
        return QStringLiteral("%1, %2, %3")
            .arg(rs->Fields(0).toString())
            .arg(rs->Fields(1).toLong())
            .arg(rs->Fields(2).debugString())
            .toStdString();
    }
    qint32 subCategoryCount(qint32 category)
    {
        return count("SELECT COUNT(*) FROM SubCategory WHERE CategoryNumber=?", {Variant(category)});
    }
};

TEST_F(DefaultCategoriesTest, addsTheListNumberedAfterTheReservedRows)
{
    qdf.AddDefaultCategories(db.get());

    EXPECT_EQ(count("SELECT COUNT(*) FROM Category WHERE CategoryAttr=0 AND CategoryType=0"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Category WHERE CategoryAttr=0 AND CategoryType=1"), 21);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Category"), 11 + 25);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubCategory"), 100);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Category WHERE CategoryAttr=0 AND Comment IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubCategory WHERE Comment IS NOT NULL"), 0);

    // The first and last of each list, field by field.
    const qint32 investmentIncome = kBuyInvestment + 1;
    const qint32 bills = kBuyInvestment + 25;
    EXPECT_EQ(value("SELECT CategoryName || '|' || CategoryType || '|' || CategoryAttr || '|' || "
                    "ifnull(Comment, 'Null') FROM Category WHERE CategoryNumber=?",
                    {Variant(investmentIncome)}),
              Variant("Investment Income|0|0|Null"));
    EXPECT_EQ(value("SELECT CategoryName || '|' || CategoryType || '|' || CategoryAttr FROM Category "
                    "WHERE CategoryNumber=?",
                    {Variant(bills)}),
              Variant("Bills|1|0"));
    EXPECT_EQ(subCategory(-32768), "Capital Gains, " + std::to_string(investmentIncome) + ", Null");
    EXPECT_EQ(subCategory(-32768 + 99), "Water & Sewage, " + std::to_string(bills) + ", Null");

    // Names that occur twice belong where the list puts them; odd spellings are kept.
    EXPECT_EQ(count("SELECT CategoryNumber FROM SubCategory WHERE SubCategoryName='Vehicles'"),
              categoryNumber("Insurance", 1));
    EXPECT_EQ(count("SELECT CategoryNumber FROM SubCategory WHERE SubCategoryName='Food'"),
              categoryNumber("Pet Care", 1));
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubCategory WHERE SubCategoryName IN ('Maintenance', 'Mortgage Interest', "
                    "'Rent')"),
              6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubCategory WHERE SubCategoryName IN ('Commision', 'Newpaper', "
                    "'Theatre , concerts, etc', 'United Negro College Fund')"),
              4);
    EXPECT_EQ(subCategoryCount(categoryNumber("Gifts", 1)), 0);
    EXPECT_EQ(subCategoryCount(categoryNumber("Cash Withdrawal", 1)), 0);
    EXPECT_EQ(subCategoryCount(categoryNumber("Other Income", 0)), 10);
}

TEST_F(DefaultCategoriesTest, neverRaisesAndLeavesOutWhatCannotBeAdded)
{
    // A category of the list that the file already has is refused, and its sub-categories are
    // not hung under some other category.
    exec("INSERT INTO Category (CategoryNumber, CategoryAttr, CategoryType, CategoryName) VALUES (0, 0, 1, 'FOOD')");
    EXPECT_NO_THROW(qdf.AddDefaultCategories(db.get()));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Category"), 11 + 1 + 24);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubCategory"), 98);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SubCategory WHERE SubCategoryName IN ('Dining Out', 'Groceries')"), 0);

    // A second run finds every name in use and adds nothing; without a file nothing happens.
    const std::string before = dump();
    EXPECT_NO_THROW(qdf.AddDefaultCategories(db.get()));
    EXPECT_NO_THROW(qdf.AddDefaultCategories(nullptr));
    EXPECT_EQ(dump(), before);
}

}  // namespace
