/*
 * Turns a run-time error number into its fixed English wording and throws the two together as a
 * CwlError, so a caller passes only the number.
 */
#include "vberror.h"

namespace VbErr {

void raise(long number)
{
    QString text;
    switch (number) {
    case InvalidProcedureCall: text = QStringLiteral("Invalid procedure call or argument"); break;
    case Overflow: text = QStringLiteral("Overflow"); break;
    case SubscriptOutOfRange: text = QStringLiteral("Subscript out of range"); break;
    case DivisionByZero: text = QStringLiteral("Division by zero"); break;
    case TypeMismatch: text = QStringLiteral("Type mismatch"); break;
    case InvalidUseOfNull: text = QStringLiteral("Invalid use of Null"); break;
    // A number without a case of its own is still thrown unchanged; only its wording is general.
    default: text = QStringLiteral("Application-defined or object-defined error"); break;
    }
    throw CwlError(number, text);
}

}  // namespace VbErr
