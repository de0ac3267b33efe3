/*
 * Works out what a transaction row shows in its classification fields, as text or as a record
 * number. The four accessors share one path: find the scheme's number, let a fixed text for split
 * rows or the account's side take precedence, then search both slots for an entry of that scheme.
 * Lookups prefer the active Names, which are held in memory, and otherwise seek through the shared
 * grec cursors, moving them as they go. Code that depends on the position of those cursors must
 * therefore position them again after a call.
 */
#include "register/classificationview.h"

#include "register/transactionview.h"
#include "register/transactionview_names.h"
#include "register/transactionview_side.h"

#include "shell/globals.h"

#include "qdfenums.h"

#include <optional>

using namespace TransactionView;

namespace {

const QString kPrimaryIndex = QStringLiteral("PrimaryIndex");

// Keeps the two field names of one slot together, so that a sub-item is checked against the item
// of its own slot and not against the other slot's.
struct Slot {
    const char *item;
    const char *subItem;
};
constexpr Slot kSlot1{"Classification1ItemNumber", "Classification1SubItemNumber"};
constexpr Slot kSlot2{"Classification2ItemNumber", "Classification2SubItemNumber"};

// The ClassificationNumber of the first (scheme 0) or second (scheme 1) classification, if the
// file has that many.
std::optional<qint32> wantedScheme(int scheme)
{
    // Active Names answer alone, without touching the cursor. For scheme 1 with one entry the test
    // is 1 < 2, so there is no such scheme.
    if (const Names *names = Names::active()) {
        if (names->schemes.size() < static_cast<size_t>(scheme) + 1)
            return std::nullopt;
        return names->schemes[static_cast<size_t>(scheme)];
    }
    // The count is checked before moving, so MoveNext for scheme 1 is sure to land on a second
    // row.
    if (grecClassification->RecordCount() < scheme + 1)
        return std::nullopt;
    grecClassification->SetIndex(kPrimaryIndex);
    grecClassification->MoveFirst();
    if (scheme == 1)
        grecClassification->MoveNext();
    return grecClassification->Fields(QStringLiteral("ClassificationNumber")).toLong();
}

// Leaves grecClassificationItem on the item's row; itemInSlot reads the name from there straight
// afterwards.
bool itemOfScheme(const Variant &item, qint32 scheme)
{
    grecClassificationItem->SetIndex(kPrimaryIndex);
    grecClassificationItem->Seek({item});
    return grecClassificationItem->Fields(QStringLiteral("ClassificationNumber")).toLong() == scheme;
}

// The item of the names read for a register fill, if they hold it.
const Names::Child *knownItem(const Variant &item)
{
    // Null means either that no Names are active or that they lack the item, and callers then turn
    // to the cursors. The pointer refers to an entry inside Names, so it must not outlive it.
    const Names *names = Names::active();
    if (!names)
        return nullptr;
    const auto known = names->classificationItems.constFind(item.toLong());
    return known == names->classificationItems.constEnd() ? nullptr : &*known;
}

// The slot's item when it belongs to the scheme.
std::optional<Variant> itemInSlot(qint32 lngGetType, const db::TableCursor &row, const Slot &slot, qint32 scheme)
{
    const Variant item = NumberField(row, slot.item);
    if (item.isNull())
        return std::nullopt;
    // A known item of another scheme ends the search of this slot here; only an unknown item goes
    // on to the cursor.
    if (const Names::Child *known = knownItem(item)) {
        if (known->parent != scheme)
            return std::nullopt;
        return lngGetType == fgtValue ? item : Variant(known->name);
    }
    if (!itemOfScheme(item, scheme))
        return std::nullopt;
    if (lngGetType == fgtValue)
        return item;
    // Relies on the row itemOfScheme has just sought, so no other seek on this cursor may come
    // between.
    return Variant(grecClassificationItem->Fields(QStringLiteral("ClassificationItemName")).toString());
}

// The slot's sub-item when it belongs to the slot's item and that item to the scheme.
std::optional<Variant> subItemInSlot(qint32 lngGetType, const db::TableCursor &row, const Slot &slot, qint32 scheme)
{
    const Variant item = NumberField(row, slot.item);
    const Variant sub = NumberField(row, slot.subItem);
    // A sub-item without an item in the same slot cannot be placed in a scheme, so it shows
    // nothing.
    if (item.isNull() || sub.isNull())
        return std::nullopt;
    if (const Names *names = Names::active()) {
        const auto knownSub = names->classificationSubItems.constFind(sub.toLong());
        const Names::Child *known = knownItem(item);
        // Both records must be in Names, otherwise the whole check is done again through the
        // cursors.
        if (knownSub != names->classificationSubItems.constEnd() && known) {
            // Two links must hold. Sub-item 12 with parent 5, where item 5 has parent 2, shows for
            // scheme 2 but not for scheme 1, nor when the slot's item is 6.
            if (knownSub->parent != item.toLong() || known->parent != scheme)
                return std::nullopt;
            return lngGetType == fgtValue ? sub : Variant(knownSub->name);
        }
    }
    grecClassificationSubItem->SetIndex(kPrimaryIndex);
    grecClassificationSubItem->Seek({sub});
    // The same two links as above, read from the tables: first sub-item to item, then item to
    // scheme.
    if (grecClassificationSubItem->Fields(QStringLiteral("ClassificationItemNumber")).toLong() != item.toLong())
        return std::nullopt;
    const QString name = grecClassificationSubItem->Fields(QStringLiteral("ClassificationSubItemName")).toString();
    if (!itemOfScheme(item, scheme))
        return std::nullopt;
    return lngGetType == fgtValue ? sub : Variant(name);
}

// The scheme is looked up first, so a file without a second classification shows nothing there
// even on a split row.
Variant classificationField(qint32 lngGetType, const db::TableCursor &row, qint32 lngAccountNumber,
                            bool blnShownAsSplit, int scheme, bool subItem)
{
    const std::optional<qint32> wanted = wantedScheme(scheme);
    if (!wanted)
        return Empty(lngGetType);
    if (const std::optional<QString> fixed =
            ClassificationFixedText(blnShownAsSplit, SideOf(row, lngAccountNumber), subItem)) {
        // A fixed text has no record number behind it, so a value request gets the empty form
        // instead.
        if (lngGetType == fgtValue || fixed->isEmpty())
            return Empty(lngGetType);
        return Variant(*fixed);
    }

    // Each scheme looks in its own slot first.
    const Slot &first = scheme == 0 ? kSlot1 : kSlot2;
    // Scheme 1 tries slot 2 and then slot 1. If both slots hold an entry of the scheme, the one
    // tried first wins.
    const Slot &second = scheme == 0 ? kSlot2 : kSlot1;
    for (const Slot *slot : {&first, &second}) {
        const std::optional<Variant> found = subItem ? subItemInSlot(lngGetType, row, *slot, *wanted)
                                                     : itemInSlot(lngGetType, row, *slot, *wanted);
        if (found)
            return *found;
    }
    return Empty(lngGetType);
}

}  // namespace

