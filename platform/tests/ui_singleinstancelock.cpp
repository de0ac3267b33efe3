// Tests of SingleInstanceLock: one holder at a time, release on unlock and destruction, and a
// lock left by a program that died is taken over.
#include "ui/singleinstancelock.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, so a lock file left by one test cannot refuse the next.
// The assertion in SetUp keeps the test body from running when no folder could be made.
class SingleInstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QTemporaryDir folder;
};

TEST_F(SingleInstanceLockTest, secondCopyIsRefusedWhileTheFirstRuns)
{
    SingleInstanceLock first(QStringLiteral("Coinwell"), folder.path());
    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(first.tryLock());  // asking again while holding it is no refusal
    SingleInstanceLock second(QStringLiteral("Coinwell"), folder.path());
    EXPECT_FALSE(second.tryLock());
    // The lock depends on the program's name as well as on the folder, so another name in the same
    // folder is free.
    SingleInstanceLock otherProgram(QStringLiteral("Other"), folder.path());
    EXPECT_TRUE(otherProgram.tryLock());
    first.unlock();
    EXPECT_TRUE(second.tryLock());
}

TEST_F(SingleInstanceLockTest, lockIsReleasedWhenItsHolderGoes)
{
    {
        SingleInstanceLock first(QStringLiteral("Coinwell"), folder.path());
        ASSERT_TRUE(first.tryLock());
    }
    SingleInstanceLock next(QStringLiteral("Coinwell"), folder.path());
    EXPECT_TRUE(next.tryLock());
}

TEST_F(SingleInstanceLockTest, lockOfAProgramThatDiedIsTakenOver)
{
    QProcess finished;
    // The program ends at once, but its id has to be read before waitForFinished, since QProcess
    // gives 0 once nothing is running.
    finished.start(QStringLiteral("true"), {});
    ASSERT_TRUE(finished.waitForStarted());
    const qint64 deadPid = finished.processId();
    ASSERT_TRUE(finished.waitForFinished());

    SingleInstanceLock lock(QStringLiteral("Coinwell"), folder.path());
    QFile leftOver(lock.path());
    ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    // The process id stands on the first line. A holder that no longer runs must not block the
    // lock.
    leftOver.write(QByteArray::number(deadPid) + "\ncoinwell\n\n");
    leftOver.close();
    EXPECT_TRUE(lock.tryLock());
}

TEST_F(SingleInstanceLockTest, defaultFolderCanBePointedElsewhere)
{
    SingleInstanceLock::setDefaultFolder(folder.path());
    SingleInstanceLock lock;
    EXPECT_TRUE(lock.path().startsWith(folder.path()));
    EXPECT_TRUE(lock.tryLock());
    // The default folder is static and outlives this test, while the temporary folder is deleted
    // with the fixture.
    SingleInstanceLock::setDefaultFolder(QString());
}

}  // namespace
