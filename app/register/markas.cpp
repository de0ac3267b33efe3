/*
 * Carries out the flag and void commands on the register's selected transaction. The global
 * RegisterEditState decides the path of a click: at 0 the record is sought through the shared
 * cursor grecTransactionRecord, changed in the file and redrawn, otherwise only check marks and
 * labels change. The check marks are also input: a click on a checked flag does nothing, and Void
 * turns over from its own mark. CheckMarksOfSelectedRow therefore has to bring them in line with
 * the row before a click made outside an edit.
 */
#include "register/markas.h"

#include "shell/globals.h"
#include "shell/gridroutines.h"
#include "shell/writefailure.h"
#include "views/registerpane.h"

#include "clsqdf.h"
#include "qdfenums.h"
#include "qdferrors.h"
#include "ui/busycursor.h"
#include "ui/grid.h"
#include "ui/menuitem.h"
#include "ui/menumodel.h"
#include "ui/messagebox.h"
#include "variant/cwlerror.h"

#include <QLabel>
#include <exception>

namespace {

const QString kFlagArray = QStringLiteral("mnuAREMarkAsFlag");
const QString kVoidItem = QStringLiteral("mnuAREMarkAsVoid");
const QString kVoidLabel = QStringLiteral("*Void*");

// One field-by-field write of the selected transaction: every field kept but the record type or
// the flag byte (255 keeps an enumerated field). Raises what the engine raises.
void writeTransaction(qint32 lngRecordNumber, qint32 lngRecordType, qint32 lngFlagType)
{
    Variant r = Variant::fromLong(lngRecordNumber);
    const Variant m = Variant::missing();
    BusyCursor busy;
    // The fields go by position, so the record type and the flag must keep their exact places
    // among the missing values.
    const bool done = Qdf().ModifyTransactionRecordTableRecord(
        qdfMTRTEdit, gdbQdf.get(), grecTransactionRecord.get(), &r, qdfTTNone, m, m, lngRecordType, m, m, m, m, m,
        m, m, m, m, m, lngFlagType, m, m, m, m, m, 255, m, m, FundOrderType);
    busy.restore();
    // A plain false is raised as an error too, which leaves the callers a single failure path.
    if (!done)
        throw CwlError(qdfENFatalErr, QStringLiteral("the transaction was not written"));
}

// Seeks the transaction; a row that is gone is an error like any other of the write.
void seekTransaction(qint32 lngRecordNumber)
{
    // Seek looks the key up in the index set here. On success the shared cursor stays on the
    // record, and the callers read its fields straight afterwards.
    grecTransactionRecord->SetIndex(QStringLiteral("PrimaryIndex"));
    grecTransactionRecord->Seek({Variant::fromLong(lngRecordNumber)});
    if (grecTransactionRecord->NoMatch())
        throw CwlError(qdfENFatalErr, QStringLiteral("the transaction is not in the file"));
}

}  // namespace

RegisterMarkAs::RegisterMarkAs(MenuModel &menus, RegisterPane &pane, QWidget *owner)
    : QObject(owner), m_menus(menus), m_pane(pane)
{
}

void RegisterMarkAs::connectItems()
{
    // Passing this as the context ends the connections with the object. A second call of
    // connectItems would connect the lambdas again and run the handlers twice for each click.
    for (MenuItem *item : m_menus.array(kFlagArray))
        connect(item, &MenuItem::Click, this, [this](MenuItem *chosen) { mnuAREMarkAsFlag_Click(chosen->index()); });
    connect(m_menus.item(kVoidItem), &MenuItem::Click, this, [this] { mnuAREMarkAsVoid_Click(); });
}

// The flag being set must lie between 0 and 15, or it would spill into the other side's half. Take
// 33 without the price marker, which is 16 * 2 + 1: setting flag 3 on the own side gives 16 * 2 +
// 3 = 35, and on the other side 16 * 3 + 1 = 49.
qint32 RegisterMarkAs::MarkedFlagType(qint32 lngFlagType, bool blnOwnSide, qint32 lngFlag)
{
    qint32 f = lngFlagType;
    if (f >= qdfTFTPriceRecordTransaction)
        f -= qdfTFTPriceRecordTransaction;
    return blnOwnSide ? 16 * (f / 16) + lngFlag : 16 * lngFlag + f % 16;
}

