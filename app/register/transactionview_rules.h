// The rules by which an account sees a transaction row, on plain values: the side it sees the
// row from, the activity and amount column, the flag, which fields show and the texts that stand
// for them. Both the cursor accessors (transactionview.h, classificationview.h) and the texts of a
// register row read into memory (registercelltexts.h) go through these, so that the two always
// agree.
#pragma once

#include "variant/currency.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace TransactionView {

enum class Side {
    Own,        // the row's own account
    Transfer,   // the target of another account's transfer
    Cash,       // the cash account of another account's investment transaction
};

// lngOwnerAccountNumber is the row's AccountNumber (none when Null).
Side SideOf(const std::optional<qint32> &lngOwnerAccountNumber, qint32 lngTransactionType, qint32 lngAccountNumber);

bool IsVoidRecordType(qint32 lngTransactionRecordType);
// Buy, sell and the reinvestments: the types that carry a quantity and a price.
bool HasUnits(qint32 lngTransactionType);
bool ShowsQuantity(qint32 lngTransactionType);

// The effect of an investment transaction on the cash account that pays or receives.
qint32 CashAccountDirection(qint32 lngTransactionType, qint32 lngOwnerBasicAccountType);
// strNumber is the row's TransactionNumber.
qint32 ActivityForSide(Side side, qint32 lngTransactionType, const QString &strNumber, qint32 lngAccountType,
                       qint32 lngOwnerBasicAccountType);
qint32 IncreaseOrDecreaseForSide(Side side, qint32 lngTransactionType, qint32 lngOwnerAccountType,
                                 qint32 lngOwnerBasicAccountType);

// The viewing side's flag in the stored flag byte.
qint32 FlagForSide(qint32 lngStoredFlag, Side side);

// Whether the total's text form reads "*Void*", and whether the total shows at all.
bool TotalShowsVoid(bool blnVoid, qint32 lngBasicAccountType, bool blnShowVoid);
bool TotalShows(qint32 lngTransactionType, qint32 lngBasicAccountType);
// balance: the viewing account's running balance after the row, none when it has none.
QString BalanceTextFor(bool blnVoid, const std::optional<Currency> &balance, qint32 lngBasicAccountType);
QString DateTextFor(const QDate &date);
// "" for a type without units.
QString CommissionTextFor(qint32 lngTransactionType, double dblQuantity, double dblPrice, Currency curTotal,
                          qint32 lngOwnerBasicAccountType);

// A transfer's category as the side sees it.
QString TransferCategoryText(Side side);
// Whether a category of that type and attribute shows in an account of that basic type.
bool CategoryShows(qint32 lngCategoryType, qint32 lngCategoryAttr, qint32 lngBasicAccountType, bool blnSplitWork);
// The reserved entry that stands for an investment activity on the cash side.
QString CashSideCategoryText(qint32 lngTransactionType, qint32 lngOwnerBasicAccountType);
// Whether the From account field shows the row's ToOrFundAccountNumber (an investment's purchase
// or other expense paid from a fund account); a transfer shows its own AccountNumber instead.
bool FromShowsFundAccount(qint32 lngTransactionType, qint32 lngBasicAccountType);
// The cash side's memo: the investment activity it pays for or receives from. strInvestment is
// the investment's name, none when the row has none.
QString CashSideMemoText(qint32 lngTransactionType, qint32 lngOwnerBasicAccountType,
                         const std::optional<QString> &strInvestment, double dblQuantity, double dblPrice,
                         Currency curTotal);

// What a classification field shows without looking at the row's slots: strReservedSplit or ""
// for a split row, "" on the cash side; none when the slots decide.
std::optional<QString> ClassificationFixedText(bool blnShownAsSplit, Side side, bool blnSubItem);

}  // namespace TransactionView
