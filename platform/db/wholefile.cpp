#include "db/wholefile.h"

#include "db/filefaults.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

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

QByteArray partialPath(const QString &target)
{
    const QFileInfo info(target);
    return QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".partial"));
}

// Writes the partial file with fill, then gives it the target's name; removes it on any failure.
template <typename Fill>
std::error_code writeThroughPartial(const QString &target, Fill fill)
{
    const QByteArray partial = partialPath(target);
    Descriptor out(::open(partial.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (out.get() < 0)
        return systemError(errno);
    int error = fill(out.get());
    if (error == 0 && ::fsync(out.get()) != 0)
        error = errno;
    if (out.close() != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(partial.constData(), QFile::encodeName(target).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(partial.constData());
        return systemError(error);
    }
    return {};
}

}  // namespace

std::error_code WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    return writeThroughPartial(path, [&](int fd) { return writeAll(fd, bytes.constData(), bytes.size()); });
}

std::error_code CopyWholeFile(const QString &source, const QString &target)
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
    });
}

}  // namespace db
