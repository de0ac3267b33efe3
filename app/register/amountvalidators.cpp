// The amount, commission, price and quantity validators and the investment balance check.
#include "register/amountvalidators.h"

#include "register/transactionview_rules.h"
#include "register/validatornumbertext.h"

#include "clsqdf.h"
#include "qdftypedtexts.h"
#include "shell/globals.h"
#include "shell/gridroutines.h"

#include "ui/changedflag.h"
#include "ui/messagebox.h"
#include "variant/cwlerror.h"

#include <QLineEdit>
#include <cmath>
#include <exception>
#include <optional>

namespace {

using namespace ValidatorNumberText;

// Checks typed amounts, commissions, prices and quantities and keeps them in balance: the total is
// quantity x price plus the commission for an increase, minus it for a decrease. A validator
// passes a missing or unchanged field, refuses a value out of range with a message, and otherwise
// may derive one other field before showing its own value formatted. A typed total changes the
// commission; a typed commission, price or quantity changes the total.
// CheckInvestmentAmountsBalance settles all four fields together, filling in a blank price first.
bool changed(QLineEdit *field)
{
    const ChangedFlag *flag = ChangedFlag::of(field);
    // A field that carries no flag counts as unchanged, so its validator passes it without reading
    // its text.
    return flag && flag->isSet();
}

void warn(const QString &text)
{
    MessageBox::ask(text, Msg::OkOnly, Msg::Exclamation, strAppTitle);
}

// The trimmed text written back; what the step after it reads.
QString trimField(QLineEdit *field)
{
    const QString trimmed = field->text().trimmed();
    if (trimmed != field->text())
        field->setText(trimmed);
    return trimmed;
}

void refuse(QLineEdit *field, const QString &message)
{
    warn(message);
    SetFocusAndSelect(field);
}

bool inMoneyRange(Currency value)
{
    // Both ends are included. The test is used for derived amounts too, where a negative result
    // means that the figures do not fit together.
    return value >= Currency() && value <= kMaxTypedMoney;
}

// Writes a derived amount into its field and selects it, as the field would show a typed one.
void writeDerived(QLineEdit *field, Currency value)
{
    field->setText(formatMoney(value));
    field->setSelection(0, static_cast<int>(field->text().size()));
}

// The activity's direction for the account, or none when the lookup fails.
qint32 directionOf(qint32 lngBasicAccountType, qint32 lngTransactionType)
{
    try {
        const Variant answer = Qdf().GetBasicAccountTransactionTypeInfo(
            qdfBasicAccountTransactionTypeIncreaseOrDecreaseType, lngTransactionType, lngBasicAccountType,
            QString(), false);
        return answer.toLong();
    } catch (const std::exception &) {
        // The callers test for increase or decrease by name, so this value simply switches the
        // derivation off.
        return qdfIODTNone;
    }
}

// quantity x price as money; nothing when the product or its conversion overflows.
std::optional<Currency> quantityTimesPrice(double quantity, double price)
{
    const double product = quantity * price;
    // Stops infinity and NaN before they reach the conversion to Currency.
    if (!std::isfinite(product))
        return std::nullopt;
    try {
        return Currency::fromDouble(product);
    } catch (const CwlError &) {
        return std::nullopt;
    }
}

// The commission that balances the total, when it is in range.
std::optional<Currency> commissionFor(qint32 direction, Currency qp, Currency total)
{
    try {
        // With quantity x price at 50, an increase with a total of 52 gives a commission of 2, and
        // so does a decrease with a total of 48. An increase with a total of 49 would give -1,
        // which is out of range and yields nothing.
        const Currency commission = direction == qdfIODTIncrease ? total - qp : qp - total;
        if (inMoneyRange(commission))
            return commission;
    } catch (const CwlError &) {
    }
    return std::nullopt;
}

// The total that the commission balances, when it is in range.
std::optional<Currency> totalFor(qint32 direction, Currency qp, Currency commission)
{
    try {
        // The counterpart of commissionFor: with 50 and a commission of 2, the total is 52 for an
        // increase and 48 for a decrease. A decrease with a commission of 60 would give -10 and
        // yields nothing.
        const Currency total = direction == qdfIODTIncrease ? qp + commission : qp - commission;
        if (inMoneyRange(total))
            return total;
    } catch (const CwlError &) {
    }
    return std::nullopt;
}

// The price a box holds for working out the other amounts: none while it is blank, since a price
// left out is not known yet (read as 0 it would turn a typed total into commission).
std::optional<double> knownPrice(const QLineEdit *txtPrice)
{
    if (txtPrice->text().trimmed().isEmpty())
        return std::nullopt;
    return readDouble(txtPrice->text());
}

QString priceRefusalText()
{
    return QStringLiteral("Please enter a valid price from 0 to ") + formatPrice(kMaxTypedPriceOrQuantity)
           + QStringLiteral(".");
}

// A price left blank, worked out from the quantity, the total and the commission (the total less
// the commission for an activity that adds units, plus it for one that takes units away) and
// shown in its box. False, with the price box's message, when they do not give one.
bool fillBlankPrice(QLineEdit *txtQuantity, QLineEdit *txtPrice, QLineEdit *txtTotal, QLineEdit *txtCommission,
                    qint32 direction)
{
    // Text already in the box is left alone, even if it does not read as a number; this function
    // fills blanks only.
    if (!txtPrice->text().trimmed().isEmpty())
        return true;
    const std::optional<double> quantity = readDouble(txtQuantity->text());
    const std::optional<Currency> total = readMoney(txtTotal->text());
    const std::optional<Currency> commission = readMoney(txtCommission->text());
    // The quantity must be above 0 because it is the divisor. The total's text is tested as well,
    // so that a total left out cannot pass for an amount.
    if (quantity && *quantity > 0 && total && commission && !txtTotal->text().trimmed().isEmpty()) {
        // For 10 units and a commission of 2, an increase with a total of 52 gives (52 - 2) / 10 =
        // 5, and a decrease with a total of 48 gives (48 + 2) / 10 = 5. The caller has already
        // ruled out other directions.
        const double paid = direction == qdfIODTIncrease ? total->toDouble() - commission->toDouble()
                                                         : total->toDouble() + commission->toDouble();
        const double price = paid / *quantity;
        // An increase whose commission exceeds its total would give a negative price, so it ends
        // in the refusal below.
        if (std::isfinite(price) && price >= 0.0 && price <= kMaxTypedPriceOrQuantity) {
            // The caller reads the price back from this box, so its sums use the price as
            // formatted and not the exact quotient.
            txtPrice->setText(formatPrice(price));
            return true;
        }
    }
    refuse(txtPrice, priceRefusalText());
    return false;
}

bool canRecompute(bool blnCalc, const QLineEdit *a, const QLineEdit *b, const QLineEdit *c,
                  qint32 lngBasicAccountType, qint32 lngTransactionType)
{
    // The fields may be null: the caller then gets no derivation but keeps its range check. An
    // account type of 0 or a transaction type of 255 switches the derivation off as well.
    return blnCalc && a && b && c && lngBasicAccountType != 0 && lngTransactionType != 255;
}

// The total from quantity, price and commission, written into txtTotal when it can be derived.
void recomputeTotal(double quantity, double price, Currency commission, QLineEdit *txtTotal,
                    qint32 lngBasicAccountType, qint32 lngTransactionType)
{
    // Each early return leaves txtTotal as it was. A total that cannot be derived is no reason to
    // refuse the field that was typed.
    const qint32 direction = directionOf(lngBasicAccountType, lngTransactionType);
    if (direction != qdfIODTIncrease && direction != qdfIODTDecrease)
        return;
    const std::optional<Currency> qp = quantityTimesPrice(quantity, price);
    if (!qp)
        return;
    if (const std::optional<Currency> total = totalFor(direction, *qp, commission))
        writeDerived(txtTotal, *total);
}

}  // namespace

