#include "db/filefaults.h"

#include "db/database.h"
#include "db/diskfull.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>
#include <unistd.h>

namespace db {

namespace {

std::atomic<int> g_failAt{0};
std::atomic<int> g_count{0};
enum class How { Fail, Kill, Full };
std::atomic<How> g_how{How::Fail};
std::atomic<unsigned long long> g_refusedForRoom{0};
// How a full disk shows to SQLite: its own full-disk result, or an I/O error whose system error
// is this one (ENOSPC, EDQUOT).
std::atomic<int> g_fullAsIoError{0};

// The system error of a fault the hook made in the file operation under way on this thread, for
// xGetLastError: no system call failed, so errno tells nothing.
thread_local int t_madeError = 0;

sqlite3_vfs *g_os = nullptr;
sqlite3_vfs g_vfs;

// Reads of a database file a run of pages at a time. SQLite reads one page per call (and with
// SQLCipher's codec it never maps the file instead), so a large book's open made tens of thousands
// of reads of 1 KiB, mostly in ascending order: a B-tree's pages were written as it grew. A read
// that goes on forward from the one before takes the next window of the file in one call, and the
// pages after it are then answered from memory; a read elsewhere reads only what it asks for, so a
// lookup through an index costs what it did. What is held is the file's own bytes, still
// encrypted: the codec decrypts each page as before.
class ReadAhead {
public:
    static constexpr int kWindow = 64 * 1024;

    // Copies the bytes when they are held; false otherwise.
    bool answer(void *buffer, int amount, sqlite3_int64 offset)
    {
        const bool held = m_length > 0 && offset >= m_start && offset + amount <= m_start + m_length;
        if (held)
            std::memcpy(buffer, m_bytes.data() + (offset - m_start), static_cast<size_t>(amount));
        m_last = offset;
        return held;
    }
    // Whether a read at offset that was not held goes on forward from the one before.
    bool goesOn(sqlite3_int64 offset) const { return m_last >= 0 && offset > m_last && offset - m_last <= kWindow; }
    // Reads the window from offset on, to the end of the file at most; false when nothing was read.
    bool fill(sqlite3_file *os, sqlite3_int64 offset)
    {
        forget();
        if (m_size < 0 && os->pMethods->xFileSize(os, &m_size) != SQLITE_OK) {
            m_size = -1;
            return false;
        }
        const sqlite3_int64 length = std::min<sqlite3_int64>(kWindow, m_size - offset);
        if (length <= 0)
            return false;
        try {
            m_bytes.resize(kWindow);
        } catch (const std::bad_alloc &) {
            return false;   // the page is read alone
        }
        if (os->pMethods->xRead(os, m_bytes.data(), static_cast<int>(length), offset) != SQLITE_OK)
            return false;
        m_start = offset;
        m_length = static_cast<int>(length);
        return true;
    }
    // After a write: the bytes held may be old, and the file may have grown.
    void wrote(sqlite3_int64 offset, int amount)
    {
        forget();
        if (m_size >= 0)
            m_size = std::max(m_size, offset + amount);
    }
    // After a truncation, or a change of lock (another process may have written before it).
    void forgetAll()
    {
        forget();
        m_size = -1;
        m_last = -1;
    }

private:
    void forget() { m_length = 0; }

