// What the user is told when a write fails. A full disk is not a fault of the program that the
// user should report: the message names it ("Insufficient disk space.") in place of the advice
// to contact us, so that the user frees some room and tries again. The program and its engine
// libraries (the new-account wizard, the chart customiser, the password dialogs) all word it
// through here, so that every failed write on a full disk reads the same.
#pragma once

#include "variant/platform_export.h"

#include <QString>
#include <exception>

namespace db {

// Whether an error number, or a raised error, is the disk or the file system being full (3026).
CWLPLATFORM_EXPORT bool IsDiskFull(long lngErrNumber);
CWLPLATFORM_EXPORT bool IsDiskFull(const std::exception &error);

CWLPLATFORM_EXPORT QString DiskFullText();

// The cause of a failed write as the user is told it, always in words: "Insufficient disk space."
// for a full disk, the overwritten book's text for 3046, else the error's own description (or, for
// an error without one, that the data file could not be written, with its number).
CWLPLATFORM_EXPORT QString WriteFailureCause(const std::exception &error);
// The caller's sentence, then "The possible reasons are:" and that cause, each on a line of its own.
CWLPLATFORM_EXPORT QString WriteFailureWithCause(const QString &strMessage, const std::exception &error);

// The message for a failed write: the caller's own text, or, on a full disk, the text without its
// advice to contact us followed by the reason ("... record." CR LF CR LF "The possible reasons
// are:" CR LF "Insufficient disk space."). A write refused because another file was copied over
// the open book (3046) is worded the same way, with that cause.
CWLPLATFORM_EXPORT QString WriteFailureText(const QString &strMessage, long lngErrNumber);
CWLPLATFORM_EXPORT QString WriteFailureText(const QString &strMessage, const std::exception &error);

}  // namespace db
