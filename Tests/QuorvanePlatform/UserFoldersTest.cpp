/*
 * Checks how UserFolders finds the desktop, downloads and similar folders for a home folder inside
 * a temporary tree. Entries of .config/user-dirs.dirs win, and a folder without a usable entry
 * gets its English name under home.
 */
#include "TreeFixture.h"

#include "UserFolders.h"

#include <gtest/gtest.h>

using namespace zelvix::platform;
using zelvix::test::TreeFixture;

namespace {

TEST(UserFoldersTest, FallsBackToTheEnglishNamesInTheHomeFolder)
{
    // No user-dirs.dirs is written here. Note that movies maps to Videos.
    TreeFixture tree;
    const UserFolders folders(HostPaths(QStringLiteral("/"), tree.path(QStringLiteral("home"))));
    EXPECT_EQ(folders.path(UserFolder::desktop), tree.path(QStringLiteral("home/Desktop")));
    EXPECT_EQ(folders.path(UserFolder::downloads), tree.path(QStringLiteral("home/Downloads")));
    EXPECT_EQ(folders.path(UserFolder::movies), tree.path(QStringLiteral("home/Videos")));
    EXPECT_EQ(folders.path(UserFolder::publicShare), tree.path(QStringLiteral("home/Public")));
}

TEST(UserFoldersTest, ReadsTheLocalisedFoldersOfTheUserDirsFile)
{
    TreeFixture tree;
    const QString file = tree.makeFile(QStringLiteral("home/.config/user-dirs.dirs"), 0);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Covers $HOME expansion, an absolute path kept as it is, and "$HOME/" giving home without the
    // trailing slash. The unquoted relative path is dropped, so movies falls back to Videos.
    out.write("# written by xdg-user-dirs-update\n"
              "XDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n"
              "XDG_DOWNLOAD_DIR=\"$HOME/Pobrane\"\n"
              "XDG_MUSIC_DIR=\"/data/Muzyka\"\n"
              "XDG_PUBLICSHARE_DIR=\"$HOME/\"\n"
              "XDG_VIDEOS_DIR=relative/ignored\n");
    // Closing flushes the buffered text to disk before UserFolders reads it.
    out.close();
    const UserFolders folders(HostPaths(QStringLiteral("/"), tree.path(QStringLiteral("home"))));
    EXPECT_EQ(folders.path(UserFolder::desktop), tree.path(QStringLiteral("home/Pulpit")));
    EXPECT_EQ(folders.path(UserFolder::downloads), tree.path(QStringLiteral("home/Pobrane")));
    EXPECT_EQ(folders.path(UserFolder::music), QStringLiteral("/data/Muzyka"));
    EXPECT_EQ(folders.path(UserFolder::publicShare), tree.path(QStringLiteral("home")));
    EXPECT_EQ(folders.path(UserFolder::movies), tree.path(QStringLiteral("home/Videos")));
}

} // namespace
