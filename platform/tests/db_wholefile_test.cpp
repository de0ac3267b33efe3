// The writers of whole files (a backup copy, an exported report): the new content is synced before
// it takes the target's name and the folder after, a replaced file keeps its permissions, a
// symbolic link stays a link while the file it points to takes the content, and nothing found in
// the folder is taken for the partial file.
#include "db_test_support.h"

#include "db/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace dbtest;

class DbWholeFileTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        db::TestHooks::failFileWriteAt(0);
        db::TestHooks::setAfterLinksFollowed({});
    }

    QString at(const QString &name) const { return dir.filePath(name); }

    static std::string read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(none)";
    }

    static QStringList filesIn(const QString &folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    static void emptyFolder(const QString &folder)
    {
        for (const QString &name : filesIn(folder))
            QFile::remove(folder + QLatin1Char('/') + name);
    }

    static QString linkText(const QString &path)
    {
        QByteArray text(4096, '\0');
        const ssize_t n = ::readlink(QFile::encodeName(path).constData(), text.data(), std::size_t(text.size()));
        return QFile::decodeName(text.left(n < 0 ? 0 : n));
    }

    static mode_t modeOf(const QString &path)
    {
        struct stat info {};
        EXPECT_EQ(0, ::stat(QFile::encodeName(path).constData(), &info)) << path.toStdString();
        return info.st_mode & 07777;
    }

    // The writers under test, each writing content to target.
    struct Writer {
        const char *what;
        std::function<std::error_code(const QString &target, const QByteArray &content)> write;
    };
    std::vector<Writer> writers()
    {
        return {
            {"write",
             [](const QString &target, const QByteArray &content) { return db::WriteWholeFile(target, content); }},
            {"copy",
             [this](const QString &target, const QByteArray &content) {
                 const QString source = at(QStringLiteral("source.bin"));
                 QFile file(source);
                 EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                 file.write(content);
                 file.close();
                 return db::CopyWholeFile(source, target);
             }},
        };
    }

    QTemporaryDir dir;
};

// Each step of a writer counts with the file hook: its writes, then the file's sync, then the
// folder's. A failed sync of the file comes before the rename (the target is as it was); a failed
// sync of the folder after it (the target has the new content, and the caller learns that its name
// may not be on the disk yet). Either way no partial file stays.
TEST_F(DbWholeFileTest, syncsTheContentBeforeTheRenameAndTheFolderAfterIt)
{
    const QString folder = at(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/target.bin");
    const QByteArray content("the new content");   // one write

    struct Case {
        const char *what;
        int failAt;        // 0: none
        bool failed;
        const char *left;  // the target's content afterwards
    };
    const Case cases[] = {
        {"every step works", 0, false, "the new content"},
        {"the write fails", 1, true, "the old content"},
        {"the file's sync fails", 2, true, "the old content"},
        {"the folder's sync fails", 3, true, "the new content"},
    };
    for (const Writer &writer : writers()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(writer.what) + ": " + c.what);
            ASSERT_FALSE(db::WriteWholeFile(target, "the old content"));
            db::TestHooks::failFileWriteAt(c.failAt);
            const std::error_code error = writer.write(target, content);
            const int steps = db::TestHooks::fileWritesSinceArmed();
            db::TestHooks::failFileWriteAt(0);
            EXPECT_EQ(c.failed ? std::make_error_code(std::errc::io_error) : std::error_code(), error);
            EXPECT_EQ(c.left, read(target));
            EXPECT_EQ(QStringList{QStringLiteral("target.bin")}, filesIn(folder));
            if (!c.failed) {
                EXPECT_EQ(3, steps);
            }
        }
    }
}

