#include "db/wholefile.h"

#include "db/filefaults.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace db {

namespace {

std::error_code systemError(int number)
{
    return std::error_code(number, std::generic_category());
}

// A file descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Closes now, so that an error of the close itself is seen (some file systems report a
    // full disk only there).
    int close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

// One write call at most this long, so that a disk that fills up in the middle of a large file
// is met, and can be tested, like one that is full from the start.
constexpr qint64 kChunk = 64 * 1024;

// Writes all of data, retrying short writes; errno of the first failure, else 0.
int writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        if (const int fault = detail::ownFileWriteFault())
            return fault;
        const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min(size, kChunk)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= n;
    }
    return 0;
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Whether a link may have been put where it is by another user to choose which file of the user's
// is replaced: in a folder that anyone may write to and only owners may delete from, a link that
// belongs neither to the user, nor to root, nor to the folder's owner.
bool mayBePlanted(const struct stat &link, const struct stat &folder)
{
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    return link.st_uid != ::geteuid() && link.st_uid != 0 && (folder.st_mode & kShared) == kShared
           && link.st_uid != folder.st_uid;
}

// The file a path names in the end, with every symbolic link on the way replaced by what it
// points to: a link at the last name (which stays a link while its target takes the new content)
// and a link standing for a folder alike. The target of the last link need not exist yet. ELOOP
// for links that lead on without end; LinkOfAnotherUser for a link that may have been planted,
// path then naming that link.
std::error_code followLinks(QByteArray &path)
{
    constexpr int kMostLinks = 40;   // as the system's own limit
    // The names still to walk, the next one last; "" and "." name nothing.
    std::vector<QByteArray> pending;
    const auto walkLater = [&pending](const QByteArray &names) {
        const QList<QByteArray> parts = names.split('/');
        for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
            if (!it->isEmpty() && *it != ".")
                pending.push_back(*it);
        }
    };
    // The folder reached so far, without a link on the way; "" for the root.
    QByteArray reached;
    if (!path.startsWith('/')) {
        char cwd[PATH_MAX];
        if (!::getcwd(cwd, sizeof cwd))
            return systemError(errno);
        reached = cwd;
        if (reached == "/")
            reached.clear();
    }
    walkLater(path);
    int links = 0;
    while (!pending.empty()) {
        const QByteArray name = pending.back();
        pending.pop_back();
        if (name == "..") {
            reached.truncate(std::max<qsizetype>(0, reached.lastIndexOf('/')));
            continue;
        }
        const QByteArray next = reached + '/' + name;
        struct stat info;
        if (::lstat(next.constData(), &info) != 0) {
            // Not there (yet): the rest is taken as it stands, and the open tells any trouble.
            reached = next;
            for (auto it = pending.crbegin(); it != pending.crend(); ++it)
                reached += '/' + *it;
            break;
        }
        if (!S_ISLNK(info.st_mode)) {
            reached = next;
            continue;
        }
        if (++links > kMostLinks)
            return systemError(ELOOP);
        struct stat folder;
        if (::lstat(reached.isEmpty() ? "/" : reached.constData(), &folder) != 0)
            return systemError(errno);
        if (mayBePlanted(info, folder)) {
            path = next;
            return WholeFileError::LinkOfAnotherUser;
        }
        char text[PATH_MAX];
        const ssize_t n = ::readlink(next.constData(), text, sizeof text);
        if (n < 0)
            return systemError(errno);
        if (n >= ssize_t(sizeof text))
            return systemError(ENAMETOOLONG);
        const QByteArray target(text, qsizetype(n));
        if (target.startsWith('/'))
            reached.clear();
        walkLater(target);
    }
    path = reached.isEmpty() ? QByteArrayLiteral("/") : reached;
    return {};
}

// The permission bits a new file gets: read and write for all, less what the process's mask
// takes away. The mask is read from the kernel's status of the process, since setting it to
// learn it would change it for every thread meanwhile.
mode_t newFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return 0666 & ~mode_t(mask);
            }
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

TestHooks::PartialNameSource &partialNameSource()
{
    static TestHooks::PartialNameSource source;
    return source;
}

TestHooks::AfterLinksFollowed &afterLinksFollowed()
{
    static TestHooks::AfterLinksFollowed hook;
    return hook;
}

// The random part of a partial file's name.
QByteArray randomName()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name(12, '\0');
    for (char &c : name)
        c = kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
    return name;
}

