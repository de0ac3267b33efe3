/*
 * Turns the current row of a table cursor into the plain values that the view rules take, and
 * looks up the rows it refers to. SideOf and the field readers leave the cursor where it is, so
 * the caller must have the wanted row current. Reference takes a second cursor and may move it.
 */
#include "register/transactionview_side.h"

#include "register/transactionview_names.h"

namespace TransactionView {

Side SideOf(const db::TableCursor &row, qint32 lngAccountNumber)
{
    const Variant owner = row.Fields(QStringLiteral("AccountNumber"));
    return SideOf(owner.isNull() ? std::nullopt : std::optional<qint32>(owner.toLong()),
                  LongField(row, "TransactionType"), lngAccountNumber);
}

Variant Field(const db::TableCursor &row, const char *name)
{
    return row.Fields(QString::fromLatin1(name));
}

Variant NumberField(const db::TableCursor &row, const char *name)
{
    const Variant value = Field(row, name);
    return value.isNull() ? Variant::null() : Variant::fromLong(value.toLong());
}

qint32 LongField(const db::TableCursor &row, const char *name)
{
    return Field(row, name).toLong();
}

Variant Empty(qint32 lngGetType)
{
    return lngGetType == fgtValue ? Variant::null() : Variant(QString());
}

// The names are tried before the cursor, which stays untouched on a hit. A number the names lack
// falls through to the seek, which leaves the cursor on PrimaryIndex at the referenced row.
Variant Reference(qint32 lngGetType, db::TableCursor *cursor, const Variant &number, const char *nameField,
                  const QHash<qint32, QString> *names)
{
    if (number.isNull())
        return Empty(lngGetType);
    if (lngGetType == fgtValue)
        return Variant::fromLong(number.toLong());
    if (names) {
        if (const QString *name = FindName(*names, number.toLong()))
            return Variant(*name);
    }
    cursor->SetIndex(QStringLiteral("PrimaryIndex"));
    cursor->Seek({Variant::fromLong(number.toLong())});
    // A reference to a missing row raises here (no current row) rather than show another row.
    return Variant(cursor->Fields(QString::fromLatin1(nameField)).toString());
}

}  // namespace TransactionView
