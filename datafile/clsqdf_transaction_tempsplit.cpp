// The split editor's temporary split lines (record type 32) and their backup (64): copying a
// split's lines in and out, following the parent to another account, and attaching them to the
// parent as its real lines. Each operation acts on a whole set and is one transaction; the rows
// themselves are written by the transaction record operation, so every rule of a row applies.
#include "clsqdf.h"

#include "variant/cwlerror.h"

#include <vector>

namespace {

[[noreturn]] void raiseInvalid(const QString &why)
{
    throw CwlError(qdfENInvalidPara, why);
}

qint32 numberArgument(const Variant &value, const QString &what)
{
    try {
        return value.toLong();
    } catch (const CwlError &) {
        raiseInvalid(QStringLiteral("The %1 is not a number.").arg(what));
    }
}

// A required argument: not passed is qdfENWantingPara, Null qdfENInvalidPara.
void requireArgument(const Variant &value, const QString &what)
{
    if (value.isMissing())
        throw CwlError(qdfENWantingPara, QStringLiteral("The %1 is needed.").arg(what));
    if (value.isNull())
        raiseInvalid(QStringLiteral("The %1 cannot be Null.").arg(what));
}

// Empties one set. No register shows these rows, but a stale register position on one would
// otherwise keep it from going.
void deleteSet(db::Database &database, qint32 recordType)
{
    const Variant type = Variant::fromLong(recordType);
    database.Execute(QStringLiteral("UPDATE Account SET CurrTransactionRecordNumber=NULL WHERE "
                                    "CurrTransactionRecordNumber IN (SELECT TransactionRecordNumber "
                                    "FROM TransactionRecord WHERE TransactionRecordType=?)"),
                     {type});
    database.Execute(QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordType=?"), {type});
}

// The rows to copy, in entry order so that a copy lists its lines as the source did.
std::unique_ptr<db::Recordset> rowsOfSet(db::Database &database, qint32 recordType)
{
    return database.OpenRecordset(QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType=? "
                                                 "ORDER BY TransactionRecordNumber"),
                                  {Variant::fromLong(recordType)});
}

}  // namespace

void clsQdf::CopyTransactionRecord(db::Database *dbQdf, db::TableCursor *recTarget, Variant &varTransactionRecordNumber,
                                   const db::Recordset &recSource, qint32 lngTransactionRecordType)
{
    const auto f = [&recSource](const char *name) { return recSource.Fields(QString::fromLatin1(name)); };
    ModifyTransactionRecordTableRecord(
        qdfMTRTNew, dbQdf, recTarget, &varTransactionRecordNumber, f("TransactionType").toLong(), f("AccountNumber"),
        f("AccountItemNumber"), lngTransactionRecordType, f("TransactionDate"), f("TransactionNumber"),
        f("ToOrFundAccountNumber"), f("PayeeNumber"), f("CategoryNumber"), f("SubCategoryNumber"),
        f("Classification1ItemNumber"), f("Classification1SubItemNumber"), f("Classification2ItemNumber"),
        f("Classification2SubItemNumber"), f("TransactionFlagType").toLong(), f("Quantity"), f("Price"),
        recSource.CurrencyField(QStringLiteral("Total")), f("Comment"), Variant::missing(), 255, Variant::missing(),
        Variant::missing(), qdfFTVOTNone);
}

