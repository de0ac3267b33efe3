// The three levels of classification entries: classifications, their items and the items'
// sub-items. A transaction names at most one item and one sub-item of each of two
// classifications; favourites of the classification-activity report name an item
// (Parameter1) or a sub-item (Parameter2). The three operations share one frame and differ in
// their table, their parent, their name rules and their delete cascade.
#include "clsqdf.h"

#include "qdfrecordop.h"

#include <utility>

namespace {

enum class Level { Classification, Item, SubItem };

// What differs between the levels.
struct LevelShape {
    const char *table;
    const char *nameField;
    const char *nameIndex;     // the unique name index: (name) or (parent, name)
    const char *parentTable;   // nullptr: no parent
    const char *parentField;
    const char *what;
};

const LevelShape &shapeOf(Level level)
{
    static const LevelShape classification = {"Classification", "ClassificationName", "ClassificationNameIndex",
                                              nullptr, nullptr, "classification"};
    static const LevelShape item = {"ClassificationItem", "ClassificationItemName",
                                    "ClassificationNumber_ClassificationItemNameIndex", "Classification",
                                    "ClassificationNumber", "classification item"};
    static const LevelShape subItem = {"ClassificationSubItem", "ClassificationSubItemName",
                                       "ClassificationItemNumber_ClassificationSubItemNameIndex",
                                       "ClassificationItem", "ClassificationItemNumber", "classification sub-item"};
    switch (level) {
    case Level::Classification:
        return classification;
    case Level::Item:
        return item;
    case Level::SubItem:
        break;
    }
    return subItem;
}

QString text(const char *latin1) { return QString::fromLatin1(latin1); }

class ClassificationOperation : public QdfRecordOperation {
public:
    // listPrefix: what lists put before sub-entries; only item names are held to it.
    ClassificationOperation(Level level, qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *rec,
                            Variant *varNumber, const Variant &varParentNumber, const Variant &varName,
                            const Variant &varComment, QString listPrefix = QString())
        : QdfRecordOperation(text(shapeOf(level).table), lngModifyType, dbQdf, rec, varNumber),
          m_level(level), m_shape(shapeOf(level)), m_parent(varParentNumber), m_name(varName),
          m_comment(varComment), m_listPrefix(std::move(listPrefix))
    {
    }

protected:
    void checkNewArguments() override
    {
        if ((hasParent() && !isPassed(m_parent)) || !isPassed(m_name)) {
            raise(qdfENWantingPara, QStringLiteral("A new %1 needs %2a name.")
                                        .arg(text(m_shape.what), hasParent() ? QStringLiteral("its parent and ")
                                                                             : QString()));
        }
    }

    void readStoredValues(db::TableCursor &rec) override
    {
        if (hasParent())
            m_storedParent = rec.Fields(text(m_shape.parentField)).toLong();
        m_storedName = rec.Fields(text(m_shape.nameField)).toString();
    }

    void writeFields(db::TableCursor &rec) override
    {
        qint32 parent = m_storedParent;
        if (hasParent() && isPassed(m_parent)) {
            parent = longArgument(m_parent, text(m_shape.parentField));
            requireParent(parent);
            rec.SetField(text(m_shape.parentField), Variant::fromLong(parent));
        }

        if (isPassed(m_name)) {
            const QString name = nameArgument(m_name, QStringLiteral("%1 name").arg(text(m_shape.what)));
            checkReservedName(name);
            if (name != m_storedName || parent != m_storedParent)
                checkNameIsFree(parent, name);
            rec.SetField(text(m_shape.nameField), Variant(name));
        }

        writeOptionalText(rec, QStringLiteral("Comment"), m_comment);
    }

    // Each level clears every reference to what it deletes before the rows referred to go, so
    // that no statement is refused and no row of the file names a deleted entry afterwards.
    std::vector<QString> deleteStatements() const override
    {
        switch (m_level) {
        case Level::Classification:
            return classificationCascade();
        case Level::Item:
            return itemCascade();
        case Level::SubItem:
            break;
        }
        return subItemCascade();
    }

private:
    bool hasParent() const { return m_shape.parentTable != nullptr; }

