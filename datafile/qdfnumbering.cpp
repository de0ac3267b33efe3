#include "qdfnumbering.h"

#include "qdferrors.h"

#include "db/recordset.h"

#include <exception>
#include <memory>

namespace {

struct NumberedTable {
    const char *name;
    int bottom;
    int top;
};

constexpr int kShortBottom = -32768;
constexpr int kShortTop = 32767;
constexpr int kByteBottom = 0;
constexpr int kByteTop = 255;

// TransactionRecord is numbered by the database; Budget keeps the one row of a new file; the
// other tables are keyed by the numbers of the rows they belong to.
constexpr NumberedTable kNumberedTables[] = {
    {"Account", kShortBottom, kShortTop},
    {"AccountItem", kShortBottom, kShortTop},
    {"Payee", kShortBottom, kShortTop},
    {"Category", kShortBottom, kShortTop},
    {"SubCategory", kShortBottom, kShortTop},
    {"ClassificationItem", kShortBottom, kShortTop},
    {"ClassificationSubItem", kShortBottom, kShortTop},
    {"ChartReportSubType", kShortBottom, kShortTop},
    {"AccountItemType", kByteBottom, kByteTop},
    {"PriceType", kByteBottom, kByteTop},
    {"TransactionNumberType", kByteBottom, kByteTop},
    {"Classification", kByteBottom, kByteTop},
};

const NumberedTable *findNumberedTable(const QString &tableName)
{
    for (const NumberedTable &table : kNumberedTables) {
        if (tableName == QLatin1String(table.name))   // exact: "payee" is not a table of ours
            return &table;
    }
    return nullptr;
}

// Runs "SELECT <fn>([<table>Number]) AS <alias> FROM [<table>]" and reads the one value. The
// table name is one of ours, never the caller's text, so it may stand in the statement.
qint32 aggregateNumber(db::Database &db, const NumberedTable &table, const char *function, const char *alias)
{
    const QString name = QLatin1String(table.name);
    const QString sql = QStringLiteral("SELECT %1([%2Number]) AS %3 FROM [%2]")
                            .arg(QLatin1String(function), name, QLatin1String(alias));
    std::unique_ptr<db::Recordset> rs = db.OpenRecordset(sql);
    const qint32 value = rs->Fields(QLatin1String(alias)).toLong();
    rs->Close();
    return value;
}

Variant nextNumber(db::Database &db, const NumberedTable &table)
{
    std::unique_ptr<db::TableCursor> rec = db.OpenTable(QLatin1String(table.name));
    if (rec->RecordCount() == 0)
        return Variant::fromLong(table.bottom);

    const qint32 maxNumber = aggregateNumber(db, table, "MAX", "MaxNumber");
    if (maxNumber < table.top)
        return Variant::fromLong(maxNumber + 1);

    const qint32 minNumber = aggregateNumber(db, table, "MIN", "MinNumber");
    if (minNumber > table.bottom)
        return Variant::fromLong(minNumber - 1);

    // Both ends are in use: the first gap from the bottom. Only reached in a crowded table.
    rec->SetIndex(QStringLiteral("PrimaryIndex"));
    for (int number = table.bottom; number <= table.top; ++number) {
        rec->Seek({Variant(number)});
        if (rec->NoMatch())
            return Variant::fromLong(number);
    }
    throw CwlError(qdfENTableIsFull, QStringLiteral("The table %1 is full.").arg(QLatin1String(table.name)));
}

}  // namespace

Variant NextTableNumber(db::Database *db, const QString &tableName)
{
    if (!db)
        throw CwlError(qdfENInvalidPara, QStringLiteral("No data file is given."));
    const NumberedTable *table = findNumberedTable(tableName);
    if (!table)
        throw CwlError(qdfENInvalidPara, QStringLiteral("The table %1 does not number its rows.").arg(tableName));

    try {
        return nextNumber(*db, *table);   // its cursors close however it ends
    } catch (const CwlError &e) {
        if (e.number() == qdfENTableIsFull || e.number() == qdfENInvalidPara)
            throw;
        throw CwlError(qdfENFatalErr, e.description());
    } catch (const std::exception &e) {
        throw CwlError(qdfENFatalErr, QString::fromLocal8Bit(e.what()));
    }
}