bool clsQdf::ModifyTempSplitTransactionRecord(qint32 lngModifyType, db::Database *dbQdf,
                                              const Variant &varParentTransactionRecordNumber,
                                              const Variant &varOldParentAccountNumber,
                                              const Variant &varParentAccountNumber, qint32 lngFundViewOrderType)
{
    if (lngModifyType < qdfMTSTRTCopyFromSplit || lngModifyType > qdfMTSTRTSetParentTransactionRecordNumber)
        raiseInvalid(QStringLiteral("%1 is not an operation on temporary split lines.").arg(lngModifyType));
    if (!dbQdf)
        raiseInvalid(QStringLiteral("No data file is given."));

    qint32 parent = 0;
    qint32 oldAccount = 0;
    qint32 newAccount = 0;
    if (lngModifyType == qdfMTSTRTCopyFromSplit || lngModifyType == qdfMTSTRTSetParentTransactionRecordNumber) {
        requireArgument(varParentTransactionRecordNumber, QStringLiteral("parent transaction"));
        // Every attached line is a full record operation with its running balances.
        if (lngModifyType == qdfMTSTRTSetParentTransactionRecordNumber
            && (lngFundViewOrderType < qdfFTVOTByDate || lngFundViewOrderType > qdfFTVOTByEntryOrder))
            raiseInvalid(QStringLiteral("Attaching lines needs the register order."));
        parent = numberArgument(varParentTransactionRecordNumber, QStringLiteral("parent transaction"));
    } else if (lngModifyType == qdfMTSTRTChangeParentAccountNumber) {
        requireArgument(varOldParentAccountNumber, QStringLiteral("old account"));
        requireArgument(varParentAccountNumber, QStringLiteral("new account"));
        oldAccount = numberArgument(varOldParentAccountNumber, QStringLiteral("old account"));
        newAccount = numberArgument(varParentAccountNumber, QStringLiteral("new account"));
    }

    db::Database &database = *dbQdf;
    db::Transaction transaction;
    std::unique_ptr<db::TableCursor> cursor = database.OpenTable(QStringLiteral("TransactionRecord"));
    const auto copySet = [&](std::unique_ptr<db::Recordset> rows, qint32 recordType) {
        for (; !rows->AtEOF(); rows->MoveNext()) {
            Variant number;
            CopyTransactionRecord(dbQdf, cursor.get(), number, *rows, recordType);
        }
    };

    switch (lngModifyType) {
    case qdfMTSTRTCopyFromSplit:
        deleteSet(database, qdfTRTTempSplit);
        copySet(database.OpenRecordset(QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1 "
                                                      "JOIN SplitTransactionInfo AS T2 "
                                                      "ON T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber "
                                                      "WHERE T2.TransactionRecordNumber=? "
                                                      "ORDER BY T1.TransactionRecordNumber"),
                                       {Variant::fromLong(parent)}),
                qdfTRTTempSplit);
        break;
    case qdfMTSTRTCopyFromSaveTempSplit:
        deleteSet(database, qdfTRTTempSplit);
        copySet(rowsOfSet(database, qdfTRTSaveTempSplit), qdfTRTTempSplit);
        break;
    case qdfMTSTRTCopyToSaveTempSplit:
        deleteSet(database, qdfTRTSaveTempSplit);
        copySet(rowsOfSet(database, qdfTRTTempSplit), qdfTRTSaveTempSplit);
        break;
    case qdfMTSTRTDelAllTempSplit:
        deleteSet(database, qdfTRTTempSplit);
        break;
    case qdfMTSTRTDelAllSaveTempSplit:
        deleteSet(database, qdfTRTSaveTempSplit);
        break;
    case qdfMTSTRTChangeParentAccountNumber: {
        // Same rules as a saved split whose parent moves: the side on the old account goes to
        // the new one, and a transfer between the two becomes a plain line of the new account.
        const Variant o = Variant::fromLong(oldAccount);
        const Variant n = Variant::fromLong(newAccount);
        const auto moveLines = [&database](const char *set, const char *condition, const db::Params &params) {
            database.Execute(QStringLiteral("UPDATE TransactionRecord SET ") + QString::fromLatin1(set)
                                 + QStringLiteral(" WHERE TransactionRecordType=32 AND ") + QString::fromLatin1(condition),
                             params);
        };
        // A line that loses its other side loses that side's flag too; the price mark stays.
        moveLines("AccountNumber=?", "(TransactionType=10 OR TransactionType=11)", {n});
        moveLines("AccountNumber=?", "TransactionType=12 AND AccountNumber=? AND ToOrFundAccountNumber<>?", {n, o, n});
        moveLines("TransactionType=11,AccountNumber=?,ToOrFundAccountNumber=NULL,CategoryNumber=NULL,"
                  "SubCategoryNumber=NULL,TransactionFlagType=(TransactionFlagType & 15) | (TransactionFlagType & 128)",
                  "TransactionType=12 AND AccountNumber=? AND ToOrFundAccountNumber=?", {n, o, n});
        moveLines("ToOrFundAccountNumber=?", "TransactionType=12 AND AccountNumber<>? AND ToOrFundAccountNumber=?",
                  {n, n, o});
        moveLines("TransactionType=10,AccountNumber=?,ToOrFundAccountNumber=NULL,CategoryNumber=NULL,"
                  "SubCategoryNumber=NULL,TransactionFlagType=(TransactionFlagType & 15) | (TransactionFlagType & 128)",
                  "TransactionType=12 AND AccountNumber=? AND ToOrFundAccountNumber=?", {n, n, o});
        moveLines("ToOrFundAccountNumber=?", "TransactionType NOT IN (10, 11, 12)", {n});
        break;
    }
    case qdfMTSTRTSetParentTransactionRecordNumber: {
        const Variant p = Variant::fromLong(parent);
        cursor->SetIndex(QStringLiteral("PrimaryIndex"));
        cursor->Seek({p});
        if (cursor->NoMatch())
            raiseInvalid(QStringLiteral("No transaction has the number %1.").arg(parent));
        const qint32 parentRecordType = cursor->Fields(QStringLiteral("TransactionRecordType")).toLong();
        const Variant category = cursor->Fields(QStringLiteral("CategoryNumber"));
        if ((parentRecordType & qdfTRTSplit) != 0 || parentRecordType >= qdfTRTTempSplit)
            raiseInvalid(QStringLiteral("A line or a working copy cannot be a parent."));
        if (category.isNull())
            raiseInvalid(QStringLiteral("The parent is not split."));
        {
            std::unique_ptr<db::TableCursor> categories = database.OpenTable(QStringLiteral("Category"));
            categories->SetIndex(QStringLiteral("PrimaryIndex"));
            categories->Seek({category});
            if (categories->NoMatch()
                || categories->Fields(QStringLiteral("CategoryAttr")).toLong() != qdfCAReservedSplit)
                raiseInvalid(QStringLiteral("The parent is not split."));
        }
        const qint32 lineRecordType = parentRecordType + qdfTRTSplit;

        // Taking the Split category away and giving it back removes the lines the parent had
        // when the edit began; the edited ones take their place.
        Variant number = p;
        ModifyTransactionRecordTableRecord(qdfMTRTEdit, dbQdf, cursor.get(), &number, qdfTTNone, Variant::missing(),
                                           Variant::missing(), 255, Variant::missing(), Variant::missing(),
                                           Variant::missing(), Variant::missing(), Variant::null(),
                                           Variant::missing(), Variant::missing(), Variant::missing(),
                                           Variant::missing(), Variant::missing(), qdfTFTNone, Variant::missing(),
                                           Variant::missing(), Variant::missing(), Variant::missing(),
                                           Variant::missing(), 255, Variant::missing(), Variant::missing(),
                                           lngFundViewOrderType);
        number = p;
        ModifyTransactionRecordTableRecord(qdfMTRTEdit, dbQdf, cursor.get(), &number, qdfTTNone, Variant::missing(),
                                           Variant::missing(), 255, Variant::missing(), Variant::missing(),
                                           Variant::missing(), Variant::missing(), category, Variant::missing(),
                                           Variant::missing(), Variant::missing(), Variant::missing(),
                                           Variant::missing(), qdfTFTNone, Variant::missing(), Variant::missing(),
                                           Variant::missing(), Variant::missing(), Variant::missing(), 255,
                                           Variant::missing(), Variant::missing(), lngFundViewOrderType);

        std::vector<qint32> lines;
        {
            std::unique_ptr<db::Recordset> rows = database.OpenRecordset(
                QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord WHERE TransactionRecordType=? "
                               "ORDER BY TransactionRecordNumber"),
                {Variant::fromLong(qdfTRTTempSplit)});
            for (; !rows->AtEOF(); rows->MoveNext())
                lines.push_back(rows->Fields(0).toLong());
        }
        for (const qint32 line : lines) {
            Variant lineNumber = Variant::fromLong(line);
            ModifyTransactionRecordTableRecord(qdfMTRTEdit, dbQdf, cursor.get(), &lineNumber, qdfTTNone,
                                               Variant::missing(), Variant::missing(), lineRecordType,
                                               Variant::missing(), Variant::missing(), Variant::missing(),
                                               Variant::missing(), Variant::missing(), Variant::missing(),
                                               Variant::missing(), Variant::missing(), Variant::missing(),
                                               Variant::missing(), qdfTFTNone, Variant::missing(), Variant::missing(),
                                               Variant::missing(), Variant::missing(), p, 255, Variant::missing(),
                                               Variant::missing(), lngFundViewOrderType);
        }
        break;
    }
    default:
        break;
    }

    cursor.reset();
    transaction.commit();
    return true;
}
