/*
 * Supplies the investment dialogs with their entries and texts. ListAccountItems reads the
 * investments of a basic account type in one query and returns them as sorted "type: name"
 * entries; the combo filler, the same-name chooser and the select dialog turn these into list
 * items that carry the investment's number. The rename dialog does without that list and works on
 * one row of grecAccountItem. The overrides prepare, fill, readRecord and write read the dialogs'
 * public inputs, so a caller must set these before the dialog runs.
 */
#include "investments/accountitemchoosers.h"

#include "register/combovalidatorsupport.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "db/database.h"
#include "db/recordset.h"
#include "db/textcompare.h"
#include "ui/picklist.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

const QString frmChooseSpecificAccountItem::kDialogName = QStringLiteral("frmChooseSpecificAccountItem");
const QString frmOtherAccountItem::kDialogName = QStringLiteral("frmOtherAccountItem");
const QString frmNewAccountItemOrAccount::kDialogName = QStringLiteral("frmNewAccountItemOrAccount");
const QString frmModifyAccountItem::kDialogName = QStringLiteral("frmModifyAccountItem");

namespace {

// Tests the investment bit instead of comparing for equality: a type that carries this bit among
// others becomes exactly qdfBATInvestment, because the query below matches BasicAccountType with
// "=". A type without the bit comes back unchanged, so 0 stays 0.
qint32 normalised(qint32 lngBasicAccountType)
{
    return (lngBasicAccountType & qdfBATInvestment) ? qint32(qdfBATInvestment) : lngBasicAccountType;
}

}  // namespace

// A null strName means no condition on the name, while a pointer to an empty string still filters,
// for investments whose name is empty. Database errors pass to the caller.
std::vector<AccountItemEntry> ListAccountItems(qint32 lngBasicAccountType, const QString *strName)
{
    std::vector<AccountItemEntry> entries;
    // The column order matters to the loop below: 0 is the number, 1 the name, 2 the type's name.
    // The inner join leaves out an investment whose type has no row.
    QString sql = QStringLiteral(
        "SELECT AccountItem.AccountItemNumber, AccountItem.AccountItemName, AccountItemType.AccountItemTypeName "
        "FROM AccountItem INNER JOIN AccountItemType ON AccountItem.AccountItemTypeNumber = "
        "AccountItemType.AccountItemTypeNumber WHERE AccountItemType.BasicAccountType = ?");
    db::Params params{Variant::fromLong(normalised(lngBasicAccountType))};
    if (strName) {
        // Bound, never spliced: apostrophes and quotation marks in a name are only text.
        sql += QStringLiteral(" AND AccountItem.AccountItemName = ?");
        // The parameters go in the order of the question marks: the basic type first, the name
        // second.
        params.push_back(Variant(*strName));
    }
    std::unique_ptr<db::Recordset> rs = gdbQdf->OpenRecordset(sql, params);
    for (; !rs->AtEOF(); rs->MoveNext())
        entries.push_back({rs->Fields(2).toString() + QStringLiteral(": ") + rs->Fields(1).toString(),
                           rs->Fields(0).toLong()});
    // Sorted on the composed text, so the entries group by type name: "Bond: Zeta" comes before
    // "Stock: Alpha". Entries whose texts compare as equal keep the order in which they were read.
    std::stable_sort(entries.begin(), entries.end(), [](const AccountItemEntry &a, const AccountItemEntry &b) {
        return db::compareText(a.text, b.text) < 0;
    });
    return entries;
}

// Adds to what the combo already holds, and the result counts those entries too, so the caller
// passes an empty one. lngBasicAccountType is also an output: the caller's variable keeps the
// normalised type.
bool FillAccountItemCombo(PickList *cboAccountItem, qint32 &lngBasicAccountType)
{
    lngBasicAccountType = normalised(lngBasicAccountType);
    try {
        for (const AccountItemEntry &e : ListAccountItems(lngBasicAccountType))
            AddComboItem(cboAccountItem, e.text, e.number, false);
    } catch (const std::exception &) {
        // Emptying the list makes the count below 0, so a failed read is reported as nothing to
        // choose.
        cboAccountItem->Clear();
    }
    return cboAccountItem->ListCount() > 0;
}

// ---- frmChooseSpecificAccountItem ----

