/*
 * Turns the error code of a failed file write into a sentence for the user, grouping many system
 * codes under a few texts.
 */
#include "shell/writefailure.h"

#include "db/wholefile.h"

#include <cerrno>

QString FileErrorReason(const std::error_code &error, const QString &target)
{
    if (error == db::WholeFileError::LinkOfAnotherUser) {
        const QString link = db::LinkOfAnotherUser(target);
        return QStringLiteral("\"%1\" is a symbolic link owned by another user.").arg(link.isEmpty() ? target : link);
    }
    // The numbers below are errno values only in these two categories; in another category the
    // same number could mean something else.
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
            return QStringLiteral("The disk is write-protected.");
        case ENODEV:
        case ENXIO:
        case ENOMEDIUM:
            return QStringLiteral("The disk drive isn't ready.");
        default:
            break;
        }
    }
    // Reached by codes without a text of their own, such as EIO, and by errors of other
    // categories.
    return QString::fromLocal8Bit(error.message().c_str());
}
