// The split editor's temporary split lines (record type 32) and their backup (64): copying a
// split's lines in and out, following the parent to another account, and attaching them to the
// parent as its real lines. Each operation acts on the lines of the edit in hand and is one
// transaction; the rows themselves are written by the transaction record operation, so every
// rule of a row applies.
#include "clsqdf.h"

#include "variant/cwlerror.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

// Runs the seven steps of a split edit on working rows in TransactionRecord.
// ModifyTempSplitTransactionRecord checks the arguments and passes them to runTempSplitStep, which
// does the step in one transaction. The two share mTempSplitHand, the list of row numbers that
// belong to the current edit of one data file; queries on working lines are limited to that list,
// so rows left by another edit stay out. Because the list lives in memory and no rollback reaches
// it, the caller puts it back itself when a step throws.
[[noreturn]] void raiseInvalid(const QString &why)
{
    throw CwlError(qdfENInvalidPara, why);
}

// Turns a conversion error into qdfENInvalidPara with the argument's name in the text, so the
// caller learns which argument was wrong. It does not test for a missing or Null value;
// requireArgument is called first for that.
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

// The condition that column is one of numbers (whole numbers, so they may stand in the
// statement); of no numbers, none is.
QString isOneOf(const char *column, const std::vector<qint32> &numbers)
{
    // The text 0 is a false condition in SQL, so a query on no lines finds no rows.
    // DeleteWorkingRows puts NOT before it, and NOT 0 is true: with nothing to keep, no row is
    // spared on that account. Numbers 4 and 9 give "column IN (4,9)".
    if (numbers.empty())
        return QStringLiteral("0");
    QStringList list;
    list.reserve(static_cast<qsizetype>(numbers.size()));
    for (const qint32 number : numbers)
        list << QString::number(number);
    return QString::fromLatin1(column) + QStringLiteral(" IN (") + list.join(QLatin1Char(',')) + QLatin1Char(')');
}

}  // namespace

// Deletes the rows of the given record types except those numbered in keep. A row that
// SplitTransactionInfo, BalanceInfo, PaymentCalendar or CheckInfo still refers to is left in
// place, whatever its type. It opens no transaction of its own, so the two statements belong
// together only through the caller's.
void clsQdf::DeleteWorkingRows(db::Database &database, std::initializer_list<qint32> recordTypes,
                               const std::vector<qint32> &keep)
{
    QStringList types;
    for (const qint32 type : recordTypes)
        types << QString::number(type);
    // This text is a subquery used by both statements below, so they pick rows by the same rule.
    // Both lists are spliced in as whole numbers, which leaves no parameters to bind.
    const QString rows =
        QStringLiteral("SELECT TransactionRecordNumber FROM TransactionRecord AS T "
                       "WHERE T.TransactionRecordType IN (%1) AND NOT %2 "
                       "AND NOT EXISTS (SELECT 1 FROM SplitTransactionInfo AS S "
                       "WHERE S.SplitTransactionRecordNumber = T.TransactionRecordNumber "
                       "OR S.TransactionRecordNumber = T.TransactionRecordNumber) "
                       "AND NOT EXISTS (SELECT 1 FROM BalanceInfo AS B "
                       "WHERE B.TransactionRecordNumber = T.TransactionRecordNumber) "
                       "AND NOT EXISTS (SELECT 1 FROM PaymentCalendar AS P "
                       "WHERE P.TransactionRecordNumber = T.TransactionRecordNumber) "
                       "AND NOT EXISTS (SELECT 1 FROM CheckInfo AS C "
                       "WHERE C.TransactionRecordNumber = T.TransactionRecordNumber)")
            .arg(types.join(QLatin1Char(',')), isOneOf("T.TransactionRecordNumber", keep));
    // No register shows these rows, but a stale register position on one would keep it from going.
    database.Execute(QStringLiteral("UPDATE Account SET CurrTransactionRecordNumber=NULL "
                                    "WHERE CurrTransactionRecordNumber IN (")
                     + rows + QLatin1Char(')'));
    // Must come after the update of Account: once the rows are gone the subquery would no longer
    // find them, and the register positions on them would stay set.
    database.Execute(QStringLiteral("DELETE FROM TransactionRecord WHERE TransactionRecordNumber IN (") + rows
                     + QLatin1Char(')'));
}

// The list counts only for the data file it was made for, compared by pointer. For another file
// the answer is an empty list, which isOneOf turns into a condition that matches nothing.
const std::vector<qint32> &clsQdf::tempSplitLinesInHand(const db::Database *dbQdf) const
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<qint32> none;
    return mTempSplitHand.database == dbQdf ? mTempSplitHand.lines : none;
}

// Replaces both the file and its lines. Only one file has lines in hand at a time, so setting them
// for a second file drops those of the first.
void clsQdf::setTempSplitLinesInHand(const db::Database *dbQdf, std::vector<qint32> lines)
{
    mTempSplitHand = {dbQdf, std::move(lines)};
}

