// The transaction record operation: its arguments, the checks of the stored row and the write of
// the row. The stages after the write live in the other clsqdf_transaction_*.cpp files.
#include "clsqdf.h"

#include "qdftransactionop.h"

#include "variant/cwlerror.h"

#include <utility>

namespace {

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");

// The two working-copy types are compared by value because they count as lines here besides those
// that carry the qdfTRTSplit bit. checkOldRow and the category step of writeFields rely on this to
// keep a line from being a split parent itself.
bool isSplitLineRecordType(qint32 recordType)
{
    return (recordType & qdfTRTSplit) != 0 || recordType == qdfTRTTempSplit || recordType == qdfTRTSaveTempSplit;
}

// A share split's term as a whole number of at least 1; 0 when it does not make one.
qint32 splitTerm(const Variant &value)
{
    // A value that cannot be converted to the small integer type raises CwlError, which ends as 0,
    // just like zero or a negative number. Callers therefore test a single value, 0, for every
    // unusable term.
    try {
        const qint32 term = value.toInteger();
        return term >= 1 ? term : 0;
    } catch (const CwlError &) {
        return 0;
    }
}

// Judges edits only; a new row may start with any accepted record type. A scheduled transaction
// falls to the default case and can only keep its type.
bool isAllowedRecordTypeChange(qint32 from, qint32 to)
{
    if (from == to)
        return true;
    switch (from) {
    case qdfTRTCommon: return to == qdfTRTVoid;
    case qdfTRTVoid: return to == qdfTRTCommon;
    case qdfTRTSplit: return to == qdfTRTVoidSplit;
    case qdfTRTVoidSplit: return to == qdfTRTSplit;
    // A working copy may become a real line of any kind or be set aside as a backup. The backup
    // can only turn back into a working copy, so making a line from it takes two edits.
    case qdfTRTTempSplit:
        return to == qdfTRTSplit || to == qdfTRTVoidSplit || to == qdfTRTPaymentCalendarSplit
               || to == qdfTRTSaveTempSplit;
    case qdfTRTSaveTempSplit: return to == qdfTRTTempSplit;
    default: return false;
    }
}

// The stored type for a passed one: a check or ATM withdrawal is a Decrease, both transfer
// directions are a Transfer (the sides stay as passed).
qint32 storedType(qint32 type)
{
    switch (type) {
    case qdfTTCheck:
    case qdfTTATM: return qdfTTDecrease;
    case qdfTTTransferTo:
    case qdfTTTransferFrom: return qdfTTTransfer;
    default: return type;
    }
}

}  // namespace

// The account test comes first because accountType is -1 when the row has no account, as with a
// share split.
bool QdfTransactionValues::isInvestmentAccount() const
{
    return hasAccount() && accountType == qdfATInvestment;
}

QdfTransactionOperation::QdfTransactionOperation(clsQdf &qdf, qint32 lngModifyType, db::Database *dbQdf,
                                                 db::TableCursor *rec, Variant *varNumber,
                                                 QdfTransactionArguments args)
    : QdfRecordOperation(QStringLiteral("TransactionRecord"), lngModifyType, dbQdf, rec, varNumber), m_qdf(qdf),
      m_cursor(rec), m_args(std::move(args))
{
}

// The database numbers transactions itself when the row is written.
Variant QdfTransactionOperation::takeNewNumber()
{
    return Variant::fromLong(0);
}

// These defaults stand in for arguments the caller leaves out. writeFields reads some of them back
// from the row, so they must be usable values: with record type 255 it goes on with qdfTRTCommon.
void QdfTransactionOperation::initNewRow(db::TableCursor &rec, qint32 number)
{
    (void)number;
    rec.SetField(QStringLiteral("TransactionRecordType"), Variant::fromByte(qdfTRTCommon));
    rec.SetField(QStringLiteral("TransactionDate"), Variant(m_qdf.qdfMaxDate()));
    rec.SetField(QStringLiteral("TransactionNumber"), Variant(QString()));
    rec.SetField(QStringLiteral("TransactionFlagType"), Variant::fromByte(0));
    // The zero terms also make both terms compulsory for a new share split: a term left out stays
    // 0.0, splitTerm gives 0, and writeFields refuses the row.
    rec.SetField(QStringLiteral("Quantity"), Variant(0.0));
    rec.SetField(QStringLiteral("Price"), Variant(0.0));
    rec.SetField(QStringLiteral("Total"), Variant(Currency()));
}

