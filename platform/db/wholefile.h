// Files that the program writes beside its data files, a backup copy or an exported report,
// written whole or not at all: the new content goes to a hidden file in the target's folder,
// is synced, and only then takes the target's name. A failure, a full disk above all, leaves
// whatever was at the target as it was and no partial file behind; the caller learns the
// system's error (ENOSPC for a full disk), so that it can tell the user what went wrong.
//
// These writers count with the file-level test hooks: TestHooks::failFileWriteAt makes one of
// their writes fail with EIO, TestHooks::fillDiskAt (db/diskfull.h) makes it and every later one
// fail with ENOSPC.
#pragma once

#include "variant/platform_export.h"

#include <QByteArray>
#include <QString>
#include <system_error>

namespace db {

// Writes bytes as the whole content of path; an empty error on success.
CWLPLATFORM_EXPORT std::error_code WriteWholeFile(const QString &path, const QByteArray &bytes);

// Copies the file source to target, replacing target; an empty error on success.
CWLPLATFORM_EXPORT std::error_code CopyWholeFile(const QString &source, const QString &target);

}  // namespace db
