/*
 * Supplies the RenameDialog hooks for three dialogs, one for each level of a classification.
 * readRecord fetches the current name by the record number set on the dialog, write stores the new
 * name, and refusal turns an error number into a message. In the item and sub-item dialogs
 * readRecord also climbs to the classification above and keeps its name in m_classificationName.
 * Messages of those two dialogs are built from that field, so readRecord has to run before them.
 * Reads and writes go through the shared global recordsets.
 */
#include "payees/frmmodifyclassification.h"

#include "register/combovalidatorsupport.h"
#include "shell/globals.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"

using ComboValidator::readLong;
using ComboValidator::readText;

// The constructors below repeat these names as literals in the list given to RenameDialog, so a
// change here has to be made there as well.
const QString frmModifyClassification::kDialogName = QStringLiteral("frmModifyClassification");
const QString frmModifyClassificationItem::kDialogName = QStringLiteral("frmModifyClassificationItem");
const QString frmModifyClassificationSubItem::kDialogName = QStringLiteral("frmModifyClassificationSubItem");

namespace {

// Gives an empty string when no name can be read, so callers can put the result into a caption or
// message without a check of their own.
QString classificationName(qint32 lngClassificationNumber)
{
    return readText(grecClassification.get(), lngClassificationNumber, QStringLiteral("ClassificationName"))
        .value_or(QString());
}

}  // namespace

// ---- frmModifyClassification ----

frmModifyClassification::frmModifyClassification(QWidget *parent)
    : RenameDialog(parent, {"frmModifyClassification", "Rename Classification", 4620, 1590, "Classification",
                            "ClassificationName", "classification name", 3315, 540, 480, 2100, 1080})
{
}

// When no name can be read, the empty optional is handed on as it is and not turned into an empty
// string as classificationName does, so the caller can tell the two apart.
std::optional<QString> frmModifyClassification::readRecord()
{
    return readText(grecClassification.get(), ClassificationNumber, QStringLiteral("ClassificationName"));
}

void frmModifyClassification::write(const QString &newName)
{
    // The call takes the number by pointer, so it needs a named variable. With qdfMTRTEdit it
    // carries in the record to change; the new-record dialogs pass an empty one and read the
    // number back from it.
    Variant number = Variant::fromLong(ClassificationNumber);
    Qdf().ModifyClassificationTableRecord(qdfMTRTEdit, gdbQdf.get(), grecClassification.get(), &number,
                                          Variant(newName));
}

std::optional<QString> frmModifyClassification::refusal(long errorNumber, const QString &newName) const
{
    if (errorNumber == qdfENNameIsBeingUsed)
        return QStringLiteral("Another classification is already named ") + Quoted(newName)
               + QStringLiteral(". Please enter another name.");
    if (errorNumber == qdfENNameIsReserved)
        return QStringLiteral("The classification name ") + Quoted(newName)
               + QStringLiteral(" is reserved. Please enter another name.");
    // Other error numbers get no wording here, and the empty optional tells the caller so.
    return std::nullopt;
}

QString frmModifyClassification::emptyNameMessage() const
{
    return QStringLiteral("Classification name cannot be empty.");
}

QString frmModifyClassification::failureMessage() const
{
    return QStringLiteral("Cannot modify the classification name. Please contact us.");
}

// ---- frmModifyClassificationItem ----

frmModifyClassificationItem::frmModifyClassificationItem(QWidget *parent)
    : RenameDialog(parent, {"frmModifyClassificationItem", "Rename Classification Item", 4605, 1515,
                            "ClassificationItem", "ClassificationItemName", "classification item name", 3315, 540,
                            480, 2100, 1020})
{
}

std::optional<QString> frmModifyClassificationItem::readRecord()
{
    const std::optional<QString> name =
        readText(grecClassificationItem.get(), ClassificationItemNumber, QStringLiteral("ClassificationItemName"));
    // Returns before the caption and m_classificationName are touched, so both keep their earlier
    // values when the item has no readable name.
    if (!name)
        return std::nullopt;
    // Climbs one level: an item whose ClassificationNumber is 2 takes its caption from
    // classification 2. A failed lookup here does not fail the read; the classification name is
    // just left empty.
    const std::optional<qint32> classification =
        readLong(grecClassificationItem.get(), ClassificationItemNumber, QStringLiteral("ClassificationNumber"));
    m_classificationName = classification ? classificationName(*classification) : QString();
    // For a classification called "Family members" this gives "Rename Family members".
    setWindowTitle(QStringLiteral("Rename ") + m_classificationName);
    return name;
}

