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
// A replaced file keeps its permission bits and, where the user may give it, its group; where the
// user may not, the new file has the user's own group and no permissions for the group. A target
// that is a symbolic link stays one: the content goes to the file it points to (through a chain of
// links, to the last), in that file's folder. A link on the way, at the last name or standing for
// a folder, is not followed when another user may have put it there to make the user's own file be
// replaced: a link in a folder that anyone may write to and only owners may delete from (the
// system's temporary folder) that belongs neither to the user, nor to root, nor to the folder's
// owner. The kernel follows links by the same rule; the write is refused with LinkOfAnotherUser
// and nothing is written.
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

// The writers' own refusals, beside the system's errors.
enum class WholeFileError {
    LinkOfAnotherUser = 1,   // a link on the way to the file that the writers do not follow
};
CWLPLATFORM_EXPORT const std::error_category &wholeFileCategory();
CWLPLATFORM_EXPORT std::error_code make_error_code(WholeFileError error);

// The link on the way from path to the file it names that the writers refuse to follow, the first
// one met; "" when there is none. What a refusal names, so that the user learns which link it was.
CWLPLATFORM_EXPORT QString LinkOfAnotherUser(const QString &path);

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

namespace TestHooks {
// The source of the random part of a partial file's name. A name already taken in the folder is
// never used: the writer draws another. A test sets a source that gives taken names first; an
// empty function restores the random one. Returns the source set before.
using PartialNameSource = std::function<QByteArray()>;
CWLPLATFORM_EXPORT PartialNameSource setPartialNameSource(PartialNameSource source);

// Called with the file the links led to, after they were followed and before anything is read of
// that file or written beside it: a test plants something there in between, as another program
// might. An empty function takes the hook away. Returns the hook set before.
using AfterLinksFollowed = std::function<void(const QString &file)>;
CWLPLATFORM_EXPORT AfterLinksFollowed setAfterLinksFollowed(AfterLinksFollowed hook);
}  // namespace TestHooks

}  // namespace db

template <>
struct std::is_error_code_enum<db::WholeFileError> : std::true_type {};
