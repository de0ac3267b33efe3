// What the transaction and classification view accessors share: the side from which an account
// sees a cursor's row, the row's fields, and the empty results of the field forms.
#pragma once

#include "register/transactionview.h"
#include "register/transactionview_rules.h"

#include "db/recordset.h"
#include "variant/variant.h"

#include <QHash>
#include <QString>

namespace TransactionView {

Side SideOf(const db::TableCursor &row, qint32 lngAccountNumber);

// A field of the row; Null stays Null.
Variant Field(const db::TableCursor &row, const char *name);
// A number field as a Long, or Null.
Variant NumberField(const db::TableCursor &row, const char *name);
qint32 LongField(const db::TableCursor &row, const char *name);

// Null for the value form, "" for the others.
Variant Empty(qint32 lngGetType);

// The number or the name of a referenced row: from the names read for a register fill when they
// hold it, else a seek on the shared cursor's primary index.
Variant Reference(qint32 lngGetType, db::TableCursor *cursor, const Variant &number, const char *nameField,
                  const QHash<qint32, QString> *names = nullptr);

}  // namespace TransactionView
