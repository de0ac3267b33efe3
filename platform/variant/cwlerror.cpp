/*
 * Builds the what() text at construction, as "number: description" in UTF-8.
 */
#include "cwlerror.h"

CwlError::CwlError(long number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(QStringLiteral("%1: %2").arg(number).arg(m_description).toStdString())
{
}
