// The layer's own file system for SQLite: the operating system's, passed through, with a count
// of every write, truncation and sync of a data file or its journal. TestHooks::failFileWriteAt
// uses the count to fail one of them as a failing disk would, or to end the process at that moment
// as a kill would, so that tests can show that a file survives either at any point of a write;
// TestHooks::fillDiskAt fails every write from one on as a full disk would. A fault the hook makes
// carries the system error it stands for, as SQLite's own file system would report it.
#pragma once

namespace db::detail {

// The name to open every data file with; registered on first use.
const char *fileFaultsVfsName();

// Counts one write of the layer's own file writers (db/wholefile.h) with the same count; the
// system error the write must fail with (EIO for failFileWriteAt, ENOSPC or EDQUOT once
// fillDiskAt filled the disk), else 0.
int ownFileWriteFault();
// The same for one sync of theirs, of a file or of its folder: EIO for failFileWriteAt, else 0
// (a sync needs no room).
int ownFileSyncFault();

// How many writes of a data file or its journal the disk has refused for want of room, in the
// whole process so far. A change of password is not reported as failed by the library, so the
// layer learns this way whether a full disk was its cause.
unsigned long long writesRefusedForRoom();

}  // namespace db::detail
