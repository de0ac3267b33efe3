// What the user is told when a write fails. A full disk is not a fault of the program that the
// user should report: the message names it ("Insufficient disk space.") in place of the advice
// to contact us, so that the user frees some room and tries again. Every write the user starts
// (a record operation, a tick, a backup copy, an exported report) reports through here.
#pragma once

#include <QString>
#include <exception>
#include <system_error>

// Whether an error number, or a raised error, is the disk or the file system being full.
bool IsDiskFull(long lngErrNumber);
bool IsDiskFull(const std::exception &error);

QString DiskFullText();

// The cause of a failed write as the user is told it: "Insufficient disk space." for a full
// disk, else the error's own description.
QString WriteFailureCause(const std::exception &error);

// The message for a failed write: the caller's own text, or, on a full disk, its first sentence
// followed by the reason ("... record." CR LF CR LF "The possible reasons are:" CR LF
// "Insufficient disk space.").
QString WriteFailureText(const QString &strMessage, long lngErrNumber);
QString WriteFailureText(const QString &strMessage, const std::exception &error);

// The reason for a file that could not be written, from the system's error: the texts of the
// Back Up dialog for a bad path, a full disk, a write-protected disk and a drive not ready, else
// the system's own description.
QString FileErrorReason(const std::error_code &error);
