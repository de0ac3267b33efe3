// The one exception type of the program: a raised error number with its description.
//
// The engines raise their own numbers (the data file engine's QdfErrNumberConstants) and pass
// on the database's numbers (3024, 3031, ...) and the conversion errors of the value layer
// (13 type mismatch, 6 overflow) through it; callers catch it per call and show the message.
#pragma once

#include "platform_export.h"

#include <QString>
#include <exception>
#include <string>

class CWLPLATFORM_EXPORT CwlError : public std::exception {
public:
    CwlError(long number, QString description);

    long number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    long m_number;
    QString m_description;
    std::string m_what;
};

// Conversion and arithmetic errors of the value layer, by the numbers that callers test for.
namespace VbErr {
constexpr long Overflow = 6;
constexpr long TypeMismatch = 13;
constexpr long InvalidProcedureCall = 5;
constexpr long SubscriptOutOfRange = 9;
constexpr long InvalidUseOfNull = 94;
}
