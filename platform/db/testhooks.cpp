/*
 * Counts the writes and reads reported through noteWrite and noteRead, and raises an error at the
 * chosen one. Arming restarts that side's count and leaves the other alone; zero or less only
 * counts.
 */
#include "db/database.h"
#include "db/dberror.h"
#include "db/readhook.h"
#include "db/writehook.h"

namespace db {

namespace {
int g_failAt = 0;
int g_writes = 0;
int g_failReadAt = 0;
int g_reads = 0;
}  // namespace

void TestHooks::failWriteAt(int k)
{
    g_failAt = k > 0 ? k : 0;
    g_writes = 0;
}

int TestHooks::writesSinceArmed()
{
    return g_writes;
}

void detail::noteWrite()
{
    ++g_writes;
    // Fails once: armed with 3, the third write raises and the fourth passes.
    if (g_failAt > 0 && g_writes == g_failAt)
        raise(Err::WriteFailed, QStringLiteral("The write failed (test hook, write %1).").arg(g_writes));
}

void TestHooks::failReadAt(int k)
{
    g_failReadAt = k > 0 ? k : 0;
    g_reads = 0;
}

int TestHooks::readsSinceArmed()
{
    return g_reads;
}

void detail::noteRead()
{
    ++g_reads;
    if (g_failReadAt > 0 && g_reads == g_failReadAt)
        raise(Err::ReadFailed, QStringLiteral("Disk I/O error during read (test hook, read %1).").arg(g_reads));
}

}  // namespace db
