/*
 * Compares two mount tables to find new mount points, then checks that a running watcher reports a
 * real mount through its callback. The real mount needs root and a mount namespace, so the second
 * test starts its own binary again under unshare and judges that child by its exit code and
 * output. An environment variable tells the two runs apart.
 */
#include "MountWatcher.h"
#include "EventWait.h"
#include "MountTableWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

#include <sys/mount.h>
#include <unistd.h>

namespace zelvix {
namespace {

using namespace std::chrono_literals;

// Must hold a non-empty value in the child, because an empty one reads as unset and the child
// would start another child.
const char* const inPrivateNamespace = "ZELVIX_IN_PRIVATE_MOUNT_NAMESPACE";

TEST(MountTableWatch, NamesTheMountPointsATableGained)
{
    const QByteArray before = "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                              "30 22 0:5 / /proc rw - proc proc rw\n";
    const QByteArray after = "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                             "30 22 0:5 / /proc rw - proc proc rw\n"
                             "41 22 8:17 / /media/user/KINGSTON\\040USB rw - vfat /dev/sdb1 rw\n"
                             "42 22 0:60 / /run/user/0/doc rw - fuse portal rw\n";
    // Ids 22 and 30 are in both tables, so only 41 and 42 are new, in table order. The table
    // writes a space as the octal escape \040, which parsing turns back into a space.
    const auto mounted = platform::MountTableWatch::mountedSince(platform::MountTable::parse(before),
                                                                 platform::MountTable::parse(after));
    ASSERT_EQ(mounted.size(), 2);
    EXPECT_EQ(mounted[0].mountPoint, "/media/user/KINGSTON USB");
    EXPECT_EQ(mounted[0].source, "/dev/sdb1");
    EXPECT_EQ(mounted[1].mountPoint, "/run/user/0/doc");
    EXPECT_TRUE(platform::MountTableWatch::mountedSince(platform::MountTable::parse(after),
                                                        platform::MountTable::parse(before))
                    .isEmpty())
        << "an unmount names nothing";

    // With no table to read, start() returns and leaves the watcher stopped.
    MountWatcher missing(QStringLiteral("/nonexistent/mountinfo"));
    missing.start();
    EXPECT_FALSE(missing.isRunning());
}

// Runs in a mount namespace of its own (the test below starts it there), so whatever it
// mounts is gone with it even when it fails half-way.
TEST(MountWatcher, ReportsAVolumeMountedInAPrivateNamespace)
{
    if (qEnvironmentVariableIsEmpty(inPrivateNamespace)) {
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting needs root";
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(inPrivateNamespace, "1");
        child.setProcessEnvironment(environment);
        child.start("/usr/bin/unshare",
                    {"--mount", "--propagation", "private", QCoreApplication::applicationFilePath(),
                     "--gtest_filter=MountWatcher.ReportsAVolumeMountedInAPrivateNamespace"});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
        if (output.contains("unshare failed"))
            GTEST_SKIP() << "no private mount namespace here: " << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // A skipped test also exits with 0, so the summary line is what proves that the child
        // really ran the test.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }

    // Guards the list, which the callback fills while the wait below polls it.
    std::mutex mutex;
    QStringList mounted;
    MountWatcher watcher;
    watcher.setOnVolumeMounted([&](const QString& mountPoint) {
        std::lock_guard lock(mutex);
        mounted.append(mountPoint);
    });
    // Started before the mount, so that the mount is a change it can see.
    watcher.start();
    ASSERT_TRUE(watcher.isRunning());
    QTemporaryDir folder;
    const QString stick = folder.filePath("STICK");
    ASSERT_TRUE(QDir().mkpath(stick));
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(stick).constData(), "tmpfs", 0, "size=1m"), 0);
    const bool seen = test::waitUntil(
        [&] {
            std::lock_guard lock(mutex);
            return mounted.contains(stick);
        },
        60s);
    // Stopped while the list and mutex that the callback uses still exist.
    watcher.stop();
    ::umount(QFile::encodeName(stick).constData());
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace zelvix