    void requireParent(qint32 parent) const
    {
        std::unique_ptr<db::TableCursor> check =
            openCheckCursor(text(m_shape.parentTable), QStringLiteral("PrimaryIndex"));
        check->Seek({Variant::fromLong(parent)});
        if (check->NoMatch())
            raise(qdfENInvalidPara, QStringLiteral("No %1 row has the number %2.").arg(text(m_shape.parentTable)).arg(parent));
        check->Close();
    }

    // Names are compared exactly here (letter case counts), but the Split category's name as the
    // database compares text.
    void checkReservedName(const QString &name) const
    {
        switch (m_level) {
        case Level::Classification:
            // Lists of a file without classifications show these two in their place.
            if (name == QStringLiteral("分类1") || name == QStringLiteral("分类2"))
                raise(qdfENNameIsReserved, QStringLiteral("The classification name %1 is reserved.").arg(name));
            return;
        case Level::Item:
            // Lists show sub-items behind the prefix; an item that began with it would pass for one.
            if (!m_listPrefix.isEmpty() && name.startsWith(m_listPrefix))
                raise(qdfENPrefixIsReserved, QStringLiteral("An item name may not begin with the list prefix."));
            if (isSplitCategoryName(name))
                raise(qdfENNameIsReserved, QStringLiteral("The item name %1 is reserved.").arg(name));
            return;
        case Level::SubItem:
            return;
        }
    }

    bool isSplitCategoryName(const QString &name) const
    {
        std::unique_ptr<db::Recordset> split = database().OpenRecordset(
            QStringLiteral("SELECT CategoryNumber FROM Category WHERE CategoryAttr=? AND CategoryName=?"),
            {Variant(static_cast<int>(qdfCAReservedSplit)), Variant(name)});
        const bool found = !split->AtEOF();
        split->Close();
        return found;
    }

    void checkNameIsFree(qint32 parent, const QString &name) const
    {
        const std::vector<Variant> key = hasParent() ? std::vector<Variant>{Variant::fromLong(parent), Variant(name)}
                                                     : std::vector<Variant>{Variant(name)};
        if (isHeldByAnotherRow(text(m_shape.nameIndex), key))
            raise(qdfENNameIsBeingUsed, QStringLiteral("The %1 name %2 is in use.").arg(text(m_shape.what), name));
    }

