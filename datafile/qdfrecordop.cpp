/*
 * Adds, edits or deletes one row of a table, or only tests whether it could. After run() has
 * checked its arguments, runNew takes a free number, while runExisting seeks the row by the
 * caller's number. Added and edited rows are filled by writeFields and end in finishWrite, which
 * commits; a delete runs SQL statements and commits in runExisting. m_rowPending and m_levelBefore
 * record what is open at each moment, and failurePath reads them to undo exactly that before the
 * error goes on to the caller.
 */
#include "qdfrecordop.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "qdfnumbering.h"

#include "variant/cwlerror.h"

#include <utility>

namespace {

// Lists whole values rather than testing bits, so any other combination is refused.
bool isValidModifyType(qint32 type)
{
    switch (type) {
    case qdfMTRTNew:
    case qdfMTRTEdit:
    case qdfMTRTDel:
    case qdfMTRTIfCanNew:
    case qdfMTRTIfCanEdit:
    case qdfMTRTIfCanDel:
        return true;
    default:
        return false;   // the dry-run bit alone (8) included
    }
}

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");

}  // namespace

QdfRecordOperation::QdfRecordOperation(QString tableName, qint32 lngModifyType, db::Database *dbQdf,
                                       db::TableCursor *rec, Variant *varRecordNumber)
    : m_table(std::move(tableName)), m_modifyType(lngModifyType), m_db(dbQdf), m_rec(rec),
      m_number(varRecordNumber)
{
}

QdfRecordOperation::~QdfRecordOperation() = default;

bool QdfRecordOperation::run()
{
    if (!acceptsModifyType(m_modifyType))
        raise(qdfENInvalidPara, QStringLiteral("%1 is not a modify type.").arg(m_modifyType));
    // A cursor on another table would have the row written where it does not belong.
    if (!m_db || !m_rec || m_rec->TableName().compare(m_table, Qt::CaseInsensitive) != 0)
        raise(qdfENInvalidPara, QStringLiteral("No data file or no cursor on %1 is given.").arg(m_table));

    // The checks above raise outside the try because no row or transaction is open yet; from here
    // on every error passes through failurePath first.
    try {
        if (m_modifyType == qdfMTRTNew || m_modifyType == qdfMTRTIfCanNew)
            return runNew(m_modifyType == qdfMTRTIfCanNew);
        return runExisting();
    } catch (const CwlError &e) {
        failurePath();
        // The database finds an overlong value only when the row is written, so its error is
        // translated here into the engine's own number; other errors keep theirs.
        if (e.number() == db::Err::FieldTooSmall)
            throw CwlError(qdfENDataIsTooBig, e.description());
        throw;
    } catch (...) {
        failurePath();
        throw;
    }
}

bool QdfRecordOperation::runNew(bool dryRun)
{
    const Variant next = takeNewNumber();
    if (next.isMissing() || next.isEmpty() || next.isNull() || !next.isNumeric())
        raise(qdfENTableIsFull, QStringLiteral("No number is left in %1.").arg(m_table));
    const qint32 number = next.toLong();
    // A dry run of an addition answers only whether a number is free: checkNewArguments and the
    // field checks are not reached.
    if (dryRun)
        return true;

    checkNewArguments();

    // The level is noted before BeginTrans so that failurePath knows where to stop. Level 0 is a
    // real value, hence -1 for "no transaction of this call".
    m_levelBefore = db::Workspace::Level();
    db::Workspace::BeginTrans();
    m_rec->AddNew();
    // Set only after AddNew has succeeded, since CancelUpdate is meant for a row that is really
    // pending.
    m_rowPending = true;
    initNewRow(*m_rec, number);
    writeFields(*m_rec);
    return finishWrite(true, number);
}

bool QdfRecordOperation::runExisting()
{
    const qint32 number = seekStoredRow(*m_rec);
    // Only an upsert's seek comes back without a row.
    const bool adding = m_rec->NoMatch();
    if (!adding) {
        // From here isHeldByAnotherRow can tell the edited row from others; when a row is added
        // the number stays unset.
        m_editedNumber = number;
        checkReservedRow(*m_rec);
    }
    // The dry run and the real delete pass the same check, so both refuse for the same reasons.
    if (m_modifyType == qdfMTRTDel || m_modifyType == qdfMTRTIfCanDel)
        checkDelete(number);
    if (m_modifyType == qdfMTRTIfCanEdit || m_modifyType == qdfMTRTIfCanDel)
        return true;

    m_levelBefore = db::Workspace::Level();
    db::Workspace::BeginTrans();
    if (m_modifyType == qdfMTRTDel) {
        deleteRow(number);
        db::Workspace::CommitTrans();
        m_levelBefore = -1;
        return true;
    }

    if (adding) {
        m_rec->AddNew();
        m_rowPending = true;
        initNewRow(*m_rec, number);
    } else {
        // Read before writeFields replaces the values, while the row still holds what was stored.
        readStoredValues(*m_rec);
        m_rec->Edit();
        m_rowPending = true;
    }
    writeFields(*m_rec);
    return finishWrite(false, number);
}

// Leaves the cursor on the row found, which the later steps read and edit. The index must be set
// before Seek, as the key is looked up in the current index.
qint32 QdfRecordOperation::seekStoredRow(db::TableCursor &rec)
{
    if (!m_number || !isPassed(*m_number))
        raise(qdfENWantingPara, QStringLiteral("The number of the %1 row is missing.").arg(m_table));
    const qint32 number = longArgument(*m_number, QStringLiteral("record number"));

    rec.SetIndex(kPrimaryIndex);
    rec.Seek({Variant::fromLong(number)});
    if (rec.NoMatch())
        raise(qdfENInvalidPara, QStringLiteral("No %1 row has the number %2.").arg(m_table).arg(number));
    return number;
}