bool ValidateAmountText(qint32 lngIsTotal, QLineEdit *txtAmount, bool blnAllowNegative, bool blnCalc,
                        QLineEdit *txtQuantity, QLineEdit *txtPrice, QLineEdit *txtCommission,
                        qint32 lngBasicAccountType, qint32 lngTransactionType)
{
    if (!txtAmount || !changed(txtAmount))
        return true;
    const QString text = trimField(txtAmount);
    // The lower limit is 0 unless the caller allows negative amounts.
    const Currency lower = blnAllowNegative ? kMinTypedNegativeMoney : Currency();
    const std::optional<Currency> value = readMoney(text);
    if (!value || *value < lower || *value > kMaxTypedMoney) {
        // A number out of range gets the message that names both limits; text that is not a number
        // gets the one without them.
        refuse(txtAmount, value ? InvalidAmountText(formatMoney(lower), formatMoney(kMaxTypedMoney))
                                : InvalidAmountText());
        return false;
    }

    // Only a total drives the commission, and only where negative amounts are not allowed.
    if (canRecompute(blnCalc, txtQuantity, txtPrice, txtCommission, lngBasicAccountType, lngTransactionType)
        && lngIsTotal == 1 && !blnAllowNegative) {
        const std::optional<double> quantity = readDouble(txtQuantity->text());
        const std::optional<double> price = knownPrice(txtPrice);
        const qint32 direction = directionOf(lngBasicAccountType, lngTransactionType);
        if (quantity && price && (direction == qdfIODTIncrease || direction == qdfIODTDecrease)) {
            if (const std::optional<Currency> qp = quantityTimesPrice(*quantity, *price)) {
                // When no commission in range fits, the commission field keeps its text and the
                // typed total is still accepted.
                if (const std::optional<Currency> commission = commissionFor(direction, *qp, *value))
                    writeDerived(txtCommission, *commission);
            }
        }
    }

    txtAmount->setText(formatMoney(*value));
    return true;
}