// The steps of one treat void as the lowest bit, so type 4 becomes 5 when voided and 5 goes back
// to 4. A type already in the wanted state is returned unchanged, so asking twice does not shift
// it further.
qint32 RegisterMarkAs::VoidedRecordType(qint32 lngRecordType, bool blnVoid)
{
    const bool isVoid = (lngRecordType & qdfTRTVoid) != 0;
    if (blnVoid && !isVoid)
        return lngRecordType + 1;
    if (!blnVoid && isVoid)
        return lngRecordType - 1;
    return lngRecordType;
}

// The grid keeps the record number as row data. A header row or a row outside the grid gives 0,
// and callers take anything not above 0 as no transaction.
qint32 RegisterMarkAs::selectedTransaction() const
{
    const Grid *grid = m_pane.msgAR(0);
    const int row = grid->Row();
    if (row < grid->FixedRows() || row >= grid->Rows())
        return 0;
    return grid->RowData(row);
}

// A tag holds the flag itself, which is a different thing from the item's index. With no item
// checked the answer is unreconciled, whose name flagName gives as blank.
qint32 RegisterMarkAs::checkedFlagTag() const
{
    for (MenuItem *item : m_menus.array(kFlagArray)) {
        if (item->Checked())
            return item->Tag().toInt();
    }
    return qdfTFTUnreconciled;
}

// An index that no item has, such as the -1 from CheckMarksOfSelectedRow, clears the whole array.
void RegisterMarkAs::checkOnly(int index)
{
    for (MenuItem *item : m_menus.array(kFlagArray))
        item->setChecked(item->index() == index);
}

QString RegisterMarkAs::flagName(qint32 lngFlag) const
{
    if (lngFlag == qdfTFTUnreconciled)
        return QString();
    return Qdf().GetTransactionFlagTypeInfo(qdfTransactionFlagTypeName, lngFlag).toString();
}

void RegisterMarkAs::setFlagNameLabel(const QString &text)
{
    SetLabelText(m_pane.lblARTE(0), text, true, 2, false, true);
}

void RegisterMarkAs::setFlagMarkLabel(const QString &text)
{
    SetLabelText(m_pane.lblARTE(1), text, true, 2, false, false);
}

void RegisterMarkAs::CheckMarksOfSelectedRow()
{
    int checked = -1;
    bool isVoid = false;
    if (const qint32 r = selectedTransaction(); r > 0) {
        try {
            seekTransaction(r);
            qint32 f = grecTransactionRecord->Fields(QStringLiteral("TransactionFlagType")).toLong();
            // The marker comes off before the byte is split, as in MarkedFlagType; left in, it
            // would distort the flags read from it.
            if (f >= qdfTFTPriceRecordTransaction)
                f -= qdfTFTPriceRecordTransaction;
            const bool ownSide =
                grecTransactionRecord->Fields(QStringLiteral("AccountNumber")).toLong() == lngCurrAccountNumber;
            // A byte of 35 reads as flag 3 from the own side and as flag 2 from the other side.
            const qint32 flag = ownSide ? f % 16 : f / 16;
            for (MenuItem *item : m_menus.array(kFlagArray)) {
                if (item->Tag().toInt() == flag)
                    checked = item->index();
            }
            isVoid = (grecTransactionRecord->Fields(QStringLiteral("TransactionRecordType")).toLong() & qdfTRTVoid) != 0;
        } catch (const std::exception &e) {
            qWarning("Mark As: the selected transaction was not read: %s", e.what());
            // The flag may have been matched before reading the record type failed, so both values
            // are put back and no half-read state is shown.
            checked = -1;
            isVoid = false;
        }
    }
    checkOnly(checked);
    m_menus.item(kVoidItem)->setChecked(isVoid);
}