    // A transaction loses the item and sub-item of a side whose classification goes; the
    // classification-activity favourites of its items and sub-items go with it.
    static std::vector<QString> classificationCascade()
    {
        const QString subItemsOfIt = QStringLiteral(
            "(SELECT T3.ClassificationSubItemNumber FROM ClassificationSubItem AS T3, ClassificationItem AS T2 "
            "WHERE T3.ClassificationItemNumber=T2.ClassificationItemNumber AND T2.ClassificationNumber=?)");
        const QString itemsOfIt =
            QStringLiteral("(SELECT ClassificationItemNumber FROM ClassificationItem WHERE ClassificationNumber=?)");
        return {
            QStringLiteral("UPDATE TransactionRecord SET Classification1SubItemNumber=NULL "
                           "WHERE Classification1SubItemNumber IN ") + subItemsOfIt,
            QStringLiteral("UPDATE TransactionRecord SET Classification1ItemNumber=NULL "
                           "WHERE Classification1ItemNumber IN ") + itemsOfIt,
            QStringLiteral("UPDATE TransactionRecord SET Classification2SubItemNumber=NULL "
                           "WHERE Classification2SubItemNumber IN ") + subItemsOfIt,
            QStringLiteral("UPDATE TransactionRecord SET Classification2ItemNumber=NULL "
                           "WHERE Classification2ItemNumber IN ") + itemsOfIt,
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=4 AND ChartReportSubTypeAttr=30 "
                           "AND Parameter2 IN ") + subItemsOfIt,
            QStringLiteral("DELETE FROM ClassificationSubItem WHERE ClassificationItemNumber IN ") + itemsOfIt,
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=4 AND ChartReportSubTypeAttr=30 "
                           "AND Parameter1 IN ") + itemsOfIt,
            QStringLiteral("DELETE FROM ClassificationItem WHERE ClassificationNumber=?"),
            QStringLiteral("DELETE FROM Classification WHERE ClassificationNumber=?"),
        };
    }

    // A transaction that names the item loses the item and the sub-item of that side. Nothing
    // ties a transaction's sub-item to its item, so a transaction may name one of this item's
    // sub-items beside another item (or none): it loses that sub-item, since the sub-items go.
    static std::vector<QString> itemCascade()
    {
        const QString subItemsOfIt =
            QStringLiteral("(SELECT ClassificationSubItemNumber FROM ClassificationSubItem WHERE ClassificationItemNumber=?)");
        return {
            QStringLiteral("UPDATE TransactionRecord SET Classification1ItemNumber=NULL,Classification1SubItemNumber=NULL "
                           "WHERE Classification1ItemNumber=?"),
            QStringLiteral("UPDATE TransactionRecord SET Classification2ItemNumber=NULL,Classification2SubItemNumber=NULL "
                           "WHERE Classification2ItemNumber=?"),
            QStringLiteral("UPDATE TransactionRecord SET Classification1SubItemNumber=NULL "
                           "WHERE Classification1SubItemNumber IN ") + subItemsOfIt,
            QStringLiteral("UPDATE TransactionRecord SET Classification2SubItemNumber=NULL "
                           "WHERE Classification2SubItemNumber IN ") + subItemsOfIt,
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=4 AND ChartReportSubTypeAttr=30 "
                           "AND Parameter2 IN ") + subItemsOfIt,
            QStringLiteral("DELETE FROM ClassificationSubItem WHERE ClassificationItemNumber=?"),
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=4 AND ChartReportSubTypeAttr=30 "
                           "AND Parameter1=?"),
            QStringLiteral("DELETE FROM ClassificationItem WHERE ClassificationItemNumber=?"),
        };
    }

    // A transaction keeps its item when only the sub-item goes.
    static std::vector<QString> subItemCascade()
    {
        return {
            QStringLiteral("UPDATE TransactionRecord SET Classification1SubItemNumber=NULL "
                           "WHERE Classification1SubItemNumber=?"),
            QStringLiteral("UPDATE TransactionRecord SET Classification2SubItemNumber=NULL "
                           "WHERE Classification2SubItemNumber=?"),
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=4 AND ChartReportSubTypeAttr=30 "
                           "AND Parameter2=?"),
            QStringLiteral("DELETE FROM ClassificationSubItem WHERE ClassificationSubItemNumber=?"),
        };
    }

    const Level m_level;
    const LevelShape &m_shape;
    const Variant m_parent;
    const Variant m_name;
    const Variant m_comment;
    const QString m_listPrefix;
    // What an edited row held; a new row starts without parent and name.
    qint32 m_storedParent = 0;
    QString m_storedName;
};

}  // namespace

bool clsQdf::ModifyClassificationTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                             db::TableCursor *recClassification, Variant *varClassificationNumber,
                                             const Variant &varClassificationName, const Variant &varComment)
{
    ClassificationOperation operation(Level::Classification, lngModifyType, dbQdf, recClassification,
                                      varClassificationNumber, Variant::missing(), varClassificationName, varComment);
    return operation.run();
}

bool clsQdf::ModifyClassificationItemTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                                 db::TableCursor *recClassificationItem,
                                                 Variant *varClassificationItemNumber,
                                                 const Variant &varClassificationNumber,
                                                 const Variant &varClassificationItemName, const Variant &varComment)
{
    ClassificationOperation operation(Level::Item, lngModifyType, dbQdf, recClassificationItem,
                                      varClassificationItemNumber, varClassificationNumber, varClassificationItemName,
                                      varComment,
                                      GetClassificationSubItemInfo(qdfClassificationSubItemPrefixInList).toString());
    return operation.run();
}

bool clsQdf::ModifyClassificationSubItemTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                                    db::TableCursor *recClassificationSubItem,
                                                    Variant *varClassificationSubItemNumber,
                                                    const Variant &varClassificationItemNumber,
                                                    const Variant &varClassificationSubItemName,
                                                    const Variant &varComment)
{
    ClassificationOperation operation(Level::SubItem, lngModifyType, dbQdf, recClassificationSubItem,
                                      varClassificationSubItemNumber, varClassificationItemNumber,
                                      varClassificationSubItemName, varComment);
    return operation.run();
}
