#include "db/writefailuretext.h"

#include "db/connection.h"
#include "db/diskfull.h"
#include "variant/cwlerror.h"

namespace db {

namespace {

// The caller's text without its advice to contact us, then the cause the user can act on.
QString withCause(const QString &strMessage, const QString &cause)
{
    // The advice ends the message as a sentence of its own or as the tail of the first one.
    const QString advice = QStringLiteral(" Please contact us.");
    const QString tail = QStringLiteral(", please contact us.");
    const QString crLf = QStringLiteral("\r\n");
    QString first = strMessage;
    if (first.endsWith(advice)) {
        first.chop(advice.size());
    } else if (first.endsWith(tail)) {
        first.chop(tail.size());
        first += QLatin1Char('.');
    }
    return first + crLf + crLf + QStringLiteral("The possible reasons are:") + crLf + cause;
}

}  // namespace

bool IsDiskFull(long lngErrNumber)
{
    return lngErrNumber == Err::DiskFull;
}

bool IsDiskFull(const std::exception &error)
{
    const auto *own = dynamic_cast<const CwlError *>(&error);
    return own && IsDiskFull(own->number());
}

QString DiskFullText()
{
    return QStringLiteral("Insufficient disk space.");
}

QString WriteFailureCause(const std::exception &error)
{
    if (IsDiskFull(error))
        return DiskFullText();
    if (const auto *own = dynamic_cast<const CwlError *>(&error)) {
        // Told by its number alone (a caller that kept only the number): the causes the user can
        // act on in their own words, any other one still as a sentence.
        if (own->number() == Err::FileOverwritten)
            return detail::OverwrittenFileText();
        if (!own->description().isEmpty())
            return own->description();
        return QStringLiteral("The data file could not be written (error %1).").arg(own->number());
    }
    return QString::fromLocal8Bit(error.what());
}

QString WriteFailureWithCause(const QString &strMessage, const std::exception &error)
{
    const QString crLf = QStringLiteral("\r\n");
    return strMessage + crLf + crLf + QStringLiteral("The possible reasons are:") + crLf + WriteFailureCause(error);
}

QString WriteFailureText(const QString &strMessage, long lngErrNumber)
{
    if (IsDiskFull(lngErrNumber))
        return withCause(strMessage, DiskFullText());
    // Another file copied over the open book: the user's doing or another program's, not a fault
    // of this one.
    if (lngErrNumber == Err::FileOverwritten)
        return withCause(strMessage, detail::OverwrittenFileText());
    return strMessage;
}

QString WriteFailureText(const QString &strMessage, const std::exception &error)
{
    const auto *own = dynamic_cast<const CwlError *>(&error);
    return WriteFailureText(strMessage, own ? own->number() : 0);
}

}  // namespace db
