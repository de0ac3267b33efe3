// The transaction record operation after the row is written: a split's parent and its lines
// kept in step (account, date, number, payee, flags and void state).
#include "clsqdf.h"

#include "qdftransactionop.h"

namespace {

// SplitTransactionInfo holds one row per line: TransactionRecordNumber is the parent and
// SplitTransactionRecordNumber the line. All three statements take the new record type first and
// the known row second; in this one that row is the parent.
const QString kSetLinesOfRow = QStringLiteral(
    "UPDATE TransactionRecord SET TransactionRecordType=? WHERE TransactionRecordNumber IN "
    "(SELECT SplitTransactionRecordNumber FROM SplitTransactionInfo WHERE TransactionRecordNumber=?)");
// The same link read the other way: the known row is a line and its parent is changed.
const QString kSetParentOfRow = QStringLiteral(
    "UPDATE TransactionRecord SET TransactionRecordType=? WHERE TransactionRecordNumber IN "
    "(SELECT TransactionRecordNumber FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?)");
// Joins the link table to itself over the common parent, so from one line it reaches all lines of
// the split, including that line.
const QString kSetLinesOfParent = QStringLiteral(
    "UPDATE TransactionRecord SET TransactionRecordType=? WHERE TransactionRecordNumber IN "
    "(SELECT T2.SplitTransactionRecordNumber FROM SplitTransactionInfo AS T2 JOIN SplitTransactionInfo AS T3 "
    "ON T2.TransactionRecordNumber=T3.TransactionRecordNumber WHERE T3.SplitTransactionRecordNumber=?)");

// A line's record type is its parent's type with qdfTRTSplit added, so one bit finds plain, void
// and scheduled lines alike.
bool isLine(qint32 recordType)
{
    return (recordType & qdfTRTSplit) != 0;
}

// Two nulls do not count as the same account, so a row without another side cannot match a parent
// by accident.
bool sameAccount(const Variant &a, const Variant &b)
{
    return !a.isNull() && !b.isNull() && a.toLong() == b.toLong();
}

}  // namespace

// Picks the steps by what the row is now and what it was. Tying comes first because editedLine
// looks for the link that it creates, and the void state comes last because editedLine may have
// taken the row out of its split.
void QdfTransactionOperation::splitLines()
{
    // A line is tied when it is new or when a working copy has just become a real line. Any other
    // edit of a line finds its link in place.
    const bool tied = isLine(m_new.recordType) && (!m_isEdit || m_old.recordType == qdfTRTTempSplit);
    if (tied)
        tieLineToParent();
    // For a line that was just tied, the date, number and payee that editedLine spreads are the
    // ones it has just received from the parent, so the parent keeps its own values.
    if (isLine(m_new.recordType) && (m_isEdit || tied))
        editedLine();
    // The parent has lost its Split category, so its lines have nothing left to belong to. The
    // next case is the parent that is still split and takes its lines along.
    if (m_isEdit && !isLine(m_new.recordType) && m_old.splitParent && !m_new.splitParent)
        removeFormerLines();
    if (m_isEdit && !isLine(m_new.recordType) && m_new.splitParent)
        linesFollowParent();
    if (m_isEdit)
        spreadVoidState();
}