// Adds one line to the edit in hand. A number from a different file starts a fresh list for that
// file, and a number already listed is not added twice.
void clsQdf::noteTempSplitLine(const db::Database *dbQdf, qint32 lngTransactionRecordNumber)
{
    if (mTempSplitHand.database != dbQdf)
        mTempSplitHand = {dbQdf, {}};
    std::vector<qint32> &lines = mTempSplitHand.lines;
    if (std::find(lines.begin(), lines.end(), lngTransactionRecordNumber) == lines.end())
        lines.push_back(lngTransactionRecordNumber);
}

// Reads the lines in hand in number order. The record type is tested as well as the number, so a
// listed row that has been deleted or has since become a real line is left out. With no lines in
// hand the result is an empty recordset, not an error.
std::unique_ptr<db::Recordset> clsQdf::OpenTempSplitLines(db::Database *dbQdf) const
{
    if (!dbQdf)
        raiseInvalid(QStringLiteral("No data file is given."));
    return dbQdf->OpenRecordset(QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType=? AND ")
                                    + isOneOf("TransactionRecordNumber", tempSplitLinesInHand(dbQdf))
                                    + QStringLiteral(" ORDER BY TransactionRecordNumber"),
                                {Variant::fromLong(qdfTRTTempSplit)});
}

// Adds a new row with the values of the current row of recSource and the given record type;
// recSource must stand on a row. The parent argument is passed as missing, so a copy is tied to no
// parent until the attach step does it. The order qdfFTVOTNone is enough here, while the attach
// step insists on a real register order.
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

// Returns true or throws; there is no false result. Only the arguments that the chosen operation
// uses are checked, and the others are ignored. All checks come before the transaction opens, so a
// bad argument changes neither the file nor the lines in hand.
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

    // A step that fails leaves the file as it was, and so the lines in hand.
    const std::vector<qint32> inHandBefore = tempSplitLinesInHand(dbQdf);
    try {
        runTempSplitStep(lngModifyType, *dbQdf, parent, oldAccount, newAccount, lngFundViewOrderType);
    } catch (...) {
        // The step has unwound by now, and its transaction ended without a commit. Restoring the
        // list keeps it in line with the rows that are in the file again; otherwise it could be
        // empty or hold numbers of rows that were undone.
        setTempSplitLinesInHand(dbQdf, inHandBefore);
        throw;
    }
    return true;
}

