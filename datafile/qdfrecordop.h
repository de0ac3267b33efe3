// The frame of every record operation of the engine (ModifyPayeeTableRecord and its siblings).
//
// One call adds, changes or deletes one row of one table through the caller's table cursor, or
// only answers whether it could (a dry run), always in one transaction and always with the same
// order of checks:
//   1. the modify type, 2. the database and the cursor,
//   New:   the next free number (the dry run ends here), the required arguments, add the row;
//   other: the number argument (present, convertible, naming a row), the table's reserved-row
//          rule, for Del what forbids the delete (the dry runs end here); Del runs the table's
//          statements, Edit reads the values that the name rules compare with and puts the row
//          into edit mode;
//   New and Edit: the table's field block, write, what goes with the row, then commit and hand
//          back a new row's number.
// Any failure cancels the cursor's pending add or edit and rolls the transaction back, so the
// file is as it was; the database's "value too long" (3163) becomes qdfENDataIsTooBig and every
// other number goes to the caller unchanged. The result is always true.
//
// A table's operation derives from QdfRecordOperation, keeps its own arguments and fills in the
// hooks; the helpers below give every operation the same argument rules.
#pragma once

#include "db/database.h"
#include "db/recordset.h"
#include "variant/variant.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QdfRecordOperation {
public:
    // tableName is the member's table; its key field is the table name with "Number" behind.
    // varRecordNumber is the in/out number argument, nullptr when the caller does not pass it.
    QdfRecordOperation(QString tableName, qint32 lngModifyType, db::Database *dbQdf,
                       db::TableCursor *rec, Variant *varRecordNumber);
    virtual ~QdfRecordOperation();
    QdfRecordOperation(const QdfRecordOperation &) = delete;
    QdfRecordOperation &operator=(const QdfRecordOperation &) = delete;

    // Runs the call: true, or raises.
    bool run();

protected:
    // ---- Hooks, in the order the frame calls them ----

    // The modify types the member takes (the budget amounts take the edit alone); any other is
    // qdfENInvalidPara before anything else is looked at.
    virtual bool acceptsModifyType(qint32 type) const;
    // New: raises qdfENWantingPara (or qdfENInvalidPara for an enumerated argument left at 255)
    // when an argument that a new row needs is missing.
    virtual void checkNewArguments() {}
    // New: the number of the new row; a result that is no number counts as a full table.
    virtual Variant takeNewNumber();
    // New: the key of the new row and the member's fixed initial values.
    virtual void initNewRow(db::TableCursor &rec, qint32 number);
    // Edit, Del and their dry runs: puts the caller's cursor on the stored row and gives its
    // number. The default takes the number argument (qdfENWantingPara when not passed,
    // qdfENInvalidPara when it does not convert) and seeks it on "PrimaryIndex" (no row:
    // qdfENInvalidPara). A member whose edit adds the row it does not find (an upsert keyed by
    // other arguments) leaves the cursor with NoMatch set; the edit then adds the row and sets
    // its key through initNewRow.
    virtual qint32 seekStoredRow(db::TableCursor &rec);
    // Edit, Del and their dry runs, with the cursor on the row: raises qdfENRecordIsReserved
    // for a row that must stay as it is.
    virtual void checkReservedRow(db::TableCursor &rec) { (void)rec; }
    // Del and its dry run, after the reserved-row rule: raises when what refers to the row
    // forbids the delete, so that the dry run answers that too.
    virtual void checkDelete(qint32 number) { (void)number; }
    // Edit: the stored values that the name rules compare with, read before the row goes into
    // edit mode. A New keeps the member's starting values.
    virtual void readStoredValues(db::TableCursor &rec) { (void)rec; }
    // New and Edit: the field arguments, in parameter order, onto the row in add or edit mode.
    virtual void writeFields(db::TableCursor &rec) = 0;
    // New and Edit, right after the row is written: its number. The default is the number the
    // frame gave it; a table whose key the database assigns reads it back here.
    virtual qint32 writtenNumber(db::TableCursor &rec, qint32 number) { (void)rec; return number; }
    // New and Edit, after the row is written and before the commit: what the member writes
    // with the row (link rows, recalculations), in the same transaction.
    virtual void afterWrite(db::TableCursor &rec, qint32 number) { (void)rec; (void)number; }
    // Del: the statements that clear or delete what refers to the row, in their fixed order,
    // the last one deleting the row itself. Each holds exactly one ?, bound to the number.
    virtual std::vector<QString> deleteStatements() const = 0;
    // Del: runs deleteStatements(); raises when the last one did not remove the row.
    virtual void deleteRow(qint32 number);

    // ---- Helpers for the hooks ----

    db::Database &database() const { return *m_db; }
    const QString &tableName() const { return m_table; }
    qint32 modifyType() const { return m_modifyType; }

    // A cursor of the member's own for a check, on the given index. It closes when it goes out
    // of scope, which is before the frame's failure path runs.
    std::unique_ptr<db::TableCursor> openCheckCursor(const QString &table, const QString &index) const;
    // Whether the key is held on a unique index of the member's own table by a row other than
    // the one this call edits. The name indexes ignore letter case, so the edited row itself
    // matches when only the case of its name changes; that is no clash. A New clashes with any.
    bool isHeldByAnotherRow(const QString &index, const std::vector<Variant> &key) const;

    static bool isPassed(const Variant &value) { return !value.isMissing(); }
    [[noreturn]] static void raise(long number, const QString &description);
    // The value as a 32-bit integer; qdfENInvalidPara when it does not convert (Null included).
    static qint32 longArgument(const Variant &value, const QString &what);
    // The value as text; qdfENInvalidPara when it does not convert (Null included).
    static QString textArgument(const Variant &value, const QString &what);
    // The value as an amount; qdfENInvalidPara when it does not convert (Null included).
    static Currency currencyArgument(const Variant &value, const QString &what);
    // The value as a date with its time of day, if any; qdfENInvalidPara when it does not
    // convert (Null included).
    static Variant dateArgument(const Variant &value, const QString &what);
    // A name argument: text as above, qdfENNameCannotBeEmpty for the empty text and
    // qdfENInvalidPara for a name that clsQdf::NameRefusal refuses (a control character in it).
    static QString nameArgument(const Variant &value, const QString &what);
    // An optional text field: missing leaves it, Null clears it, any other value is stored as
    // text exactly as given (no trimming, no change of case).
    static void writeOptionalText(db::TableCursor &rec, const QString &field, const Variant &value);

private:
    bool runNew(bool dryRun);
    bool runExisting();
    bool finishWrite(bool isNew, qint32 number);
    void failurePath() noexcept;

    const QString m_table;
    const qint32 m_modifyType;
    db::Database *const m_db;
    db::TableCursor *const m_rec;
    Variant *const m_number;
    std::optional<qint32> m_editedNumber;   // the stored row an Edit changes

    // What the failure path has to undo.
    int m_levelBefore = -1;       // workspace level before our transaction; -1: none begun
    bool m_rowPending = false;    // the caller's cursor holds our add or edit
};
