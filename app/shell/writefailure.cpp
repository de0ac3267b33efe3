#include "shell/writefailure.h"

#include "db/diskfull.h"
#include "variant/cwlerror.h"

#include <cerrno>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

bool IsDiskFull(long lngErrNumber)
{
    return lngErrNumber == db::Err::DiskFull;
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
        if (!own->description().isEmpty())
            return own->description();
        return QStringLiteral("Error %1.").arg(own->number());
    }
    return QString::fromLocal8Bit(error.what());
}

QString WriteFailureText(const QString &strMessage, long lngErrNumber)
{
    if (!IsDiskFull(lngErrNumber))
        return strMessage;
    const QString advice = QStringLiteral(" Please contact with us.");
    QString first = strMessage;
    if (first.endsWith(advice))
        first.chop(advice.size());
    return first + kCrLf + kCrLf + QStringLiteral("The possible reasons are:") + kCrLf + DiskFullText();
}

QString WriteFailureText(const QString &strMessage, const std::exception &error)
{
    const auto *own = dynamic_cast<const CwlError *>(&error);
    return WriteFailureText(strMessage, own ? own->number() : 0);
}

QString FileErrorReason(const std::error_code &error)
{
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        switch (error.value()) {
        case ENOENT:
        case ENOTDIR:
        case EISDIR:
        case ENAMETOOLONG:
        case EINVAL:
        case ELOOP:
            return QStringLiteral("Invalid drive, path or file name.");
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return DiskFullText();
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("The disk is write protected.");
        case ENODEV:
        case ENXIO:
        case ENOMEDIUM:
            return QStringLiteral("The disk drive isn't ready.");
        default:
            break;
        }
    }
    return QString::fromLocal8Bit(error.message().c_str());
}
