// Quantities held, read for many holdings at once.
#include "qdfheldquantities.h"

#include "qdfenums.h"
#include "qdferrors.h"

#include "db/forwardreader.h"
#include "variant/cwlerror.h"

#include <QString>

InvestmentRowPass::InvestmentRowPass(db::Database &dbQdf, Columns columns)
{
    // The lower bound on the investment (a Short, so every investment passes it) lets SQLite
    // start the investment's index past the rows without one; the unary + keeps it off the
    // record-type index, which nearly every row matches.
    m_reader = std::make_unique<db::ForwardReader>(
        dbQdf, QStringLiteral("SELECT AccountNumber, ToOrFundAccountNumber, AccountItemNumber, TransactionType, "
                              "Quantity%1 FROM TransactionRecord WHERE AccountItemNumber>=-32768 "
                              "AND (+TransactionRecordType=%2 OR +TransactionRecordType=%3) "
                              "ORDER BY AccountItemNumber, TransactionRecordNumber")
                   .arg(columns == QuantitiesAndTotals ? QStringLiteral(", Total") : QString())
                   .arg(int(qdfTRTCommon))
                   .arg(int(qdfTRTSplit)));
}

InvestmentRowPass::~InvestmentRowPass() = default;

Currency InvestmentRowPass::Total() const
{
    return m_reader->CurrencyValue(5);
}

std::map<std::pair<qint32, qint32>, double> HeldQuantities(db::Database *dbQdf)
{
    if (!dbQdf)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    std::map<std::pair<qint32, qint32>, double> held;
    InvestmentRowPass rows(*dbQdf, InvestmentRowPass::Quantities);
    while (rows.Next()) {
        const InvestmentRow &row = rows.Row();
        for (int i = 0; i < row.holdingCount; ++i) {
            double &sum = held[{row.holdings[i].account, row.item}];
            if (row.hasQuantity)
                sum += row.holdings[i].units;
        }
    }
    return held;
}