// The new file takes the permissions of the one it replaces, stricter or looser than a new
// file's, but only the permission bits: a set-user-ID, set-group-ID or sticky bit never carries
// over. A new file has the usual ones (what the process's mask leaves of read and write for all).
TEST_F(DbWholeFileTest, replacedFileKeepsItsPermissionBits)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const QString target = at(QStringLiteral("kept.bin"));
    for (const Writer &writer : writers()) {
        for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664), mode_t(04755), mode_t(02750),
                                  mode_t(01644)}) {
            SCOPED_TRACE(std::string(writer.what) + " over mode " + QString::number(mode, 8).toStdString());
            QFile::remove(target);
            ASSERT_FALSE(db::WriteWholeFile(target, "old"));
            ASSERT_EQ(0, ::chmod(QFile::encodeName(target).constData(), mode));
            ASSERT_EQ(mode, modeOf(target));
            ASSERT_FALSE(writer.write(target, "new"));
            EXPECT_EQ("new", read(target));
            EXPECT_EQ(mode & 0777, modeOf(target));
        }
        SCOPED_TRACE(std::string(writer.what) + " to a new file");
        QFile::remove(target);
        ASSERT_FALSE(writer.write(target, "new"));
        EXPECT_EQ(mode_t(0666 & ~mask), modeOf(target));
    }
}

// The new file takes the group of the one it replaces when the user may give it that group (root
// any, another user one of theirs).
TEST_F(DbWholeFileTest, replacedFileKeepsItsGroup)
{
    gid_t other = 0;
    if (::geteuid() == 0) {
        other = 65534;
    } else {
        std::vector<gid_t> groups(std::size_t(std::max(0, ::getgroups(0, nullptr))));
        groups.resize(std::size_t(std::max(0, ::getgroups(int(groups.size()), groups.data()))));
        const auto found = std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
        if (found == groups.end())
            GTEST_SKIP() << "the user belongs to no second group to give the file";
        other = *found;
    }
    const QString target = at(QStringLiteral("grouped.bin"));
    for (const Writer &writer : writers()) {
        SCOPED_TRACE(writer.what);
        QFile::remove(target);
        ASSERT_FALSE(db::WriteWholeFile(target, "old"));
        ASSERT_EQ(0, ::chown(QFile::encodeName(target).constData(), uid_t(-1), other));
        ASSERT_FALSE(writer.write(target, "new"));
        struct stat info {};
        ASSERT_EQ(0, ::stat(QFile::encodeName(target).constData(), &info));
        EXPECT_EQ(other, info.st_gid);
        EXPECT_EQ("new", read(target));
    }
}

// A target that is a symbolic link (relative or absolute, or a chain of them, into another
// folder) stays the same link; the file at its end takes the content and keeps its permissions,
// and nothing partial stays in either folder. A link to a file not there yet makes that file.
TEST_F(DbWholeFileTest, symbolicLinkIsWrittenThroughToTheFileItPointsTo)
{
    const QString links = at(QStringLiteral("links"));
    const QString files = at(QStringLiteral("files"));
    ASSERT_TRUE(QDir().mkpath(links));
    ASSERT_TRUE(QDir().mkpath(files));
    const QString real = files + QStringLiteral("/real.bin");

    struct Case {
        const char *what;
        QStringList chain;   // each link's text, the first being the target's; the last points to real
        bool realExists;
    };
    const Case cases[] = {
        {"relative link", {QStringLiteral("../files/real.bin")}, true},
        {"absolute link", {real}, true},
        {"chain of links", {QStringLiteral("second.lnk"), QStringLiteral("../files/real.bin")}, true},
        {"link to a file not there yet", {QStringLiteral("../files/real.bin")}, false},
    };
    for (const Writer &writer : writers()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(writer.what) + ": " + c.what);
            emptyFolder(links);
            QFile::remove(real);
            if (c.realExists) {
                ASSERT_FALSE(db::WriteWholeFile(real, "old"));
                ASSERT_EQ(0, ::chmod(QFile::encodeName(real).constData(), 0640));
            }
            const QString target = links + QStringLiteral("/target.lnk");
            ASSERT_EQ(0, ::symlink(QFile::encodeName(c.chain.at(0)).constData(),
                                   QFile::encodeName(target).constData()));
            if (c.chain.size() > 1) {
                ASSERT_EQ(0, ::symlink(QFile::encodeName(c.chain.at(1)).constData(),
                                       QFile::encodeName(links + QLatin1Char('/') + c.chain.at(0)).constData()));
            }

            ASSERT_FALSE(writer.write(target, "new"));
            EXPECT_TRUE(QFileInfo(target).isSymLink());
            EXPECT_EQ(c.chain.at(0), linkText(target));
            EXPECT_EQ("new", read(real));
            if (c.realExists) {
                EXPECT_EQ(mode_t(0640), modeOf(real));
            }
            QStringList expectedLinks{QStringLiteral("target.lnk")};
            if (c.chain.size() > 1)
                expectedLinks.prepend(c.chain.at(0));
            EXPECT_EQ(expectedLinks, filesIn(links));
            EXPECT_EQ(QStringList{QStringLiteral("real.bin")}, filesIn(files));
        }
    }
}

