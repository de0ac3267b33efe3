// The transaction that Enter saves, read from the register's edit fields: which fields the user
// changed, and the one record the data file engine's record operation expects (activity, both
// accounts, investment, date, number, payee, category, classifications, packed flag byte,
// amounts, memo), or the refusal that stops the Enter with the field to mend.
//
// Reading writes nothing; it only looks rows up (the edited transaction, the accounts' types and
// names) and may raise the engine's or the database's errors.
#pragma once

#include "variant/currency.h"
#include "variant/variant.h"

#include <QDate>
#include <QString>
#include <optional>

class MenuModel;
class QWidget;
class RegisterPane;

struct EnteredTransaction {
    qint32 lngModifyType = 0;          // qdfMTRTNew or qdfMTRTEdit
    qint32 lngTransactionRecordNumber = 0;  // Edit: the edited row's transaction
    qint32 lngTransactionType = 0;
    Variant varAccountNumber;
    Variant varAccountItemNumber;
    qint32 lngTransactionRecordType = 0;
    QDate dtmTransactionDate;
    QString strTransactionNumber;
    Variant varToOrFundAccountNumber;
    Variant varPayeeNumber;
    Variant varCategoryNumber;
    Variant varSubCategoryNumber;
    Variant varClassification1ItemNumber;
    Variant varClassification1SubItemNumber;
    Variant varClassification2ItemNumber;
    Variant varClassification2SubItemNumber;
    qint32 lngTransactionFlagType = 0;
    double dblQuantity = 0;
    double dblPrice = 0;
    Currency curTotal;
    QString strComment;
    bool blnSplit = false;  // the Split category: the temporary lines become its lines
};

struct EnterReading {
    std::optional<EnteredTransaction> record;
    // A refusal: its warning and the field that gets the focus.
    QString strRefusal;
    QWidget *focus = nullptr;
    // A note shown before the save that does not stop it (where a transfer goes).
    QString strNotice;
};

// Whether the user changed any of the 21 edit fields since the edit's fields were filled. The
// flag labels count as changed when their own flag is set or when the Mark As choice differs
// from what the transaction had (New: unreconciled, not void).
bool AnyEditFieldChanged(const RegisterPane &pane, const MenuModel *menus, qint32 lngEntryState);

// The record of the edit for lngEntryState (1 New, else Edit of the grid's current row), or the
// refusal.
EnterReading ReadEnteredTransaction(const RegisterPane &pane, const MenuModel *menus, qint32 lngEntryState);

// The packed flag byte of a transfer or single-sided transaction. lngFlag is the current
// account's flag. With a stored byte (an edit), each account keeps the flag stored for it,
// whichever side it now stands on; an account new to the transaction starts unreconciled. The
// price marker (128) is left to the engine, which keeps it where it belongs.
qint32 PackTransactionFlag(qint32 lngFlag, const Variant &varOwnAccount, const Variant &varOtherAccount,
                           qint32 lngCurrentAccount, const std::optional<qint32> &storedFlag,
                           const Variant &varStoredOwn, const Variant &varStoredOther);
