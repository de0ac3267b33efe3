/*
 * Adds the sub-category rules to the record operation that QdfRecordOperation drives. The entry
 * point builds a SubCategoryOperation for one call and runs it; the base class is given the table,
 * cursor and number, while the overrides supply the checks, the field writes and the delete
 * statements. An edit depends on the stored category and name being read before the fields are
 * written, because an argument that is not passed falls back on them. Names are unique within a
 * category, and reserved categories accept no sub-categories.
 */
#include "clsqdf.h"

#include "qdfcategoryrules.h"
#include "qdfrecordop.h"

namespace {

class SubCategoryOperation : public QdfRecordOperation {
public:
    SubCategoryOperation(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recSubCategory,
                         Variant *varSubCategoryNumber, const Variant &varCategoryNumber,
                         const Variant &varSubCategoryName, const Variant &varComment)
        : QdfRecordOperation(QStringLiteral("SubCategory"), lngModifyType, dbQdf, recSubCategory,
                             varSubCategoryNumber),
          m_categoryNumber(varCategoryNumber), m_name(varSubCategoryName), m_comment(varComment)
    {
    }

protected:
    // Without this check writeFields would take a missing category as "keep the stored one", which
    // for a new row is 0, and would skip the name altogether. The comment stays optional.
    void checkNewArguments() override
    {
        if (!isPassed(m_categoryNumber) || !isPassed(m_name))
            raise(qdfENWantingPara, QStringLiteral("A new sub-category needs its category and a name."));
    }

    // A sub-category of a reserved category stays as it is.
    void checkReservedRow(db::TableCursor &rec) override
    {
        checkCategoryIsOpen(rec.Fields(QStringLiteral("CategoryNumber")).toLong());
    }

    // Must come before writeFields, which compares against these values after it may already have
    // overwritten the category in the row.
    void readStoredValues(db::TableCursor &rec) override
    {
        m_storedCategory = rec.Fields(QStringLiteral("CategoryNumber")).toLong();
        m_storedName = rec.Fields(QStringLiteral("SubCategoryName")).toString();
    }

    void writeFields(db::TableCursor &rec) override
    {
        qint32 newCategory = m_storedCategory;
        if (isPassed(m_categoryNumber)) {
            newCategory = longArgument(m_categoryNumber, QStringLiteral("category number"));
            // Checked even when the passed category equals the stored one, and before the field is
            // set, so a refused move leaves the cursor's category untouched.
            checkCategoryIsOpen(newCategory);
            rec.SetField(QStringLiteral("CategoryNumber"), Variant::fromLong(newCategory));
        }

        // No prefix or reserved-name rule here: lists show sub-categories after the prefix.
        if (isPassed(m_name)) {
            const QString name = nameArgument(m_name, QStringLiteral("sub-category name"));
            // A move needs the check even under an unchanged name: taking "Fuel" from category 3
            // to 5 looks up (5, "Fuel"). With both unchanged there is nothing new to collide with.
            if (name != m_storedName || newCategory != m_storedCategory)
                checkNameIsFree(newCategory, name);
            rec.SetField(QStringLiteral("SubCategoryName"), Variant(name));
        }

        writeOptionalText(rec, QStringLiteral("Comment"), m_comment);
    }

    // Transactions keep their category and lose only the sub-category.
    std::vector<QString> deleteStatements() const override
    {
        // The sub-category's own row goes last, after the rows that refer to it are cleared or
        // deleted. Each statement has one placeholder, for the sub-category number.
        return {
            QStringLiteral("UPDATE TransactionRecord SET SubCategoryNumber=NULL WHERE SubCategoryNumber=?"),
            QStringLiteral("DELETE FROM SubCategoryBudgetInfo WHERE SubCategoryNumber=?"),
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=4 AND ChartReportSubTypeAttr=29 "
                           "AND Parameter2=?"),
            QStringLiteral("DELETE FROM SubCategory WHERE SubCategoryNumber=?"),
        };
    }

private:
    // Raises qdfENRecordIsReserved for a reserved category; a number that names no category
    // fails on reading the row that the seek did not find, with the database's number.
    void checkCategoryIsOpen(qint32 categoryNumber) const
    {
        std::unique_ptr<db::TableCursor> check =
            openCheckCursor(QStringLiteral("Category"), QStringLiteral("PrimaryIndex"));
        check->Seek({Variant::fromLong(categoryNumber)});
        if (isReservedCategory(*check))
            raise(qdfENRecordIsReserved, QStringLiteral("A reserved category has no sub-categories."));
        // Reached only for an open category; when raise leaves early, the unique_ptr releases the
        // cursor.
        check->Close();
    }

    void checkNameIsFree(qint32 categoryNumber, const QString &name) const
    {
        if (isHeldByAnotherRow(QStringLiteral("CategoryNumber_SubCategoryNameIndex"),
                               {Variant::fromLong(categoryNumber), Variant(name)}))
            raise(qdfENNameIsBeingUsed, QStringLiteral("The category has a sub-category named %1.").arg(name));
    }

    // Held as copies, so the passed values stay unchanged for the whole operation.
    const Variant m_categoryNumber;
    const Variant m_name;
    const Variant m_comment;
    // What an edited row held; a new row starts from category 0 without a name.
    qint32 m_storedCategory = 0;
    QString m_storedName;
};

}  // namespace

bool clsQdf::ModifySubCategoryTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                          db::TableCursor *recSubCategory, Variant *varSubCategoryNumber,
                                          const Variant &varCategoryNumber, const Variant &varSubCategoryName,
                                          const Variant &varComment)
{
    SubCategoryOperation operation(lngModifyType, dbQdf, recSubCategory, varSubCategoryNumber, varCategoryNumber,
                                   varSubCategoryName, varComment);
    return operation.run();
}