// Whoever can write the target's folder may have put something at a name the writer could use for
// its partial file: a link to another file, or a file of their own. Neither is opened, written or
// renamed; the content lands at the target, which becomes a file of its own, also when the write
// fails (then nothing of the writer's stays behind).
TEST_F(DbWholeFileTest, somethingPlantedAtThePartialNameIsLeftAlone)
{
    const QString folder = at(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString victim = folder + QStringLiteral("/victim.txt");
    const QString planted = folder + QStringLiteral("/.exp3.rtf.partial");
    const QString target = folder + QStringLiteral("/exp3.rtf");

    struct Case {
        const char *what;
        bool link;       // else a regular file of someone else's
        int failAt;      // 0: the write works
    };
    const Case cases[] = {
        {"link, the write works", true, 0},
        {"file, the write works", false, 0},
        {"link, the write fails", true, 1},
        {"file, the write fails", false, 1},
    };
    for (const Writer &writer : writers()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(writer.what) + ": " + c.what);
            emptyFolder(folder);
            ASSERT_FALSE(db::WriteWholeFile(victim, "precious"));
            if (c.link) {
                ASSERT_EQ(0, ::symlink("victim.txt", QFile::encodeName(planted).constData()));
            } else {
                ASSERT_FALSE(db::WriteWholeFile(planted, "someone else's"));
            }

            db::TestHooks::failFileWriteAt(c.failAt);
            const std::error_code error = writer.write(target, "the report");
            db::TestHooks::failFileWriteAt(0);

            EXPECT_EQ(c.failAt != 0, bool(error));
            EXPECT_EQ("precious", read(victim));
            if (c.link) {
                EXPECT_EQ(QStringLiteral("victim.txt"), linkText(planted));
            } else {
                EXPECT_FALSE(QFileInfo(planted).isSymLink());
                EXPECT_EQ("someone else's", read(planted));
            }
            QStringList expected{QStringLiteral(".exp3.rtf.partial"), QStringLiteral("victim.txt")};
            if (c.failAt == 0) {
                EXPECT_FALSE(QFileInfo(target).isSymLink());
                EXPECT_EQ("the report", read(target));
                expected.insert(1, QStringLiteral("exp3.rtf"));
            }
            EXPECT_EQ(expected, filesIn(folder));
        }
    }
}