// Reads in PrimaryIndex order, the order wantedScheme also uses with the cursor, so the first name
// belongs to scheme 0 and the second to scheme 1. The list is empty when the cursor is not there.
QStringList ClassificationNames()
{
    QStringList names;
    if (!grecClassification)
        return names;
    grecClassification->SetIndex(QStringLiteral("PrimaryIndex"));
    grecClassification->MoveFirst();
    while (!grecClassification->AtEOF() && names.size() < 2) {
        names << grecClassification->Fields(QStringLiteral("ClassificationName")).toString();
        grecClassification->MoveNext();
    }
    return names;
}

// The scheme argument counts from 0, so classification 1 passes 0 and classification 2 passes 1.
Variant TransactionClassification1ItemField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                            qint32 lngAccountNumber, bool blnShownAsSplit)
{
    return classificationField(lngGetType, recTransactionRecord, lngAccountNumber, blnShownAsSplit, 0, false);
}

Variant TransactionClassification1SubItemField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                               qint32 lngAccountNumber, bool blnShownAsSplit)
{
    return classificationField(lngGetType, recTransactionRecord, lngAccountNumber, blnShownAsSplit, 0, true);
}

Variant TransactionClassification2ItemField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                            qint32 lngAccountNumber, bool blnShownAsSplit)
{
    return classificationField(lngGetType, recTransactionRecord, lngAccountNumber, blnShownAsSplit, 1, false);
}

Variant TransactionClassification2SubItemField(qint32 lngGetType, const db::TableCursor &recTransactionRecord,
                                               qint32 lngAccountNumber, bool blnShownAsSplit)
{
    return classificationField(lngGetType, recTransactionRecord, lngAccountNumber, blnShownAsSplit, 1, true);
}