qint32 QdfTransactionOperation::writtenNumber(db::TableCursor &rec, qint32 number)
{
    (void)number;
    // The number exists only once the row is stored, so the cursor is first moved to the row just
    // written. Reading the number before that would take it from whatever row the cursor stood on.
    rec.SetBookmark(rec.LastModified());
    m_number = rec.Fields(QStringLiteral("TransactionRecordNumber")).toLong();
    // Fills m_new from the stored row; the steps in afterWrite work from it.
    readNewValues(rec);
    return m_number;
}

// Covers what an edit can take from the stored row but a new row cannot. Rules that hold for both
// are left to writeFields.
void QdfTransactionOperation::checkNewArguments()
{
    if (m_args.lngTransactionType == qdfTTNone)
        raise(qdfENInvalidPara, QStringLiteral("A new transaction needs a type."));
    // A share split belongs to an investment and not to an account; writeFields clears its account
    // in any case. For the other types an omitted account and an explicit null give different
    // error codes.
    if (m_args.lngTransactionType != qdfTTSplitShares) {
        if (!isPassed(m_args.varAccountNumber))
            raise(qdfENWantingPara, QStringLiteral("A new transaction needs an account."));
        if (m_args.varAccountNumber.isNull())
            raise(qdfENInvalidPara, QStringLiteral("A new transaction needs an account."));
    }
    const qint32 recordType = m_args.lngTransactionRecordType;
    // A working copy is not listed, so it can be created without a parent. It has to name one when
    // an edit turns it into a real line.
    if ((recordType == qdfTRTSplit || recordType == qdfTRTVoidSplit || recordType == qdfTRTPaymentCalendarSplit)
        && !isPassed(m_args.varParentTransactionRecordNumber))
        raise(qdfENInvalidPara, QStringLiteral("A new split line needs its parent."));
    // 255 means that no frequency was passed. writeSchedule would then fall back on the stored
    // frequency, and a new row has none.
    if (recordType == qdfTRTPaymentCalendar && m_args.lngFrequencyType == 255)
        raise(qdfENInvalidPara, QStringLiteral("A new scheduled transaction needs a frequency."));
}

// Callers test for a null account first and use -1 as the type of "no account". A number without
// an Account row raises an error, so this also serves as the existence check for an account
// argument.
qint32 QdfTransactionOperation::accountTypeOf(const Variant &account) const
{
    std::unique_ptr<db::TableCursor> cursor = openCheckCursor(QStringLiteral("Account"), kPrimaryIndex);
    cursor->Seek({account});
    if (cursor->NoMatch())
        raise(qdfENInvalidPara, QStringLiteral("No account has the number %1.").arg(account.debugString()));
    return cursor->Fields(QStringLiteral("AccountType")).toLong();
}

// A category is the Split category by its CategoryAttr, not by a fixed number. Null means no
// category and gives false, while a number that has no Category row raises an error instead of
// passing as an ordinary category.
bool QdfTransactionOperation::isSplitCategory(const Variant &category) const
{
    if (category.isNull())
        return false;
    std::unique_ptr<db::TableCursor> cursor = openCheckCursor(QStringLiteral("Category"), kPrimaryIndex);
    cursor->Seek({category});
    if (cursor->NoMatch())
        raise(db::Err::NoCurrentRecord, QStringLiteral("No category has the number %1.").arg(category.debugString()));
    return cursor->Fields(QStringLiteral("CategoryAttr")).toLong() == qdfCAReservedSplit;
}