// A partial name that is taken already is left alone and another one drawn; when every one drawn
// is taken, nothing is written.
TEST_F(DbWholeFileTest, takenPartialNameIsLeftAloneAndAnotherDrawn)
{
    const QString folder = at(QStringLiteral("busy"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/target.bin");
    const QString taken = folder + QStringLiteral("/.target.bin.taken.partial");

    struct Case {
        const char *what;
        QList<QByteArray> names;   // drawn in turn, the last one again and again
        bool written;
    };
    const Case cases[] = {
        {"taken twice, then free", {"taken", "taken", "free"}, true},
        {"always taken", {"taken"}, false},
    };
    for (const Writer &writer : writers()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(writer.what) + ": " + c.what);
            emptyFolder(folder);
            ASSERT_FALSE(db::WriteWholeFile(taken, "someone else's"));
            qsizetype drawn = 0;
            const auto previous = db::TestHooks::setPartialNameSource(
                [&] { return c.names.at(std::min(drawn++, c.names.size() - 1)); });
            const std::error_code error = writer.write(target, "new");
            db::TestHooks::setPartialNameSource(previous);

            EXPECT_EQ("someone else's", read(taken));
            if (c.written) {
                EXPECT_FALSE(error);
                EXPECT_EQ(c.names.size(), drawn);
                EXPECT_EQ("new", read(target));
                EXPECT_EQ((QStringList{QStringLiteral(".target.bin.taken.partial"), QStringLiteral("target.bin")}),
                          filesIn(folder));
            } else {
                EXPECT_EQ(std::make_error_code(std::errc::file_exists), error);
                EXPECT_EQ(QStringList{QStringLiteral(".target.bin.taken.partial")}, filesIn(folder));
            }
        }
    }
}

// The partial file is a hidden file in the target's folder, its owner's alone while it is being
// written; a change made to a copy before it takes the target's name is in the target.
TEST_F(DbWholeFileTest, copyIsChangedUnderItsPartialNameBeforeItTakesTheTargetsName)
{
    const QString source = at(QStringLiteral("source.bin"));
    ASSERT_FALSE(db::WriteWholeFile(source, "copied"));
    const QString folder = at(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/target.bin");
    ASSERT_FALSE(db::WriteWholeFile(target, "old"));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(target).constData(), 0644));

    QString seen;
    mode_t modeSeen = 0;
    std::string targetSeen;
    const std::error_code error = db::CopyWholeFile(source, target, [&](const QString &copy) {
        seen = copy;
        modeSeen = modeOf(copy);
        targetSeen = read(target);
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(" and changed");
    });
    ASSERT_FALSE(error);
    EXPECT_EQ(folder, QFileInfo(seen).absolutePath());
    EXPECT_TRUE(QFileInfo(seen).fileName().startsWith(QLatin1Char('.'))) << seen.toStdString();
    EXPECT_EQ(mode_t(0600), modeSeen);
    EXPECT_EQ("old", targetSeen);
    EXPECT_EQ("copied and changed", read(target));
    EXPECT_EQ(mode_t(0644), modeOf(target));
    EXPECT_EQ(QStringList{QStringLiteral("target.bin")}, filesIn(folder));

    // A change that fails ends the copy: the target stays as it was, and no partial file.
    EXPECT_THROW(db::CopyWholeFile(source, target, [](const QString &) { throw std::runtime_error("refused"); }),
                 std::runtime_error);
    EXPECT_EQ("copied and changed", read(target));
    EXPECT_EQ(QStringList{QStringLiteral("target.bin")}, filesIn(folder));
}

// Who owns a link on the way to the file, and the kind of folder it is in, decide whether the
// writers follow it: in a folder that anyone may write to and only owners may delete from, another
// user may have put it there to have a file of the user's replaced. Such a link is refused and
// named, and the file it points to stays as it was; the user's own links, root's, and those of the
// folder's owner are followed, as are any in a folder that lacks either mark. A link standing for a
// folder on the way counts as one at the last name does.
enum class LinkOwner { Self, Other, Root };
struct LinkCase {
    const char *what;
    mode_t folderMode;
    bool folderOfOther;   // the folder belongs to the link's owner (else to the user)
    LinkOwner owner;
    bool chained;      // the target is an own link in an own folder that leads to this one
    bool forFolder;    // the link stands for the folder of the file, not for the file
    bool followed;
};
void PrintTo(const LinkCase &c, std::ostream *os)
{
    *os << c.what;
}

class DbWholeFileLinkTest : public DbWholeFileTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(DbWholeFileLinkTest, linkOfAnotherUserInASharedFolderIsNotFollowed)
{
    constexpr uid_t kOther = 65534;
    const LinkCase &c = GetParam();
    if ((c.owner != LinkOwner::Self || c.folderOfOther) && ::geteuid() != 0)
        GTEST_SKIP() << "giving a link or a folder to another user needs root";

