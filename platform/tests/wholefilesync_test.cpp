// The syncs of the whole-file writers, seen as the system calls they make: this test program puts
// its own fsync and fdatasync in front of the C library's (the writers' library finds them here
// first), notes of each sync what it is of and what the target holds at that moment, and passes
// the call on. The file's content must be on the disk before it takes the target's name, and the
// folder's entries after, or a power cut can leave a backup empty or without its name.
#include "db/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sync {
    QString path;        // of the file or folder synced, as the system names it
    bool folder = false;
    QByteArray content;  // the synced file's content ("" for a folder)
    QByteArray target;   // what the target held at that moment
};

// While set, every sync of the process is noted here, with the target's content read from this path.
std::vector<Sync> *g_syncs = nullptr;
QString g_target;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("(none)");
}

void note(int fd)
{
    if (!g_syncs)
        return;
    std::vector<Sync> *syncs = g_syncs;
    g_syncs = nullptr;   // reading the files below must not be noted
    Sync sync;
    char text[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), text, sizeof text);
    sync.path = QFile::decodeName(QByteArray(text, n < 0 ? 0 : qsizetype(n)));
    struct stat info {};
    sync.folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    if (!sync.folder)
        sync.content = contentOf(sync.path);
    sync.target = contentOf(g_target);
    syncs->push_back(sync);
    g_syncs = syncs;
}

template <typename Call>
Call next(const char *name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd)
{
    note(fd);
    static const auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    note(fd);
    static const auto real = next<int (*)(int)>("fdatasync");
    return real(fd);
}

namespace {

// Either writer, over an existing target and to a new one: one sync of the partial file, with the
// new content, while the target is still as it was; then one of the target's folder, once the
// target has the new content.
TEST(WholeFileSyncTest, syncsTheFileBeforeTheRenameAndTheFolderAfterIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString target = folder + QStringLiteral("/target.bin");
    const QString source = dir.filePath(QStringLiteral("source.bin"));
    const QByteArray content("the new content");
    ASSERT_FALSE(db::WriteWholeFile(source, content));

    struct Case {
        const char *what;
        bool existing;
        std::function<std::error_code()> write;
    };
    const std::vector<Case> cases = {
        {"write over a file", true, [&] { return db::WriteWholeFile(target, content); }},
        {"write to a new file", false, [&] { return db::WriteWholeFile(target, content); }},
        {"copy over a file", true, [&] { return db::CopyWholeFile(source, target); }},
        {"copy to a new file", false, [&] { return db::CopyWholeFile(source, target); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(target);
        if (c.existing) {
            ASSERT_FALSE(db::WriteWholeFile(target, "the old content"));
        }
        const QByteArray before = contentOf(target);

        std::vector<Sync> syncs;
        g_target = target;
        g_syncs = &syncs;
        const std::error_code error = c.write();
        g_syncs = nullptr;

        ASSERT_FALSE(error) << error.message();
        ASSERT_EQ(2u, syncs.size());
        const Sync &file = syncs[0];
        EXPECT_FALSE(file.folder);
        EXPECT_EQ(canonicalFolder, QFileInfo(file.path).absolutePath());
        EXPECT_EQ(content, file.content);
        EXPECT_EQ(before, file.target);
        const Sync &folderSync = syncs[1];
        EXPECT_TRUE(folderSync.folder);
        EXPECT_EQ(canonicalFolder, folderSync.path);
        EXPECT_EQ(content, folderSync.target);
        EXPECT_EQ(content, contentOf(target));
    }
}

}  // namespace