bool ValidateCommissionText(QLineEdit *txtCommission, bool blnCalc, QLineEdit *txtQuantity, QLineEdit *txtPrice,
                            QLineEdit *txtTotal, qint32 lngBasicAccountType, qint32 lngTransactionType)
{
    if (!txtCommission || !changed(txtCommission))
        return true;
    const QString text = trimField(txtCommission);
    const std::optional<Currency> value = readMoney(text);
    if (!value || !inMoneyRange(*value)) {
        refuse(txtCommission, QStringLiteral("Please enter a valid commission from 0 to ")
                                  + formatMoney(kMaxTypedMoney) + QStringLiteral("."));
        return false;
    }

    if (canRecompute(blnCalc, txtQuantity, txtPrice, txtTotal, lngBasicAccountType, lngTransactionType)) {
        const std::optional<double> quantity = readDouble(txtQuantity->text());
        const std::optional<double> price = knownPrice(txtPrice);
        // The total is purely an output here: its present text is not read, only replaced when a
        // new total can be derived.
        if (quantity && price)
            recomputeTotal(*quantity, *price, *value, txtTotal, lngBasicAccountType, lngTransactionType);
    }

    txtCommission->setText(formatMoney(*value));
    return true;
}

bool ValidatePriceText(QLineEdit *txtPrice, bool blnCalc, QLineEdit *txtQuantity, QLineEdit *txtCommission,
                       QLineEdit *txtTotal, qint32 lngBasicAccountType, qint32 lngTransactionType)
{
    if (!txtPrice || !changed(txtPrice))
        return true;
    const QString text = trimField(txtPrice);
    const std::optional<double> value = readDouble(text);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!value || !(*value >= 0.0 && *value <= kMaxTypedPriceOrQuantity)) {
        refuse(txtPrice, priceRefusalText());
        return false;
    }

    if (canRecompute(blnCalc, txtQuantity, txtCommission, txtTotal, lngBasicAccountType, lngTransactionType)) {
        const std::optional<double> quantity = readDouble(txtQuantity->text());
        // The price just typed is used from value; the quantity and the commission come from their
        // boxes, and the total is left alone if either does not read.
        const std::optional<Currency> commission = readMoney(txtCommission->text());
        if (quantity && commission)
            recomputeTotal(*quantity, *value, *commission, txtTotal, lngBasicAccountType, lngTransactionType);
    }

    txtPrice->setText(formatPrice(*value));
    return true;
}

bool ValidateDayPriceText(QLineEdit *txtPrice)
{
    if (!txtPrice || !changed(txtPrice))
        return true;
    const std::optional<double> value = readDouble(txtPrice->text().trimmed());
    // Zero has to be caught here because ValidatePriceText accepts it. Blank or unreadable text
    // goes on to that function and gets its message.
    if (value && *value == 0.0) {
        RefuseDayPrice(txtPrice);
        return false;
    }
    // The null fields do no harm: with blnCalc false, canRecompute returns false before they would
    // be used.
    return ValidatePriceText(txtPrice, false, nullptr, nullptr, nullptr, qdfBATInvestment, 255);
}

