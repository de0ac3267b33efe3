// A process that writes a whole file as another user would: started by root, it becomes the
// user and group given (with no other groups) and writes the content to the target with the
// whole-file writer. Arguments: user id, group id, target, content. It prints "ok", "link" for a
// link it refused to follow, or the system's error number; a failure to become the user exits
// with 3.
#include "db/wholefile.h"

#include <grp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 5)
        return 3;
    const gid_t group = gid_t(std::strtoul(argv[2], nullptr, 10));
    const uid_t user = uid_t(std::strtoul(argv[1], nullptr, 10));
    if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
        return 3;
    const std::error_code error = db::WriteWholeFile(QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]));
    if (!error)
        std::printf("ok\n");
    else if (error == db::WholeFileError::LinkOfAnotherUser)
        std::printf("link\n");
    else
        std::printf("%d\n", error.value());
    return 0;
}
