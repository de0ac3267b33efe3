// What the user is told when a write fails. A full disk is not a fault of the program that the
// user should report: the message names it ("Insufficient disk space.") in place of the advice
// to contact us, so that the user frees some room and tries again. Every write the user starts
// (a record operation, a tick, a backup copy, an exported report) reports through here.
#pragma once

#include "db/writefailuretext.h"

#include <QString>
#include <system_error>

// The wording lives in the database layer, where the engine libraries reach it too.
using db::DiskFullText;
using db::IsDiskFull;
using db::WriteFailureText;
using db::WriteFailureCause;
using db::WriteFailureWithCause;

// The reason why the file target could not be written, from the writer's error: the texts of the
// Back Up dialog for a bad path, a full disk, a write-protected disk and a drive not ready, the
// link that was not followed for one of another user's, else the system's own description.
QString FileErrorReason(const std::error_code &error, const QString &target);