// Expects arguments already checked by ModifyTempSplitTransactionRecord; an account or parent that
// the operation does not use arrives as 0. The transaction is declared before the cursor, so on an
// exception the cursor is destroyed first.
void clsQdf::runTempSplitStep(qint32 lngModifyType, db::Database &database, qint32 parent, qint32 oldAccount,
                              qint32 newAccount, qint32 lngFundViewOrderType)
{
    db::Database *dbQdf = &database;
    db::Transaction transaction;
    std::unique_ptr<db::TableCursor> cursor = database.OpenTable(QStringLiteral("TransactionRecord"));
    // Each copy is given a fresh number variable, since the record operation takes it by address.
    // In the copies between types 32 and 64 the source query asks for the other type, so the loop
    // cannot meet its own copies.
    const auto copySet = [&](std::unique_ptr<db::Recordset> rows, qint32 recordType) {
        for (; !rows->AtEOF(); rows->MoveNext()) {
            Variant number;
            CopyTransactionRecord(dbQdf, cursor.get(), number, *rows, recordType);
        }
    };

    // Emptying the working set starts a new edit in hand: the lines copied in are its lines.
    const auto emptyWorkingSet = [&] {
        DeleteWorkingRows(database, {qdfTRTTempSplit});
        setTempSplitLinesInHand(dbQdf, {});
    };
    // Built once, before the switch, and used only when the parent changes account. It is not
    // rebuilt when emptyWorkingSet clears the list, so a new case that does both must build its
    // own.
    const QString inHand = isOneOf("TransactionRecordNumber", tempSplitLinesInHand(dbQdf));

    switch (lngModifyType) {
    case qdfMTSTRTCopyFromSplit:
        emptyWorkingSet();
        copySet(database.OpenRecordset(QStringLiteral("SELECT T1.* FROM TransactionRecord AS T1 "
                                                      "JOIN SplitTransactionInfo AS T2 "
                                                      "ON T1.TransactionRecordNumber=T2.SplitTransactionRecordNumber "
                                                      "WHERE T2.TransactionRecordNumber=? "
                                                      "ORDER BY T1.TransactionRecordNumber"),
                                       {Variant::fromLong(parent)}),
                qdfTRTTempSplit);
        break;
    case qdfMTSTRTCopyFromSaveTempSplit:
        emptyWorkingSet();
        copySet(database.OpenRecordset(QStringLiteral("SELECT * FROM TransactionRecord WHERE TransactionRecordType=? "
                                                      "ORDER BY TransactionRecordNumber"),
                                       {Variant::fromLong(qdfTRTSaveTempSplit)}),
                qdfTRTTempSplit);
        break;
    case qdfMTSTRTCopyToSaveTempSplit:
        // The split editor opens with the lines of its edit alone: working rows that another
        // edit left go first, with the former backup.
        DeleteWorkingRows(database, {qdfTRTTempSplit, qdfTRTSaveTempSplit}, tempSplitLinesInHand(dbQdf));
        copySet(OpenTempSplitLines(dbQdf), qdfTRTSaveTempSplit);
        break;
    case qdfMTSTRTDelAllTempSplit:
        emptyWorkingSet();
        break;
    case qdfMTSTRTDelAllSaveTempSplit:
        DeleteWorkingRows(database, {qdfTRTSaveTempSplit});
        break;
    case qdfMTSTRTChangeParentAccountNumber: {
        // Same rules as a saved split whose parent moves: the side on the old account goes to
        // the new one, and a transfer between the two becomes a plain line of the new account.
        const Variant o = Variant::fromLong(oldAccount);
        const Variant n = Variant::fromLong(newAccount);
        // The condition is joined on with AND, so alternatives must stand in their own brackets,
        // as in the first call. Values are bound in text order: those of the SET part first, then
        // those of the condition.
        const auto moveLines = [&database, &inHand](const char *set, const char *condition, const db::Params &params) {
            database.Execute(QStringLiteral("UPDATE TransactionRecord SET ") + QString::fromLatin1(set)
                                 + QStringLiteral(" WHERE TransactionRecordType=32 AND ") + inHand
                                 + QStringLiteral(" AND ") + QString::fromLatin1(condition),
                             params);
        };
        // A line that loses its other side loses that side's flag too; the price mark stays.
        moveLines("AccountNumber=?", "(TransactionType=10 OR TransactionType=11)", {n});
        // With old account 5 and new account 8, a transfer from 5 to 3 becomes one from 8 to 3. A
        // transfer from 5 to 8 is held back by the last test, as it would end up with 8 on both
        // sides; the next statement handles it.
        moveLines("AccountNumber=?", "TransactionType=12 AND AccountNumber=? AND ToOrFundAccountNumber<>?", {n, o, n});
        // With 5 moving to 8, a transfer from 5 to 8 becomes a type 11 line of account 8 with no
        // other side. The mask keeps the low four bits and bit 128: a flag of 147 (128+16+3)
        // becomes 131.
        moveLines("TransactionType=11,AccountNumber=?,ToOrFundAccountNumber=NULL,CategoryNumber=NULL,"
                  "SubCategoryNumber=NULL,TransactionFlagType=(TransactionFlagType & 15) | (TransactionFlagType & 128)",
                  "TransactionType=12 AND AccountNumber=? AND ToOrFundAccountNumber=?", {n, o, n});
        // The mirror case, where the old account is the receiving side: with 5 moving to 8, a
        // transfer from 3 to 5 becomes one from 3 to 8. A line already on account 8 is left for
        // the next statement, which makes it a type 10 line.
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
        // Read now because the first edit below clears the category on the parent, and the second
        // needs the value to give it back.
        const Variant category = cursor->Fields(QStringLiteral("CategoryNumber"));
        // The first test refuses a row that is itself a split line, the second one of the working
        // types, which start at 32. The sum for lineRecordType below also relies on the first
        // test.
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
        // The split bit is known to be clear in the parent's type, so adding it is the same as
        // setting it. The parent's other type bits carry over to its lines.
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
        // The record operation takes the number by address, so it is set again rather than trusted
        // to be unchanged after the first call.
        number = p;
        ModifyTransactionRecordTableRecord(qdfMTRTEdit, dbQdf, cursor.get(), &number, qdfTTNone, Variant::missing(),
                                           Variant::missing(), 255, Variant::missing(), Variant::missing(),
                                           Variant::missing(), Variant::missing(), category, Variant::missing(),
                                           Variant::missing(), Variant::missing(), Variant::missing(),
                                           Variant::missing(), qdfTFTNone, Variant::missing(), Variant::missing(),
                                           Variant::missing(), Variant::missing(), Variant::missing(), 255,
                                           Variant::missing(), Variant::missing(), lngFundViewOrderType);

        // Only the lines of the edit in hand: a working row that another edit left is no line of
        // this parent.
        std::vector<qint32> lines;
        // The numbers are gathered before any row is edited, because attaching changes the record
        // type that this query selects on.
        for (std::unique_ptr<db::Recordset> rows = OpenTempSplitLines(dbQdf); !rows->AtEOF(); rows->MoveNext())
            lines.push_back(rows->Fields(QStringLiteral("TransactionRecordNumber")).toLong());
        for (const qint32 line : lines) {
            Variant lineNumber = Variant::fromLong(line);
            // Passes only the line's new record type, its parent and the register order; the rest
            // is given as missing or as a none value. The row keeps its number, so the working
            // line itself becomes the real one and no copy is made.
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

    // Closes the table before the commit, so that no cursor of this step is still open on it when
    // the transaction ends.
    cursor.reset();
    transaction.commit();
}
