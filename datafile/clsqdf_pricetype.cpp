/*
 * Creates, edits or deletes a price type through the shared record operation, adding the rules
 * that belong to price types. The values an edited row held are kept in the operation, so that
 * writeFields can compare them with the arguments and look for a name clash only when the name or
 * basic account type differs. An attribute or basic account type given as its None value means
 * that the caller did not pass it.
 */
#include "clsqdf.h"

#include "qdfrecordop.h"

namespace {

class PriceTypeOperation : public QdfRecordOperation {
public:
    PriceTypeOperation(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recPriceType,
                       Variant *varPriceTypeNumber, qint32 lngPriceTypeAttr, qint32 lngBasicAccountType,
                       const Variant &varPriceTypeName, const Variant &varComment)
        : QdfRecordOperation(QStringLiteral("PriceType"), lngModifyType, dbQdf, recPriceType, varPriceTypeNumber),
          m_attr(lngPriceTypeAttr), m_basicType(lngBasicAccountType), m_name(varPriceTypeName),
          m_comment(varComment)
    {
    }

protected:
    void checkNewArguments() override
    {
        // Only a missing type is caught here; one that is given but is not investment is refused
        // later, in writeFields.
        if (m_basicType == qdfBATNone)
            raise(qdfENInvalidPara, QStringLiteral("A new price type needs its basic account type."));
        if (!isPassed(m_name))
            raise(qdfENWantingPara, QStringLiteral("A new price type needs a name."));
    }

    void initNewRow(db::TableCursor &rec, qint32 number) override
    {
        // The attribute is set after the base class has prepared the row, so a new price type is a
        // user's one even when the caller passes qdfPTANone.
        QdfRecordOperation::initNewRow(rec, number);
        rec.SetField(QStringLiteral("PriceTypeAttr"), Variant::fromLong(qdfPTAUser));
    }

    // Values and latest prices are taken in the system price type, so it stays as it came.
    void checkReservedRow(db::TableCursor &rec) override
    {
        // Tests what the row itself holds, not the attribute argument, so a caller cannot get past
        // it by passing qdfPTAUser.
        if (rec.Fields(QStringLiteral("PriceTypeAttr")).toLong() != qdfPTAUser)
            raise(qdfENRecordIsReserved, QStringLiteral("The system price type cannot be changed or deleted."));
    }

    // Has to run before writeFields changes the row, or the comparison there would see the new
    // values as the old ones.
    void readStoredValues(db::TableCursor &rec) override
    {
        m_storedBasicType = rec.Fields(QStringLiteral("BasicAccountType")).toLong();
        m_storedName = rec.Fields(QStringLiteral("PriceTypeName")).toString();
    }

    void writeFields(db::TableCursor &rec) override
    {
        // Only a user's row can be written: the system price type comes with the file.
        if (m_attr != qdfPTANone) {
            if (m_attr != qdfPTAUser)
                raise(qdfENInvalidPara, QStringLiteral("%1 is not a price type attribute to write.").arg(m_attr));
            rec.SetField(QStringLiteral("PriceTypeAttr"), Variant::fromLong(m_attr));
        }

        // The type the row will have after the write: the stored one unless an argument replaces
        // it. An edit that passes only a name is thus checked against names of the row's present
        // type.
        qint32 basicType = m_storedBasicType;
        if (m_basicType != qdfBATNone) {
            if (m_basicType != qdfBATInvestment)
                raise(qdfENInvalidPara, QStringLiteral("Price types belong to investments only."));
            rec.SetField(QStringLiteral("BasicAccountType"), Variant::fromLong(m_basicType));
            basicType = m_basicType;
        }

        if (isPassed(m_name)) {
            const QString name = nameArgument(m_name, QStringLiteral("price type name"));
            // An edit that passes the same name and type again skips the lookup. Renaming "Close"
            // to "Open" under an unchanged type runs it, and a new row always does.
            if (modifyType() == qdfMTRTNew || name != m_storedName || basicType != m_storedBasicType)
                checkNameIsFree(basicType, name);
            rec.SetField(QStringLiteral("PriceTypeName"), Variant(name));
        }

        writeOptionalText(rec, QStringLiteral("Comment"), m_comment);
    }

    // Nothing keeps a price type: its links and its whole price history go with it. Latest
    // prices are system prices only and stay.
    std::vector<QString> deleteStatements() const override
    {
        // Links and prices are deleted while the price type row still exists, so no step leaves
        // them pointing at a missing row.
        return {
            QStringLiteral("DELETE FROM AccountItemPriceType WHERE PriceTypeNumber=?"),
            QStringLiteral("DELETE FROM PriceRecord WHERE PriceTypeNumber=?"),
            QStringLiteral("DELETE FROM PriceType WHERE PriceTypeNumber=?"),
        };
    }

private:
    void checkNameIsFree(qint32 basicType, const QString &name) const
    {
        // A name is taken only within its basic account type. The values are given in the order of
        // the index's name, type first and then name.
        if (isHeldByAnotherRow(QStringLiteral("BasicAccountType_PriceTypeNameIndex"),
                               {Variant::fromLong(basicType), Variant(name)}))
            raise(qdfENNameIsBeingUsed, QStringLiteral("A price type is named %1.").arg(name));
    }

    const qint32 m_attr;
    const qint32 m_basicType;
    const Variant m_name;
    const Variant m_comment;
    // What an edited row held; a new row starts from no basic account type and no name.
    qint32 m_storedBasicType = qdfBATNone;
    // Filled by readStoredValues and compared with the cleaned name from nameArgument, not with
    // the raw argument.
    QString m_storedName;
};

}  // namespace

bool clsQdf::ModifyPriceTypeTableRecord(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recPriceType,
                                        Variant *varPriceTypeNumber, qint32 lngPriceTypeAttr,
                                        qint32 lngBasicAccountType, const Variant &varPriceTypeName,
                                        const Variant &varComment)
{
    PriceTypeOperation operation(lngModifyType, dbQdf, recPriceType, varPriceTypeNumber, lngPriceTypeAttr,
                                 lngBasicAccountType, varPriceTypeName, varComment);
    return operation.run();
}
