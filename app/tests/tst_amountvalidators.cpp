// The amount, commission, price and quantity validators and the investment balance check,
// driven through real line edits: typed text, the warnings asked through the message box seam,
// the focus after a refusal and the dependent field an accepted value recomputes.
#include "register/amountvalidators.h"
#include "validatortestfixture.h"

#include "clsqdf.h"
#include "ui/messageboxscript.h"

#include <QLocale>
#include <QTest>

#include <memory>

using ValidatorTest::fill;

namespace {

// Amount, SignedAmount and Total all work on the same line edit; they differ in the arguments
// validate() passes to ValidateAmountText.
enum class Field { Amount, SignedAmount, Total, Commission, Price, Quantity };

// Used when the text cannot be read as an amount at all; the two messages after it are for a
// readable amount out of range. A quantity has no such split: "two" and "-1" both get the range
// message.
const QString kNoAmountMessage = QStringLiteral("Please enter a valid amount.");
const QString kAmountMessage = QStringLiteral("Please enter a valid amount from 0.00 to 99,999,999.99.");
const QString kSignedAmountMessage =
    QStringLiteral("Please enter a valid amount from -99,999,999.99 to 99,999,999.99.");
const QString kCommissionMessage = QStringLiteral("Please enter a valid commission from 0 to 99,999,999.99.");
const QString kPriceMessage = QStringLiteral("Please enter a valid price from 0 to 99,999,999.999999.");
const QString kQuantityMessage = QStringLiteral("Please enter a valid quantity from 0 to 99,999,999.999999.");
const QString kBalanceMessage =
    QStringLiteral("The quantity, price, total and commission you entered do not add up. Please correct them.");

}  // namespace

// The macro has to stand at global scope, outside the unnamed namespace, and lets Field be used as
// a test data column.
Q_DECLARE_METATYPE(Field)

class AmountValidatorsTest : public QObject {
    Q_OBJECT

    // The four investment fields of one editor.
    struct Editor : ValidatorTest::FieldWindow {
        // The base window is constructed before these initialisers run, so addLineEdit() can
        // already be called here.
        QLineEdit *quantity = addLineEdit();
        QLineEdit *price = addLineEdit();
        QLineEdit *total = addLineEdit();
        QLineEdit *commission = addLineEdit();

        QLineEdit *fieldOf(Field field) const
        {
            switch (field) {
            case Field::Quantity: return quantity;
            case Field::Price: return price;
            case Field::Commission: return commission;
            // Covers Amount, SignedAmount and Total, which share the total box.
            default: return total;
            }
        }

        // The validator of field as an investment editor calls it, recomputing for the activity.
        bool validate(Field field, qint32 activity = 255, bool calc = true)
        {
            // An activity of 255 stands for none, and the basic type is then 0; with a real
            // activity the call is made as for an investment.
            const qint32 basic = activity == 255 ? 0 : qdfBATInvestment;
            switch (field) {
            // Index 0 checks the amount but leaves the commission alone even when calc is true;
            // index 1, used for Total below, also derives the commission.
            case Field::Amount:
                return ValidateAmountText(0, total, false, calc, quantity, price, commission, basic, activity);
            case Field::SignedAmount:
                return ValidateAmountText(0, total, true, calc, quantity, price, commission, basic, activity);
            case Field::Total:
                return ValidateAmountText(1, total, false, calc, quantity, price, commission, basic, activity);
            case Field::Commission:
                return ValidateCommissionText(commission, calc, quantity, price, total, basic, activity);
            case Field::Price:
                return ValidatePriceText(price, calc, quantity, commission, total, basic, activity);
            case Field::Quantity:
                return ValidateQuantityText(quantity, calc, price, commission, total, basic, activity);
            }
            // Reached only by a value outside the enumeration, since each enumerator returns
            // above.
            return false;
        }

        // Returns true when the fields agree or could be made to agree, and may rewrite price,
        // total or commission on the way.
        bool checkBalance(qint32 activity)
        {
            return CheckInvestmentAmountsBalance(quantity, price, total, commission, qdfBATInvestment, activity);
        }
    };

    // Rebuilt by init() before each data row, so no text or changed mark carries over from one row
    // to the next.
    std::unique_ptr<Editor> editor;

private slots:
    // The title set here is the one the refusal test expects on its message boxes.
    void initTestCase() { ValidatorTest::setProgramTitle(); }

