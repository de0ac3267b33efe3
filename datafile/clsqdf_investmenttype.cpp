/*
 * Adds, edits and deletes investment types together with the price types and transaction types
 * each one allows. The operation object overrides the steps that run() in the base class works
 * through: the type's own row is written first, and afterWrite then links the two lists to its
 * number. A list that is passed replaces the old links, and the mandatory entries are put in front
 * in the caller's own collection. Because of that side effect, the public method copies both lists
 * beforehand and puts them back if the run throws. Built-in types can be neither changed nor
 * deleted.
 */
#include "clsqdf.h"

#include "qdfrecordop.h"

#include <array>
#include <optional>

namespace {

// Every investment type allows these, in this order: the activities that build and move a
// holding, without which an investment of the type could not be held at all.
constexpr std::array<qint32, 5> kMandatoryTransactionTypes = {qdfTTBuy, qdfTTSell, qdfTTIncrease, qdfTTDecrease,
                                                              qdfTTTransfer};

// Holds the arguments of one call. The members are const, yet the two list Variants still lead to
// the caller's collections, which is how const methods such as linkPriceTypes can change them.
class AccountItemTypeOperation : public QdfRecordOperation {
public:
    AccountItemTypeOperation(qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recAccountItemType,
                             Variant *varAccountItemTypeNumber, qint32 lngAccountItemTypeAttr,
                             qint32 lngBasicAccountType, const Variant &varAccountItemTypeName,
                             const Variant &varComment, const Variant &varAccountItemPriceType,
                             const Variant &varAccountItemTransactionType)
        : QdfRecordOperation(QStringLiteral("AccountItemType"), lngModifyType, dbQdf, recAccountItemType,
                             varAccountItemTypeNumber),
          m_attr(lngAccountItemTypeAttr), m_basicType(lngBasicAccountType), m_name(varAccountItemTypeName),
          m_comment(varComment), m_priceTypes(varAccountItemPriceType),
          m_transactionTypes(varAccountItemTransactionType)
    {
    }

protected:
    void checkNewArguments() override
    {
        // This argument is a plain number and cannot be missing, so qdfBATNone stands for "not
        // given". On an edit the same value means "leave as it is".
        if (m_basicType == qdfBATNone)
            raise(qdfENInvalidPara, QStringLiteral("A new investment type needs its basic account type."));
        if (!isPassed(m_name))
            raise(qdfENWantingPara, QStringLiteral("A new investment type needs a name."));
    }

    void initNewRow(db::TableCursor &rec, qint32 number) override
    {
        // The base fills in the row first, then the attribute marks it as the user's. Without that
        // mark checkReservedRow would refuse every later edit or delete of the row.
        QdfRecordOperation::initNewRow(rec, number);
        rec.SetField(QStringLiteral("AccountItemTypeAttr"), Variant::fromLong(qdfAITAUser));
    }

    // The built-in types come with every file; their links and names are what the program expects.
    void checkReservedRow(db::TableCursor &rec) override
    {
        // The test is for anything other than the user attribute, so a row with an unfamiliar
        // attribute counts as reserved too.
        if (rec.Fields(QStringLiteral("AccountItemTypeAttr")).toLong() != qdfAITAUser)
            raise(qdfENRecordIsReserved, QStringLiteral("A built-in investment type cannot be changed or deleted."));
    }

    // Holdings are built from buys, sells and the like, so such a transaction keeps every
    // investment of the type alive; other income and other expense only mention it.
    void checkDelete(qint32 number) override
    {
        // The join reaches the transactions through the type's investments, and one hit is enough
        // to refuse. Investments without such transactions do not hold the type back;
        // deleteStatements removes them with it.
        std::unique_ptr<db::Recordset> used = database().OpenRecordset(
            QStringLiteral("SELECT T1.TransactionRecordNumber FROM TransactionRecord AS T1 "
                           "JOIN AccountItem AS T2 ON T1.AccountItemNumber=T2.AccountItemNumber "
                           "WHERE T1.TransactionType<>8 AND T1.TransactionType<>9 AND T2.AccountItemTypeNumber=? "
                           "LIMIT 1"),
            {Variant::fromLong(number)});
        if (!used->AtEOF())
            raise(qdfENAccountItemHasTransaction, QStringLiteral("An investment of the type has transactions."));
    }

    // Kept for writeFields, which checks the name against the stored basic type when none is
    // passed and skips the check when neither has changed.
    void readStoredValues(db::TableCursor &rec) override
    {
        m_storedBasicType = rec.Fields(QStringLiteral("BasicAccountType")).toLong();
        m_storedName = rec.Fields(QStringLiteral("AccountItemTypeName")).toString();
    }