    std::vector<char> m_bytes;
    sqlite3_int64 m_start = 0;
    int m_length = 0;           // bytes held from m_start
    sqlite3_int64 m_size = -1;  // the file's size, -1 while unknown
    sqlite3_int64 m_last = -1;  // the offset of the last read
};

// Our handle, followed in the same allocation by the operating system's handle of the file.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file *os;
    ReadAhead *ahead;   // a main database file's, else null
};

sqlite3_file *os(sqlite3_file *file)
{
    return reinterpret_cast<FaultFile *>(file)->os;
}

ReadAhead *ahead(sqlite3_file *file)
{
    return reinterpret_cast<FaultFile *>(file)->ahead;
}

enum class Hit { None, Fail, Full };

// Counts one change to a file and tells what the hook makes of it. A kill does not return. A
// full disk stays full: every write from the armed one on fails, but a truncation or a sync,
// which needs no new room, does not.
Hit faultHere(bool write)
{
    const int n = ++g_count;
    const int at = g_failAt.load();
    if (at == 0)
        return Hit::None;
    const How how = g_how.load();
    if (how == How::Full)
        return write && n >= at ? Hit::Full : Hit::None;
    if (n != at)
        return Hit::None;
    if (how == How::Kill)
        ::kill(::getpid(), SIGKILL);
    return Hit::Fail;
}

// A fault made by the hook: result is what SQLite is told, systemError what errno would hold.
int madeFault(int result, int systemError)
{
    t_madeError = systemError;
    errno = systemError;
    return result;
}

// Every operation that can fail starts with no fault of the hook's, so that an error of the
// system is told with its own errno.
int xClose(sqlite3_file *f)
{
    t_madeError = 0;
    delete ahead(f);
    reinterpret_cast<FaultFile *>(f)->ahead = nullptr;
    return os(f)->pMethods->xClose(os(f));
}
int xRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    t_madeError = 0;
    if (ReadAhead *pages = ahead(f); pages && amount <= ReadAhead::kWindow) {
        const bool forward = pages->goesOn(offset);
        if (pages->answer(buffer, amount, offset))
            return SQLITE_OK;
        if (forward && pages->fill(os(f), offset) && pages->answer(buffer, amount, offset))
            return SQLITE_OK;
    }
    return os(f)->pMethods->xRead(os(f), buffer, amount, offset);
}
int xWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    t_madeError = 0;
    switch (faultHere(true)) {
    case Hit::Fail:
        return madeFault(SQLITE_IOERR_WRITE, EIO);
    case Hit::Full:
        ++g_refusedForRoom;
        if (const int cause = g_fullAsIoError.load())
            return madeFault(SQLITE_IOERR_WRITE, cause);
        return madeFault(SQLITE_FULL, ENOSPC);
    case Hit::None:
        break;
    }
    if (ReadAhead *pages = ahead(f))
        pages->wrote(offset, amount);
    const int rc = os(f)->pMethods->xWrite(os(f), buffer, amount, offset);
    if (rc == SQLITE_FULL || ((rc & 0xff) == SQLITE_IOERR && (errno == ENOSPC || errno == EDQUOT)))
        ++g_refusedForRoom;
    return rc;
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    t_madeError = 0;
    if (faultHere(false) == Hit::Fail)
        return madeFault(SQLITE_IOERR_TRUNCATE, EIO);
    if (ReadAhead *pages = ahead(f))
        pages->forgetAll();
    return os(f)->pMethods->xTruncate(os(f), size);
}
int xSync(sqlite3_file *f, int flags)
{
    t_madeError = 0;
    if (faultHere(false) == Hit::Fail)
        return madeFault(SQLITE_IOERR_FSYNC, EIO);
    return os(f)->pMethods->xSync(os(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    t_madeError = 0;
    return os(f)->pMethods->xFileSize(os(f), size);
}
// While no lock is held another process may change the file: what was read ahead is dropped
// whenever the lock changes (with the exclusive locking mode, once it is first taken, never).
int xLock(sqlite3_file *f, int lock)
{
    t_madeError = 0;
    if (ReadAhead *pages = ahead(f))
        pages->forgetAll();
    return os(f)->pMethods->xLock(os(f), lock);
}
int xUnlock(sqlite3_file *f, int lock)
{
    t_madeError = 0;
    if (ReadAhead *pages = ahead(f))
        pages->forgetAll();
    return os(f)->pMethods->xUnlock(os(f), lock);
}
int xCheckReservedLock(sqlite3_file *f, int *out)
{
    return os(f)->pMethods->xCheckReservedLock(os(f), out);
}
int xFileControl(sqlite3_file *f, int op, void *arg)
{
    t_madeError = 0;
    return os(f)->pMethods->xFileControl(os(f), op, arg);
}
int xSectorSize(sqlite3_file *f)
{
    return os(f)->pMethods->xSectorSize(os(f));
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    return os(f)->pMethods->xDeviceCharacteristics(os(f));
}
int xShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    if (os(f)->pMethods->iVersion < 2)
        return SQLITE_IOERR;
    return os(f)->pMethods->xShmMap(os(f), region, size, extend, out);
}
int xShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return os(f)->pMethods->iVersion < 2 ? SQLITE_IOERR : os(f)->pMethods->xShmLock(os(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file *f)
{
    if (os(f)->pMethods->iVersion >= 2)
        os(f)->pMethods->xShmBarrier(os(f));
}
int xShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return os(f)->pMethods->iVersion < 2 ? SQLITE_OK : os(f)->pMethods->xShmUnmap(os(f), deleteFlag);
}
int xFetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **out)
{
    if (os(f)->pMethods->iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return os(f)->pMethods->xFetch(os(f), offset, amount, out);
}
int xUnfetch(sqlite3_file *f, sqlite3_int64 offset, void *p)
{
    return os(f)->pMethods->iVersion < 3 ? SQLITE_OK : os(f)->pMethods->xUnfetch(os(f), offset, p);
}

const sqlite3_io_methods kMethods = {3,         xClose,        xRead,     xWrite,     xTruncate,
                                     xSync,     xFileSize,     xLock,     xUnlock,    xCheckReservedLock,
                                     xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                     xShmBarrier, xShmUnmap,   xFetch,    xUnfetch};

int xOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    t_madeError = 0;
    auto *ours = reinterpret_cast<FaultFile *>(file);
    ours->os = reinterpret_cast<sqlite3_file *>(ours + 1);
    ours->os->pMethods = nullptr;
    ours->ahead = nullptr;
    const int rc = g_os->xOpen(g_os, name, ours->os, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open.
    ours->base.pMethods = ours->os->pMethods ? &kMethods : nullptr;
    if (rc == SQLITE_OK && ours->base.pMethods && (flags & SQLITE_OPEN_MAIN_DB) != 0)
        ours->ahead = new (std::nothrow) ReadAhead;   // without it every page is read alone
    return rc;
}
int xDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return g_os->xDelete(g_os, name, syncDir);
}
int xAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return g_os->xAccess(g_os, name, flags, out);
}
int xFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return g_os->xFullPathname(g_os, name, size, out);
}
void *xDlOpen(sqlite3_vfs *, const char *name)
{
    return g_os->xDlOpen(g_os, name);
}
void xDlError(sqlite3_vfs *, int size, char *out)
{
    g_os->xDlError(g_os, size, out);
}
void (*xDlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return g_os->xDlSym(g_os, handle, symbol);
}
void xDlClose(sqlite3_vfs *, void *handle)
{
    g_os->xDlClose(g_os, handle);
}
int xRandomness(sqlite3_vfs *, int size, char *out)
{
    return g_os->xRandomness(g_os, size, out);
}
int xSleep(sqlite3_vfs *, int microseconds)
{
    return g_os->xSleep(g_os, microseconds);
}
int xCurrentTime(sqlite3_vfs *, double *out)
{
    return g_os->xCurrentTime(g_os, out);
}
// The system error behind the I/O error SQLite just met (it asks only then).
int xGetLastError(sqlite3_vfs *, int size, char *out)
{
    if (t_madeError != 0)
        return t_madeError;
    return g_os->xGetLastError ? g_os->xGetLastError(g_os, size, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return g_os->xCurrentTimeInt64(g_os, out);
}

}  // namespace

