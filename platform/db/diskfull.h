// A full disk, as the database layer reports it and as tests make it happen.
//
// Every write that the disk or the file system refuses for want of room raises 3026 ("Not enough
// space on disk."), whether SQLite saw it as a full disk or as an I/O error with ENOSPC; callers
// tell it apart from a fault of the file, since the user can mend it by making room.
#pragma once

#include "variant/platform_export.h"

namespace db {

namespace Err {
constexpr long DiskFull = 3026;
}  // namespace Err

namespace TestHooks {
// How the full disk shows. SQLite takes a write refused with ENOSPC for a full disk (SQLITE_FULL),
// but a refusal it meets elsewhere, or one for want of quota, is an I/O error whose system error
// tells the cause.
enum class DiskFullAs {
    Full,             // SQLITE_FULL
    IoErrorNoSpace,   // an I/O error with ENOSPC
    IoErrorQuota,     // an I/O error with EDQUOT
};
// Fills the disk at the k-th write, truncation or sync of a data file or its journal from now on
// (1-based, the count of failFileWriteAt): from there every write fails as on a full disk, shown
// as how says (the writers of db/wholefile.h get ENOSPC, or EDQUOT for IoErrorQuota) until the
// hook is switched off with fillDiskAt(0) or failFileWriteAt(0). Truncations and syncs, which
// need no room, go on working.
CWLPLATFORM_EXPORT void fillDiskAt(int k, DiskFullAs how = DiskFullAs::Full);
}  // namespace TestHooks

}  // namespace db
