// Helpers shared by the value layer's tests.
#pragma once

#include "variant/cwlerror.h"

#include <QDate>
#include <QString>
#include <ostream>

// The number of the CwlError that f raises, or 0 when it raises none.
template <class F>
long errorNumberOf(F &&f)
{
    try {
        f();
    } catch (const CwlError &e) {
        return e.number();
    }
    return 0;
}

// Readable QString and QDate values in GoogleTest failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QDate &d, std::ostream *os)
{
    *os << (d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("(invalid date)"));
}
inline void PrintTo(const QTime &t, std::ostream *os)
{
    *os << (t.isValid() ? t.toString(Qt::ISODate).toStdString() : std::string("(invalid time)"));
}
QT_END_NAMESPACE
