// The records behind the rows of the payees and categories list, read in one pass per table:
// the names and fields the list's cells and its compare need, and the last activity of every
// payee, category, subcategory, item and sub-item. The list reads them once per fill, sort or
// update rather than seeking each row's record, so the cost of a list stays that of reading its
// tables once.
//
// Last activity is the latest TransactionDate of the transactions that use the record: common,
// void, split line and void split line (record types 0, 1, 4, 5) for categories, subcategories
// and classification entries, in either classification slot; common and void (0, 1) for payees.
// Scheduled transactions never count.
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <map>
#include <vector>

namespace db {
class Database;
}

// Which last activity to ask for.
enum class PACActivity { Payee, Category, SubCategory, ClassificationItem, ClassificationSubItem };

struct PACPayeeRecord {
    QString name;
    QString phone;
    QString accounts;
};

struct PACCategoryRecord {
    QString name;
    qint32 type = 0;
    qint32 attr = 0;
};

struct PACSubRecord {
    QString name;
    qint32 parent = 0;
};

class PACRecords {
public:
    // The records of list type lngListType (0 payees, 1 categories, 2 and 3 classifications).
    static PACRecords read(db::Database &dbQdf, qint32 lngListType);

    QHash<qint32, PACPayeeRecord> payees;
    QHash<qint32, PACCategoryRecord> categories;
    QHash<qint32, PACSubRecord> subCategories;
    QHash<qint32, QString> classifications;
    QHash<qint32, PACSubRecord> items;
    QHash<qint32, PACSubRecord> subItems;
};

// The last activity of every record of one kind that has any, by record number, from one
// grouped query.
QHash<qint32, QDate> ReadPACLastActivities(db::Database &dbQdf, PACActivity kind);
// The same for several kinds that count the same record types (a list's categories and
// subcategories, or items and sub-items), from one pass over the transactions.
std::map<PACActivity, QHash<qint32, QDate>> ReadPACLastActivities(db::Database &dbQdf,
                                                                 const std::vector<PACActivity> &kinds);
// The last activity of one record from one aggregate query; an invalid date when it has none.
QDate ReadPACLastActivity(db::Database &dbQdf, PACActivity kind, qint32 lngNumber);
// The cell text of a last activity: empty for none, else the date in the program's format.
QString PACLastActivityText(const QDate &date);