// Takes the row as it stands before the edit. writeFields compares against these values, and the
// split steps after the write use them to see what changed, so this must run before any field is
// set.
void QdfTransactionOperation::readOldValues(db::TableCursor &rec)
{
    QdfTransactionValues &o = m_old;
    m_number = rec.Fields(QStringLiteral("TransactionRecordNumber")).toLong();
    o.type = rec.Fields(QStringLiteral("TransactionType")).toLong();
    o.account = rec.Fields(QStringLiteral("AccountNumber"));
    o.accountType = o.account.isNull() ? -1 : accountTypeOf(o.account);
    o.item = rec.Fields(QStringLiteral("AccountItemNumber"));
    o.recordType = rec.Fields(QStringLiteral("TransactionRecordType")).toLong();
    o.date = rec.Fields(QStringLiteral("TransactionDate"));
    o.number = rec.Fields(QStringLiteral("TransactionNumber")).toString();
    o.toAccount = rec.Fields(QStringLiteral("ToOrFundAccountNumber"));
    o.category = rec.Fields(QStringLiteral("CategoryNumber"));
    o.splitParent = isSplitCategory(o.category);
    o.flag = rec.Fields(QStringLiteral("TransactionFlagType")).toLong();
    o.quantity = rec.Fields(QStringLiteral("Quantity")).toDouble();
    o.price = rec.Fields(QStringLiteral("Price")).toDouble();
    // Both terms are worked out for every type. For an ordinary trade they may well be 0, for
    // instance with a price of 0.25 or less, and that is harmless because checkOldRow looks at
    // them for share splits only.
    o.splitTermQuantity = splitTerm(rec.Fields(QStringLiteral("Quantity")));
    o.splitTermPrice = splitTerm(rec.Fields(QStringLiteral("Price")));
    // The references are rewrapped as Long values, as longOrNull does in readNewValues, so that
    // old and new numbers have the same form. Null is kept, since it means that there is no such
    // reference.
    if (!o.account.isNull())
        o.account = Variant::fromLong(o.account.toLong());
    if (!o.toAccount.isNull())
        o.toAccount = Variant::fromLong(o.toAccount.toLong());
    if (!o.item.isNull())
        o.item = Variant::fromLong(o.item.toLong());
}

// An edit of a row that no write of ours could have left is refused rather than made worse.
void QdfTransactionOperation::checkOldRow() const
{
    const QdfTransactionValues &o = m_old;
    const auto fatal = [](const QString &why) { raise(qdfENFatalErr, why); };
    // A share split is the one type without an account, so it is checked for its investment and
    // ratio instead. writeFields later relies on the stored investment being there when it
    // compares it with the new one.
    if (o.type == qdfTTSplitShares) {
        if (!o.hasItem())
            fatal(QStringLiteral("The stored share split has no investment."));
        if (o.splitTermQuantity == 0 || o.splitTermPrice == 0)
            fatal(QStringLiteral("The stored share split has no usable ratio."));
    } else if (!o.hasAccount()) {
        fatal(QStringLiteral("The stored transaction has no account."));
    }
    if (o.type == qdfTTTransfer && !o.hasToAccount())
        fatal(QStringLiteral("The stored transfer has no other side."));
    // Outside an investment account only increases, decreases and transfers can occur. writeFields
    // applies the same rule to the new values, so the two conditions have to be changed together.
    if (o.hasAccount() && o.accountType != qdfATInvestment && o.type != qdfTTIncrease && o.type != qdfTTDecrease
        && o.type != qdfTTTransfer)
        fatal(QStringLiteral("The stored transaction does not fit its account."));
    if (o.recordType == qdfTRTDelete)
        fatal(QStringLiteral("The stored transaction is being deleted."));
    // A split parent must be an increase or decrease on an account that is not an investment
    // account, and must not be a line itself. tieLineToParent and editedLine ask the same of a
    // parent.
    if (o.splitParent
        && (!o.hasAccount() || o.accountType == qdfATInvestment
            || (o.type != qdfTTIncrease && o.type != qdfTTDecrease) || isSplitLineRecordType(o.recordType)))
        fatal(QStringLiteral("The stored split transaction is damaged."));
}

