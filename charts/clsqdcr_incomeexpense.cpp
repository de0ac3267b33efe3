// The household's income and expenses over a date range.
#include "clsqdcr.h"

#include "qdcrincomeexpenserule.h"
#include "qdfenums.h"
#include "qdferrors.h"

using QdcrIncomeExpense::Flow;

namespace {

// Plain rows of fund accounts count, except the parent row of a split: its lines count instead.
// Investment income and costs through a cash account count without further test.
Currency rangeTotal(clsQdf &objQdf, db::Database *dbQdf, Flow flow, const QDate &dtmFromDate,
                    const QDate &dtmToDate)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    return QdcrIncomeExpense::CategorySums(objQdf, *dbQdf, flow, dtmFromDate, dtmToDate).total();
}

}  // namespace

Currency clsQdcr::TotalIncome(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    return rangeTotal(objQdf(), dbQdf, Flow::Income, dtmFromDate, dtmToDate);
}

Currency clsQdcr::TotalExpenses(db::Database *dbQdf, const QDate &dtmFromDate, const QDate &dtmToDate)
{
    return rangeTotal(objQdf(), dbQdf, Flow::Expenses, dtmFromDate, dtmToDate);
}