    void writeFields(db::TableCursor &rec) override
    {
        // Only a user's row can be written: the built-in types come with the file.
        if (m_attr != qdfAITANone) {
            // The one value accepted is the one initNewRow already sets, so this argument cannot
            // turn a user's type into a built-in one.
            if (m_attr != qdfAITAUser)
                raise(qdfENInvalidPara, QStringLiteral("%1 is not an investment type attribute to write.").arg(m_attr));
            rec.SetField(QStringLiteral("AccountItemTypeAttr"), Variant::fromLong(m_attr));
        }

        // Starts from the stored value so that an edit passing only a name is still checked under
        // the right basic type.
        qint32 basicType = m_storedBasicType;
        if (m_basicType != qdfBATNone) {
            if (m_basicType != qdfBATInvestment)
                raise(qdfENInvalidPara, QStringLiteral("Investment types belong to investment accounts only."));
            rec.SetField(QStringLiteral("BasicAccountType"), Variant::fromLong(m_basicType));
            basicType = m_basicType;
        }

        if (isPassed(m_name)) {
            const QString name = nameArgument(m_name, QStringLiteral("investment type name"));
            // The unique key is the basic type plus the name, so a change in either half calls for
            // a new lookup. An edit that repeats both stored values skips it.
            if (modifyType() == qdfMTRTNew || name != m_storedName || basicType != m_storedBasicType)
                checkNameIsFree(basicType, name);
            rec.SetField(QStringLiteral("AccountItemTypeName"), Variant(name));
        }

        writeOptionalText(rec, QStringLiteral("Comment"), m_comment);
    }

    // The caller's cursor stays on the row written; its links follow in the same transaction.
    void afterWrite(db::TableCursor &rec, qint32 number) override
    {
        // Puts the cursor on the written row. The links below go through other cursors and
        // statements, so it is not moved again here.
        rec.SetBookmark(rec.LastModified());
        // Looked up even when no price list was passed, so a data file without a system price type
        // makes this step fail for an edit that touches no links. Doing it first also means the
        // failure comes before either list is changed.
        const qint32 systemPriceType = findSystemPriceType();
        linkPriceTypes(number, systemPriceType);
        linkTransactionTypes(number);
    }

    // What hangs on the type's investments goes before them, and they before the type; other
    // income and expense transactions (the only ones checkDelete lets through) lose the investment.
    std::vector<QString> deleteStatements() const override
    {
        const QString itsInvestments =
            QStringLiteral("(SELECT AccountItemNumber FROM AccountItem WHERE AccountItemTypeNumber=?)");
        // The sub-select finds the investments through AccountItem, so the statements using it
        // must run before that table's rows are deleted. Run later, they would match nothing and
        // leave prices and references behind. Each statement takes the type's number as its one
        // parameter.
        return {
            QStringLiteral("DELETE FROM AccountItemPriceType WHERE AccountItemTypeNumber=?"),
            QStringLiteral("DELETE FROM AccountItemTransactionType WHERE AccountItemTypeNumber=?"),
            QStringLiteral("DELETE FROM LatestPriceInfo WHERE AccountItemNumber IN ") + itsInvestments,
            QStringLiteral("DELETE FROM PriceRecord WHERE AccountItemNumber IN ") + itsInvestments,
            QStringLiteral("UPDATE TransactionRecord SET AccountItemNumber=NULL WHERE AccountItemNumber IN ") +
                itsInvestments,
            QStringLiteral("DELETE FROM ChartReportSubType WHERE ChartReportType=4 AND ChartReportSubTypeAttr=27 "
                           "AND Parameter1 IN ") +
                itsInvestments,
            QStringLiteral("DELETE FROM AccountItem WHERE AccountItemTypeNumber=?"),
            QStringLiteral("DELETE FROM AccountItemType WHERE AccountItemTypeNumber=?"),
        };
    }

private:
    void checkNameIsFree(qint32 basicType, const QString &name) const
    {
        // The same name may be used again under a different basic type, as both parts form the
        // key.
        if (isHeldByAnotherRow(QStringLiteral("BasicAccountType_AccountItemTypeNameIndex"),
                               {Variant::fromLong(basicType), Variant(name)}))
            raise(qdfENNameIsBeingUsed, QStringLiteral("An investment type is named %1.").arg(name));
    }

