/*
 * Creates, edits and deletes category rows. ModifyCategoryTableRecord packs its arguments into a
 * CategoryOperation and calls run, and the overrides supply what is particular to categories: the
 * required arguments, the refusal of reserved rows, the field rules and the statements that clear
 * references before a delete. The type and name taken by readStoredValues are what writeFields
 * compares with, so they must be read before the row is changed.
 */
#include "clsqdf.h"

#include "qdfcategoryrules.h"
#include "qdfrecordop.h"

#include <utility>

namespace {

class CategoryOperation : public QdfRecordOperation {
public:
    CategoryOperation(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recCategory,
                      Variant *varCategoryNumber, qint32 lngCategoryAttr, qint32 lngCategoryType,
                      const Variant &varCategoryName, const Variant &varComment, QString listPrefix)
        : QdfRecordOperation(QStringLiteral("Category"), lngModifyType, dbQdf, recCategory, varCategoryNumber),
          m_attr(lngCategoryAttr), m_type(lngCategoryType), m_name(varCategoryName), m_comment(varComment),
          m_listPrefix(std::move(listPrefix))
    {
    }

protected:
    // Checks presence only; a type other than income or expense passes here and is refused in
    // writeFields.
    void checkNewArguments() override
    {
        if (m_type == qdfCTNone)
            raise(qdfENInvalidPara, QStringLiteral("A new category needs a category type."));
        if (!isPassed(m_name))
            raise(qdfENWantingPara, QStringLiteral("A new category needs a name."));
    }

    void initNewRow(db::TableCursor &rec, qint32 number) override
    {
        QdfRecordOperation::initNewRow(rec, number);
        // writeFields leaves the attribute alone when qdfCANone is passed, so a new row needs this
        // value set beforehand.
        rec.SetField(QStringLiteral("CategoryAttr"), Variant::fromLong(qdfCACommon));
    }

    void checkReservedRow(db::TableCursor &rec) override
    {
        if (isReservedCategory(rec))
            raise(qdfENRecordIsReserved, QStringLiteral("A reserved category cannot be changed or deleted."));
    }

    void readStoredValues(db::TableCursor &rec) override
    {
        m_storedType = rec.Fields(QStringLiteral("CategoryType")).toLong();
        m_storedName = rec.Fields(QStringLiteral("CategoryName")).toString();
    }

    void writeFields(db::TableCursor &rec) override
    {
        // Only the user's attribute can be written: the reserved rows come with the file.
        if (m_attr != qdfCANone) {
            if (m_attr != qdfCACommon)
                raise(qdfENInvalidPara, QStringLiteral("%1 is not a category attribute to write.").arg(m_attr));
            rec.SetField(QStringLiteral("CategoryAttr"), Variant::fromLong(m_attr));
        }

        // The type the row will have, passed or kept, because the name lookup is made within a
        // type. An edit that turns the expense category Food into income and passes the same name
        // gets newType income against stored expense, so Food is looked up among the income
        // categories. With both unchanged the lookup is skipped.
        qint32 newType = m_storedType;
        if (m_type != qdfCTNone) {
            if (m_type != qdfCTIncome && m_type != qdfCTExpense)
                raise(qdfENInvalidPara, QStringLiteral("%1 is not a category type to write.").arg(m_type));
            rec.SetField(QStringLiteral("CategoryType"), Variant::fromLong(m_type));
            newType = m_type;
        }

        if (isPassed(m_name)) {
            // The test for an empty prefix below matters because every string starts with the
            // empty string: without it, an empty prefix would refuse every name.
            const QString name = nameArgument(m_name, QStringLiteral("category name"));
            // Lists set sub-entries apart by this prefix, so no category may look like one.
            if (!m_listPrefix.isEmpty() && name.startsWith(m_listPrefix, Qt::CaseSensitive))
                raise(qdfENPrefixIsReserved, QStringLiteral("A category name cannot begin with the list prefix."));
            // An unchanged name of an unchanged type is not looked up.
            if (name != m_storedName || newType != m_storedType)
                checkNameIsFree(newType, name);
            rec.SetField(QStringLiteral("CategoryName"), Variant(name));
        }

        writeOptionalText(rec, QStringLiteral("Comment"), m_comment);
    }