void RefuseDayPrice(QLineEdit *txtPrice)
{
    // Words the lower limit as above 0, unlike priceRefusalText, which allows 0 itself.
    refuse(txtPrice, QStringLiteral("Please enter a valid price above 0, up to ") + formatPrice(kMaxTypedPriceOrQuantity)
                         + QStringLiteral("."));
}

bool ValidateQuantityText(QLineEdit *txtQuantity, bool blnCalc, QLineEdit *txtPrice, QLineEdit *txtCommission,
                          QLineEdit *txtTotal, qint32 lngBasicAccountType, qint32 lngTransactionType)
{
    if (!txtQuantity || !changed(txtQuantity))
        return true;
    const QString text = trimField(txtQuantity);
    const std::optional<double> value = readDouble(text);
    // The same negated form as for the price, so NaN is refused. A quantity of 0 is accepted.
    if (!value || !(*value >= 0.0 && *value <= kMaxTypedPriceOrQuantity)) {
        refuse(txtQuantity, QStringLiteral("Please enter a valid quantity from 0 to ")
                                + formatQuantity(kMaxTypedPriceOrQuantity) + QStringLiteral("."));
        return false;
    }

    if (canRecompute(blnCalc, txtPrice, txtCommission, txtTotal, lngBasicAccountType, lngTransactionType)) {
        // A price still blank gives nothing here, so typing the quantity first leaves the total
        // untouched.
        const std::optional<double> price = knownPrice(txtPrice);
        const std::optional<Currency> commission = readMoney(txtCommission->text());
        if (price && commission)
            recomputeTotal(*value, *price, *commission, txtTotal, lngBasicAccountType, lngTransactionType);
    }

    txtQuantity->setText(formatQuantity(*value));
    return true;
}

bool CheckInvestmentAmountsBalance(QLineEdit *txtQuantity, QLineEdit *txtPrice, QLineEdit *txtTotal,
                                   QLineEdit *txtCommission, qint32 lngBasicAccountType, qint32 lngTransactionType)
{
    if (!txtQuantity || !txtPrice || !txtTotal || !txtCommission)
        return true;
    // Amounts that nobody edited are accepted as they stand and not rewritten.
    if (!changed(txtQuantity) && !changed(txtPrice) && !changed(txtTotal) && !changed(txtCommission))
        return true;

    const qint32 direction = directionOf(lngBasicAccountType, lngTransactionType);
    // Without a direction there is no telling whether the commission adds to the total or reduces
    // it, so there is nothing to check.
    if (direction != qdfIODTIncrease && direction != qdfIODTDecrease)
        return true;
    // Has to run before the price is read below, as it may fill that box. Types without units skip
    // it and keep a blank price.
    if (TransactionView::HasUnits(lngTransactionType)
        && !fillBlankPrice(txtQuantity, txtPrice, txtTotal, txtCommission, direction))
        return false;
    const std::optional<double> quantity = readDouble(txtQuantity->text());
    const std::optional<double> price = readDouble(txtPrice->text());
    const std::optional<Currency> total = readMoney(txtTotal->text());

    // A field that does not read cannot balance anything: both derivations fail below.
    std::optional<Currency> qp;
    if (quantity && price)
        qp = quantityTimesPrice(*quantity, *price);

    // The total has priority: the commission is adjusted to it whenever the result is in range,
    // even if a commission was typed.
    if (qp && total) {
        if (const std::optional<Currency> commission = commissionFor(direction, *qp, *total)) {
            writeDerived(txtCommission, *commission);
            return true;
        }
    }
    // Second try, from the commission box, which the failed attempt above did not write to. For an
    // increase with quantity x price at 50, a total of 40 and a commission of 2, the first try
    // gives -10, so the total becomes 52.
    const std::optional<Currency> commission = readMoney(txtCommission->text());
    if (qp && commission) {
        if (const std::optional<Currency> derivedTotal = totalFor(direction, *qp, *commission)) {
            writeDerived(txtTotal, *derivedTotal);
            return true;
        }
    }
    // Reached when a field does not read, when the product overflows, or when both derived amounts
    // are out of range. A decrease with quantity x price at 50, a total of 60 and a commission of
    // 70 gives -10 and then -20, and ends here.
    refuse(txtTotal, QStringLiteral("The quantity, price, total and commission you entered do not add up. "
                                    "Please correct them."));
    return false;
}
