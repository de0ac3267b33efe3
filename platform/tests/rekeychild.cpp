// A process that changes a data file's key and is ended part-way by the file-level test hook, as
// a kill or a power cut would end the program. Arguments: the file, its key, the new key, and
// the write, truncation or sync to die at (0: none). It prints "ready" before the change and the
// number of file writes the change made after it; a failed change exits with 2.
#include "db/database.h"
#include "variant/cwlerror.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 5)
        return 3;
    try {
        std::shared_ptr<db::Database> database = db::Database::Open(QString::fromLocal8Bit(argv[1]), argv[2]);
        std::printf("ready\n");
        std::fflush(stdout);
        db::TestHooks::failFileWriteAt(std::atoi(argv[4]), db::TestHooks::FileFault::Kill);
        database->Rekey(argv[2], argv[3]);
        std::printf("%d\n", db::TestHooks::fileWritesSinceArmed());
        database->Close();
        return 0;
    } catch (const CwlError &e) {
        std::printf("error %ld\n", e.number());
        return 2;
    }
}