const char *detail::fileFaultsVfsName()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_os = sqlite3_vfs_find(nullptr);
        g_vfs = sqlite3_vfs{};
        g_vfs.iVersion = g_os->iVersion >= 2 && g_os->xCurrentTimeInt64 ? 2 : 1;
        g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_os->szOsFile;
        g_vfs.mxPathname = g_os->mxPathname;
        g_vfs.zName = "cwl-files";
        g_vfs.xOpen = xOpen;
        g_vfs.xDelete = xDelete;
        g_vfs.xAccess = xAccess;
        g_vfs.xFullPathname = xFullPathname;
        g_vfs.xDlOpen = xDlOpen;
        g_vfs.xDlError = xDlError;
        g_vfs.xDlSym = xDlSym;
        g_vfs.xDlClose = xDlClose;
        g_vfs.xRandomness = xRandomness;
        g_vfs.xSleep = xSleep;
        g_vfs.xCurrentTime = xCurrentTime;
        g_vfs.xGetLastError = xGetLastError;
        g_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        sqlite3_vfs_register(&g_vfs, 0);
    });
    return g_vfs.zName;
}

int detail::ownFileWriteFault()
{
    switch (faultHere(true)) {
    case Hit::Fail:
        return EIO;
    case Hit::Full:
        if (const int cause = g_fullAsIoError.load())
            return cause;
        return ENOSPC;
    case Hit::None:
        break;
    }
    return 0;
}

unsigned long long detail::writesRefusedForRoom()
{
    return g_refusedForRoom.load();
}

int detail::ownFileSyncFault()
{
    return faultHere(false) == Hit::Fail ? EIO : 0;
}

void TestHooks::failFileWriteAt(int k, FileFault how)
{
    g_how = how == FileFault::Kill ? How::Kill : How::Fail;
    g_failAt = k > 0 ? k : 0;
    g_count = 0;
}

void TestHooks::fillDiskAt(int k, DiskFullAs how)
{
    g_how = How::Full;
    switch (how) {
    case DiskFullAs::Full:
        g_fullAsIoError = 0;
        break;
    case DiskFullAs::IoErrorNoSpace:
        g_fullAsIoError = ENOSPC;
        break;
    case DiskFullAs::IoErrorQuota:
        g_fullAsIoError = EDQUOT;
        break;
    }
    g_failAt = k > 0 ? k : 0;
    g_count = 0;
}

int TestHooks::fileWritesSinceArmed()
{
    return g_count.load();
}

}  // namespace db