    const QString home = at(QStringLiteral("home"));
    const QString links = at(QStringLiteral("links"));
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(QDir().mkpath(links));
    const QByteArray linksName = QFile::encodeName(links);
    ASSERT_EQ(0, ::chmod(linksName.constData(), c.folderMode));
    if (c.folderOfOther) {
        ASSERT_EQ(0, ::chown(linksName.constData(), kOther, kOther));
    }
    const QString settings = home + QStringLiteral("/settings.ini");
    const QString linkName = c.forFolder ? QStringLiteral("reports") : QStringLiteral("report.pdf");
    const QString link = links + QLatin1Char('/') + linkName;
    ASSERT_EQ(0, ::symlink(QFile::encodeName(c.forFolder ? home : settings).constData(),
                           QFile::encodeName(link).constData()));
    if (c.owner != LinkOwner::Self) {
        const uid_t owner = c.owner == LinkOwner::Other ? kOther : 0;
        ASSERT_EQ(0, ::lchown(QFile::encodeName(link).constData(), owner, owner));
    }
    QString target = c.forFolder ? link + QStringLiteral("/settings.ini") : link;
    if (c.chained) {
        target = at(QStringLiteral("mine.pdf"));
        ASSERT_EQ(0, ::symlink(QFile::encodeName(link).constData(), QFile::encodeName(target).constData()));
    }

    EXPECT_EQ(c.followed ? QString() : link, db::LinkOfAnotherUser(target));
    for (const Writer &writer : writers()) {
        SCOPED_TRACE(writer.what);
        ASSERT_FALSE(db::WriteWholeFile(settings, "precious"));
        const std::error_code error = writer.write(target, "the report");
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QStringList{linkName}, QDir(links).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                               | QDir::NoDotAndDotDot));
        EXPECT_EQ(QStringList{QStringLiteral("settings.ini")}, filesIn(home));
        if (c.followed) {
            EXPECT_FALSE(error) << error.message();
            EXPECT_EQ("the report", read(settings));
        } else {
            EXPECT_EQ(make_error_code(db::WholeFileError::LinkOfAnotherUser), error) << error.message();
            EXPECT_EQ("precious", read(settings));
        }
    }
}

constexpr mode_t kOwnFolder = 0755;
constexpr mode_t kSharedFolder = 01777;

INSTANTIATE_TEST_SUITE_P(
    OwnerAndFolder, DbWholeFileLinkTest,
    ::testing::Values(
        LinkCase{"own link, own folder", kOwnFolder, false, LinkOwner::Self, false, false, true},
        LinkCase{"own link, shared folder", kSharedFolder, false, LinkOwner::Self, false, false, true},
        LinkCase{"another user's link, own folder", kOwnFolder, false, LinkOwner::Other, false, false, true},
        LinkCase{"another user's link, shared folder", kSharedFolder, false, LinkOwner::Other, false, false, false},
        LinkCase{"another user's link, folder anyone may write to but not sticky", 0777, false, LinkOwner::Other,
                 false, false, true},
        LinkCase{"another user's link, sticky folder that only its group may write to", 01775, false,
                 LinkOwner::Other, false, false, true},
        LinkCase{"root's link, shared folder", kSharedFolder, false, LinkOwner::Root, false, false, true},
        LinkCase{"another user's link, shared folder of theirs", kSharedFolder, true, LinkOwner::Other, false, false,
                 true},
        LinkCase{"own link leading to another user's in a shared folder", kSharedFolder, false, LinkOwner::Other,
                 true, false, false},
        LinkCase{"another user's link for the folder, shared folder", kSharedFolder, false, LinkOwner::Other, false,
                 true, false},
        LinkCase{"own link for the folder, shared folder", kSharedFolder, false, LinkOwner::Self, false, true, true},
        LinkCase{"another user's link for the folder, own folder", kOwnFolder, false, LinkOwner::Other, false, true,
                 true}));

