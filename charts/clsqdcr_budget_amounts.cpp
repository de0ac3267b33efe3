// Budget amounts: the twelve monthly amounts of a category or sub-category, the budget of a date
// range, the monthly totals of a category type, and the months over which a report counts the
// budget. They only read the data file and trap no errors: the report builders handle them.
#include "clsqdcr.h"

#include "qdfenums.h"

#include "db/recordset.h"
#include "variant/cwlerror.h"
#include "variant/vberror.h"

#include <QStringList>

#include <optional>

namespace {

constexpr int kMonths = 12;
constexpr qint32 kBudgetAttrSystem = 1;   // qdfBASystem: the budget every file is created with

const char *const kMonthFields[kMonths] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void setMonthsToZero(QdcrArray1<Currency> &curMonthlyBudget)
{
    for (int m = 1; m <= kMonths; ++m)
        curMonthlyBudget(m) = Currency();
}

// The twelve month fields of one budget row found by its key; a missing row, or a month that
// reads as Null, leaves the month as it is.
void readOwnAmounts(db::Database *dbQdf, const QString &table, qint32 lngBudgetNumber, qint32 lngOwnerNumber,
                    QdcrArray1<Currency> &curMonthlyBudget)
{
    std::unique_ptr<db::TableCursor> rec = dbQdf->OpenTable(table);
    rec->SetIndex(QStringLiteral("PrimaryIndex"));
    rec->Seek({Variant::fromLong(lngBudgetNumber), Variant::fromLong(lngOwnerNumber)});
    if (!rec->NoMatch()) {
        for (int m = 1; m <= kMonths; ++m) {
            const Variant amount = rec->Fields(QLatin1String(kMonthFields[m - 1]));
            if (!amount.isNull())
                curMonthlyBudget(m) = amount.toCurrency();
        }
    }
}

// "SUM(<prefix>Jan) AS TotalJan, ..." for the twelve months.
QString monthSums(const QString &prefix)
{
    QStringList sums;
    for (const char *field : kMonthFields)
        sums << QStringLiteral("SUM(%1%2) AS Total%2").arg(prefix, QLatin1String(field));
    return sums.join(QLatin1Char(','));
}

// Adds the twelve sums of a one-row aggregate query to the months; a sum over no rows is Null
// and adds nothing.
void addMonthSums(db::Database *dbQdf, const QString &sql, const db::Params &params,
                  QdcrArray1<Currency> &curMonthlyBudget)
{
    std::unique_ptr<db::Recordset> rs = dbQdf->OpenRecordset(sql, params);
    if (rs->AtBOF() && rs->AtEOF())
        return;
    for (int m = 1; m <= kMonths; ++m) {
        const Variant sum = rs->CurrencyField(QStringLiteral("Total") + QLatin1String(kMonthFields[m - 1]));
        if (!sum.isNull())
            curMonthlyBudget(m) += sum.toCurrency();
    }
}

void totalMonthlyBudgetOfType(db::Database *dbQdf, qint32 lngCategoryType, qint32 lngBudgetNumber,
                              QdcrArray1<Currency> &curMonthlyBudget)
{
    setMonthsToZero(curMonthlyBudget);
    const db::Params params = {Variant::fromLong(lngCategoryType), Variant::fromLong(lngBudgetNumber)};
    // Amounts budgeted on the categories themselves...
    addMonthSums(dbQdf,
                 QStringLiteral("SELECT %1 FROM CategoryBudgetInfo AS T1,Category AS T2 "
                                "WHERE T1.CategoryNumber=T2.CategoryNumber AND T2.CategoryType=? "
                                "AND T1.BudgetNumber=?")
                     .arg(monthSums(QStringLiteral("T1."))),
                 params, curMonthlyBudget);
    // ...and on their sub-categories, which count under their category's type.
    addMonthSums(dbQdf,
                 QStringLiteral("SELECT %1 FROM SubCategoryBudgetInfo AS T1,SubCategory AS T2,Category AS T3 "
                                "WHERE T1.SubCategoryNumber=T2.SubCategoryNumber "
                                "AND T2.CategoryNumber=T3.CategoryNumber AND T3.CategoryType=? "
                                "AND T1.BudgetNumber=?")
                     .arg(monthSums(QStringLiteral("T1."))),
                 params, curMonthlyBudget);
}

// A stored date or date-time text ("YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS") as a date.
QDate storedDate(const Variant &value)
{
    if (value.isNull() || value.isEmpty())
        return QDate();
    if (value.isDate())
        return value.toDate();
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

int monthKey(const QDate &date)
{
    return date.year() * 100 + date.month();
}

}  // namespace

void clsQdcr::CategoryMonthlyBudget(db::Database *dbQdf, qint32 lngBudgetNumber, qint32 lngCategoryNumber,
                                    QdcrArray1<Currency> &curMonthlyBudget, bool blnOnlyUnassigned)
{
    setMonthsToZero(curMonthlyBudget);
    readOwnAmounts(dbQdf, QStringLiteral("CategoryBudgetInfo"), lngBudgetNumber, lngCategoryNumber,
                   curMonthlyBudget);
    if (blnOnlyUnassigned)
        return;
    // The sub-categories' amounts count whether the category has a row of its own or not.
    addMonthSums(dbQdf,
                 QStringLiteral("SELECT %1 FROM SubCategoryBudgetInfo AS T1,SubCategory AS T2 "
                                "WHERE T1.SubCategoryNumber=T2.SubCategoryNumber AND T2.CategoryNumber=? "
                                "AND T1.BudgetNumber=?")
                     .arg(monthSums(QStringLiteral("T1."))),
                 {Variant::fromLong(lngCategoryNumber), Variant::fromLong(lngBudgetNumber)}, curMonthlyBudget);
}

void clsQdcr::SubCategoryMonthlyBudget(db::Database *dbQdf, qint32 lngBudgetNumber, qint32 lngSubCategoryNumber,
                                       QdcrArray1<Currency> &curMonthlyBudget)
{
    setMonthsToZero(curMonthlyBudget);
    readOwnAmounts(dbQdf, QStringLiteral("SubCategoryBudgetInfo"), lngBudgetNumber, lngSubCategoryNumber,
                   curMonthlyBudget);
}

Currency clsQdcr::TotalBudgetOfDateRange(const QdcrArray1<Currency> &cur, const QDate &dtmFromDate,
                                         const QDate &dtmToDate)
{
    const std::optional<Currency> total = budgetOfDateRange(cur, dtmFromDate, dtmToDate).value();
    if (!total)
        VbErr::raise(VbErr::Overflow);
    return *total;
}

CurrencySum clsQdcr::budgetOfDateRange(const QdcrArray1<Currency> &cur, const QDate &dtmFromDate,
                                       const QDate &dtmToDate)
{
    // Months numbered from year 0, so that month m of the year is the number's remainder by 12:
    // each month of the year counts as often as the range holds it, read only when it counts.
    const qint64 first = qint64(dtmFromDate.year()) * kMonths + dtmFromDate.month() - 1;
    const qint64 last = qint64(dtmToDate.year()) * kMonths + dtmToDate.month() - 1;
    CurrencySum total;
    if (last < first)
        return total;
    const auto upTo = [](qint64 number, int m) {   // the months of the year m up to number
        return number < m ? qint64(0) : (number - m) / kMonths + 1;
    };
    for (int m = 0; m < kMonths; ++m) {
        const qint64 count = upTo(last, m) - upTo(first - 1, m);
        if (count > 0)
            total += CurrencySum(cur(m + 1)).times(count);
    }
    return total;
}

bool clsQdcr::budgetMonthsOfDateRange(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate,
                                      QDate &dtmBudgetFrom, QDate &dtmBudgetTo)
{
    dtmBudgetFrom = dtmFromDate;
    dtmBudgetTo = dtmToDate;
    const bool openStart = dtmFromDate <= objQdf().qdfMinDate();
    const bool openEnd = dtmToDate >= objQdf().qdfMaxDate();
    if (openStart || openEnd) {
        // The transactions that the actual amounts of a report can count.
        std::unique_ptr<db::Recordset> rs = dbQdf->OpenRecordset(
            QStringLiteral("SELECT MIN(TransactionDate) AS FirstDate, MAX(TransactionDate) AS LastDate "
                           "FROM TransactionRecord WHERE TransactionRecordType IN (?, ?) "
                           "AND AccountNumber IS NOT NULL AND TransactionDate<?"),
            {Variant::fromLong(qdfTRTCommon), Variant::fromLong(qdfTRTSplit), Variant(objQdf().qdfMaxDate())});
        const QDate firstDate = rs->AtEOF() ? QDate() : storedDate(rs->Fields(QStringLiteral("FirstDate")));
        const QDate lastDate = rs->AtEOF() ? QDate() : storedDate(rs->Fields(QStringLiteral("LastDate")));
        if (!firstDate.isValid() || !lastDate.isValid())
            return false;   // a book without transactions spans no month
        if (openStart)
            dtmBudgetFrom = firstDate;
        if (openEnd)
            dtmBudgetTo = lastDate;
    }
    return monthKey(dtmBudgetFrom) <= monthKey(dtmBudgetTo);
}

qint32 clsQdcr::systemBudgetNumber(db::Database *dbQdf)
{
    std::unique_ptr<db::Recordset> rs =
        dbQdf->OpenRecordset(QStringLiteral("SELECT BudgetNumber FROM Budget WHERE BudgetAttr=? ORDER BY BudgetNumber"),
                             {Variant::fromLong(kBudgetAttrSystem)});
    if (rs->AtEOF())
        throw CwlError(db::Err::NoCurrentRecord, QStringLiteral("The data file has no system budget."));
    return rs->Fields(0).toLong();
}

void clsQdcr::TotalExpenseMonthlyBudget(db::Database *dbQdf, qint32 lngBudgetNumber,
                                        QdcrArray1<Currency> &curMonthlyBudget)
{
    totalMonthlyBudgetOfType(dbQdf, qdfCTExpense, lngBudgetNumber, curMonthlyBudget);
}

void clsQdcr::TotalIncomeMonthlyBudget(db::Database *dbQdf, qint32 lngBudgetNumber,
                                       QdcrArray1<Currency> &curMonthlyBudget)
{
    totalMonthlyBudgetOfType(dbQdf, qdfCTIncome, lngBudgetNumber, curMonthlyBudget);
}
