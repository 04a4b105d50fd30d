/*
 * Checks how logical host paths are turned into real ones. System paths gain the root as a prefix,
 * while paths in the home folder are kept as given. One test maps into a temporary root and opens
 * a file through the result, one uses the real host, where mapping changes nothing, and one joins
 * relative paths to home.
 */
#include "HostPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix::platform;

TEST(HostPathsTest, SystemPathsMapUnderTheFixtureRootAndHomePathsStayPut)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath(QStringLiteral("Users/ala"));
    // Both arguments carry surplus slashes, which must be trimmed; otherwise the prefix
    // comparisons and joined paths below would be off.
    const HostPaths paths(root.path() + QStringLiteral("//"), home + QLatin1Char('/'));
    EXPECT_EQ(paths.systemRoot(), root.path());
    EXPECT_EQ(paths.homeDirectory(), home);

    // Home lies below the root here, so a home path that was prefixed anyway would contain the
    // root twice. A relative path has no place under the root and comes back unchanged.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/Library/LaunchDaemons/x.plist"), root.path() + QStringLiteral("/Library/LaunchDaemons/x.plist")},
        {QStringLiteral("/etc/resolv.conf"), root.path() + QStringLiteral("/etc/resolv.conf")},
        {QStringLiteral("/"), root.path() + QStringLiteral("/")},
        {home, home},
        {home + QStringLiteral("/Library/Caches"), home + QStringLiteral("/Library/Caches")},
        // A sibling whose name merely starts like the home folder is a system path.
        {home + QStringLiteral("2/file"), root.path() + home + QStringLiteral("2/file")},
        {QStringLiteral("relative/path"), QStringLiteral("relative/path")},
    };
    for (const auto& [logical, mapped] : cases)
        EXPECT_EQ(paths.map(logical), mapped) << logical.toStdString();

    // The mapping reaches the fixture's files.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("Library/LaunchAgents"))));
    QFile plist(root.filePath(QStringLiteral("Library/LaunchAgents/com.example.plist")));
    ASSERT_TRUE(plist.open(QIODevice::WriteOnly));
    plist.close();
    EXPECT_TRUE(QFile::exists(paths.map(QStringLiteral("/Library/LaunchAgents/com.example.plist"))));
}

TEST(HostPathsTest, TheRealHostMapsEveryPathToItself)
{
    const HostPaths real = HostPaths::real();
    EXPECT_EQ(real.systemRoot(), QStringLiteral("/"));
    // The real home is the one Qt reports, not a fixed path.
    EXPECT_EQ(real.homeDirectory(), QDir::homePath());
    EXPECT_EQ(real.map(QStringLiteral("/Library/LaunchDaemons")), QStringLiteral("/Library/LaunchDaemons"));
    EXPECT_EQ(real.map(QStringLiteral("/etc")), QStringLiteral("/etc"));
}

TEST(HostPathsTest, HomeJoinsRelativePaths)
{
    const HostPaths paths(QStringLiteral("/fixture"), QStringLiteral("/fixture/home/ala"));
    // A leading "~/" or "/" is dropped before joining, so "/Desktop" means the one in home. An
    // empty string gives home itself, without a trailing slash.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Library/Caches"), QStringLiteral("/fixture/home/ala/Library/Caches")},
        {QStringLiteral("~/Library/LaunchAgents"), QStringLiteral("/fixture/home/ala/Library/LaunchAgents")},
        {QStringLiteral("/Desktop"), QStringLiteral("/fixture/home/ala/Desktop")},
        {QString(), QStringLiteral("/fixture/home/ala")},
    };
    for (const auto& [relative, joined] : cases)
        EXPECT_EQ(paths.home(relative), joined) << relative.toStdString();
}
