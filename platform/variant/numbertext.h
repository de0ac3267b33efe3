// Reading and rounding decimal numbers written as text, shared by Currency, Variant and the
// number format. Internal to the value layer.
//
// A number is kept as its decimal digits and a power of ten, so that money is rounded on the
// decimal digits a person wrote (or a double's shortest decimal form), never on binary artefacts.
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <string>

namespace NumberText {

// value = (negative ? -1 : 1) * digits * 10^exponent; digits hold no leading zeros ("" is zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// Which texts are numbers: Any reads every form below; Typed only the forms people type an
// amount in, without enclosing parentheses and without an exponent.
enum class Form { Any, Typed };

// Reads " 12", "-1,234.5", "(12.30)", "+.5", "1e3": optional blanks around, a sign or enclosing
// parentheses for a negative value, thousands commas in the whole part (in groups of three), a "."
// decimal point and an optional exponent. Anything else gives no value.
std::optional<Decimal> parse(QStringView text, Form form = Form::Any);

// The shortest decimal form that reads back as the same double. value must be finite.
Decimal fromDouble(double value);

// The double nearest to the decimal; false when it is too large for a double.
bool toDouble(const Decimal &value, double *out);

// Rounds value * 10^scale to a whole number, half to even (or half away from zero when
// halfAwayFromZero); false when the result does not fit in 64 bits.
bool toScaled(const Decimal &value, int scale, qint64 *out, bool halfAwayFromZero = false);

// Rounds a double to a whole number, half to even; for values already whole, the value itself.
double roundHalfEven(double value);

}  // namespace NumberText