bool QdfRecordOperation::finishWrite(bool isNew, qint32 number)
{
    m_rec->Update();
    m_rowPending = false;
    // The number is asked for again after Update, and afterWrite and the caller get this result
    // rather than the proposed one.
    number = writtenNumber(*m_rec, number);
    // Runs inside the transaction, so an error here takes the written row back too.
    afterWrite(*m_rec, number);
    db::Workspace::CommitTrans();
    m_levelBefore = -1;
    // The caller's number changes only once the row is in the file.
    if (isNew && m_number)
        *m_number = Variant::fromLong(number);
    return true;
}

// Undoes the pending row first, then the transactions. Both flags are cleared, so a second call
// does nothing, and errors of the clean-up itself are swallowed.
void QdfRecordOperation::failurePath() noexcept
{
    // The member's own check cursors closed when their scopes unwound.
    if (m_rowPending) {
        m_rowPending = false;
        try {
            m_rec->CancelUpdate();
        } catch (...) {   // the error that brought us here is the one the caller gets
        }
    }
    if (m_levelBefore >= 0) {
        // Also what a nested routine may have left open, so that no transaction outlives the call.
        try {
            // With a caller's transaction at level 1, this call's at 2 and a nested one at 3, two
            // rollbacks run and the caller's stays open.
            while (db::Workspace::Level() > m_levelBefore)
                db::Workspace::Rollback();
        } catch (...) {
        }
        m_levelBefore = -1;
    }
}

bool QdfRecordOperation::acceptsModifyType(qint32 type) const
{
    return isValidModifyType(type);
}

Variant QdfRecordOperation::takeNewNumber()
{
    return NextTableNumber(m_db, m_table);
}

void QdfRecordOperation::initNewRow(db::TableCursor &rec, qint32 number)
{
    rec.SetField(m_table + QStringLiteral("Number"), Variant::fromLong(number));
}

void QdfRecordOperation::deleteRow(qint32 number)
{
    const std::vector<QString> statements = deleteStatements();
    // Every statement gets the same number as its parameter. Only the last one's count is tested
    // below, so the statement that deletes the row itself must come last.
    for (const QString &sql : statements)
        m_db->Execute(sql, {Variant::fromLong(number)});
    // A delete either removes its row or fails: never a success with the row still there.
    if (statements.empty() || m_db->RecordsAffected() != 1)
        raise(qdfENFatalErr, QStringLiteral("The %1 row %2 was not deleted.").arg(m_table).arg(number));
}

std::unique_ptr<db::TableCursor> QdfRecordOperation::openCheckCursor(const QString &table,
                                                                     const QString &index) const
{
    std::unique_ptr<db::TableCursor> cursor = m_db->OpenTable(table);
    cursor->SetIndex(index);
    return cursor;
}

// Tells whether a unique key is taken. While row 5 is edited, finding row 5 gives false and
// finding row 7 gives true; for a new row any match gives true.
bool QdfRecordOperation::isHeldByAnotherRow(const QString &index, const std::vector<Variant> &key) const
{
    std::unique_ptr<db::TableCursor> check = openCheckCursor(m_table, index);
    check->Seek(key);
    if (check->NoMatch())
        return false;
    // A unique index: the one row it found is either the edited one or another.
    const bool itself =
        m_editedNumber && check->Fields(m_table + QStringLiteral("Number")).toLong() == *m_editedNumber;
    check->Close();
    return !itself;
}

void QdfRecordOperation::raise(long number, const QString &description)
{
    throw CwlError(number, description);
}

qint32 QdfRecordOperation::longArgument(const Variant &value, const QString &what)
{
    try {
        return value.toLong();
    } catch (const CwlError &) {
        raise(qdfENInvalidPara, QStringLiteral("The %1 is not a number.").arg(what));
    }
}

QString QdfRecordOperation::textArgument(const Variant &value, const QString &what)
{
    try {
        return value.toString();
    } catch (const CwlError &) {
        raise(qdfENInvalidPara, QStringLiteral("The %1 is not a text.").arg(what));
    }
}

Currency QdfRecordOperation::currencyArgument(const Variant &value, const QString &what)
{
    try {
        return value.toCurrency();
    } catch (const CwlError &) {
        raise(qdfENInvalidPara, QStringLiteral("The %1 is not an amount.").arg(what));
    }
}

// Date and time are converted separately and joined again, so the result is a date Variant
// whatever kind was passed.
Variant QdfRecordOperation::dateArgument(const Variant &value, const QString &what)
{
    try {
        return Variant::fromDateTime(value.toDate(), value.toTime());
    } catch (const CwlError &) {
        raise(qdfENInvalidPara, QStringLiteral("The %1 is not a date.").arg(what));
    }
}

// An empty name is tested first to get its own error number. Nothing is trimmed, so a name of
// blanks goes on to NameRefusal.
QString QdfRecordOperation::nameArgument(const Variant &value, const QString &what)
{
    QString name = textArgument(value, what);
    if (name.isEmpty())
        raise(qdfENNameCannotBeEmpty, QStringLiteral("The %1 is empty.").arg(what));
    // The length is the field's own check, when the row is written.
    if (const std::optional<QString> refusal = clsQdf::NameRefusal(name, 0, what))
        raise(qdfENInvalidPara, *refusal);
    return name;
}

// Keeps three cases apart: an argument not passed leaves the field as it is, Null clears it, and
// anything else is stored as text.
void QdfRecordOperation::writeOptionalText(db::TableCursor &rec, const QString &field, const Variant &value)
{
    if (!isPassed(value))
        return;
    if (value.isNull()) {
        rec.SetField(field, Variant::null());
        return;
    }
    rec.SetField(field, Variant(textArgument(value, field)));
}
