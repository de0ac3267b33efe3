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
    Currency total;
    {
        QdcrIncomeExpense::FundAccounts accounts(objQdf, *dbQdf);
        std::unique_ptr<db::TableCursor> category = dbQdf->OpenTable(QStringLiteral("Category"));
        category->SetIndex(QStringLiteral("PrimaryIndex"));
        std::map<qint32, bool> isSplitCategory;
        std::unique_ptr<db::Recordset> rows =
            dbQdf->OpenRecordset(QdcrIncomeExpense::fundQuery(objQdf, flow, dtmFromDate, dtmToDate));
        for (; !rows->AtEOF(); rows->MoveNext()) {
            if (!accounts.isFund(rows->Fields(QStringLiteral("AccountNumber"))))
                continue;
            const Variant categoryNumber = rows->Fields(QStringLiteral("CategoryNumber"));
            if (!categoryNumber.isNull()) {
                const qint32 number = categoryNumber.toLong();
                auto known = isSplitCategory.find(number);
                if (known == isSplitCategory.end()) {
                    category->Seek({Variant::fromLong(number)});
                    const bool split =
                        category->Fields(QStringLiteral("CategoryAttr")).toLong() == qdfCAReservedSplit;
                    known = isSplitCategory.emplace(number, split).first;
                }
                if (known->second)
                    continue;
            }
            total += rows->Fields(QStringLiteral("Total")).toCurrency();
        }
    }
    std::unique_ptr<db::Recordset> investment =
        dbQdf->OpenRecordset(QdcrIncomeExpense::investmentQuery(objQdf, flow, dtmFromDate, dtmToDate));
    for (; !investment->AtEOF(); investment->MoveNext())
        total += investment->Fields(QStringLiteral("Total")).toCurrency();
    return total;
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