// m_isEdit stays false for a new row, and it guards the comparisons with m_old in writeFields and
// in the split steps. noteHeldBefore runs only after the stored row has passed checkOldRow.
void QdfTransactionOperation::readStoredValues(db::TableCursor &rec)
{
    m_isEdit = true;
    readOldValues(rec);
    checkOldRow();
    noteHeldBefore();
}

// Tells three cases apart: an argument that was not passed leaves the field as it is, an explicit
// null clears it, and anything else must convert to a whole number. The field name goes along for
// the conversion's error.
void QdfTransactionOperation::writeReference(db::TableCursor &rec, const QString &field, const Variant &value)
{
    if (!isPassed(value))
        return;
    rec.SetField(field, value.isNull() ? Variant::null() : Variant::fromLong(longArgument(value, field)));
}

// The blocks depend on their order. Each one writes its fields and then reads the result back from
// the row, so the later checks see the final value whether it was passed, stored before or set as
// a default. The type comes first because nearly all other rules hang on it, and the flag comes
// after the other account because it depends on whether there is one.
void QdfTransactionOperation::writeFields(db::TableCursor &rec)
{
    const QdfTransactionArguments &a = m_args;
    const auto field = [&rec](const char *name) { return rec.Fields(QString::fromLatin1(name)); };
    const auto set = [&rec](const char *name, const Variant &value) { rec.SetField(QString::fromLatin1(name), value); };
    const auto invalid = [](const QString &why) { raise(qdfENInvalidPara, why); };

    // Type.
    qint32 type = m_old.type;
    // Without a type argument an edit keeps the stored type. A new row cannot get past this point
    // without one, since checkNewArguments refuses it.
    if (a.lngTransactionType != qdfTTNone) {
        type = storedType(a.lngTransactionType);
        if (!clsQdf::IsValidTransactionType(type))
            invalid(QStringLiteral("%1 is not a transaction type.").arg(a.lngTransactionType));
    }
    // The two comparisons differ exactly when one side is a share split and the other is not, so
    // one test refuses both directions.
    if (m_isEdit && (m_old.type == qdfTTSplitShares) != (type == qdfTTSplitShares))
        invalid(QStringLiteral("A share split cannot change into another type, nor the reverse."));
    set("TransactionType", Variant::fromByte(static_cast<quint8>(type)));
    const bool shareSplit = type == qdfTTSplitShares;

    // Own account.
    if (isPassed(a.varAccountNumber)) {
        if (a.varAccountNumber.isNull()) {
            set("AccountNumber", Variant::null());
        } else {
            const Variant account = Variant::fromLong(longArgument(a.varAccountNumber, QStringLiteral("account")));
            // The lookup also proves that the account exists, before its number is written.
            const qint32 accountType = accountTypeOf(account);
            // A stored share split has no account and so no account type to compare, which is why
            // it is left out here.
            if (m_isEdit && m_old.type != qdfTTSplitShares
                && (accountType == qdfATInvestment) != (m_old.accountType == qdfATInvestment))
                invalid(QStringLiteral("A transaction cannot move between an investment account and another."));
            set("AccountNumber", account);
        }
    }
    qint32 accountType = -1;
    if (shareSplit) {
        set("AccountNumber", Variant::null());
    } else {
        // Read back from the row, so an edit that passes no account is checked against the stored
        // one. An explicit null written above also ends here, as an error.
        const Variant account = field("AccountNumber");
        if (account.isNull())
            invalid(QStringLiteral("The transaction needs an account."));
        accountType = accountTypeOf(account);
        if (accountType != qdfATInvestment && type != qdfTTIncrease && type != qdfTTDecrease && type != qdfTTTransfer)
            invalid(QStringLiteral("Type %1 belongs in an investment account.").arg(type));
    }
    const bool investmentAccount = accountType == qdfATInvestment;

    // Investment.
    writeReference(rec, QStringLiteral("AccountItemNumber"), a.varAccountItemNumber);
    // Outside an investment account an investment number is dropped even if the caller passed one.
    // The share split is excepted because it has no account, which makes investmentAccount false,
    // yet it cannot do without its investment.
    if (!shareSplit && !investmentAccount)
        set("AccountItemNumber", Variant::null());
    const Variant item = field("AccountItemNumber");
    if (!item.isNull()) {
        if (m_isEdit && shareSplit && item.toLong() != m_old.item.toLong())
            invalid(QStringLiteral("A share split keeps its investment."));
    } else {
        // Trades and reinvestments always name an investment. Increase, decrease and transfer need
        // one only in an investment account; elsewhere the step above has just cleared it.
        const bool needsItem = type == qdfTTSplitShares || type == qdfTTBuy || type == qdfTTSell
                               || type == qdfTTReinvestDivident || type == qdfTTReinvestInterest
                               || (investmentAccount
                                   && (type == qdfTTIncrease || type == qdfTTDecrease || type == qdfTTTransfer));
        if (needsItem)
            invalid(QStringLiteral("The transaction needs an investment."));
    }

    // Record type.
    if (shareSplit) {
        set("TransactionRecordType", Variant::fromByte(qdfTRTCommon));
    } else if (a.lngTransactionRecordType != 255) {
        const qint32 recordType = a.lngTransactionRecordType;
        // IsValidTransactionRecordType alone does not settle it: the two working-copy types are
        // let through by name.
        if (!clsQdf::IsValidTransactionRecordType(recordType) && recordType != qdfTRTTempSplit
            && recordType != qdfTRTSaveTempSplit)
            invalid(QStringLiteral("%1 is not a record type.").arg(recordType));
        if (m_isEdit && !isAllowedRecordTypeChange(m_old.recordType, recordType))
            invalid(QStringLiteral("Record type %1 cannot become %2.").arg(m_old.recordType).arg(recordType));
        // When a working copy becomes a real line, tieLineToParent reads the parent argument after
        // the write. Asking for it here stops the edit before the row is stored.
        if (m_isEdit && m_old.recordType == qdfTRTTempSplit && recordType != qdfTRTTempSplit
            && recordType != qdfTRTSaveTempSplit && !isPassed(a.varParentTransactionRecordNumber))
            raise(qdfENWantingPara, QStringLiteral("A line needs its parent."));
        set("TransactionRecordType", Variant::fromByte(static_cast<quint8>(recordType)));
    }
    // With 255 passed this is the stored type, or the default from initNewRow.
    const qint32 recordType = field("TransactionRecordType").toLong();

    // Date and number.
    if (isPassed(a.varTransactionDate)) {
        const Variant date = dateArgument(a.varTransactionDate, QStringLiteral("date"));
        // Passing the unchanged date again is allowed; only a different day or time is refused.
        if (m_isEdit && shareSplit
            && (date.toDate() != m_old.date.toDate() || date.toTime() != m_old.date.toTime()))
            invalid(QStringLiteral("A share split keeps its date."));
        set("TransactionDate", date);
    }
    if (isPassed(a.varTransactionNumber))
        set("TransactionNumber", Variant(textArgument(a.varTransactionNumber, QStringLiteral("number"))));

    // Other side.
    writeReference(rec, QStringLiteral("ToOrFundAccountNumber"), a.varToOrFundAccountNumber);
    // These types have no other account, so a passed or stored one is cleared. An edit from
    // transfer to decrease loses its other side here, and the flag step below then drops that
    // side's flag.
    if (type == qdfTTSplitShares || type == qdfTTReinvestDivident || type == qdfTTReinvestInterest
        || type == qdfTTIncrease || type == qdfTTDecrease)
        set("ToOrFundAccountNumber", Variant::null());
    const Variant toAccount = field("ToOrFundAccountNumber");
    if (type == qdfTTTransfer && toAccount.isNull())
        invalid(QStringLiteral("A transfer needs its other account."));
    // The other account is looked up only when the own account is a debt account, because only
    // that pair is forbidden. The lookup is written out rather than left to accountTypeOf, which
    // would report a missing account with another error code.
    if (type == qdfTTTransfer && (accountType == qdfATLiability || accountType == qdfATCreditorRights)) {
        std::unique_ptr<db::TableCursor> cursor = openCheckCursor(QStringLiteral("Account"), kPrimaryIndex);
        cursor->Seek({toAccount});
        if (cursor->NoMatch())
            raise(db::Err::NoCurrentRecord, QStringLiteral("No account has the number %1.").arg(toAccount.toLong()));
        const qint32 otherType = cursor->Fields(QStringLiteral("AccountType")).toLong();
        if (otherType == qdfATLiability || otherType == qdfATCreditorRights)
            raise(qdfENLiaOrCRAccountCannotTransferToLiaOrCRAccount,
                  QStringLiteral("Money cannot go between two debt accounts."));
    }

    writeReference(rec, QStringLiteral("PayeeNumber"), a.varPayeeNumber);

    // Category; the Split category makes a split parent, but never of a line.
    bool splitParent = false;
    if (type == qdfTTTransfer) {
        set("CategoryNumber", Variant::null());
    } else {
        writeReference(rec, QStringLiteral("CategoryNumber"), a.varCategoryNumber);
        const Variant category = field("CategoryNumber");
        if (!category.isNull() && isSplitCategory(category)) {
            // A line that carried the Split category would be a split inside a split, so the
            // category is removed and the line is stored without one.
            if (isSplitLineRecordType(recordType))
                set("CategoryNumber", Variant::null());
            else
                splitParent = true;
        }
    }
    // Taken after the steps above, which may have cleared the category.
    const bool hasCategory = !field("CategoryNumber").isNull();
    writeReference(rec, QStringLiteral("SubCategoryNumber"), a.varSubCategoryNumber);
    // A subcategory has no meaning without its category, and a split parent leaves such detail to
    // its lines. The classifications below are cleared for a split parent in the same way.
    if (!hasCategory || splitParent)
        set("SubCategoryNumber", Variant::null());
    const std::pair<const char *, const char *> classifications[] = {
        {"Classification1ItemNumber", "Classification1SubItemNumber"},
        {"Classification2ItemNumber", "Classification2SubItemNumber"}};
    // The order must match the table above: classification i has its item at 2*i and its subitem
    // at 2*i+1, so the second one uses entries 2 and 3.
    const Variant *classificationArgs[] = {&a.varClassification1ItemNumber, &a.varClassification1SubItemNumber,
                                           &a.varClassification2ItemNumber, &a.varClassification2SubItemNumber};
    for (int i = 0; i < 2; ++i) {
        const QString itemField = QString::fromLatin1(classifications[i].first);
        const QString subItemField = QString::fromLatin1(classifications[i].second);
        writeReference(rec, itemField, *classificationArgs[2 * i]);
        if (splitParent)
            rec.SetField(itemField, Variant::null());
        writeReference(rec, subItemField, *classificationArgs[2 * i + 1]);
        // The item is read back after it was written, so clearing an item also clears a stored
        // subitem that nobody passed.
        if (splitParent || rec.Fields(itemField).isNull())
            rec.SetField(subItemField, Variant::null());
    }

    // Flag byte: the own side's flag low, the other side's above it; 128 is the price marker,
    // which only the price bookkeeping sets and an edit of a priced trade keeps.
    if (shareSplit || (recordType & qdfTRTPaymentCalendar) != 0) {
        set("TransactionFlagType", Variant::fromByte(0));
    } else if (a.lngTransactionFlagType != qdfTFTNone) {
        // A passed 146 loses the marker and becomes 18, which is flag 2 for the own side and 1 for
        // the other. Without another account only the 2 remains.
        qint32 flag = a.lngTransactionFlagType;
        if (flag < 0 || flag > 255)
            invalid(QStringLiteral("%1 is not a flag byte.").arg(flag));
        // The caller's marker is dropped and not trusted; further down it is restored from the
        // stored row alone. The subtraction also leaves 0 to 7 for the upper flag.
        if (flag >= qdfTFTPriceRecordTransaction)
            flag -= qdfTFTPriceRecordTransaction;
        if (toAccount.isNull())
            flag &= 0x0F;
        if (!clsQdf::IsValidTransactionFlagType(flag & 0x0F) || !clsQdf::IsValidTransactionFlagType(flag / 16))
            invalid(QStringLiteral("%1 is not a flag byte.").arg(a.lngTransactionFlagType));
        // The marker comes back only if the stored row had it and the row is still a priced trade
        // in an investment account. The flag is at most 127 here, so adding 128 still fits the
        // byte.
        if (m_isEdit && investmentAccount && m_old.flag >= qdfTFTPriceRecordTransaction
            && (type == qdfTTBuy || type == qdfTTSell || type == qdfTTReinvestDivident
                || type == qdfTTReinvestInterest))
            flag += qdfTFTPriceRecordTransaction;
        set("TransactionFlagType", Variant::fromByte(static_cast<quint8>(flag)));
    } else if (toAccount.isNull()) {
        // An edit that takes the other side away (a transfer turned into a withdrawal) takes
        // that side's flag with it, even when the flag argument is left unchanged.
        const qint32 flag = field("TransactionFlagType").toLong();
        // Keeps the own flag and the price marker and drops the three bits between them: 146
        // becomes 130.
        const qint32 kept = flag & (0x0F | qdfTFTPriceRecordTransaction);
        set("TransactionFlagType", Variant::fromByte(static_cast<quint8>(kept)));
    }

    // Amounts; a share split's two terms are whole numbers of shares.
    const std::pair<const char *, const Variant *> terms[] = {{"Quantity", &a.varQuantity}, {"Price", &a.varPrice}};
    // An omitted term keeps its stored value, but for a share split it is still checked and
    // rewritten as a whole number. An edit that passes only one term thus has both of them
    // verified.
    for (const auto &[name, value] : terms) {
        if (isPassed(*value)) {
            double number = 0;
            try {
                number = value->toDouble();
            } catch (const CwlError &) {
                // The conversion error is turned into the operation's own invalid-argument error.
                // invalid always raises, so the zero that number starts with is not stored.
                invalid(QStringLiteral("The %1 is not a number.").arg(QString::fromLatin1(name)));
            }
            set(name, Variant(number));
        }
        if (shareSplit) {
            const qint32 term = splitTerm(field(name));
            if (term == 0)
                invalid(QStringLiteral("A share split needs whole numbers of shares from 1 to 32767."));
            set(name, Variant(static_cast<double>(term)));
        }
    }
    if (isPassed(a.varTotal))
        set("Total", Variant(currencyArgument(a.varTotal, QStringLiteral("amount"))));
    writeOptionalText(rec, QStringLiteral("Comment"), a.varComment);
}

