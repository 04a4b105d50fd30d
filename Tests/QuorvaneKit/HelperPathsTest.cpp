/*
 * Checks the tidying of a path's text, with the home folder passed in as an argument, and the
 * reading of mount points from the kernel's table, first from a written sample and then from the
 * running system.
 */
#include "MountedVolumes.h"
#include "PathStandardizer.h"

#include <gtest/gtest.h>

using namespace zelvix;

TEST(HelperPathsTest, StandardizesPathsByTheirText)
{
    // In an absolute path .. removes the folder before it and stops at the root, while the
    // relative a/../b keeps its .. as written. A lone ~ or a leading ~/ stands for the home folder
    // given; ~other is left alone.
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/"},
        {"/Volumes/Backup/", "/Volumes/Backup"},
        {"//Library///LaunchDaemons/./x.plist", "/Library/LaunchDaemons/x.plist"},
        {"/Library/LaunchDaemons/../../etc/passwd", "/etc/passwd"},
        {"/..", "/"},
        {"~/Library", "/home/tester/Library"},
        {"~", "/home/tester"},
        {"~other/x", "~other/x"},
        {"a/../b", "a/../b"},
        {"./a/", "a"},
        {"/Library/LaunchAgents/a..b.plist", "/Library/LaunchAgents/a..b.plist"},
        {"", ""},
    };
    for (const auto& [path, standard] : cases)
        EXPECT_EQ(standardizePath(QString::fromUtf8(path), QStringLiteral("/home/tester")),
                  QString::fromUtf8(standard))
            << path;
}

TEST(HelperPathsTest, ReadsMountPointsInTheKernelsOrderWithEscapes)
{
    // The mount point is the fifth field. The kernel writes some characters in it as octal
    // escapes: \040 is a space, \011 a tab and \134 a backslash, doubled here for C++. The last
    // line lacks the fields and is skipped.
    const QByteArray table = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                             "40 22 0:35 / /proc rw,nosuid shared:12 - proc proc rw\n"
                             "61 22 8:17 / /media/Backup\\040Disk rw shared:30 - ext4 /dev/sdb1 rw\n"
                             "62 22 8:18 / /mnt/tab\\011and\\134slash rw - ext4 /dev/sdb2 rw\n"
                             "broken line\n";
    EXPECT_EQ(parseMountTable(table),
              (QStringList{QStringLiteral("/"), QStringLiteral("/proc"), QStringLiteral("/media/Backup Disk"),
                           QStringLiteral("/mnt/tab\tand\\slash")}));
    // A table that can't be read gives no value, which a caller can tell from an empty list.
    EXPECT_FALSE(readMountedVolumes(QStringLiteral("/nonexistent/mountinfo")).has_value());
    const auto real = readMountedVolumes(QStringLiteral("/proc/self/mountinfo"));
    ASSERT_TRUE(real.has_value());
    EXPECT_TRUE(real->contains(QStringLiteral("/")));
}
