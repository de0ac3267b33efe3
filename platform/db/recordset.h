// Cursors of the database layer.
//
// Recordset: the rows of one query, read at open (a snapshot); fields by name or position.
// A column that is a plain field of a described table is typed by its field; a computed column
// comes back as Long (when the integer fits 32 bits, else Double), Double or String.
// TableCursor: one table in the order of a named index; it holds no open statement between
// calls and reads the live row each time, so statements and rollbacks change rows under it.
#pragma once

#include "db/database.h"

namespace db {

class CWLPLATFORM_EXPORT Recordset {
public:
    ~Recordset();
    bool AtEOF() const;          // past the last row (also when empty)
    bool AtBOF() const;           // before the first row (also when empty)
    void MoveFirst();
    void MoveLast();
    void MoveNext();              // past EOF raises 3021
    void MovePrevious();
    long RecordCount() const;     // exact
    int FieldCount() const;
    QString FieldName(int index) const;
    Variant Fields(const QString &name) const;   // no current row raises 3021; unknown name 3265
    Variant Fields(int index) const;
    // A computed column (SUM(Total), a difference of amounts...) comes back as a plain number,
    // since SQLite does not say it is money; this reads the column's stored integer as
    // ten-thousandths of a Currency. Null stays Null; text raises 3421. A plain Currency field
    // reads the same through Fields.
    Variant CurrencyField(const QString &name) const;
    void Close();

private:
    friend class Database;
    Recordset();
    struct Impl;
    std::unique_ptr<Impl> d;
};

using Bookmark = qint64;   // the row's rowid

class CWLPLATFORM_EXPORT TableCursor {
public:
    ~TableCursor();
    QString TableName() const;

    // Chooses the current index by its constraint name; unknown name raises 3015.
    void SetIndex(const QString &indexName);
    QString Index() const;
    // Equality seek on the first one to three fields of the current index; the first matching
    // row in index order becomes current. NoMatch tells whether one was found (then no current row).
    void Seek(const Params &values);
    bool NoMatch() const;

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    bool AtEOF() const;
    bool AtBOF() const;
    long RecordCount() const;     // exact

    Variant Fields(const QString &name) const;   // the live value; no current row raises 3021

    // Editing: AddNew or Edit, then SetField calls, then Update (one write) or CancelUpdate.
    void AddNew();                // a new row with its fields Null (a Counter field assigned at Update)
    void Edit();                  // no current row raises 3021
    void SetField(const QString &name, const Variant &value);   // Missing leaves the field as it is
    void Update();                // without AddNew/Edit raises 3020
    void CancelUpdate();
    bool EditMode() const;
    void Delete();                // deletes the current row; no current row raises 3021

    Bookmark LastModified() const;   // the row last added or changed through this cursor
    Bookmark GetBookmark() const;    // of the current row
    void SetBookmark(Bookmark bookmark);   // makes that row current; a deleted row raises 3167
    void Close();

private:
    friend class Database;
    TableCursor();
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace db