    void init()
    {
        // The default locale applies to the whole process. Fixing it to C makes the expected
        // separators the same on each machine.
        QLocale::setDefault(QLocale::c());
        editor = std::make_unique<Editor>();
        // The window must be active, or the focus checks after a refusal would have no focus
        // widget to compare.
        QVERIFY(editor->showActive());
    }

    void cleanup()
    {
        editor.reset();
        // The locale tests change the default and do not restore it themselves.
        QLocale::setDefault(QLocale::c());
    }

    void typedValueIsCheckedAndShownInItsFormat_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown");     // the field's text afterwards
        QTest::addColumn<QString>("message");   // "" when none is shown

        // An accepted value expects its formatted text and no message.
        const auto ok = [](const char *name, Field f, const char *typed, const char *shown) {
            QTest::newRow(name) << f << QString::fromUtf8(typed) << true << QString::fromUtf8(shown) << QString();
        };
        // A refused value expects the text exactly as typed, so the user can correct it, together
        // with the message.
        const auto no = [](const char *name, Field f, const char *typed, const char *kept, const QString &msg) {
            QTest::newRow(name) << f << QString::fromUtf8(typed) << false << QString::fromUtf8(kept) << msg;
        };
        ok("amount trimmed and grouped", Field::Amount, "  1234.5  ", "1,234.50");
        ok("amount with groups typed", Field::Amount, "1,234,567.8", "1,234,567.80");
        ok("empty amount is zero", Field::Amount, "", "0.00");
        ok("amount at upper bound", Field::Amount, "99999999.99", "99,999,999.99");
        ok("amount zero", Field::Amount, "0", "0.00");
        // The half cent goes up: 2.345 is shown as 2.35.
        ok("amount rounds to cents shown", Field::Amount, "2.345", "2.35");
        no("amount negative", Field::Amount, "-5", "-5", kAmountMessage);
        // The bound is tested on the value as typed, before rounding. 99999999.9901 would round to
        // the permitted 99,999,999.99 and is still refused.
        no("amount above bound by a fraction", Field::Amount, "99999999.9901", "99999999.9901", kAmountMessage);
        no("amount far above bound", Field::Amount, "100000000", "100000000", kAmountMessage);
        no("amount not a number", Field::Amount, "12a", "12a", kNoAmountMessage);
        // A group mark must be followed by three digits. "1,23.5" is unreadable, not 123.5.
        no("amount groups misplaced", Field::Amount, "1,23.5", "1,23.5", kNoAmountMessage);
        no("amount in exponent form", Field::Amount, "1e3", "1e3", kNoAmountMessage);
        ok("signed amount negative", Field::SignedAmount, "-5", "-5.00");
        ok("signed amount at lower bound", Field::SignedAmount, "-99999999.99", "-99,999,999.99");
        no("signed amount below bound", Field::SignedAmount, "-99999999.9901", "-99999999.9901",
           kSignedAmountMessage);
        no("signed amount above bound", Field::SignedAmount, "100000000", "100000000", kSignedAmountMessage);
        // Only the minus sign makes an amount negative; the bookkeeping form in parentheses counts
        // as unreadable.
        no("signed amount in parentheses", Field::SignedAmount, "(5)", "(5)", kNoAmountMessage);
        no("total negative", Field::Total, "-1", "-1", kAmountMessage);
        ok("commission", Field::Commission, "5", "5.00");
        no("commission negative", Field::Commission, "-0.01", "-0.01", kCommissionMessage);
        no("commission above bound", Field::Commission, "100000000", "100000000", kCommissionMessage);
        ok("price two decimals at least", Field::Price, "12.5", "12.50");
        // A price shows two to six decimals. The seventh digit here is 9, so 12.3456789 becomes
        // 12.345679, while 12.5 in the row before is padded to 12.50.
        ok("price six decimals at most", Field::Price, "12.3456789", "12.345679");
        ok("empty price", Field::Price, "", "0.00");
        ok("price at upper bound", Field::Price, "99999999.999999", "99,999,999.999999");
        no("price above bound", Field::Price, "100000000", "100000000", kPriceMessage);
        no("price negative", Field::Price, "-1", "-1", kPriceMessage);
        // A quantity is not padded with zeros: 2 stays "2", and an empty one becomes "0", not
        // "0.00".
        ok("quantity whole", Field::Quantity, "2", "2");
        ok("quantity fraction", Field::Quantity, "1234.5", "1,234.5");
        ok("empty quantity", Field::Quantity, "", "0");
        ok("quantity at upper bound", Field::Quantity, "99999999.999999", "99,999,999.999999");
        no("quantity negative", Field::Quantity, "-1", "-1", kQuantityMessage);
        no("quantity not a number", Field::Quantity, "two", "two", kQuantityMessage);
    }

    void typedValueIsCheckedAndShownInItsFormat()
    {
        QFETCH(Field, field);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);
        QFETCH(QString, message);

        QLineEdit *edit = editor->fieldOf(field);
        // The 7 gives the typing something to replace. Without it, the rows that type nothing
        // would leave the field unchanged, and an unchanged field is accepted without being read.
        fill(edit, QStringLiteral("7"));
        editor->type(edit, typed);
        MessageBoxScript boxes;
        // No activity is passed, so only the check and the format are tested here, not the
        // recomputation.
        QCOMPARE(editor->validate(field), accepted);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(boxes.lastText(), message);
        // A refusal asks exactly once, then puts the focus back on the field with its whole text
        // selected, so that the next key replaces the bad value.
        if (!accepted) {
            QCOMPARE(boxes.asked().size(), 1);
            QCOMPARE(boxes.asked().first().icon, Msg::Exclamation);
            QCOMPARE(boxes.asked().first().title, QStringLiteral("Coinwell"));
            QCOMPARE(QApplication::focusWidget(), edit);
            QCOMPARE(edit->selectedText(), shown);
        }
    }

    void unchangedFieldIsAcceptedUntouched()
    {
        for (Field field : {Field::Amount, Field::Total, Field::Commission, Field::Price, Field::Quantity}) {
            QLineEdit *edit = editor->fieldOf(field);
            // fill() sets the text without marking it as changed. The validators must then return
            // true at once, keeping even the outer blanks and showing no message for text they
            // could not read.
            fill(edit, QStringLiteral("  not a number "));
            MessageBoxScript boxes;
            QVERIFY(editor->validate(field, qdfTTBuy));
            QCOMPARE(edit->text(), QStringLiteral("  not a number "));
            QCOMPARE(boxes.asked().size(), 0);
        }
    }

    void acceptedValueRecomputesDependentField_data()
    {
        QTest::addColumn<qint32>("activity");
        QTest::addColumn<Field>("typedField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("calc");
        QTest::addColumn<QString>("quantity");      // as filled, before typing
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("total");
        QTest::addColumn<Field>("dependent");
        QTest::addColumn<QString>("dependentAfter");

        // A buy adds the commission to the cost: 10 x 12.50 + 5 = 130.00.
        QTest::newRow("buy commission gives total") << qint32(qdfTTBuy) << Field::Commission << "5" << true
            << "10" << "12.50" << "" << "1.00" << Field::Total << "130.00";
        // A sale takes the commission off the proceeds: 125 - 5 = 120.00.
        QTest::newRow("sell commission gives total") << qint32(qdfTTSell) << Field::Commission << "5" << true
            << "10" << "12.50" << "" << "1.00" << Field::Total << "120.00";
        // 125 - 200 would be negative, so the old total of 1.00 stays. The typed commission is
        // accepted all the same, without a message.
        QTest::newRow("sell commission above proceeds keeps total") << qint32(qdfTTSell) << Field::Commission
            << "200" << true << "10" << "12.50" << "" << "1.00" << Field::Total << "1.00";
        // The other way round, 130 - 125 leaves a commission of 5.00, which replaces the 9.00.
        QTest::newRow("buy total gives commission") << qint32(qdfTTBuy) << Field::Total << "130" << true
            << "10" << "12.50" << "9.00" << "" << Field::Commission << "5.00";
        // 100 - 125 is negative and cannot be a commission, so the 9.00 stays.
        QTest::newRow("buy total below cost keeps commission") << qint32(qdfTTBuy) << Field::Total << "100"
            << true << "10" << "12.50" << "9.00" << "" << Field::Commission << "9.00";
        // For a sale the commission is what is missing from the proceeds: 125 - 120 = 5.00.
        QTest::newRow("sell total gives commission") << qint32(qdfTTSell) << Field::Total << "120" << true
            << "10" << "12.50" << "9.00" << "" << Field::Commission << "5.00";
        // A new price or quantity always works towards the total, with the commission taken as
        // given: 10 x 12.50 + 5.00.
        QTest::newRow("price gives total") << qint32(qdfTTBuy) << Field::Price << "12.5" << true
            << "10" << "" << "5.00" << "1.00" << Field::Total << "130.00";
        QTest::newRow("quantity gives total") << qint32(qdfTTSell) << Field::Quantity << "10" << true
            << "" << "12.50" << "5.00" << "1.00" << Field::Total << "120.00";
        QTest::newRow("reinvest is an increase") << qint32(qdfTTReinvestDivident) << Field::Commission << "5"
            << true << "10" << "12.50" << "" << "1.00" << Field::Total << "130.00";
        // A dividend neither adds to nor takes from a holding, so there is no sign to give the
        // commission and nothing is derived.
        QTest::newRow("dividend has no direction") << qint32(qdfTTDivident) << Field::Commission << "5" << true
            << "10" << "12.50" << "" << "1.00" << Field::Total << "1.00";
        QTest::newRow("no recomputation asked") << qint32(qdfTTBuy) << Field::Commission << "5" << false
            << "10" << "12.50" << "" << "1.00" << Field::Total << "1.00";
        QTest::newRow("no activity") << qint32(255) << Field::Commission << "5" << true
            << "10" << "12.50" << "" << "1.00" << Field::Total << "1.00";
        // The field at fault is not the one being validated, so the commission passes and the
        // total is simply left as it was.
        QTest::newRow("unreadable other field keeps total") << qint32(qdfTTBuy) << Field::Commission << "5"
            << true << "ten" << "12.50" << "" << "1.00" << Field::Total << "1.00";
        // The product is close to 10 to the power of 16, far above the largest total. The
        // calculation must give up quietly and leave the total alone.
        QTest::newRow("overflowing product keeps total") << qint32(qdfTTBuy) << Field::Quantity
            << "99999999" << true << "" << "99999999" << "0.00" << "1.00" << Field::Total << "1.00";
        // 10 x 10,000,000 is 100,000,000, one cent above the upper bound. A derived value obeys
        // the same limit as a typed one, but breaking it brings no message.
        QTest::newRow("derived total above bound keeps total") << qint32(qdfTTBuy) << Field::Price
            << "10000000" << true << "10" << "" << "0.00" << "1.00" << Field::Total << "1.00";
        // 3 x 0.335 is 1.005 in money (four decimals); shown to the cent, the half goes up. A
        // commission of half a cent is kept as such and only rounded where it is shown.
        QTest::newRow("buy 3 at 0.335: half cent of the total rounds up") << qint32(qdfTTBuy) << Field::Price
            << "0.335" << true << "3" << "" << "0.00" << "1.00" << Field::Total << "1.01";
        QTest::newRow("sell 3 at 0.335: half cent of the total rounds up") << qint32(qdfTTSell) << Field::Quantity
            << "3" << true << "" << "0.335" << "0.00" << "9.00" << Field::Total << "1.01";
        QTest::newRow("buy commission of half a cent") << qint32(qdfTTBuy) << Field::Commission << "0.005"
            << true << "10" << "12.50" << "" << "1.00" << Field::Total << "125.01";
        // The row that shows the unrounded commission at work: 125 - 0.005 = 124.995, shown as
        // 125.00. Had the commission been rounded to 0.01 first, the total would read 124.99.
        QTest::newRow("sell commission of half a cent") << qint32(qdfTTSell) << Field::Commission << "0.005"
            << true << "10" << "12.50" << "" << "1.00" << Field::Total << "125.00";
        // 1.01 - 1.005 leaves 0.005, which is shown as 0.01.
        QTest::newRow("total over 3 at 0.335 leaves half a cent of commission") << qint32(qdfTTBuy)
            << Field::Total << "1.01" << true << "3" << "0.335" << "9.00" << "" << Field::Commission << "0.01";
        // The same half cent from the other side: 1.005 - 1.
        QTest::newRow("sell total under 3 at 0.335 leaves half a cent of commission") << qint32(qdfTTSell)
            << Field::Total << "1" << true << "3" << "0.335" << "9.00" << "" << Field::Commission << "0.01";
        // A blank price is not known yet: nothing is worked out from it (as 0 it made the whole
        // total commission, or a total of the commission alone).
        QTest::newRow("buy total beside a blank price keeps commission") << qint32(qdfTTBuy) << Field::Total
            << "500" << true << "10" << "" << "" << "" << Field::Commission << "";
        QTest::newRow("quantity beside a blank price keeps total") << qint32(qdfTTBuy) << Field::Quantity << "10"
            << true << "" << "" << "" << "" << Field::Total << "";
        // With the blank price taken as 0, this total would have become 5.00 instead of staying at
        // 500.00.
        QTest::newRow("commission beside a blank price keeps total") << qint32(qdfTTBuy) << Field::Commission
            << "5" << true << "10" << "" << "" << "500.00" << Field::Total << "500.00";
    }

    void acceptedValueRecomputesDependentField()
    {
        QFETCH(qint32, activity);
        QFETCH(Field, typedField);
        QFETCH(QString, typed);
        QFETCH(bool, calc);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, commission);
        QFETCH(QString, total);
        QFETCH(Field, dependent);
        QFETCH(QString, dependentAfter);

        // The four fields are filled first and the typed one is changed last, so it is the only
        // field marked as changed when the validator runs.
        fill(editor->quantity, quantity);
        fill(editor->price, price);
        fill(editor->commission, commission);
        fill(editor->total, total);
        editor->type(editor->fieldOf(typedField), typed);
        MessageBoxScript boxes;
        QVERIFY(editor->validate(typedField, activity, calc));
        QCOMPARE(editor->fieldOf(dependent)->text(), dependentAfter);
        // Holds for the rows that keep the old value as well: a failed derivation is silent.
        QCOMPARE(boxes.asked().size(), 0);
    }

    void amountOfPlainTransactionNeverRecomputes()
    {
        fill(editor->quantity, QStringLiteral("10"));
        fill(editor->price, QStringLiteral("12.50"));
        fill(editor->commission, QStringLiteral("9.00"));
        editor->type(editor->total, QStringLiteral("130"));
        // With index 1 these same figures would turn the commission into 130 - 125 = 5.00. Index 0
        // has to leave the 9.00 standing although calc is true and the activity is a buy.
        QVERIFY(ValidateAmountText(0, editor->total, false, true, editor->quantity, editor->price,
                                   editor->commission, qdfBATInvestment, qdfTTBuy));
        QVERIFY(ValidateAmountText(1, editor->total, true, true, editor->quantity, editor->price,
                                   editor->commission, qdfBATInvestment, qdfTTBuy));
        QCOMPARE(editor->commission->text(), QStringLiteral("9.00"));
        // An editor without investment fields may pass null for all three, as long as it uses
        // index 0 and no activity.
        QVERIFY(ValidateAmountText(0, editor->total, false, true, nullptr, nullptr, nullptr, 0, 255));
    }

    void recomputedFieldIsSelectedWhole()
    {
        fill(editor->quantity, QStringLiteral("10"));
        fill(editor->price, QStringLiteral("12.50"));
        editor->type(editor->commission, QStringLiteral("5"));
        QVERIFY(editor->validate(Field::Commission, qdfTTBuy));
        // The derived text is selected from its start to its end, so typing in that field replaces
        // it instead of adding to it.
        QCOMPARE(editor->total->selectionStart(), 0);
        QCOMPARE(editor->total->selectedText(), QStringLiteral("130.00"));
    }

    void balanceCheckSettlesOrRefuses_data()
    {
        QTest::addColumn<qint32>("activity");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("refusal");   // the message of a refusal, "" when the check passes
        QTest::addColumn<QString>("priceAfter");
        QTest::addColumn<QString>("totalAfter");
        QTest::addColumn<QString>("commissionAfter");

        const QString passes;
        // The total is tried first: 130 - 125 = 5.00 replaces the commission of 9. The total
        // itself keeps its typed form "130", since only the derived field is rewritten.
        QTest::newRow("typed total wins") << qint32(qdfTTBuy) << "10" << "12.5" << "130" << "9"
                                          << passes << "12.5" << "130" << "5.00";
        // 100 - 125 gives no valid commission, so the check turns round and derives the total from
        // the commission: 125 + 5 = 130.00.
        QTest::newRow("commission gives total when total cannot")
            << qint32(qdfTTBuy) << "10" << "12.5" << "100" << "5" << passes << "12.5" << "130.00" << "5";
        QTest::newRow("sell total wins") << qint32(qdfTTSell) << "10" << "12.5" << "120" << "" << passes
                                         << "12.5" << "120" << "5.00";
        // Both ways fail here, as 125 - 200 and 125 - 150 are negative. The check refuses and
        // changes none of the fields.
        QTest::newRow("neither can be derived") << qint32(qdfTTSell) << "10" << "12.5" << "200" << "150"
                                                << kBalanceMessage << "12.5" << "200" << "150";
        QTest::newRow("unreadable quantity cannot balance") << qint32(qdfTTBuy) << "x" << "12.5" << "130" << "5"
                                                            << kBalanceMessage << "12.5" << "130" << "5";
        // The figures are far from adding up, but an activity without a direction passes unchecked
        // and untouched.
        QTest::newRow("dividend is not checked") << qint32(qdfTTDivident) << "10" << "12.5" << "1" << "999"
                                                 << passes << "12.5" << "1" << "999";
        QTest::newRow("half cent of commission under 3 at 0.335") << qint32(qdfTTBuy) << "3" << "0.335" << "1.01"
                                                               << "" << passes << "0.335" << "1.01" << "0.01";
        // 0.5 - 1.005 is negative, so the total is derived instead: 1.005 + 0, shown as 1.01.
        QTest::newRow("total of 3 at 0.335 rounds its half cent up") << qint32(qdfTTBuy) << "3" << "0.335"
                                                                     << "0.5" << "0" << passes << "0.335" << "1.01"
                                                                     << "0";
        // A price left blank comes from the quantity, the total and the commission, or is asked for.
        QTest::newRow("blank price of a buy") << qint32(qdfTTBuy) << "10" << "" << "500" << "" << passes
                                              << "50.00" << "500" << "0.00";
        // For a buy the commission comes off before dividing: (505 - 5) / 8 = 62.50. The
        // commission is then written back in its format, "5" becoming "5.00".
        QTest::newRow("blank price of a buy with commission") << qint32(qdfTTBuy) << "8" << "" << "505" << "5"
                                                              << passes << "62.50" << "505" << "5.00";
        // For a sale it is added back first: (495 + 5) / 10 = 50.00.
        QTest::newRow("blank price of a sell with commission") << qint32(qdfTTSell) << "10" << "" << "495" << "5"
                                                               << passes << "50.00" << "495" << "5.00";
        // 100 / 3 is cut to six decimals. Three times that price falls a millionth short of 100,
        // and this remainder must not show up as a commission: it reads 0.00.
        QTest::newRow("blank price of a reinvestment") << qint32(qdfTTReinvestDivident) << "3" << "" << "100"
                                                       << "" << passes << "33.333333" << "100" << "0.00";
        QTest::newRow("blank price without a total") << qint32(qdfTTBuy) << "10" << "" << "" << ""
                                                     << kPriceMessage << "" << "" << "";
        QTest::newRow("blank price without a quantity") << qint32(qdfTTSell) << "" << "" << "500" << ""
                                                        << kPriceMessage << "" << "500" << "";
        // 5 - 9 is negative, so no price can be worked out and the user is asked for one.
        QTest::newRow("blank price and commission above the total") << qint32(qdfTTBuy) << "10" << "" << "5"
                                                                    << "9" << kPriceMessage << "" << "5" << "9";
        QTest::newRow("every field blank") << qint32(qdfTTBuy) << "" << "" << "" << "" << kPriceMessage << ""
                                           << "" << "";
    }

    void balanceCheckSettlesOrRefuses()
    {
        QFETCH(qint32, activity);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, total);
        QFETCH(QString, commission);
        QFETCH(QString, refusal);
        QFETCH(QString, priceAfter);
        QFETCH(QString, totalAfter);
        QFETCH(QString, commissionAfter);

        // Typing over the 1 marks the quantity as changed, even in the rows where the new text is
        // blank. With no field changed the check would pass without looking at the figures.
        fill(editor->quantity, QStringLiteral("1"));
        editor->type(editor->quantity, quantity);
        fill(editor->price, price);
        fill(editor->total, total);
        fill(editor->commission, commission);
        MessageBoxScript boxes;
        // An empty refusal text stands for a check that passes, so the one column gives both the
        // expected result and the expected message.
        QCOMPARE(editor->checkBalance(activity), refusal.isEmpty());
        QCOMPARE(editor->price->text(), priceAfter);
        QCOMPARE(editor->total->text(), totalAfter);
        QCOMPARE(editor->commission->text(), commissionAfter);
        if (refusal.isEmpty()) {
            QCOMPARE(boxes.asked().size(), 0);
        } else {
            QCOMPARE(boxes.asked().size(), 1);
            QCOMPARE(boxes.lastText(), refusal);
            QCOMPARE(boxes.asked().first().icon, Msg::Exclamation);
            // A missing price sends the user to the price field; figures that do not add up send
            // them to the total.
            QLineEdit *refused = refusal == kPriceMessage ? editor->price : editor->total;
            QCOMPARE(QApplication::focusWidget(), refused);
            QCOMPARE(refused->selectedText(), refused->text());
        }
    }

    void balanceCheckWithNothingChangedPasses()
    {
        // The same sale that is refused as "neither can be derived" above. Here the fields are
        // only filled, not typed into, so the stored figures are left in peace.
        fill(editor->quantity, QStringLiteral("10"));
        fill(editor->price, QStringLiteral("12.5"));
        fill(editor->total, QStringLiteral("200"));
        fill(editor->commission, QStringLiteral("150"));
        MessageBoxScript boxes;
        QVERIFY(editor->checkBalance(qdfTTSell));
        QCOMPARE(editor->total->text(), QStringLiteral("200"));
        QCOMPARE(boxes.asked().size(), 0);
    }

    void localeSeparatorsAreReadAndShown_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("shown");

        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale french(QLocale::French, QLocale::France);
        // Asked of QLocale because the French group mark is a special kind of space, not the plain
        // blank typed in the last row. The plain blank must be read as a group mark, and the
        // result shown with the real one.
        const QString frGroup = french.groupSeparator();
        QTest::newRow("de amount") << german << Field::Amount << "1.234,5" << true << "1.234,50";
        QTest::newRow("de amount without groups") << german << Field::Amount << "1234,5" << true << "1.234,50";
        // In German the point separates groups, and one digit after it is not a group. The text is
        // refused instead of being read as 15 or as one and a half.
        QTest::newRow("de point is a group mark") << german << Field::Amount << "1.5" << false << "1.5";
        QTest::newRow("de price") << german << Field::Price << "12,3456789" << true << "12,345679";
        QTest::newRow("de quantity") << german << Field::Quantity << "2,5" << true << "2,5";
        QTest::newRow("de upper bound") << german << Field::Amount << "99.999.999,99" << true << "99.999.999,99";
        QTest::newRow("fr blank as group") << french << Field::Amount << "1 234,5" << true
                                           << QString(QStringLiteral("1") + frGroup + QStringLiteral("234,50"));
    }

    void localeSeparatorsAreReadAndShown()
    {
        QFETCH(QLocale, locale);
        QFETCH(Field, field);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, shown);

        // Replaces the C locale set by init(); the validators pick up the default when they are
        // called, not when the editor is built.
        QLocale::setDefault(locale);
        QLineEdit *edit = editor->fieldOf(field);
        editor->type(edit, typed);
        MessageBoxScript boxes;
        QCOMPARE(editor->validate(field), accepted);
        QCOMPARE(edit->text(), shown);
        // What the field shows reads back as the same value.
        if (accepted) {
            // The mark is set by hand because an unchanged field is accepted unread, and the
            // second call would then prove nothing about the formatted text.
            ChangedFlag::of(edit)->set();
            QVERIFY(editor->validate(field));
            QCOMPARE(edit->text(), shown);
        }
    }

    void messageBoundsFollowLocale()
    {
        // The bounds in the message are formatted when it is shown, so switching the locale after
        // the editor exists is enough.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        MessageBoxScript boxes;
        editor->type(editor->total, QStringLiteral("100000000"));
        // The signed form is used because its message contains both bounds. The typed number has
        // no separators, so it reads the same in either locale and fails on its size alone.
        QVERIFY(!editor->validate(Field::SignedAmount));
        QCOMPARE(boxes.lastText(), QStringLiteral("Please enter a valid amount from -99.999.999,99 to 99.999.999,99."));
    }
};

QTEST_MAIN(AmountValidatorsTest)
#include "tst_amountvalidators.moc"