// Checks that the named parent can take this line, copies the shared values from the parent and
// records the link. The row is already stored at this point, so a refusal here is raised after the
// write.
void QdfTransactionOperation::tieLineToParent()
{
    const qint32 parent = longArgument(m_args.varParentTransactionRecordNumber, QStringLiteral("parent"));
    std::unique_ptr<db::TableCursor> cursor =
        openCheckCursor(QStringLiteral("TransactionRecord"), QStringLiteral("PrimaryIndex"));
    cursor->Seek({Variant::fromLong(parent)});
    if (cursor->NoMatch())
        raise(qdfENInvalidPara, QStringLiteral("No transaction has the number %1.").arg(parent));
    const qint32 parentRecordType = cursor->Fields(QStringLiteral("TransactionRecordType")).toLong();
    // A line cannot have lines of its own. The comparison treats every type from qdfTRTTempSplit
    // upward as a working copy.
    if (isLine(parentRecordType) || parentRecordType >= qdfTRTTempSplit)
        raise(qdfENInvalidPara, QStringLiteral("A line or a working copy cannot be a parent."));
    // The line has to be in the same state as its parent: a void parent takes void lines and a
    // scheduled parent takes scheduled ones.
    if (m_new.recordType != parentRecordType + qdfTRTSplit)
        raise(qdfENInvalidPara, QStringLiteral("The line's record type does not fit its parent's."));
    const qint32 parentType = cursor->Fields(QStringLiteral("TransactionType")).toLong();
    if (parentType != qdfTTIncrease && parentType != qdfTTDecrease)
        raise(qdfENInvalidPara, QStringLiteral("Only an increase or a decrease can be split."));
    Variant parentAccount = cursor->Fields(QStringLiteral("AccountNumber"));
    // This is reported as a fatal error and not as a bad argument, because the fault lies in the
    // stored parent.
    if (parentAccount.isNull())
        raise(qdfENFatalErr, QStringLiteral("The parent has no account."));
    parentAccount = Variant::fromLong(parentAccount.toLong());
    const bool ownIsParents = sameAccount(m_new.account, parentAccount);
    const bool otherIsParents = sameAccount(m_new.toAccount, parentAccount);
    bool fits = false;
    // An increase or decrease lies on the parent's account itself. A transfer may touch it with
    // either side, and every other type must have it as its other account.
    if (m_new.type == qdfTTIncrease || m_new.type == qdfTTDecrease)
        fits = ownIsParents;
    else if (m_new.type == qdfTTTransfer)
        fits = ownIsParents || otherIsParents;
    else
        fits = otherIsParents;
    if (!fits)
        raise(qdfENInvalidPara, QStringLiteral("The line does not touch its parent's account."));
    // m_new is brought in line with what the update below stores, because later steps read it;
    // advanceCheckNumber, for one, uses the number. The payee is copied in SQL only.
    m_new.date = cursor->Fields(QStringLiteral("TransactionDate"));
    m_new.number = cursor->Fields(QStringLiteral("TransactionNumber")).toString();
    const Variant parentCategory = cursor->Fields(QStringLiteral("CategoryNumber"));
    const qint32 parentFlag = cursor->Fields(QStringLiteral("TransactionFlagType")).toLong();
    cursor.reset();
    if (parentCategory.isNull() || !isSplitCategory(parentCategory))
        raise(qdfENInvalidPara, QStringLiteral("The parent is not split."));

    // The side that is the parent's account takes the parent's own flag.
    const qint32 own = m_new.flag;
    // With a parent flag of 2 and an own flag of 49 (1 for the own side, 3 for the other), the
    // result is 50 if the own account is the parent's, and 33 if the other account is.
    qint32 flag = ownIsParents ? (parentFlag & 15) + 16 * ((own & 0x7F) / 16) : (own & 15) + 16 * (parentFlag & 15);
    // The price marker describes this row's own trade, so it is taken from the line and not from
    // the parent.
    flag = (flag & 0x7F) | (own & qdfTFTPriceRecordTransaction);
    m_new.flag = flag;

    const Variant row = Variant::fromLong(m_number);
    const Variant par = Variant::fromLong(parent);
    database().Execute(
        QStringLiteral("UPDATE TransactionRecord SET "
                       "TransactionDate=(SELECT TransactionDate FROM TransactionRecord WHERE TransactionRecordNumber=?),"
                       "TransactionNumber=(SELECT TransactionNumber FROM TransactionRecord WHERE TransactionRecordNumber=?),"
                       "PayeeNumber=(SELECT PayeeNumber FROM TransactionRecord WHERE TransactionRecordNumber=?),"
                       "TransactionFlagType=? WHERE TransactionRecordNumber=?"),
        {par, par, par, Variant::fromLong(flag), row});
    // Any earlier link goes first, so that a line has no more than one parent.
    database().Execute(QStringLiteral("DELETE FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?"), {row});
    database().Execute(QStringLiteral("INSERT INTO SplitTransactionInfo (TransactionRecordNumber, "
                                      "SplitTransactionRecordNumber) VALUES (?, ?)"),
                       {par, row});
}

// The lines go with everything that refers to them, as in a delete: a transfer line's running
// balances, ticks or register positions would otherwise keep the rows from going.
void QdfTransactionOperation::removeFormerLines()
{
    // The lines are marked through the link table, so the links must still exist at this point.
    database().Execute(kSetLinesOfRow, {Variant::fromLong(qdfTRTDelete), Variant::fromLong(m_number)});
    const std::vector<QString> statements = deleteStatements();
    // The list is used by position and its first two entries are skipped. Adding or reordering
    // entries in deleteStatements changes what runs here.
    for (std::size_t i = 2; i < statements.size(); ++i)
        database().Execute(statements[i]);
}

