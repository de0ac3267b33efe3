// The income or expenses of one category or sub-category over a date range, with the dates of
// the first and last transaction counted (the AutoBudget dialog spreads a total over that span).
#include "clsqdcr.h"

#include "qdcrincomeexpenserule.h"
#include "qdfenums.h"
#include "qdferrors.h"

using QdcrIncomeExpense::Flow;

namespace {

// Says which column the number is matched against. Together with the unassigned flag of
// NarrowedTotal::run it gives four cases, and the flag changes what the number means: with
// Category it is ignored, with SubCategory it is the number of the parent category.
enum class Scope { Category, SubCategory };

// NoMatch is tested first, so the type is read only when the seek has landed on a record.
bool isUsableCategory(db::Database &dbQdf, qint32 number)
{
    std::unique_ptr<db::TableCursor> category = dbQdf.OpenTable(QStringLiteral("Category"));
    category->SetIndex(QStringLiteral("PrimaryIndex"));
    category->Seek({Variant::fromLong(number)});
    return !category->NoMatch() && category->Fields(QStringLiteral("CategoryType")).toLong() != qdfCTReserved;
}

// Tests existence alone: the type of the parent category plays no part here.
bool subCategoryExists(db::Database &dbQdf, qint32 number)
{
    std::unique_ptr<db::TableCursor> subCategory = dbQdf.OpenTable(QStringLiteral("SubCategory"));
    subCategory->SetIndex(QStringLiteral("PrimaryIndex"));
    subCategory->Seek({Variant::fromLong(number)});
    return !subCategory->NoMatch();
}

// Adds up one flow for one category or sub-category in two passes, fund accounts first and
// investment accounts second, and widens the first and last dates with each row it counts. The
// total is local to run, but the dates are set up only in the constructor, so each object serves
// one run. It must not be copied while it uses its own dates: the copy's pointers would still lead
// to the original's members.
class NarrowedTotal {
public:
    // A caller that wants no dates passes null, and the object's own members take their place, so
    // count can write without a test. The caller's dates are overwritten here, before run checks
    // the database.
    NarrowedTotal(clsQdf &objQdf, QDate *dtmFirstDate, QDate *dtmLastDate)
        : m_objQdf(objQdf), m_first(dtmFirstDate ? dtmFirstDate : &m_ownFirst),
          m_last(dtmLastDate ? dtmLastDate : &m_ownLast)
    {
        // A call that counts nothing answers with a first date after its last.
        *m_first = objQdf.qdfMaxDate();
        *m_last = objQdf.qdfMinDate();
    }

