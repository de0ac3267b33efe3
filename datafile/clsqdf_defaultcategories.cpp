/*
 * Fills a data file with a starting set of income and expense categories and their sub-categories.
 * A constant table holds the names, and one method walks it in order: it adds a category, then
 * passes the number handed back to the calls that add its sub-categories. Two cursors opened at
 * the start serve all of those calls, and one outer transaction spans the walk. Database errors
 * are swallowed at each step, so a caller gets no sign of rows that were left out.
 */
#include "clsqdf.h"

#include "db/database.h"

#include <optional>

#include <initializer_list>
#include <memory>

namespace {

// One category, its type, and the sub-categories to add under it. An empty list, as for "Gifts",
// gives a category with no sub-categories.
struct DefaultCategory {
    const char *name;
    CategoryTypeConstants type;
    // The list refers to its array without owning it. The arrays behind the table's braces live as
    // long as the table itself, which a row built from a temporary list at run time could not
    // count on.
    std::initializer_list<const char *> subCategories;
};

// In the order the rows are added, each category followed by its sub-categories. The names are
// the ones users have in their files, spelling included; do not correct them.
const DefaultCategory kDefaultCategories[] = {
    {"Investment Income", qdfCTIncome,
     {"Capital Gains", "Dividends", "Interest", "Options Premium", "Tax-Exempt Interest"}},
    {"Wages & Salary", qdfCTIncome,
     {"Bonus", "Commision", "Employer Contributions", "Gross Pay", "Net Pay", "Overtime"}},
    {"Retirement Income", qdfCTIncome,
     {"Government Pension Benefits", "IRA Distributions", "Pensions & Annuities", "Social Security Benefits"}},
    {"Other Income", qdfCTIncome,
     {"Alimony Received", "Child Support Received", "Coupons", "Employee Share Option", "Gifts Received",
      "Inheritance", "Loan Principal Received", "Lotteries & Prizes", "Tax Refunds", "Unemployment Compensation"}},
    {"Bank Charges", qdfCTExpense, {"Interest Paid", "Service Charge"}},
    {"Vehicles", qdfCTExpense, {"Gas/Petrol", "Maintenance", "Payment Interest", "Payment Principal"}},
    {"Taxes", qdfCTExpense,
     {"Income Tax", "Medicare", "Other Taxes", "Real Estate Taxes", "Social Security Tax", "State & Local Taxes",
      "Tax Preparation"}},
    {"Loan", qdfCTExpense, {"Loan Interest", "Loan Principal"}},
    {"Miscellaneous", qdfCTExpense, {"Allowance", "Legal", "Postage"}},
    {"Personal Care", qdfCTExpense, {"Cosmetics", "Hair"}},
    {"Pet Care", qdfCTExpense, {"Food", "Supplies", "Vet's Bills"}},
    {"Leisure", qdfCTExpense,
     {"Books & Magazines", "Entertaining", "Films & Video Rentals", "Newpaper", "Sporting Events", "Sports Goods",
      "Tapes & CDs", "Theatre , concerts, etc", "Toys & Games"}},
    {"Job Expense", qdfCTExpense, {"Non-Reimbursed", "Reimbursed"}},
    {"Insurance", qdfCTExpense, {"Health", "Home and Contents", "Life", "Vehicles"}},
    {"Household", qdfCTExpense,
     {"Furnishings", "Home Improvements", "Maintenance", "Mortgage Interest", "Mortgage Principal", "Rent",
      "Security"}},
    {"Holidays", qdfCTExpense, {"Accommodation", "Travel"}},
    {"Healthcare", qdfCTExpense, {"Dental", "Doctor/Physician", "Eyecare", "Hospital", "Prescriptions"}},
    {"Gifts", qdfCTExpense, {}},
    {"Food", qdfCTExpense, {"Dining Out", "Groceries"}},
    {"Education", qdfCTExpense, {"Books", "Fees", "Piano Lessons", "Tuition"}},
    {"Clothing", qdfCTExpense, {"Casual", "Dry Cleaning", "Shoes", "Ski Wear"}},
    {"Childcare", qdfCTExpense, {"After School", "Baby Sitter"}},
    {"Charitable Donations", qdfCTExpense, {"Religious", "United Negro College Fund"}},
    {"Cash Withdrawal", qdfCTExpense, {}},
    {"Bills", qdfCTExpense,
     {"Cable/Satellite/Pay TV", "Electricity", "Gas or Fuel Oil", "Mortgage Interest", "Rates/Property Tax",
      "Refuse Collection", "Rent", "Telephone", "Water & Sewage"}},
};

}  // namespace

void clsQdf::AddDefaultCategories(db::Database *dbQdf)
{
    // Without cursors every call below is refused, and the file keeps no default categories.
    std::unique_ptr<db::TableCursor> recCategory;
    std::unique_ptr<db::TableCursor> recSubCategory;
    // A null dbQdf leaves both cursors null. If only the second table fails to open, recCategory
    // is already set, so the categories are still tried.
    try {
        if (dbQdf) {
            recCategory = dbQdf->OpenTable(QStringLiteral("Category"));
            recSubCategory = dbQdf->OpenTable(QStringLiteral("SubCategory"));
        }
    } catch (...) {
    }

    // One commit for the whole list: each row's own transaction nests inside this one, so a row
    // that is refused is still left out alone and the next follows.
    std::optional<db::Transaction> unit;
    // If the outer transaction cannot be started, unit stays empty and the walk goes on, with each
    // row left to its own transaction.
    try {
        unit.emplace();
    } catch (...) {
    }
    for (const DefaultCategory &category : kDefaultCategories) {
        // Declared inside the loop so that a number from the previous category cannot carry over
        // to this one.
        Variant varCategoryNumber;
        try {
            ModifyCategoryTableRecord(qdfMTRTNew, dbQdf, recCategory.get(), &varCategoryNumber, qdfCACommon,
                                      category.type, Variant(QString::fromUtf8(category.name)));
        } catch (...) {
            continue;   // its sub-categories would land under some other category
        }
        for (const char *subCategory : category.subCategories) {
            // The call needs somewhere to put the new number, but nothing here uses it.
            Variant varSubCategoryNumber;
            try {
                ModifySubCategoryTableRecord(qdfMTRTNew, dbQdf, recSubCategory.get(), &varSubCategoryNumber,
                                             varCategoryNumber, Variant(QString::fromUtf8(subCategory)));
            } catch (...) {
            }
        }
    }
    // An empty unit means that no outer transaction was begun, so there is nothing to commit.
    if (unit) {
        try {
            unit->commit();
        } catch (...) {
        }
    }
}