// Reads the stored row and not the arguments, because writeFields may have cleared, converted or
// kept values. The split steps later adjust the date, number, flag and record type held here when
// they change the row by SQL.
void QdfTransactionOperation::readNewValues(db::TableCursor &rec)
{
    QdfTransactionValues &n = m_new;
    n.type = rec.Fields(QStringLiteral("TransactionType")).toLong();
    n.recordType = rec.Fields(QStringLiteral("TransactionRecordType")).toLong();
    n.flag = rec.Fields(QStringLiteral("TransactionFlagType")).toLong();
    const auto longOrNull = [&rec](const char *name) {
        const Variant v = rec.Fields(QString::fromLatin1(name));
        return v.isNull() ? Variant::null() : Variant::fromLong(v.toLong());
    };
    n.account = longOrNull("AccountNumber");
    n.accountType = n.account.isNull() ? -1 : accountTypeOf(n.account);
    n.item = longOrNull("AccountItemNumber");
    n.toAccount = longOrNull("ToOrFundAccountNumber");
    n.category = longOrNull("CategoryNumber");
    n.splitParent = isSplitCategory(n.category);
    n.date = rec.Fields(QStringLiteral("TransactionDate"));
    n.number = rec.Fields(QStringLiteral("TransactionNumber")).toString();
    n.quantity = rec.Fields(QStringLiteral("Quantity")).toDouble();
    n.price = rec.Fields(QStringLiteral("Price")).toDouble();
    n.splitTermQuantity = splitTerm(rec.Fields(QStringLiteral("Quantity")));
    n.splitTermPrice = splitTerm(rec.Fields(QStringLiteral("Price")));
}