// Creates the partial file beside path under a fresh name of its own, as only this writer can:
// created exclusively and never through a symbolic link, so that nothing someone else put in the
// folder is opened, written or renamed; a name taken already is left alone and another drawn.
// Readable by the owner alone until the caller gives it its permissions. The descriptor, else -1
// with errno set; name holds the file's path.
int createPartial(const QByteArray &path, QByteArray &name)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray prefix = path.left(slash + 1) + '.' + path.mid(slash + 1) + '.';
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const TestHooks::PartialNameSource &source = partialNameSource();
        name = prefix + (source ? source() : randomName()) + ".partial";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Puts the file's content on the disk before it takes the target's name, so that a power cut
// never leaves the name on a file whose content was still in memory.
int syncFile(int fd)
{
    if (const int fault = detail::ownFileSyncFault())
        return fault;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Puts the folder's entries on the disk after the rename, so that the new name survives a power
// cut. A file system that cannot sync a folder (EINVAL) keeps its entries its own way.
int syncFolder(const QByteArray &folder)
{
    if (const int fault = detail::ownFileSyncFault())
        return fault;
    Descriptor dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return errno;
    if (::fsync(dir.get()) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

// Writes the partial file with fill and lets finish change it, then gives it the target's name
// and syncs the folder; up to the rename any failure removes the partial file and leaves the
// target as it was. A replaced file's permission bits and group carry over to the new one.
template <typename Fill>
std::error_code writeThroughPartial(const QString &target, Fill fill, const FinishCopy &finish = {})
{
    QByteArray path = QFile::encodeName(target);
    if (const std::error_code error = followLinks(path))
        return error;
    if (const TestHooks::AfterLinksFollowed &hook = afterLinksFollowed())
        hook(QFile::decodeName(path));
    // Read without following: a link put at the name since it was walked is no file to take
    // permissions from, and the rename replaces the link itself.
    struct stat replaced;
    const bool replacing = ::lstat(path.constData(), &replaced) == 0 && S_ISREG(replaced.st_mode);

    QByteArray partial;
    Descriptor out(createPartial(path, partial));
    if (out.get() < 0)
        return systemError(errno);
    int error = fill(out.get());
    if (error == 0 && finish) {
        try {
            finish(QFile::decodeName(partial));
        } catch (...) {
            ::unlink(partial.constData());
            throw;
        }
    }
    // Once the content is in: until then the file is its owner's alone. The group where the
    // user may give it; else the new file keeps the user's own group, which must not be given
    // what the former group's members were allowed. Then the permission bits only, so that a
    // copy never becomes set-user-ID.
    bool groupKept = true;
    if (error == 0 && replacing && ::fchown(out.get(), uid_t(-1), replaced.st_gid) != 0)
        groupKept = false;
    const mode_t mode = replacing ? replaced.st_mode & (groupKept ? 0777 : 0707) : newFileMode();
    if (error == 0 && ::fchmod(out.get(), mode) != 0)
        error = errno;
    if (error == 0)
        error = syncFile(out.get());
    if (out.close() != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(partial.constData(), path.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(partial.constData());
        return systemError(error);
    }
    // The new content has the name now; a folder that cannot be synced is still told, since the
    // name may not outlast a power cut.
    if (const int folderError = syncFolder(folderOf(path)))
        return systemError(folderError);
    return {};
}

}  // namespace

const std::error_category &wholeFileCategory()
{
    class Category : public std::error_category {
    public:
        const char *name() const noexcept override { return "whole file"; }
        std::string message(int error) const override
        {
            switch (WholeFileError(error)) {
            case WholeFileError::LinkOfAnotherUser:
                return "a symbolic link owned by another user";
            }
            return "unknown error";
        }
    };
    static const Category category;
    return category;
}

std::error_code make_error_code(WholeFileError error)
{
    return std::error_code(int(error), wholeFileCategory());
}

QString LinkOfAnotherUser(const QString &path)
{
    QByteArray followed = QFile::encodeName(path);
    return followLinks(followed) == WholeFileError::LinkOfAnotherUser ? QFile::decodeName(followed) : QString();
}

TestHooks::PartialNameSource TestHooks::setPartialNameSource(PartialNameSource source)
{
    return std::exchange(partialNameSource(), std::move(source));
}

TestHooks::AfterLinksFollowed TestHooks::setAfterLinksFollowed(AfterLinksFollowed hook)
{
    return std::exchange(afterLinksFollowed(), std::move(hook));
}

std::error_code WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    return writeThroughPartial(path, [&](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); });
}

std::error_code CopyWholeFile(const QString &source, const QString &target, const FinishCopy &finish)
{
    Descriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return systemError(errno);
    return writeThroughPartial(target, [&](int fd) {
        char buffer[kChunk];
        for (;;) {
            const ssize_t n = ::read(in.get(), buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (n == 0)
                return 0;
            if (const int error = writeAll(fd, buffer, n))
                return error;
        }
    }, finish);
}

}  // namespace db