    // Each statement has exactly one placeholder, for the category number, and the order matters:
    // references are cleared or removed first, then the sub-categories, and the category itself
    // last.
    std::vector<QString> deleteStatements() const override
    {
        // This subquery reads SubCategory itself, so the statements built on it must stand before
        // the one that deletes those rows; afterwards it would find none. If category 5 has
        // sub-categories 12 and 13, it yields 12 and 13: transactions naming them lose the
        // sub-category, and their budget rows and matching chart definitions go, before 12 and 13
        // themselves do.
        const QString subCategoriesOfIt =
            QStringLiteral("(SELECT SubCategoryNumber FROM SubCategory WHERE CategoryNumber=?)");
        return {
            QStringLiteral("UPDATE TransactionRecord SET CategoryNumber=NULL,SubCategoryNumber=NULL "
                           "WHERE CategoryNumber=?"),
            // A sub-category moved here from another category is still named by transactions
            // filed under that other category; they keep their category and lose the
            // sub-category, or the sub-category could not be deleted below.
            QStringLiteral("UPDATE TransactionRecord SET SubCategoryNumber=NULL WHERE SubCategoryNumber IN ") +
                subCategoriesOfIt,
            QStringLiteral("DELETE FROM SubCategoryBudgetInfo WHERE SubCategoryNumber IN ") + subCategoriesOfIt,
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=4 AND ChartReportSubTypeAttr=29 "
                           "AND Parameter2 IN ") +
                subCategoriesOfIt,
            QStringLiteral("DELETE FROM SubCategory WHERE CategoryNumber=?"),
            QStringLiteral("DELETE FROM CategoryBudgetInfo WHERE CategoryNumber=?"),
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=4 AND ChartReportSubTypeAttr=29 "
                           "AND Parameter1=?"),
            QStringLiteral("DELETE FROM Category WHERE CategoryNumber=?"),
        };
    }

private:
    // Two lookups are needed: the first sees only the given type and passes over the row being
    // edited, while the second covers names held under the reserved type, which the first would
    // miss.
    void checkNameIsFree(qint32 type, const QString &name) const
    {
        if (isHeldByAnotherRow(QStringLiteral("CategoryType_CategoryNameIndex"),
                               {Variant::fromLong(type), Variant(name)}))
            raise(qdfENNameIsBeingUsed, QStringLiteral("A category of this type is named %1.").arg(name));
        std::unique_ptr<db::TableCursor> check =
            openCheckCursor(QStringLiteral("Category"), QStringLiteral("CategoryType_CategoryNameIndex"));
        check->Seek({Variant::fromLong(qdfCTReserved), Variant(name)});
        if (!check->NoMatch())
            raise(qdfENNameIsReserved, QStringLiteral("%1 is the name of a reserved category.").arg(name));
        check->Close();
    }

    const qint32 m_attr;
    // qdfCTNone here, like qdfCANone in m_attr, means not passed: an edit then keeps the stored
    // value.
    const qint32 m_type;
    const Variant m_name;
    const Variant m_comment;
    const QString m_listPrefix;
    // What an edited row held; a new row starts from an income category without a name.
    qint32 m_storedType = qdfCTIncome;
    QString m_storedName;
};

}  // namespace

bool clsQdf::ModifyCategoryTableRecord(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recCategory,
                                       Variant *varCategoryNumber, qint32 lngCategoryAttr,
                                       qint32 lngCategoryType, const Variant &varCategoryName,
                                       const Variant &varComment)
{
    // The operation holds no reference to clsQdf, so the prefix is fetched here and handed in.
    const QString listPrefix = GetSubCategoryInfo(qdfSubCategoryPrefixInList).toString();
    CategoryOperation operation(lngModifyType, dbQdf, recCategory, varCategoryNumber, lngCategoryAttr,
                                lngCategoryType, varCategoryName, varComment, listPrefix);
    return operation.run();
}