// splitLines must come before the other two steps. It can turn a scheduled line into a scheduled
// transaction and insert its schedule, which writeSchedule then expects to find if schedule
// arguments were passed. It also gives a newly tied line its parent's number, which
// advanceCheckNumber reads.
void QdfTransactionOperation::afterWrite(db::TableCursor &rec, qint32 number)
{
    (void)rec;
    (void)number;
    if (m_new.type == qdfTTSplitShares)
        applyNewShareSplit();
    splitLines();
    writeSchedule();
    advanceCheckNumber();
    afterWriteFollowUps();
}

bool clsQdf::ModifyTransactionRecordTableRecord(
    qint32 lngModifyType, db::Database *dbQdf, db::TableCursor *recTransactionRecord,
    Variant *varTransactionRecordNumber, qint32 lngTransactionType, const Variant &varAccountNumber,
    const Variant &varAccountItemNumber, qint32 lngTransactionRecordType, const Variant &varTransactionDate,
    const Variant &varTransactionNumber, const Variant &varToOrFundAccountNumber, const Variant &varPayeeNumber,
    const Variant &varCategoryNumber, const Variant &varSubCategoryNumber,
    const Variant &varClassification1ItemNumber, const Variant &varClassification1SubItemNumber,
    const Variant &varClassification2ItemNumber, const Variant &varClassification2SubItemNumber,
    qint32 lngTransactionFlagType, const Variant &varQuantity, const Variant &varPrice, const Variant &varTotal,
    const Variant &varComment, const Variant &varParentTransactionRecordNumber, qint32 lngFrequencyType,
    const Variant &varFrequencyExtInfo, const Variant &varLastDueDate, qint32 lngFundViewOrderType)
{
    // The arguments are copied by name because so many neighbours share a type that a swapped pair
    // would still compile. A new argument needs its line here as well as its field in the struct.
    QdfTransactionArguments args;
    args.lngTransactionType = lngTransactionType;
    args.varAccountNumber = varAccountNumber;
    args.varAccountItemNumber = varAccountItemNumber;
    args.lngTransactionRecordType = lngTransactionRecordType;
    args.varTransactionDate = varTransactionDate;
    args.varTransactionNumber = varTransactionNumber;
    args.varToOrFundAccountNumber = varToOrFundAccountNumber;
    args.varPayeeNumber = varPayeeNumber;
    args.varCategoryNumber = varCategoryNumber;
    args.varSubCategoryNumber = varSubCategoryNumber;
    args.varClassification1ItemNumber = varClassification1ItemNumber;
    args.varClassification1SubItemNumber = varClassification1SubItemNumber;
    args.varClassification2ItemNumber = varClassification2ItemNumber;
    args.varClassification2SubItemNumber = varClassification2SubItemNumber;
    args.lngTransactionFlagType = lngTransactionFlagType;
    args.varQuantity = varQuantity;
    args.varPrice = varPrice;
    args.varTotal = varTotal;
    args.varComment = varComment;
    args.varParentTransactionRecordNumber = varParentTransactionRecordNumber;
    args.lngFrequencyType = lngFrequencyType;
    args.varFrequencyExtInfo = varFrequencyExtInfo;
    args.varLastDueDate = varLastDueDate;
    args.lngFundViewOrderType = lngFundViewOrderType;
    QdfTransactionOperation operation(*this, lngModifyType, dbQdf, recTransactionRecord, varTransactionRecordNumber,
                                      std::move(args));
    const bool done = operation.run();
    // args has been moved into the operation, so the test uses the parameter. The line is noted
    // only when a working copy was asked for and was also what got stored; an edit that passes 255
    // for the record type is not noted again.
    if ((lngModifyType == qdfMTRTNew || lngModifyType == qdfMTRTEdit) && lngTransactionRecordType == qdfTRTTempSplit
        && operation.writtenRecordType() == qdfTRTTempSplit)
        noteTempSplitLine(dbQdf, operation.rowNumber());
    return done;
}
