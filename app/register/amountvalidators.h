// The validators of the numeric fields of every transaction editor: amount (or an investment's
// total), commission, price and quantity, each run when its field is left, and the balance
// check of the four investment fields, run when an investment transaction is confirmed.
//
// Each trims its field, refuses a value that does not read or lies outside its bounds (inclusive)
// with a warning and the focus back on the field, and rewrites an accepted value in the field's
// display format. For an investment activity that increases or decreases the account it then
// recomputes the dependent field so that quantity x price, commission and total stay in balance:
//   increase: total = QP + commission       decrease: total = QP - commission
// where QP is quantity x price in double, then money. A derived value that cannot be computed or
// falls outside 0 .. 99,999,999.99 leaves the dependent field as it was; it never refuses the
// field being validated. A blank price box is a price not known yet: nothing is derived from it.
// A field whose changed flag is clear is accepted untouched.
//
// The fields are line edits with a ChangedFlag attached; the other fields may be null.
#pragma once

#include "variant/currency.h"

#include <QtGlobal>

class QLineEdit;

// Bounds of typed numbers, both inclusive.
inline constexpr Currency kMaxTypedMoney = Currency::fromRaw(999'999'999'900);   // 99,999,999.99
inline constexpr Currency kMinTypedNegativeMoney = Currency::fromRaw(-999'999'999'900);
inline constexpr double kMaxTypedPriceOrQuantity = 99999999.999999;

// lngIsTotal: 1 for the total of an investment activity, 0 for an amount. Recomputes the
// commission only for a total that may not be negative.
bool ValidateAmountText(qint32 lngIsTotal, QLineEdit *txtAmount, bool blnAllowNegative, bool blnCalc,
                        QLineEdit *txtQuantity, QLineEdit *txtPrice, QLineEdit *txtCommission,
                        qint32 lngBasicAccountType, qint32 lngTransactionType);
bool ValidateCommissionText(QLineEdit *txtCommission, bool blnCalc, QLineEdit *txtQuantity, QLineEdit *txtPrice,
                            QLineEdit *txtTotal, qint32 lngBasicAccountType, qint32 lngTransactionType);
bool ValidatePriceText(QLineEdit *txtPrice, bool blnCalc, QLineEdit *txtQuantity, QLineEdit *txtCommission,
                       QLineEdit *txtTotal, qint32 lngBasicAccountType, qint32 lngTransactionType);
// A price of the day typed on its own (the price history): as ValidatePriceText without the
// other fields, but a blank box or a price of 0 is refused, the box kept as typed, since no
// investment is ever worth 0 on a day.
bool ValidateDayPriceText(QLineEdit *txtPrice);
// Its refusal, with the focus back on the box: for a price of 0 shown and left unchanged.
void RefuseDayPrice(QLineEdit *txtPrice);
bool ValidateQuantityText(QLineEdit *txtQuantity, bool blnCalc, QLineEdit *txtPrice, QLineEdit *txtCommission,
                          QLineEdit *txtTotal, qint32 lngBasicAccountType, qint32 lngTransactionType);

// Settles the four fields once more when the transaction is confirmed. A buy, sell or
// reinvestment whose price box is blank gets its price from the quantity, total and commission
// ((total - commission) / quantity when it adds units, (total + commission) / quantity when it
// takes them away), shown in the box; without a quantity and a total the check refuses with the
// price box's message and the focus on it. Then the typed total wins and
// the commission is derived from it; when that commission is out of range the total is derived
// from the typed commission; when both are out of range the check refuses with a warning and
// the focus on the total field. Passes at once when none of the four changed.
bool CheckInvestmentAmountsBalance(QLineEdit *txtQuantity, QLineEdit *txtPrice, QLineEdit *txtTotal,
                                   QLineEdit *txtCommission, qint32 lngBasicAccountType, qint32 lngTransactionType);
