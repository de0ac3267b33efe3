// Files that the program writes beside its data files, a backup copy or an exported report,
// written whole or not at all: the new content goes to a hidden file in the target's folder,
// created under a fresh name of its own (never opened through a link, never one that was there
// before), is synced, and only then takes the target's name; the folder is synced after the
// rename, so that the new name survives a power cut. A failure, a full disk above all, leaves
// whatever was at the target as it was and no partial file behind; the caller learns the
// system's error (ENOSPC for a full disk), so that it can tell the user what went wrong. Only a
// failed sync of the folder comes after the rename: the target then has the new content, and the
// error says that its name may not be on the disk yet.
//
// A replaced file keeps its permissions. A target that is a symbolic link stays one: the content
// goes to the file it points to (through a chain of links, to the last), in that file's folder.
//
// These writers count with the file-level test hooks: each write, the file's sync and the
// folder's sync count as one step each. TestHooks::failFileWriteAt makes one step fail with EIO,
// TestHooks::fillDiskAt (db/diskfull.h) makes a write and every later one fail with ENOSPC.
#pragma once

#include "variant/platform_export.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <system_error>

namespace db {

// Writes bytes as the whole content of path; an empty error on success.
CWLPLATFORM_EXPORT std::error_code WriteWholeFile(const QString &path, const QByteArray &bytes);

// Changes a complete copy in place, given the path of the copy under its partial name, before the
// copy takes the target's name; the copy is synced after it. An exception ends the copy: the
// partial file is removed and the exception goes on to the caller.
using FinishCopy = std::function<void(const QString &copy)>;

// Copies the file source to target, replacing target, and lets finish change the copy when one
// is given; an empty error on success.
CWLPLATFORM_EXPORT std::error_code CopyWholeFile(const QString &source, const QString &target,
                                                 const FinishCopy &finish = {});

}  // namespace db