    qint32 findSystemPriceType() const
    {
        // The order decides which one is used when there are several: of system price types 2 and
        // 5, number 2 is taken.
        std::unique_ptr<db::Recordset> system = database().OpenRecordset(
            QStringLiteral("SELECT PriceTypeNumber FROM PriceType WHERE PriceTypeAttr=? ORDER BY PriceTypeNumber"),
            {Variant::fromLong(qdfPTASystem)});
        if (system->AtEOF())
            raise(qdfENFatalErr, QStringLiteral("The data file has no system price type."));
        return system->Fields(0).toLong();
    }

    // The caller's list, or nothing when it was not passed; a value that is no list is refused.
    static CollectionPtr listArgument(const Variant &value, const QString &what)
    {
        // A null result means "not passed", which is different from an empty list. On an edit,
        // null keeps the stored links, while an empty list replaces them with the mandatory ones
        // alone.
        if (!isPassed(value))
            return nullptr;
        // The second test catches a Variant that is marked as a collection but holds a null
        // pointer, which the callers would otherwise take for a list not passed.
        if (!value.isCollection() || !value.toCollection())
            raise(qdfENInvalidPara, QStringLiteral("The %1 are not given as a list.").arg(what));
        return value.toCollection();
    }

    // The mandatory entries go ahead of the caller's own, and the caller sees them there.
    static void putInFront(Collection &list, const std::vector<qint32> &front)
    {
        // The caller's entries are copied out first because the collection is emptied and refilled
        // in place. It counts from 1, so removing at Count() takes the last entry each time. With
        // 1 as the mandatory entry, a list of 7, 1 becomes 1, 7, 1; the repeat stays in the list
        // and linkOnce ignores it.
        const std::vector<Variant> own = list.items();
        while (list.Count() > 0)
            list.Remove(list.Count());
        for (qint32 value : front)
            list.Add(Variant::fromLong(value));
        for (const Variant &value : own)
            list.Add(value);
    }

    // Inserts the pair unless this call linked it already (a repeat, or a mandatory entry that
    // the caller listed too).
    void linkOnce(const QString &table, qint32 typeNumber, const QString &field, qint32 value) const
    {
        // Seeks the pair of type and value in the link table. A hit can only come from this call,
        // because the callers have deleted the type's old links or are dealing with a new type.
        std::unique_ptr<db::TableCursor> link = openCheckCursor(table, QStringLiteral("PrimaryIndex"));
        link->Seek({Variant::fromLong(typeNumber), Variant::fromLong(value)});
        const bool linked = !link->NoMatch();
        link->Close();
        if (!linked) {
            // Table and column names cannot be bound as parameters, so they are put into the text;
            // both come from literals in the two link methods. The numbers are bound.
            const QString insert = QStringLiteral("INSERT INTO %1 (AccountItemTypeNumber, %2) VALUES (?, ?)");
            database().Execute(insert.arg(table, field),
                               {Variant::fromLong(typeNumber), Variant::fromLong(value)});
        }
    }

    void linkPriceTypes(qint32 typeNumber, qint32 systemPriceType) const
    {
        const QString table = QStringLiteral("AccountItemPriceType");
        const QString field = QStringLiteral("PriceTypeNumber");
        const CollectionPtr list = listArgument(m_priceTypes, QStringLiteral("price types"));
        // Without a list, a new type gets the system price type alone and an edited one keeps its
        // links.
        if (!list) {
            if (modifyType() == qdfMTRTNew)
                linkOnce(table, typeNumber, field, systemPriceType);
            return;
        }
        // Old links go first, so that entries dropped from the list disappear. A bad entry found
        // further down throws after this delete, and the transaction shared with the row write is
        // what brings the old links back.
        database().Execute(QStringLiteral("DELETE FROM AccountItemPriceType WHERE AccountItemTypeNumber=?"),
                           {Variant::fromLong(typeNumber)});
        putInFront(*list, {systemPriceType});
        std::unique_ptr<db::TableCursor> priceTypes =
            openCheckCursor(QStringLiteral("PriceType"), QStringLiteral("PrimaryIndex"));
        // The walk covers the system price type just put in front as well as the caller's entries.
        // Each must exist in PriceType before it is linked.
        for (const Variant &entry : list->items()) {
            const qint32 priceType = longArgument(entry, QStringLiteral("price type in the list"));
            priceTypes->Seek({Variant::fromLong(priceType)});
            if (priceTypes->NoMatch())
                raise(qdfENInvalidPara, QStringLiteral("No price type has the number %1.").arg(priceType));
            linkOnce(table, typeNumber, field, priceType);
        }
        priceTypes->Close();
    }