    // Every early return gives zero and leaves the dates as the constructor set them, first after
    // last.
    Currency run(db::Database *dbQdf, Flow flow, Scope scope, const QDate &dtmFromDate, const QDate &dtmToDate,
                 qint32 number, bool unassigned)
    {
        if (!dbQdf)
            throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
        // A category that is gone or reserved (Transfer, Split, ...) and a missing sub-category
        // have nothing of their own to count.
        if (scope == Scope::Category && !unassigned && !isUsableCategory(*dbQdf, number))
            return Currency();
        // The number is a category's here, so it is the category that is checked.
        if (scope == Scope::SubCategory && unassigned && !isUsableCategory(*dbQdf, number))
            return Currency();
        if (scope == Scope::SubCategory && !unassigned && !subCategoryExists(*dbQdf, number))
            return Currency();

        QString filter;
        db::Params params;
        if (scope == Scope::Category && unassigned) {
            // A comparison with = never matches NULL in SQL, so rows without a category need IS
            // NULL and no parameter.
            filter = QStringLiteral(" AND CategoryNumber IS NULL");
        } else if (scope == Scope::Category) {
            filter = QStringLiteral(" AND CategoryNumber=?");
            params.push_back(Variant::fromLong(number));
        } else if (unassigned) {
            filter = QStringLiteral(" AND CategoryNumber=? AND SubCategoryNumber IS NULL");
            params.push_back(Variant::fromLong(number));
        } else {
            // The sub-category number is enough to pick the rows; the category is not compared.
            filter = QStringLiteral(" AND SubCategoryNumber=?");
            params.push_back(Variant::fromLong(number));
        }

        Currency total;
        {
            // The inner block ends the first recordset and the account lookup before the second
            // query opens.
            QdcrIncomeExpense::FundAccounts accounts(m_objQdf, *dbQdf);
            // The filter is appended as text starting with AND, so the query must end inside its
            // WHERE clause. The parameters hold nothing but the filter's number.
            std::unique_ptr<db::Recordset> rows = dbQdf->OpenRecordset(
                QdcrIncomeExpense::fundQuery(m_objQdf, flow, dtmFromDate, dtmToDate) + filter, params);
            for (; !rows->AtEOF(); rows->MoveNext()) {
                // An investment account's own Increase or Decrease is no income or expense, and
                // does not move the dates either.
                if (accounts.isFund(rows->Fields(QStringLiteral("AccountNumber"))))
                    count(*rows, total);
            }
        }
        // Takes the same filter and parameters as the first pass, but its rows are counted without
        // the fund account test.
        std::unique_ptr<db::Recordset> investment = dbQdf->OpenRecordset(
            QdcrIncomeExpense::investmentQuery(m_objQdf, flow, dtmFromDate, dtmToDate) + filter, params);
        for (; !investment->AtEOF(); investment->MoveNext())
            count(*investment, total);
        return total;
    }

private:
    // Two separate tests, not an else-if, because the first row has to move both dates: a single
    // row of 5 March turns the reversed start values into 5 March for first and last. A row with a
    // zero amount moves them too.
    void count(const db::Recordset &row, Currency &total)
    {
        total += row.Fields(QStringLiteral("Total")).toCurrency();
        const QDate date = row.Fields(QStringLiteral("TransactionDate")).toDate();
        if (date < *m_first)
            *m_first = date;
        if (date > *m_last)
            *m_last = date;
    }

    clsQdf &m_objQdf;
    QDate m_ownFirst, m_ownLast;
    QDate *m_first;
    QDate *m_last;
};

}  // namespace

Currency clsQdcr::TotalIncomeOfCategory(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                        qint32 lngCategoryNumber, bool blnCalcAllUnassigned, QDate *dtmFirstDate,
                                        QDate *dtmLastDate)
{
    return NarrowedTotal(objQdf(), dtmFirstDate, dtmLastDate)
        .run(dbQdf, Flow::Income, Scope::Category, dtmFromDate, dtmToDate, lngCategoryNumber, blnCalcAllUnassigned);
}

Currency clsQdcr::TotalExpensesOfCategory(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                          qint32 lngCategoryNumber, bool blnCalcAllUnassigned, QDate *dtmFirstDate,
                                          QDate *dtmLastDate)
{
    return NarrowedTotal(objQdf(), dtmFirstDate, dtmLastDate)
        .run(dbQdf, Flow::Expenses, Scope::Category, dtmFromDate, dtmToDate, lngCategoryNumber, blnCalcAllUnassigned);
}

// With blnCalcAllUnassigned set, lngNumber is a category number and the result is that category's
// income without a sub-category; otherwise it is a sub-category number.
Currency clsQdcr::TotalIncomeOfSubCategory(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                           qint32 lngNumber, bool blnCalcAllUnassigned, QDate *dtmFirstDate,
                                           QDate *dtmLastDate)
{
    return NarrowedTotal(objQdf(), dtmFirstDate, dtmLastDate)
        .run(dbQdf, Flow::Income, Scope::SubCategory, dtmFromDate, dtmToDate, lngNumber, blnCalcAllUnassigned);
}

// Reads lngNumber by the same rule as TotalIncomeOfSubCategory.
Currency clsQdcr::TotalExpensesOfSubCategory(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                             qint32 lngNumber, bool blnCalcAllUnassigned, QDate *dtmFirstDate,
                                             QDate *dtmLastDate)
{
    return NarrowedTotal(objQdf(), dtmFirstDate, dtmLastDate)
        .run(dbQdf, Flow::Expenses, Scope::SubCategory, dtmFromDate, dtmToDate, lngNumber, blnCalcAllUnassigned);
}