frmChooseSpecificAccountItem::frmChooseSpecificAccountItem(QWidget *parent)
    : ChooseSpecificDialog(parent, kDialogName, QStringLiteral("Choose a Specific Investment"), 4935, 4395)
{
    lblChoose = addLabel(QStringLiteral("There are investments of different types with the same name. Please "
                                        "&choose a specific investment and click OK."),
                         120, 120, 4680, 540);
    lblChoose->setWordWrap(true);
    lstChoice = new QListWidget(this);
    place(lstChoice, 120, 720, 4695, 1035);
    fraAccountItemInfo = new QGroupBox(QStringLiteral("Selected Investment Info"), this);
    place(fraAccountItemInfo, 120, 1860, 4695, 1815);
    lblCode = addInfoLine(fraAccountItemInfo, QStringLiteral("Symbol:"), QStringLiteral("lblCode"), 300, 735, 195, 900,
                          3675, 195, false);
    lblComment = addInfoLine(fraAccountItemInfo, QStringLiteral("Memo:"), QStringLiteral("lblComment"), 660, 735, 195,
                             900, 3675, 1020, true);
    cmdOK = addButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), 2460, 3900, true);
    cmdCancel = addButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 3720, 3900, false);
    connectControls();
}

// Hands prepareChoices the step that fills lstChoice. The name goes over as a pointer, so an
// AccountItemName left empty does not widen the list to the whole type.
bool frmChooseSpecificAccountItem::prepare()
{
    return prepareChoices([this] {
        BasicAccountType = normalised(BasicAccountType);
        for (const AccountItemEntry &e : ListAccountItems(BasicAccountType, &AccountItemName))
            AddComboItem(lstChoice, e.text, e.number, false);
    });
}

// Reads the selected number once, so that symbol and memo come from the same investment.
void frmChooseSpecificAccountItem::showInfo()
{
    const qint32 number = selectedNumber();
    lblCode->setText(infoText(grecAccountItem.get(), number, QStringLiteral("AccountItemCode")));
    lblComment->setText(infoText(grecAccountItem.get(), number, QStringLiteral("Comment")));
}

// ---- frmOtherAccountItem ----

frmOtherAccountItem::frmOtherAccountItem(QWidget *parent)
    : SelectDialog(parent, {"frmOtherAccountItem", "Select Investment", 5100, 4920,
                            "&Select an investment below, and then click the OK button.", 195, 420, 3765, 4815, 2580,
                            false})
{
    fitPromptAbove(lblChoose, lstChoice);
}

// Passes no name, so the whole basic type is listed. Unlike FillAccountItemCombo, it lets an error
// through to its caller.
void frmOtherAccountItem::fill()
{
    BasicAccountType = normalised(BasicAccountType);
    for (const AccountItemEntry &e : ListAccountItems(BasicAccountType))
        addEntry(e.text, e.number);
}

// ---- frmNewAccountItemOrAccount ----

frmNewAccountItemOrAccount::frmNewAccountItemOrAccount(QWidget *parent)
    : NewKindChooser(parent, {"frmNewAccountItemOrAccount", "New Investment or Investment Account", 3360, 1590,
                              "optNewAccountItem", "A new &investment", "optNewAccount", "A new investment &account"})
{
}

// ---- frmModifyAccountItem ----

frmModifyAccountItem::frmModifyAccountItem(QWidget *parent)
    : RenameDialog(parent, {"frmModifyAccountItem", "Rename Investment", 4965, 1470, "AccountItem",
                            "AccountItemName", "investment name", 3675, 480, 420, 2460, 960})
{
}

std::optional<QString> frmModifyAccountItem::readRecord()
{
    return ComboValidator::readText(grecAccountItem.get(), AccountItemNumber, QStringLiteral("AccountItemName"));
}

void frmModifyAccountItem::write(const QString &newName)
{
    // The number is passed by pointer and so needs a variable of its own. The missing value before
    // the name holds the place of an argument that a rename does not supply.
    Variant number = Variant::fromLong(AccountItemNumber);
    Qdf().ModifyAccountItemTableRecord(qdfMTRTEdit, gdbQdf.get(), grecAccountItem.get(), &number, Variant::missing(),
                                       Variant(newName));
}

std::optional<QString> frmModifyAccountItem::refusal(long errorNumber, const QString &newName) const
{
    // An error other than the name being in use gets no text here and returns nullopt.
    if (errorNumber != qdfENNameIsBeingUsed)
        return std::nullopt;
    // The type's name takes two reads: the investment's type number, then that type's row. If
    // either finds nothing, typeName stays empty and the message is still built, just without the
    // type.
    QString typeName;
    if (const std::optional<Variant> type =
            ComboValidator::readField(grecAccountItem.get(), AccountItemNumber, QStringLiteral("AccountItemTypeNumber")))
        if (const std::optional<QString> name = ComboValidator::readText(grecAccountItemType.get(), type->toLong(),
                                                                         QStringLiteral("AccountItemTypeName")))
            typeName = *name;
    return QStringLiteral("Another ") + typeName + QStringLiteral(" investment is already named ") + Quoted(newName) +
           QStringLiteral(". Please choose another type or enter another name.");
}

QString frmModifyAccountItem::emptyNameMessage() const { return QStringLiteral("Investment name cannot be empty."); }

QString frmModifyAccountItem::failureMessage() const
{
    return QStringLiteral("Cannot modify the investment name. Please contact us.");
}