    void linkTransactionTypes(qint32 typeNumber) const
    {
        const QString table = QStringLiteral("AccountItemTransactionType");
        const QString field = QStringLiteral("TransactionType");
        // Works like linkPriceTypes, except that there are five mandatory entries and a number is
        // checked against a range, not looked up in a table.
        const CollectionPtr list = listArgument(m_transactionTypes, QStringLiteral("transaction types"));
        if (!list) {
            if (modifyType() == qdfMTRTNew) {
                for (qint32 type : kMandatoryTransactionTypes)
                    linkOnce(table, typeNumber, field, type);
            }
            return;
        }
        database().Execute(QStringLiteral("DELETE FROM AccountItemTransactionType WHERE AccountItemTypeNumber=?"),
                           {Variant::fromLong(typeNumber)});
        // A list holding only qdfTTSell becomes buy, sell, increase, decrease, transfer, sell. The
        // last entry finds its pair already linked and adds nothing.
        putInFront(*list, {kMandatoryTransactionTypes.begin(), kMandatoryTransactionTypes.end()});
        for (const Variant &entry : list->items()) {
            const qint32 type = longArgument(entry, QStringLiteral("transaction type in the list"));
            // Both ends of the range are allowed. The test rests on the numeric order of the
            // constants, so a new investment transaction type has to lie between these two to be
            // accepted.
            if (type < qdfTTSplitShares || type > qdfTTTransfer)
                raise(qdfENInvalidPara, QStringLiteral("%1 is not an investment transaction type.").arg(type));
            linkOnce(table, typeNumber, field, type);
        }
    }

    // For this number too, a "none" value, qdfAITANone, stands for an argument not given.
    const qint32 m_attr;
    const qint32 m_basicType;
    const Variant m_name;
    const Variant m_comment;
    const Variant m_priceTypes;
    const Variant m_transactionTypes;
    // What an edited row held; a new row starts from no basic account type and no name.
    qint32 m_storedBasicType = qdfBATNone;
    QString m_storedName;
};

// The entries of a caller's list as they were, so that a refused call hands the list back
// unchanged; nothing when the argument holds no list.
std::optional<std::vector<Variant>> snapshotList(const Variant &value)
{
    // No value and an empty vector differ: the first tells restoreList to do nothing, the second
    // that the list was empty and must be emptied again.
    if (!value.isCollection() || !value.toCollection())
        return std::nullopt;
    // Returns a copy of the entries, since the collection itself is about to be changed in place.
    return value.toCollection()->items();
}

void restoreList(const Variant &value, const std::optional<std::vector<Variant>> &items)
{
    if (!items)
        return;
    // items is only set when this same value held a non-null collection, so the pointer needs no
    // second test. The caller's object is refilled, not replaced, so other holders of it see the
    // old entries again.
    Collection &list = *value.toCollection();
    while (list.Count() > 0)
        list.Remove(list.Count());
    for (const Variant &item : *items)
        list.Add(item);
}

}  // namespace

bool clsQdf::ModifyAccountItemTypeTableRecord(qint32 lngModifyType, db::Database *dbQdf,
                                              db::TableCursor *recAccountItemType,
                                              Variant *varAccountItemTypeNumber, qint32 lngAccountItemTypeAttr,
                                              qint32 lngBasicAccountType, const Variant &varAccountItemTypeName,
                                              const Variant &varComment, const Variant &varAccountItemPriceType,
                                              const Variant &varAccountItemTransactionType)
{
    // Both copies must be taken before run(), which adds the mandatory entries. If the price types
    // go through and a transaction type is then refused, the first list has already changed and
    // needs restoring too.
    const auto priceTypesBefore = snapshotList(varAccountItemPriceType);
    const auto transactionTypesBefore = snapshotList(varAccountItemTransactionType);
    AccountItemTypeOperation operation(lngModifyType, dbQdf, recAccountItemType, varAccountItemTypeNumber,
                                       lngAccountItemTypeAttr, lngBasicAccountType, varAccountItemTypeName,
                                       varComment, varAccountItemPriceType, varAccountItemTransactionType);
    try {
        // On success the lists are left as the operation made them, with the mandatory entries in
        // front.
        return operation.run();
    } catch (...) {
        // With system price type 1, a list of 7 that had become 1, 7 goes back to 7 here. The same
        // exception then travels on to the caller.
        restoreList(varAccountItemPriceType, priceTypesBefore);
        restoreList(varAccountItemTransactionType, transactionTypesBefore);
        throw;
    }
}