// The rule as a user other than root meets it, in a shared folder of a third user's: the writer,
// run by a process of that user's, follows the user's own link and root's and refuses a link of
// a fourth user's. And a file it replaces whose group it may not give the new file loses the
// group's permissions instead of passing them on to the user's own group.
class DbWholeFileOtherUserTest : public DbWholeFileTest {
protected:
    static constexpr uid_t kUser = 4711;
    static constexpr uid_t kFolderOwner = 4712;
    static constexpr uid_t kStranger = 4713;

    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "running the writer as another user needs root";
        // The user can reach the folders below.
        ASSERT_EQ(0, ::chmod(QFile::encodeName(dir.path()).constData(), 0755));
        mine = at(QStringLiteral("mine"));
        ASSERT_TRUE(QDir().mkpath(mine));
        ASSERT_EQ(0, ::chown(QFile::encodeName(mine).constData(), kUser, kUser));
    }

    // Runs the writer as the user: "ok", "link" or the system's error number.
    static QString writeAsUser(const QString &target, const QByteArray &content)
    {
        QProcess child;
        child.start(QStringLiteral(CWL_WHOLEFILE_CHILD),
                    {QString::number(kUser), QString::number(kUser), target, QString::fromLatin1(content)});
        EXPECT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(0, child.exitCode());
        return QString::fromLatin1(child.readAllStandardOutput().trimmed());
    }

    // A file of the user's in the user's folder, with the given group and mode.
    QString userFile(const QString &name, gid_t group, mode_t mode) const
    {
        const QString path = mine + QLatin1Char('/') + name;
        QFile::remove(path);
        EXPECT_FALSE(db::WriteWholeFile(path, "precious"));
        const QByteArray native = QFile::encodeName(path);
        EXPECT_EQ(0, ::chown(native.constData(), kUser, group));
        EXPECT_EQ(0, ::chmod(native.constData(), mode));
        return path;
    }

    QString mine;
};

TEST_F(DbWholeFileOtherUserTest, linksInASharedFolderOfAThirdUserAreFollowedByTheirOwner)
{
    const QString shared = at(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(shared).constData(), 01777));
    ASSERT_EQ(0, ::chown(QFile::encodeName(shared).constData(), kFolderOwner, kFolderOwner));

    struct Case {
        const char *what;
        uid_t linkOwner;
        const char *result;
    };
    const Case cases[] = {
        {"the user's own link", kUser, "ok"},
        {"root's link", 0, "ok"},
        {"a stranger's link", kStranger, "link"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = userFile(QStringLiteral("report.txt"), kUser, 0644);
        const QString link = shared + QStringLiteral("/report.txt");
        QFile::remove(link);
        ASSERT_EQ(0, ::symlink(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()));
        ASSERT_EQ(0, ::lchown(QFile::encodeName(link).constData(), c.linkOwner, c.linkOwner));

        EXPECT_EQ(QString::fromLatin1(c.result), writeAsUser(link, "the report"));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(c.result == std::string("ok") ? "the report" : "precious", read(file));
    }
}

TEST_F(DbWholeFileOtherUserTest, replacedFileWhoseGroupCannotBeKeptLosesTheGroupsPermissions)
{
    struct Case {
        const char *what;
        gid_t group;    // of the file replaced
        mode_t mode;    // of the file replaced
        mode_t after;   // of the new file, whose group is the user's
    };
    const Case cases[] = {
        {"the user's own group", kUser, 0660, 0660},
        {"a group the user is not in", 0, 0660, 0600},
        {"a group the user is not in, others may read", 0, 0664, 0604},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = userFile(QStringLiteral("budget.txt"), c.group, c.mode);
        EXPECT_EQ(QStringLiteral("ok"), writeAsUser(file, "the new budget"));
        struct stat info {};
        ASSERT_EQ(0, ::stat(QFile::encodeName(file).constData(), &info));
        EXPECT_EQ("the new budget", read(file));
        EXPECT_EQ(gid_t(kUser), info.st_gid);
        EXPECT_EQ(c.after, info.st_mode & 07777);
    }
}