// Runs after every edit of a row that is still a split parent, whether or not its account changed.
// The account statements come first, since the flag loop at the end needs the lines' final
// accounts.
void QdfTransactionOperation::linesFollowParent()
{
    const Variant row = Variant::fromLong(m_number);
    const Variant fresh = m_new.account;
    const Variant old = m_old.account;
    const QString lines = QStringLiteral(" WHERE TransactionRecordNumber IN (SELECT SplitTransactionRecordNumber "
                                         "FROM SplitTransactionInfo WHERE TransactionRecordNumber=?)");
    // The row number is bound last, after the values of the SET part. The conditions follow that
    // placeholder in the text, so their account numbers are written into the statement instead of
    // being bound.
    const auto run = [this, &row, &lines](const QString &set, const QString &cond, db::Params params) {
        params.push_back(row);
        database().Execute(QStringLiteral("UPDATE TransactionRecord SET ") + set + lines + cond, params);
    };
    run(QStringLiteral("AccountNumber=?"), QStringLiteral(" AND (TransactionType=10 OR TransactionType=11)"), {fresh});
    // Take a parent that moves from account 5 to 8. A transfer line from 5 to 9 becomes one from 8
    // to 9.
    run(QStringLiteral("AccountNumber=?"),
        QStringLiteral(" AND TransactionType=12 AND AccountNumber=%1 AND ToOrFundAccountNumber<>%2")
            .arg(old.toLong()).arg(fresh.toLong()),
        {fresh});
    // A line from 5 to 8 would now have account 8 on both sides. It becomes a plain type 11 row on
    // 8 without another side or category, and the type change also keeps the later transfer
    // statements from matching it.
    run(QStringLiteral("TransactionType=11,AccountNumber=?,ToOrFundAccountNumber=NULL,CategoryNumber=NULL,"
                       "SubCategoryNumber=NULL"),
        QStringLiteral(" AND TransactionType=12 AND AccountNumber=%1 AND ToOrFundAccountNumber=%2")
            .arg(old.toLong()).arg(fresh.toLong()),
        {fresh});
    // A line from 9 to 5 becomes one from 9 to 8.
    run(QStringLiteral("ToOrFundAccountNumber=?"),
        QStringLiteral(" AND TransactionType=12 AND AccountNumber<>%1 AND ToOrFundAccountNumber=%2")
            .arg(fresh.toLong()).arg(old.toLong()),
        {fresh});
    // The reverse of the earlier case: a line from 8 to 5 would also have 8 on both sides, and
    // becomes type 10 on 8.
    run(QStringLiteral("TransactionType=10,AccountNumber=?,ToOrFundAccountNumber=NULL,CategoryNumber=NULL,"
                       "SubCategoryNumber=NULL"),
        QStringLiteral(" AND TransactionType=12 AND AccountNumber=%1 AND ToOrFundAccountNumber=%2")
            .arg(fresh.toLong()).arg(old.toLong()),
        {fresh});
    // The remaining types touch the parent's account with their other side, as tieLineToParent
    // demands, so that side moves.
    run(QStringLiteral("ToOrFundAccountNumber=?"),
        QStringLiteral(" AND TransactionType NOT IN (10, 11, 12)"), {fresh});
    run(QStringLiteral("TransactionDate=(SELECT TransactionDate FROM TransactionRecord WHERE TransactionRecordNumber=?),"
                       "TransactionNumber=(SELECT TransactionNumber FROM TransactionRecord WHERE TransactionRecordNumber=?),"
                       "PayeeNumber=(SELECT PayeeNumber FROM TransactionRecord WHERE TransactionRecordNumber=?)"),
        QString(), {row, row, row});

    // The parent's own flag goes to the side of each line that is the parent's account.
    struct Line {
        qint32 number;
        Variant account, toAccount;
        qint32 flag;
    };
    // The lines are collected and the recordset is closed before the loop updates the same table.
    std::vector<Line> found;
    {
        std::unique_ptr<db::Recordset> rs = database().OpenRecordset(
            QStringLiteral("SELECT TransactionRecordNumber, AccountNumber, ToOrFundAccountNumber, TransactionFlagType "
                           "FROM TransactionRecord") + lines + QStringLiteral(" ORDER BY TransactionRecordNumber"),
            {row});
        for (; !rs->AtEOF(); rs->MoveNext())
            found.push_back({rs->Fields(0).toLong(), rs->Fields(1), rs->Fields(2), rs->Fields(3).toLong()});
    }
    const qint32 parentFlag = m_new.flag & 15;
    for (const Line &line : found) {
        if (line.account.isNull())
            raise(qdfENFatalErr, QStringLiteral("A split line has no account."));
        qint32 flag = 0;
        // The same rule as in tieLineToParent: the side on the parent's account takes the parent's
        // flag and the opposite side keeps the line's own.
        if (sameAccount(line.account, fresh)) {
            flag = 16 * ((line.flag & 0x7F) / 16) + parentFlag;
        } else {
            // After the updates above each line should have the parent's account on one side, so a
            // line without it means damaged data.
            if (!sameAccount(line.toAccount, fresh))
                raise(qdfENFatalErr, QStringLiteral("A split line does not touch its parent's account."));
            flag = (line.flag & 15) + 16 * parentFlag;
        }
        // Lines that were just turned from transfers into plain rows have lost their other side,
        // and its flag goes with it: 50 becomes 2.
        if (line.toAccount.isNull())
            flag &= 15;
        flag = (flag & 0x7F) | (line.flag & qdfTFTPriceRecordTransaction);
        database().Execute(QStringLiteral("UPDATE TransactionRecord SET TransactionFlagType=? "
                                          "WHERE TransactionRecordNumber=?"),
                           {Variant::fromLong(flag), Variant::fromLong(line.number)});
    }
}

