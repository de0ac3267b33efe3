// Look-ups that the investment builders (price history, holding values, portfolio value and
// performance) share: the held quantity and the latest price of one investment, where "has
// none" is an answer and not a failure, the query of every investment of an investment type,
// and the text rows of the investment reports.
//
// Only the data file engine's "has none" errors are answers; a database error or a Null where a
// figure belongs still reaches the caller, so that a broken file never reads as a smaller total.
#pragma once

#include "qdcrarrays.h"
#include "qdcrsqltext.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"

#include "db/database.h"
#include "db/recordset.h"
#include "variant/cwlerror.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The quantity that the account holds, or nothing when it never had a counted transaction of
// the investment.
inline std::optional<double> QdcrHeldQuantity(const clsQdf &objQdf, db::Database *dbQdf, qint32 lngAccountNumber,
                                              qint32 lngAccountItemNumber)
{
    try {
        return objQdf.TotalQuantity(dbQdf, lngAccountNumber, lngAccountItemNumber);
    } catch (const CwlError &e) {
        if (e.number() != qdfENHasNotTransaction)
            throw;
        return std::nullopt;
    }
}

// The investment's current price, 0 when it has none: an unpriced investment is worth nothing,
// never the price of the investment looked up before it.
inline double QdcrLatestPriceOrZero(const clsQdf &objQdf, db::TableCursor *recLatestPriceInfo,
                                    qint32 lngAccountItemNumber)
{
    try {
        return objQdf.LatestPrice(recLatestPriceInfo, lngAccountItemNumber);
    } catch (const CwlError &e) {
        if (e.number() != qdfENHasNotLatestPrice)
            throw;
        return 0.0;
    }
}

// Every investment whose type is an investment type, with its type's name, in the order of
// their numbers.
inline QString QdcrInvestmentItemsSql()
{
    return QStringLiteral("SELECT T1.*,T2.AccountItemTypeName FROM AccountItem AS T1,AccountItemType AS T2 "
                          "WHERE T1.AccountItemTypeNumber=T2.AccountItemTypeNumber AND T2.BasicAccountType=") +
           qdcrsql::Str(qdfBATInvestment) + QStringLiteral(" ORDER BY T1.AccountItemNumber");
}

// The same investments by name, as a report lists them for a person to find one.
inline QString QdcrInvestmentItemsByNameSql()
{
    return QStringLiteral("SELECT T1.*,T2.AccountItemTypeName FROM AccountItem AS T1,AccountItemType AS T2 "
                          "WHERE T1.AccountItemTypeNumber=T2.AccountItemTypeNumber AND T2.BasicAccountType=") +
           qdcrsql::Str(qdfBATInvestment) + QStringLiteral(" ORDER BY T1.AccountItemName,T1.AccountItemNumber");
}

// The investment accounts, in the order of their numbers.
inline QString QdcrInvestmentAccountsSql()
{
    return QStringLiteral("SELECT * FROM Account WHERE AccountType=") + qdcrsql::Str(qdfATInvestment) +
           QStringLiteral(" ORDER BY AccountNumber");
}

// The rows of a report of Columns text columns, gathered and handed over whole: a builder that
// fails leaves the caller's arrays as they were, and one that gathered nothing raises 9.
template <int Columns>
class QdcrTextRows {
public:
    using Row = std::array<QString, Columns>;

    void add(const Row &row, QdcrEntryKind kind = QdcrEntryKind::Figure)
    {
        m_rows.push_back(row);
        m_kinds.push_back(kind);
    }
    void heading(const QString &label)
    {
        Row row;
        row[0] = label;
        add(row, QdcrEntryKind::Heading);
    }
    void blank() { add(Row(), QdcrEntryKind::Blank); }
    bool isEmpty() const { return m_rows.empty(); }
    int count() const { return static_cast<int>(m_rows.size()); }

    void deliver(const std::array<QdcrLabels *, Columns> &columns, QdcrKinds *kinds) const
    {
        if (m_rows.empty())
            throw CwlError(VbErr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        const int n = count();
        for (int c = 0; c < Columns; ++c) {
            columns[c]->redim(n);
            for (int i = 1; i <= n; ++i)
                (*columns[c])(i) = m_rows[static_cast<std::size_t>(i - 1)][c];
        }
        if (kinds) {
            kinds->redim(n);
            for (int i = 1; i <= n; ++i)
                (*kinds)(i) = m_kinds[static_cast<std::size_t>(i - 1)];
        }
    }

private:
    std::vector<Row> m_rows;
    std::vector<QdcrEntryKind> m_kinds;
};