// Links that lead round in a circle name no file: nothing is written.
TEST_F(DbWholeFileTest, circleOfLinksIsRefused)
{
    const QString first = at(QStringLiteral("first.lnk"));
    ASSERT_EQ(0, ::symlink("second.lnk", QFile::encodeName(first).constData()));
    ASSERT_EQ(0, ::symlink("first.lnk", QFile::encodeName(at(QStringLiteral("second.lnk"))).constData()));
    for (const Writer &writer : writers()) {
        SCOPED_TRACE(writer.what);
        EXPECT_EQ(std::error_code(ELOOP, std::generic_category()), writer.write(first, "new"));
        QStringList left = filesIn(dir.path());
        left.removeAll(QStringLiteral("source.bin"));
        EXPECT_EQ((QStringList{QStringLiteral("first.lnk"), QStringLiteral("second.lnk")}), left);
    }
}

// A chain of links is followed as the system follows one: 40 links to the file are walked to it,
// one more is refused as a loop, and nothing is written.
TEST_F(DbWholeFileTest, chainOfFortyLinksIsFollowedAndOfFortyOneRefused)
{
    const QString file = at(QStringLiteral("book.txt"));
    const auto link = [this](int i) { return at(QStringLiteral("link%1.lnk").arg(i)); };
    // link1 -> link2 -> ... -> link41 -> book.txt: from link k, 42 - k links lead to the file.
    for (int i = 1; i <= 41; ++i) {
        const QString next = i == 41 ? QStringLiteral("book.txt") : QStringLiteral("link%1.lnk").arg(i + 1);
        ASSERT_EQ(0, ::symlink(QFile::encodeName(next).constData(), QFile::encodeName(link(i)).constData()));
    }
    for (const Writer &writer : writers()) {
        SCOPED_TRACE(writer.what);
        QFile::remove(file);
        EXPECT_EQ(std::error_code(), writer.write(link(2), "forty"));
        EXPECT_EQ("forty", read(file));
        EXPECT_EQ(QStringLiteral("link3.lnk"), linkText(link(2)));

        EXPECT_EQ(std::error_code(ELOOP, std::generic_category()), writer.write(link(1), "forty-one"));
        EXPECT_EQ("forty", read(file));
        EXPECT_EQ(QStringLiteral("link2.lnk"), linkText(link(1)));
    }
}

// A link put at the file's name after the links were walked is no file to take the permissions
// of, and is not written through: the new file takes its own permissions and the link's place,
// and the file the link points to is left as it was.
TEST_F(DbWholeFileTest, linkPlantedAfterTheWalkIsReplacedNotFollowed)
{
    const QString target = at(QStringLiteral("report.txt"));
    const QString other = at(QStringLiteral("other.txt"));
    for (const Writer &writer : writers()) {
        SCOPED_TRACE(writer.what);
        QFile::remove(target);
        QFile::remove(other);
        {
            QFile file(other);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("other");
        }
        ASSERT_EQ(0, ::chmod(QFile::encodeName(other).constData(), 0604));
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        ASSERT_EQ(0, ::chmod(QFile::encodeName(target).constData(), 0640));
        db::TestHooks::setAfterLinksFollowed([&](const QString &file) {
            EXPECT_EQ(target, file);
            QFile::remove(file);
            EXPECT_EQ(0, ::symlink("other.txt", QFile::encodeName(file).constData()));
        });
        EXPECT_EQ(std::error_code(), writer.write(target, "new"));
        db::TestHooks::setAfterLinksFollowed({});
        struct stat info {};
        ASSERT_EQ(0, ::lstat(QFile::encodeName(target).constData(), &info));
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ("new", read(target));
        EXPECT_EQ("other", read(other));
        EXPECT_EQ(mode_t(0604), modeOf(other));
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(mode_t(0666 & ~mask), modeOf(target));
    }
}

}  // namespace