// A line that no longer fits its split leaves it; a transfer or buy line that stays hands its
// date, number and payee to its parent and the parent's other lines.
void QdfTransactionOperation::editedLine()
{
    const Variant row = Variant::fromLong(m_number);
    // The whole link is checked again: it must exist, the parent must still be a valid split
    // parent, and the line must still touch its account. Of the types other than increase,
    // decrease and transfer, only a buy may stay.
    const auto fits = [&]() {
        std::unique_ptr<db::TableCursor> link =
            openCheckCursor(QStringLiteral("SplitTransactionInfo"), QStringLiteral("SplitTransactionRecordNumberIndex"));
        link->Seek({row});
        if (link->NoMatch())
            return false;
        const Variant parent = link->Fields(QStringLiteral("TransactionRecordNumber"));
        link.reset();
        std::unique_ptr<db::TableCursor> cursor =
            openCheckCursor(QStringLiteral("TransactionRecord"), QStringLiteral("PrimaryIndex"));
        cursor->Seek({parent});
        if (cursor->NoMatch())
            return false;
        const Variant category = cursor->Fields(QStringLiteral("CategoryNumber"));
        const Variant account = cursor->Fields(QStringLiteral("AccountNumber"));
        const qint32 recordType = cursor->Fields(QStringLiteral("TransactionRecordType")).toLong();
        const qint32 type = cursor->Fields(QStringLiteral("TransactionType")).toLong();
        cursor.reset();
        if (category.isNull() || !isSplitCategory(category) || account.isNull())
            return false;
        if (accountTypeOf(account) == qdfATInvestment)
            return false;
        if (isLine(recordType) || recordType >= qdfTRTTempSplit)
            return false;
        if (type != qdfTTIncrease && type != qdfTTDecrease)
            return false;
        const Variant parentAccount = Variant::fromLong(account.toLong());
        if (m_new.type == qdfTTIncrease || m_new.type == qdfTTDecrease)
            return sameAccount(m_new.account, parentAccount);
        if (m_new.type == qdfTTTransfer)
            return sameAccount(m_new.account, parentAccount) || sameAccount(m_new.toAccount, parentAccount);
        if (m_new.type == qdfTTBuy)
            return sameAccount(m_new.toAccount, parentAccount);
        return false;
    };
    if (!fits()) {
        // A line of a scheduled split becomes a scheduled transaction of its own, which needs a
        // schedule: it keeps its former parent's (none found: due once, on its date).
        if (m_new.recordType == qdfTRTPaymentCalendarSplit) {
            database().Execute(QStringLiteral("DELETE FROM PaymentCalendar WHERE TransactionRecordNumber=?"), {row});
            // The former parent is found through the link, so this copy has to be made before the
            // link is deleted further down.
            database().Execute(
                QStringLiteral("INSERT INTO PaymentCalendar (TransactionRecordNumber, FrequencyType, FrequencyExtInfo, "
                               "LastDueDate) SELECT ?, P.FrequencyType, P.FrequencyExtInfo, P.LastDueDate "
                               "FROM PaymentCalendar AS P JOIN SplitTransactionInfo AS S "
                               "ON P.TransactionRecordNumber=S.TransactionRecordNumber "
                               "WHERE S.SplitTransactionRecordNumber=?"),
                {row, row});
            const Variant day(m_new.date.toDate());
            // The count belongs to the insert just above, so no other statement may come between
            // them. If a schedule was copied, its last due date is moved to the line's own day
            // when it is due once or would end before that day, the same limits that writeSchedule
            // keeps.
            if (database().RecordsAffected() == 0)
                database().Execute(QStringLiteral("INSERT INTO PaymentCalendar (TransactionRecordNumber, FrequencyType, "
                                                  "FrequencyExtInfo, LastDueDate) VALUES (?, 0, 1, ?)"),
                                   {row, day});
            else
                database().Execute(QStringLiteral("UPDATE PaymentCalendar SET LastDueDate=? WHERE "
                                                  "TransactionRecordNumber=? AND (FrequencyType=0 OR LastDueDate<?)"),
                                   {day, row, day});
        }
        database().Execute(QStringLiteral("DELETE FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?"),
                           {row});
        // The 4 in the statement must equal qdfTRTSplit, which is subtracted from m_new below.
        // Taking that bit away gives the row the type its former parent had, so a void line
        // becomes a void transaction.
        database().Execute(QStringLiteral("UPDATE TransactionRecord SET TransactionRecordType=TransactionRecordType-4 "
                                          "WHERE TransactionRecordNumber=?"),
                           {row});
        // With the bit gone, writeSchedule treats a scheduled row as standing alone, and
        // spreadVoidState leaves the former split untouched.
        m_new.recordType -= qdfTRTSplit;
        return;
    }
    if (m_new.type != qdfTTTransfer && m_new.type != qdfTTBuy)
        return;
    // Holds three placeholders for the line's number; each statement below adds a fourth in its
    // condition, hence the four bound values.
    const QString fromLine = QStringLiteral(
        "TransactionDate=(SELECT TransactionDate FROM TransactionRecord WHERE TransactionRecordNumber=?),"
        "TransactionNumber=(SELECT TransactionNumber FROM TransactionRecord WHERE TransactionRecordNumber=?),"
        "PayeeNumber=(SELECT PayeeNumber FROM TransactionRecord WHERE TransactionRecordNumber=?)");
    database().Execute(QStringLiteral("UPDATE TransactionRecord SET ") + fromLine
                           + QStringLiteral(" WHERE TransactionRecordNumber IN (SELECT TransactionRecordNumber "
                                            "FROM SplitTransactionInfo WHERE SplitTransactionRecordNumber=?)"),
                       {row, row, row, row});
    // Reaches all lines of the split, the edited one included, for which the update changes
    // nothing. The values come from the edited line and not from the parent, so the order of the
    // two statements does not matter.
    database().Execute(QStringLiteral("UPDATE TransactionRecord SET ") + fromLine
                           + QStringLiteral(" WHERE TransactionRecordNumber IN (SELECT T2.SplitTransactionRecordNumber "
                                            "FROM SplitTransactionInfo AS T2 JOIN SplitTransactionInfo AS T3 "
                                            "ON T2.TransactionRecordNumber=T3.TransactionRecordNumber "
                                            "WHERE T3.SplitTransactionRecordNumber=?)"),
                       {row, row, row, row});
}

// Voiding or unvoiding any part of a split does the same to all of it.
void QdfTransactionOperation::spreadVoidState()
{
    // Only a change of the void bit matters, so an edit that leaves it alone ends here without
    // touching the other rows.
    const bool wasVoid = (m_old.recordType & qdfTRTVoid) != 0;
    const bool isVoid = (m_new.recordType & qdfTRTVoid) != 0;
    if (wasVoid == isVoid)
        return;
    const Variant row = Variant::fromLong(m_number);
    // A parent changes just its lines, since its own row is already written. A transaction that is
    // neither a parent nor a line matches neither branch.
    if (!isLine(m_new.recordType) && m_new.splitParent) {
        database().Execute(kSetLinesOfRow, {Variant::fromLong(isVoid ? qdfTRTVoidSplit : qdfTRTSplit), row});
    } else if (isLine(m_new.recordType)) {
        // From a line the parent is changed first and then all lines of that parent, so the whole
        // split ends in the same state.
        database().Execute(kSetParentOfRow, {Variant::fromLong(isVoid ? qdfTRTVoid : qdfTRTCommon), row});
        database().Execute(kSetLinesOfParent, {Variant::fromLong(isVoid ? qdfTRTVoidSplit : qdfTRTSplit), row});
    }
}
