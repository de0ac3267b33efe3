/*
 * Loads whole tables into hashes keyed by record number and works out the latest transaction date
 * of records with MAX queries. PACRecords::read fetches just the tables its list type needs. The
 * bulk functions group the transactions by the columns that name a record, while
 * ReadPACLastActivity asks for a single number; they take columns and record types from
 * activityQuery, so both follow the same rules. Dates arrive as ISO text, become QDate values and
 * end as cell text in PACLastActivityText.
 */
#include "payees/pacrecords.h"

#include "shell/globals.h"

#include "db/database.h"
#include "db/forwardreader.h"
#include "variant/vbdate.h"

namespace {

QDate isoDate(const QString &text)
{
    // Only the first ten characters count, so a time after the date does not matter. Text that is
    // not an ISO date gives an invalid QDate.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

// The record types that count, and the columns that name the record, by kind.
struct ActivityQuery {
    const char *types;
    std::vector<const char *> columns;
};

// Both parts are pasted into SQL text: the types into an IN list, the columns as names.
// Classification entries have two columns because a transaction can name one in either slot.
ActivityQuery activityQuery(PACActivity kind)
{
    switch (kind) {
    case PACActivity::Payee: return {"0, 1", {"PayeeNumber"}};
    case PACActivity::Category: return {"0, 1, 4, 5", {"CategoryNumber"}};
    case PACActivity::SubCategory: return {"0, 1, 4, 5", {"SubCategoryNumber"}};
    case PACActivity::ClassificationItem:
        return {"0, 1, 4, 5", {"Classification1ItemNumber", "Classification2ItemNumber"}};
    case PACActivity::ClassificationSubItem:
        return {"0, 1, 4, 5", {"Classification1SubItemNumber", "Classification2SubItemNumber"}};
    }
    // Reached only by a value outside the enumerators, as each of them has its own case above.
    return {"0", {}};
}

}  // namespace

// The hashes that belong to other list types stay empty, and a list type outside 0 to 3 gives a
// result with nothing in it.
PACRecords PACRecords::read(db::Database &dbQdf, qint32 lngListType)
{
    PACRecords records;
    if (lngListType == 0) {
        db::ForwardReader rows(dbQdf, QStringLiteral("SELECT PayeeNumber, PayeeName, PhoneNumber, Accounts FROM Payee"));
        while (rows.Next())
            records.payees.insert(static_cast<qint32>(rows.Integer(0)), {rows.Text(1), rows.Text(2), rows.Text(3)});
    } else if (lngListType == 1) {
        db::ForwardReader categories(
            dbQdf, QStringLiteral("SELECT CategoryNumber, CategoryName, CategoryType, CategoryAttr FROM Category"));
        while (categories.Next())
            records.categories.insert(static_cast<qint32>(categories.Integer(0)),
                                      {categories.Text(1), static_cast<qint32>(categories.Integer(2)),
                                       static_cast<qint32>(categories.Integer(3))});
        db::ForwardReader subs(dbQdf,
                               QStringLiteral("SELECT SubCategoryNumber, SubCategoryName, CategoryNumber FROM SubCategory"));
        while (subs.Next())
            records.subCategories.insert(static_cast<qint32>(subs.Integer(0)),
                                         {subs.Text(1), static_cast<qint32>(subs.Integer(2))});
    } else if (lngListType == 2 || lngListType == 3) {
        db::ForwardReader classifications(dbQdf,
                                          QStringLiteral("SELECT ClassificationNumber, ClassificationName FROM Classification"));
        while (classifications.Next())
            records.classifications.insert(static_cast<qint32>(classifications.Integer(0)), classifications.Text(1));
        db::ForwardReader items(dbQdf, QStringLiteral("SELECT ClassificationItemNumber, ClassificationItemName, "
                                                      "ClassificationNumber FROM ClassificationItem"));
        while (items.Next())
            records.items.insert(static_cast<qint32>(items.Integer(0)), {items.Text(1), static_cast<qint32>(items.Integer(2))});
        db::ForwardReader subItems(dbQdf, QStringLiteral("SELECT ClassificationSubItemNumber, ClassificationSubItemName, "
                                                         "ClassificationItemNumber FROM ClassificationSubItem"));
        while (subItems.Next())
            records.subItems.insert(static_cast<qint32>(subItems.Integer(0)),
                                    {subItems.Text(1), static_cast<qint32>(subItems.Integer(2))});
    }
    return records;
}

std::map<PACActivity, QHash<qint32, QDate>> ReadPACLastActivities(db::Database &dbQdf,
                                                                 const std::vector<PACActivity> &kinds)
{
    // One pass over the transactions for all the kinds: grouped by every column that names a
    // record, read straight through the table rather than row by row through one index.
    std::map<PACActivity, QHash<qint32, QDate>> latest;
    // The query below takes its record types from kinds.front(), which an empty vector does not
    // have.
    if (kinds.empty())
        return latest;
    QStringList columns;
    std::vector<std::pair<PACActivity, int>> owners;
    for (PACActivity kind : kinds) {
        // Creates the entry at once, so a kind without a single transaction still comes back with
        // an empty hash.
        latest[kind];
        for (const char *column : activityQuery(kind).columns) {
            // The index is taken before the column is appended, so it equals the column's place in
            // the SELECT. Category and SubCategory give indexes 0 and 1, which leaves the date in
            // column 2.
            owners.emplace_back(kind, static_cast<int>(columns.size()));
            columns << QString::fromLatin1(column);
        }
    }
    const QString list = columns.join(QStringLiteral(", "));
    // The record types come from the first kind alone. Payee counts 0 and 1 where the others count
    // 0, 1, 4 and 5, so Payee must not be mixed with them in one call.
    db::ForwardReader rows(dbQdf, QStringLiteral("SELECT %1, MAX(TransactionDate) FROM TransactionRecord NOT INDEXED "
                                                 "WHERE TransactionRecordType IN (%2) GROUP BY %1")
                                      .arg(list, QString::fromLatin1(activityQuery(kinds.front()).types)));
    const int dateColumn = static_cast<int>(columns.size());
    while (rows.Next()) {
        // MAX is NULL when no transaction of the group has a date.
        if (rows.IsNull(dateColumn))
            continue;
        const QDate date = isoDate(rows.Text(dateColumn));
        // A record can appear in many groups, one for each combination of columns, so its dates
        // are compared across them. Category 7 grouped once with subcategory 1 and once with
        // subcategory 2 keeps the later date. Both classification slots feed the same hash.
        for (const auto &[kind, column] : owners) {
            if (rows.IsNull(column))
                continue;
            QHash<qint32, QDate> &dates = latest[kind];
            const qint32 number = static_cast<qint32>(rows.Integer(column));
            auto known = dates.find(number);
            if (known == dates.end())
                dates.insert(number, date);
            else if (date > *known)
                *known = date;
        }
    }
    return latest;
}

QHash<qint32, QDate> ReadPACLastActivities(db::Database &dbQdf, PACActivity kind)
{
    return ReadPACLastActivities(dbQdf, std::vector<PACActivity>{kind})[kind];
}

QDate ReadPACLastActivity(db::Database &dbQdf, PACActivity kind, qint32 lngNumber)
{
    const ActivityQuery query = activityQuery(kind);
    QStringList conditions;
    for (const char *column : query.columns)
        conditions << QStringLiteral("%1 = %2").arg(QString::fromLatin1(column)).arg(lngNumber);
    // The parentheses around the OR matter: AND binds tighter, so without them the record type
    // filter would cover the first classification slot only.
    db::ForwardReader row(dbQdf, QStringLiteral("SELECT MAX(TransactionDate) AS LastDate FROM TransactionRecord "
                                                "WHERE TransactionRecordType IN (%1) AND (%2)")
                                     .arg(QString::fromLatin1(query.types), conditions.join(QStringLiteral(" OR "))));
    // An aggregate without GROUP BY returns a row even when nothing matches, so the NULL test is
    // what detects a record without activity.
    if (!row.Next() || row.IsNull(0))
        return QDate();
    return isoDate(row.Text(0));
}

QString PACLastActivityText(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return VbDate::format(date, strDateFormat);
}
