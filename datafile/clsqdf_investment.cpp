/*
 * Adds, edits and deletes investments, the rows of the AccountItem table. The public method packs
 * its arguments into an operation object and calls run() on the base class, which works through
 * the steps overridden here. The stored type and name are kept in members so that writeFields can
 * tell a real change from a repeated value. A name is unique within its investment type, and an
 * investment cannot move to another type. A delete is refused while transactions that build its
 * holding remain; otherwise the dependent rows are dealt with before the investment itself.
 */
#include "clsqdf.h"

#include "qdfrecordop.h"

namespace {

class AccountItemOperation : public QdfRecordOperation {
public:
    AccountItemOperation(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recAccountItem,
                         Variant *varAccountItemNumber, const Variant &varAccountItemTypeNumber,
                         const Variant &varAccountItemName, const Variant &varAccountItemCode,
                         const Variant &varParValue, const Variant &varMaturityDate, const Variant &varComment)
        : QdfRecordOperation(QStringLiteral("AccountItem"), lngModifyType, dbQdf, recAccountItem,
                             varAccountItemNumber),
          m_type(varAccountItemTypeNumber), m_name(varAccountItemName), m_code(varAccountItemCode),
          m_parValue(varParValue), m_maturityDate(varMaturityDate), m_comment(varComment)
    {
    }

protected:
    void checkNewArguments() override
    {
        // Only presence is tested here. Whether the type exists and the name is free is settled in
        // writeFields.
        if (!isPassed(m_type) || !isPassed(m_name))
            raise(qdfENWantingPara, QStringLiteral("A new investment needs its investment type and a name."));
    }

    // Holdings and values are built from buys, sells and the like, so those keep the investment
    // alive; other income and other expense only mention it.
    void checkDelete(qint32 number) override
    {
        // One matching row is enough to refuse, so the result is only tested for being empty.
        std::unique_ptr<db::Recordset> used = database().OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionType<>8 "
                           "AND TransactionType<>9 AND AccountItemNumber=?"),
            {Variant::fromLong(number)});
        if (!used->AtEOF())
            raise(qdfENAccountItemHasTransaction, QStringLiteral("The investment has transactions."));
    }

    // These are the values writeFields falls back on and compares with, so they must be read
    // before it runs on an edited row.
    void readStoredValues(db::TableCursor &rec) override
    {
        m_storedType = rec.Fields(QStringLiteral("AccountItemTypeNumber")).toLong();
        m_storedName = rec.Fields(QStringLiteral("AccountItemName")).toString();
    }

    void writeFields(db::TableCursor &rec) override
    {
        const bool isNew = modifyType() == qdfMTRTNew;
        // On an edit without a type argument the stored type stands, and the name is checked
        // within it. A new row starts from -1, but checkNewArguments demands a type, which
        // replaces it below.
        qint32 type = m_storedType;
        if (isPassed(m_type)) {
            type = longArgument(m_type, QStringLiteral("investment type"));
            checkTypeExists(type);
            // Quantities and prices of an investment only make sense within its own type.
            if (!isNew && type != m_storedType)
                raise(qdfENInvalidPara, QStringLiteral("An investment keeps its investment type."));
            rec.SetField(QStringLiteral("AccountItemTypeNumber"), Variant::fromLong(type));
        }

        if (isPassed(m_name)) {
            const QString name = nameArgument(m_name, QStringLiteral("investment name"));
            // The lookup is skipped when an edit passes the name the row already has. The
            // comparison is case-sensitive, so "gold" for a stored "Gold" counts as a change and
            // is looked up.
            if (isNew || name != m_storedName || type != m_storedType)
                checkNameIsFree(type, name);
            rec.SetField(QStringLiteral("AccountItemName"), Variant(name));
        }

        writeOptionalText(rec, QStringLiteral("AccountItemCode"), m_code);
        // There are three cases: an argument that was not passed leaves the column alone, a null
        // clears it, and another value is converted first. The maturity date below follows the
        // same rule.
        if (isPassed(m_parValue)) {
            const QString field = QStringLiteral("ParValue");
            rec.SetField(field, m_parValue.isNull() ? Variant::null() : Variant(currencyArgument(m_parValue, field)));
        }
        if (isPassed(m_maturityDate)) {
            const QString field = QStringLiteral("MaturityDate");
            rec.SetField(field, m_maturityDate.isNull() ? Variant::null() : dateArgument(m_maturityDate, field));
        }
        writeOptionalText(rec, QStringLiteral("Comment"), m_comment);
    }

    // Transactions left after checkDelete are other income and expense: they stay and lose the
    // investment. Only favourites charting this investment's prices go with it.
    std::vector<QString> deleteStatements() const override
    {
        // Each statement has one placeholder, for the investment's number. The AccountItem row
        // goes last, after the rows that refer to it have been deleted or cleared. The two fixed
        // chart conditions spare rows of other kinds whose Parameter1 happens to equal the number.
        return {
            QStringLiteral("DELETE FROM LatestPriceInfo WHERE AccountItemNumber=?"),
            QStringLiteral("DELETE FROM PriceRecord WHERE AccountItemNumber=?"),
            QStringLiteral("UPDATE TransactionRecord SET AccountItemNumber=NULL WHERE AccountItemNumber=?"),
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=4 AND ChartReportSubTypeAttr=27 "
                           "AND Parameter1=?"),
            QStringLiteral("DELETE FROM AccountItem WHERE AccountItemNumber=?"),
        };
    }

private:
    void checkTypeExists(qint32 type) const
    {
        // A separate cursor does the lookup, so that the seek does not move rec while its row is
        // being written.
        std::unique_ptr<db::TableCursor> check =
            openCheckCursor(QStringLiteral("AccountItemType"), QStringLiteral("PrimaryIndex"));
        check->Seek({Variant::fromLong(type)});
        if (check->NoMatch())
            raise(qdfENInvalidPara, QStringLiteral("No investment type has the number %1.").arg(type));
        check->Close();
    }

    void checkNameIsFree(qint32 type, const QString &name) const
    {
        // The key is the type followed by the name, so two investments may share a name if their
        // types differ.
        if (isHeldByAnotherRow(QStringLiteral("AccountItemTypeNumber_AccountItemNameIndex"),
                               {Variant::fromLong(type), Variant(name)}))
            raise(qdfENNameIsBeingUsed, QStringLiteral("An investment of this type is named %1.").arg(name));
    }

    // The arguments stay Variants until they are written, because converting them earlier would
    // lose the difference between not passed, null and a value.
    const Variant m_type;
    const Variant m_name;
    const Variant m_code;
    const Variant m_parValue;
    const Variant m_maturityDate;
    const Variant m_comment;
    // What an edited row held; a new row has neither a type nor a name yet.
    qint32 m_storedType = -1;
    QString m_storedName;
};

}  // namespace

bool clsQdf::ModifyAccountItemTableRecord(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recAccountItem,
                                          Variant *varAccountItemNumber, const Variant &varAccountItemTypeNumber,
                                          const Variant &varAccountItemName, const Variant &varAccountItemCode,
                                          const Variant &varParValue, const Variant &varMaturityDate,
                                          const Variant &varComment)
{
    // The object serves this one call, so stored values read for one row cannot reach the next.
    AccountItemOperation operation(lngModifyType, dbQdf, recAccountItem, varAccountItemNumber,
                                   varAccountItemTypeNumber, varAccountItemName, varAccountItemCode, varParValue,
                                   varMaturityDate, varComment);
    return operation.run();
}