bool RegisterMarkAs::mnuAREMarkAsFlag_Click(int index)
{
    MenuItem *item = m_menus.item(kFlagArray, index);
    if (!item || item->Checked())
        return false;
    const qint32 c = item->Tag().toInt();

    if (RegisterEditState != 0) {
        checkOnly(index);
        try {
            // Void takes the place of the flag's name, while the mark label below still shows the
            // chosen flag.
            setFlagNameLabel(m_menus.item(kVoidItem)->Checked() ? kVoidLabel : flagName(c));
            setFlagMarkLabel(Qdf().GetTransactionFlagTypeInfo(qdfTransactionFlagTypeMark, c).toString());
        } catch (const std::exception &e) {
            qWarning("Mark As: the flag labels were not set: %s", e.what());
        }
        // An empty std::function throws when called, hence the test. The call is made even if the
        // labels could not be set, because the check marks have changed already.
        if (editFlagLabelsChanged)
            editFlagLabelsChanged();
        return true;
    }

    const qint32 r = selectedTransaction();
    if (r <= 0)
        return false;
    try {
        seekTransaction(r);
        const qint32 f = grecTransactionRecord->Fields(QStringLiteral("TransactionFlagType")).toLong();
        const bool ownSide = grecTransactionRecord->Fields(QStringLiteral("AccountNumber")).toLong() == lngCurrAccountNumber;
        // The new byte is worked out from the one just read, so the flag of the other side of a
        // transfer is carried over.
        writeTransaction(r, 255, MarkedFlagType(f, ownSide, c));
    } catch (const std::exception &error) {
        MessageBox::ask(
            WriteFailureText(QStringLiteral("Cannot set the flag of the transaction. Please contact us."), error),
            Msg::OkOnly, Msg::Critical, strAppTitle);
        return false;
    }
    // The mark moves only after the write has succeeded, so a refused write leaves the old flag
    // checked.
    checkOnly(index);
    refreshSelectedRow();
    return true;
}

// Turns the check mark over first and puts it back if the write fails, whereas a flag click
// outside an edit checks its item only after the write.
bool RegisterMarkAs::mnuAREMarkAsVoid_Click()
{
    MenuItem *voidItem = m_menus.item(kVoidItem);
    // This test stands before the toggle, so a click without a transaction leaves the mark as it
    // was.
    if (RegisterEditState == 0 && selectedTransaction() <= 0)
        return false;
    const bool nowVoid = !voidItem->Checked();
    voidItem->setChecked(nowVoid);

    if (RegisterEditState != 0) {
        try {
            // Turning void off brings back the name of the flag that is still checked in the menu.
            setFlagNameLabel(nowVoid ? kVoidLabel : flagName(checkedFlagTag()));
        } catch (const std::exception &e) {
            qWarning("Mark As: the flag label was not set: %s", e.what());
        }
        if (editFlagLabelsChanged)
            editFlagLabelsChanged();
        return true;
    }

    const qint32 r = selectedTransaction();
    try {
        seekTransaction(r);
        // The type is read afresh from the record, and VoidedRecordType keeps its other bits.
        const qint32 t = grecTransactionRecord->Fields(QStringLiteral("TransactionRecordType")).toLong();
        writeTransaction(r, VoidedRecordType(t, nowVoid), qdfTFTNone);
    } catch (const std::exception &error) {
        voidItem->setChecked(!nowVoid);
        MessageBox::ask(
            WriteFailureText(QStringLiteral("Cannot mark the transaction as void. Please contact us."), error),
            Msg::OkOnly, Msg::Critical, strAppTitle);
        return false;
    }
    refreshSelectedRow();
    return true;
}

// Failures end here as warnings, so the callers still report the change as made.
void RegisterMarkAs::refreshSelectedRow()
{
    // The write is in the file; a failure to redraw only costs the row, so the register is read
    // again rather than left showing the old state.
    try {
        m_pane.rows().UpdateRegisterRow(qdfMTRTEdit, m_pane.msgAR(0)->Row());
    } catch (const std::exception &e) {
        qWarning("Mark As: the row was not rewritten: %s", e.what());
        try {
            m_pane.rows().LoadRegisterRows();
        } catch (const std::exception &again) {
            qWarning("Mark As: the register was not reloaded: %s", again.what());
        }
    }
}