void frmModifyClassificationItem::write(const QString &newName)
{
    Variant number = Variant::fromLong(ClassificationItemNumber);
    // The missing value stands where frmNewClassificationItem passes the classification number, so
    // the edit supplies a new name but no new parent.
    Qdf().ModifyClassificationItemTableRecord(qdfMTRTEdit, gdbQdf.get(), grecClassificationItem.get(), &number,
                                              Variant::missing(), Variant(newName));
}

std::optional<QString> frmModifyClassificationItem::refusal(long errorNumber, const QString &newName) const
{
    // The classification name comes from the last readRecord and is not looked up again.
    if (errorNumber == qdfENNameIsBeingUsed)
        return QStringLiteral("The ") + Quoted(m_classificationName)
               + QStringLiteral(" classification already has an item named ") + Quoted(newName)
               + QStringLiteral(". Please enter another name.");
    if (errorNumber == qdfENNameIsReserved)
        return QStringLiteral("The name ") + Quoted(newName)
               + QStringLiteral(" is reserved. Please enter another name.");
    return std::nullopt;
}

QString frmModifyClassificationItem::emptyNameMessage() const
{
    return m_classificationName + QStringLiteral(" name cannot be empty.");
}

QString frmModifyClassificationItem::failureMessage() const
{
    return QStringLiteral("Cannot modify the ") + m_classificationName + QStringLiteral(" item. Please contact us.");
}

// ---- frmModifyClassificationSubItem ----

frmModifyClassificationSubItem::frmModifyClassificationSubItem(QWidget *parent)
    : RenameDialog(parent, {"frmModifyClassificationSubItem", "Rename Classification Sub-item", 4575, 1470,
                            "ClassificationSubItem", "ClassificationSubItemName", "classification sub-item name",
                            3255, 480, 420, 2040, 960})
{
}

std::optional<QString> frmModifyClassificationSubItem::readRecord()
{
    const std::optional<QString> name = readText(grecClassificationSubItem.get(), ClassificationSubItemNumber,
                                                 QStringLiteral("ClassificationSubItemName"));
    if (!name)
        return std::nullopt;
    const std::optional<qint32> item = readLong(grecClassificationSubItem.get(), ClassificationSubItemNumber,
                                                QStringLiteral("ClassificationItemNumber"));
    // Climbs two levels, since a sub-item row holds only its item's number: sub-item 12 may point
    // to item 5, and item 5 to classification 2. If either link cannot be read, the chain stops
    // and the classification name becomes empty, while the sub-item can still be renamed.
    const std::optional<qint32> classification =
        item ? readLong(grecClassificationItem.get(), *item, QStringLiteral("ClassificationNumber")) : std::nullopt;
    m_classificationName = classification ? classificationName(*classification) : QString();
    setWindowTitle(QStringLiteral("Rename Sub-") + m_classificationName);
    return name;
}

void frmModifyClassificationSubItem::write(const QString &newName)
{
    Variant number = Variant::fromLong(ClassificationSubItemNumber);
    // As for items, the parent argument is passed as missing and only the name is given.
    Qdf().ModifyClassificationSubItemTableRecord(qdfMTRTEdit, gdbQdf.get(), grecClassificationSubItem.get(), &number,
                                                 Variant::missing(), Variant(newName));
}

std::optional<QString> frmModifyClassificationSubItem::refusal(long errorNumber, const QString &newName) const
{
    // Only a name clash has its own wording at this level; for other error numbers,
    // qdfENNameIsReserved included, the result is empty.
    if (errorNumber != qdfENNameIsBeingUsed)
        return std::nullopt;
    // The clash is described by the parent item, which readRecord does not keep, so its name is
    // looked up here, when the message is needed. A failed lookup leaves the quoted name empty.
    const std::optional<qint32> item = readLong(grecClassificationSubItem.get(), ClassificationSubItemNumber,
                                                QStringLiteral("ClassificationItemNumber"));
    const QString itemName =
        item ? readText(grecClassificationItem.get(), *item, QStringLiteral("ClassificationItemName")).value_or(QString())
             : QString();
    return QStringLiteral("The item ") + Quoted(itemName) + QStringLiteral(" already has a sub-item named ")
           + Quoted(newName) + QStringLiteral(". Please enter another name.");
}

QString frmModifyClassificationSubItem::emptyNameMessage() const
{
    return QStringLiteral("Sub-") + m_classificationName + QStringLiteral(" name cannot be empty.");
}

QString frmModifyClassificationSubItem::failureMessage() const
{
    return QStringLiteral("Cannot modify the sub-item. Please contact us.");
}
